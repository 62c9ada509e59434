/*
 * Follows a bundle entry of the JSON configuration from parsing to the release of its images.
 * Parsing is lenient with numbers and strict with colours, vectors and lists. GenerateDeckData
 * then turns the entry into decks, from its listed short ids or from its computation rule, and
 * OfferedDecks gives the leading part of that result. The container names bundles through its
 * index and resolves them when they are fetched. Tests share the fixture's deck table, whose
 * insertion order decides the order of computed decks, and the global content settings, which are
 * reset around each test.
 */
#include "game/content/config/bundle_config.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/decks/game_data.h"
#include "game/content/settings/content_settings.h"
#include "tests/game/content/config/config_test_support.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using ConfigTestSupport::ConfigKindTest;

// Each call gives a new wrapper around a new texture, so releasing one holder's image leaves the
// others alone.
std::shared_ptr<Tavrix::AdvancedTexture> Texture() {
    return std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(2, 2));
}

// Keeps order and duplicates, so the comparisons cover both. Each entry is dereferenced, so the
// list must hold no null.
std::vector<std::string> ShortIds(const std::vector<DeckDataPtr>& decks) {
    std::vector<std::string> ids;
    for (const auto& deck : decks) ids.push_back(deck->shortDeckId());
    return ids;
}

// Adds a deck table and default settings to the shared fixture. The settings are reset on both
// sides because a test may replace them through SetCurrent.
class BundleConfigTest : public ConfigKindTest {
  protected:
    void SetUp() override {
        ConfigKindTest::SetUp();
        ContentSettings::Reset();
    }
    // Mirrors SetUp: the settings go back first, while the base fixture still stands.
    void TearDown() override {
        ContentSettings::Reset();
        ConfigKindTest::TearDown();
    }
    // AddDeck("A") makes net.charadix.Deck.A, whose short id is A. Bundles list the short id, but
    // RemoveDeck takes the full one. The default section, NewDecks, counts as paid in the
    // computation rule.
    DeckDataPtr AddDeck(const std::string& shortId, SectionIds section = SectionIds::NewDecks) {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = "net.charadix.Deck." + shortId;
        config->sectionId = section;
        return gameData.AddData(std::make_shared<DeckData>(config));
    }
    // A bundle item resolved against the deck table.
    std::shared_ptr<BundleConfigItem> Bundle(const char* json) {
        auto item = Item<BundleConfigItem>(json, "bundle");
        item->GenerateDeckData(gameData);
        return item;
    }
    // The container keeps a pointer to this table, so the table has to outlive it; as a fixture
    // member it outlives the locals of a test.
    GameData gameData;
};

// A bundle whose numbers are mistyped still shows, with their defaults.
TEST_F(BundleConfigTest, MistypedNumbersKeepTheBundle) {
    // Capture starts before the parse, so warnings count whether they come from parsing or from a
    // getter.
    TestSupport::LogCapture log;
    const auto item = Item<BundleConfigItem>(
        R"({"deckScale": "1.0", "decksPerRow": [], "offered-decks-count": "two",
            "decks-grid-card-angle": {"a": 1}, "horizontalOffset": 1e40,
            "decks-computation": {"excluded-decks": 5}})");
    EXPECT_TRUE(item->IsValid());
    EXPECT_FLOAT_EQ(item->deckScale(), 1.0f);
    EXPECT_EQ(item->decksPerRow(), INT_MAX);
    EXPECT_EQ(item->offeredeDecksCount(), INT_MAX);
    EXPECT_FLOAT_EQ(item->decksGridCardAngle(), 0.0f);
    // 1e40 is a proper number but far too large for an int, so it falls back to 0 like the
    // mistyped ones.
    EXPECT_EQ(item->horizontalOffset(), 0);
    EXPECT_FLOAT_EQ(item->deckScale(), 1.0f);
    // The rule object survives; only its bad list is dropped, so no deck is excluded.
    ASSERT_TRUE(item->decksComputation());
    EXPECT_TRUE(item->decksComputation()->excludedDecks().empty());
    EXPECT_FALSE(item->decksComputation()->IsExcluded("Animals"));
    // One warning for each of the six bad keys, although deckScale was read twice. The count is
    // also what shows that the text "1.0" was refused, since the default is 1 as well.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "its default is used"), 6u);
    EXPECT_FALSE(item->IsDamaged());
}

// Missing counts do not limit: INT_MAX for the offered count and the decks per row, 0 for the
// minimum. Lists, colours and the computation have no value at all, so callers must test them
// before use.
TEST_F(BundleConfigTest, KeysAndTheirDefaults) {
    const auto empty = Item<BundleConfigItem>("{}");
    EXPECT_FALSE(empty->decks());
    EXPECT_FALSE(empty->decksComputation());
    EXPECT_EQ(empty->offeredeDecksCount(), INT_MAX);
    EXPECT_EQ(empty->minimumOfferedDecksCount(), 0);
    EXPECT_FALSE(empty->ignoreMinimumOfferedDecksCount());
    EXPECT_FALSE(empty->showDecksThumbnails());
    EXPECT_FALSE(empty->hidden());
    EXPECT_FALSE(empty->fgColor());
    EXPECT_FALSE(empty->decksGridCardShadowColor());
    EXPECT_EQ(empty->decksGridCardShadowOffset(), Engine::Vector2::zero());
    EXPECT_EQ(empty->decksGridCardOffset(), Engine::Vector2::zero());
    EXPECT_EQ(empty->decksGridCardShadowRadius(), 0.0f);
    EXPECT_EQ(empty->decksGridCardShadowOpacity(), 0.0f);
    EXPECT_EQ(empty->decksGridCardAngle(), 0.0f);
    // This scale defaults to 0, unlike deckScale, which defaults to 1.
    EXPECT_EQ(empty->decksGridCardScale(), 0.0f);
    EXPECT_EQ(empty->descriptionYPosition(), 0.0f);
    EXPECT_EQ(empty->description(), "");
    EXPECT_EQ(empty->horizontalOffset(), 0);
    EXPECT_EQ(empty->deckRowPadding(), 0);
    EXPECT_EQ(empty->deckPaddingX(), 0);
    EXPECT_EQ(empty->deckScale(), 1.0f);
    EXPECT_EQ(empty->decksPerRow(), INT_MAX);
    EXPECT_EQ(empty->cardFrontURL() + empty->cardBackURL() + empty->decksGridBackgroundURL(), "");
    EXPECT_TRUE(empty->availableDecks().empty());
    EXPECT_TRUE(empty->IsValid());

    // The js delimiter is needed because a vector text such as "(3,4)" ends in a bracket and a
    // quote, which would close a plain raw string.
    const auto bundle = Item<BundleConfigItem>(R"js({
        "decks": ["A", 7, "B"], "offered-decks-count": 3.9, "minimum-offered-decks-count": -2.5,
        "ignore-minimum-offered-decks-count": true, "show-decks-thumbnails": true, "hidden": true,
        "fg-color": "0xF00", "decks-grid-card-shadow-radius": 1.5,
        "decks-grid-card-shadow-offset": "(1.5, -2)", "decks-grid-card-shadow-color": "00F",
        "decks-grid-card-shadow-opacity": 0.25, "decks-grid-card-angle": -4,
        "decks-grid-card-scale": 0.75, "decks-grid-card-offset": "(3,4)",
        "description-y-pos": 12, "description": "Party pack", "horizontalOffset": 5,
        "deckRowPadding": 6, "deckPaddingX": 7, "deckScale": 0.5, "decksPerRow": 3,
        "card-front": "f.png", "card-back": "b.png", "decks-grid-background": "g.png"})js");
    // The 7 keeps its place as nullopt instead of being dropped, so positions still match the JSON
    // list.
    EXPECT_EQ(*bundle->decks(), (ConfigItem::IdList{"A", std::nullopt, "B"}));
    EXPECT_EQ(bundle->decks(), bundle->decks());  // parsed once
    EXPECT_EQ(bundle->offeredeDecksCount(), 3);
    EXPECT_EQ(bundle->minimumOfferedDecksCount(), -2);  // truncated toward zero
    EXPECT_TRUE(bundle->ignoreMinimumOfferedDecksCount());
    EXPECT_TRUE(bundle->showDecksThumbnails());
    EXPECT_TRUE(bundle->hidden());
    // Three digits give one channel each, with or without 0x, and alpha becomes 1: F00 is red, 00F
    // is blue.
    EXPECT_EQ(bundle->fgColor(), ColorWrapper(Engine::Color(1, 0, 0, 1)));
    EXPECT_EQ(bundle->decksGridCardShadowRadius(), 1.5f);
    EXPECT_EQ(bundle->decksGridCardShadowOffset(), Engine::Vector2(1.5f, -2));
    EXPECT_EQ(bundle->decksGridCardShadowColor(), ColorWrapper(Engine::Color(0, 0, 1, 1)));
    EXPECT_EQ(bundle->decksGridCardShadowOpacity(), 0.25f);
    EXPECT_EQ(bundle->decksGridCardAngle(), -4.0f);
    EXPECT_EQ(bundle->decksGridCardScale(), 0.75f);
    EXPECT_EQ(bundle->decksGridCardOffset(), Engine::Vector2(3, 4));
    EXPECT_EQ(bundle->descriptionYPosition(), 12.0f);
    EXPECT_EQ(bundle->description(), "Party pack");
    EXPECT_EQ(bundle->horizontalOffset(), 5);
    EXPECT_EQ(bundle->deckRowPadding(), 6);
    EXPECT_EQ(bundle->deckPaddingX(), 7);
    EXPECT_EQ(bundle->deckScale(), 0.5f);
    EXPECT_EQ(bundle->decksPerRow(), 3);
    EXPECT_EQ(bundle->cardFrontURL() + bundle->cardBackURL() + bundle->decksGridBackgroundURL(),
              "f.pngb.pngg.png");
    EXPECT_TRUE(bundle->IsValid());
}

// Where a bad number falls back to its default, a bad colour, vector, list or rule object fails
// the whole bundle.
TEST_F(BundleConfigTest, MalformedColoursAndVectorsMakeTheBundleInvalid) {
    const char* cases[] = {
        R"({"fg-color": "red"})",
        R"({"decks-grid-card-shadow-color": 5})",
        R"js({"decks-grid-card-shadow-offset": "(x, 1)"})js",
        R"({"decks-grid-card-offset": "1"})",
        R"({"decks": "A"})",
        R"({"decks-computation": [1]})",
    };
    for (const char* json : cases) {
        TestSupport::LogCapture log;
        const auto bundle = Item<BundleConfigItem>(json);
        EXPECT_FALSE(bundle->IsValid()) << json;
        // Asked twice on purpose: the answer stays false, and the error is logged once, not at
        // each call.
        EXPECT_FALSE(bundle->IsValid()) << json;
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << json;
    }
    // Three parts read as the zero vector, as the vector reader has it.
    const auto three = Item<BundleConfigItem>(R"js({"decks-grid-card-offset": "(1,2,3)"})js");
    // Too many parts give zero and leave the bundle valid, while the single part "1" above makes
    // it invalid.
    EXPECT_EQ(three->decksGridCardOffset(), Engine::Vector2::zero());
    EXPECT_TRUE(three->IsValid());
}

// The result follows the JSON list, not the table: B comes first although A was added before it.
// Ids compare exactly, so "a" finds nothing.
TEST_F(BundleConfigTest, ListedDecksResolveAgainstTheTable) {
    for (const char* id : {"A", "B", "C", "D", "E"}) AddDeck(id);
    // Twice listed: twice offered; unknown or not a text: skipped.
    EXPECT_EQ(ShortIds(Bundle(R"({"decks": ["B", "A", "B", "Zed", 3, "a"]})")->availableDecks()),
              (std::vector<std::string>{"B", "A", "B"}));

    // Present but empty, without a rule: no decks, never enough.
    const auto none = Bundle(R"({"decks": []})");
    EXPECT_TRUE(none->availableDecks().empty());
    EXPECT_FALSE(none->HasEnoughDecks());

    const auto all = Bundle(R"({"decks": ["A", "B", "C", "D", "E"]})");
    EXPECT_EQ(all->OfferedDecks().size(), 5u);
    const auto two = Bundle(R"({"decks": ["A", "B", "C", "D", "E"], "offered-decks-count": 2})");
    EXPECT_EQ(ShortIds(two->OfferedDecks()), (std::vector<std::string>{"A", "B"}));
    // The offered count cuts only OfferedDecks; the available decks stay complete.
    EXPECT_EQ(two->availableDecks().size(), 5u);
    // A negative count has to act as zero. Converted to an unsigned size it would become huge and
    // offer everything.
    EXPECT_TRUE(Bundle(R"({"decks": ["A"], "offered-decks-count": -1})")->OfferedDecks().empty());

    // An empty table keeps the list as it was.
    const auto kept = Bundle(R"({"decks": ["C"]})");
    GameData empty;
    // Only a table without any decks leaves the list alone. A filled table that lacks the id
    // removes the deck, as the spare bundle in the container test shows.
    kept->GenerateDeckData(empty);
    EXPECT_EQ(ShortIds(kept->availableDecks()), std::vector<std::string>{"C"});
}

// Two conditions must hold: at least one deck was found, and either the ignore flag is set or the
// decks reach the minimum. Two decks fail a minimum of 3 but pass with the flag; the unknown X
// fails even with the flag or a minimum of 0.
TEST_F(BundleConfigTest, MinimumDecksRule) {
    for (const char* id : {"A", "B"}) AddDeck(id);
    struct Case {
        const char* json;
        bool enough;
    };
    const Case cases[] = {
        {R"({"decks": ["A", "B"], "minimum-offered-decks-count": 3})", false},
        {R"({"decks": ["A", "B"], "minimum-offered-decks-count": 3, "ignore-minimum-offered-decks-count": true})",
         true},
        {R"({"decks": ["A", "B"], "minimum-offered-decks-count": 2})", true},
        {R"({"decks": ["A", "B"]})", true},
        {R"({"decks": ["X"], "ignore-minimum-offered-decks-count": true})", false},
        {R"({"decks": ["X"], "minimum-offered-decks-count": 0})", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Bundle(c.json)->HasEnoughDecks(), c.enough) << c.json;
}

// Decks in the FreeDecks section are free and the other sections used here, None included, are
// paid. BuildYourOwn01 comes first among its kind, so the second one and the sponsor's are left
// out.
TEST_F(BundleConfigTest, ComputedDecks) {
    AddDeck("Free1", SectionIds::FreeDecks);
    AddDeck("Paid1", SectionIds::BestSellers);
    AddDeck("BuildYourOwn01", SectionIds::NewDecks);
    AddDeck("Free2", SectionIds::FreeDecks);
    AddDeck("BuildYourOwn02", SectionIds::NewDecks);
    AddDeck("BuildYourOwnSponsor", SectionIds::NewDecks);
    AddDeck("Paid2", SectionIds::None);
    struct Case {
        const char* json;
        std::vector<std::string> ids;
    };
    // A missing switch counts as on, so an empty rule takes both kinds, but the text "yes" counts
    // as off. Exclusions use short ids. The last row shows that an empty list does not block the
    // rule.
    const Case cases[] = {
        {R"({"decks-computation": {}})", {"Free1", "Paid1", "BuildYourOwn01", "Free2", "Paid2"}},
        {R"({"decks-computation": {"free-decks": false, "excluded-decks": ["Paid2"]}})",
         {"Paid1", "BuildYourOwn01"}},
        {R"({"decks-computation": {"paid-decks": false}})", {"Free1", "Free2"}},
        {R"({"decks-computation": {"paid-decks": "yes"}})", {"Free1", "Free2"}},
        {R"({"decks-computation": {"free-decks": false, "paid-decks": false}})", {}},
        // A listed deck wins over the rule.
        {R"({"decks": ["Free2"], "decks-computation": {}})", {"Free2"}},
        {R"({"decks": [], "decks-computation": {"paid-decks": false}})", {"Free1", "Free2"}},
    };
    for (const Case& c : cases) {
        const auto bundle = Bundle(c.json);
        EXPECT_EQ(ShortIds(bundle->availableDecks()), c.ids) << c.json;
    }
    // No rule object gives no decks, unlike an empty one, which gives both kinds.
    EXPECT_TRUE(Item<BundleConfigItem>("{}")->ComputeDecks(gameData).empty());
}

// An ordinary BuildYourOwn deck blocks those after it, the sponsor's included. The sponsor's deck,
// when it comes first, still lets one ordinary deck in.
TEST_F(BundleConfigTest, OneBuildYourOwnSlotAndTheSponsorsOnlyFirst) {
    const char* rule = R"({"decks-computation": {"free-decks": false}})";
    AddDeck("BuildYourOwn01");
    AddDeck("BuildYourOwn02");
    AddDeck("BuildYourOwnSponsor");
    EXPECT_EQ(ShortIds(Bundle(rule)->availableDecks()), std::vector<std::string>{"BuildYourOwn01"});

    // Removing and adding again moves both decks behind the sponsor's. The walk now meets the
    // sponsor's, then 01, which may join it, then 02, which 01 blocks.
    gameData.RemoveDeck("net.charadix.Deck.BuildYourOwn01");
    gameData.RemoveDeck("net.charadix.Deck.BuildYourOwn02");
    AddDeck("BuildYourOwn01");
    AddDeck("BuildYourOwn02");
    EXPECT_EQ(ShortIds(Bundle(rule)->availableDecks()),
              (std::vector<std::string>{"BuildYourOwnSponsor", "BuildYourOwn01"}));

    // The sponsor's short id is a setting.
    ContentSettings settings;
    settings.sponsorBuildYourOwn = "BuildYourOwnOther";
    ContentSettings::SetCurrent(settings);
    EXPECT_EQ(BundleConfigItem::SPONSOR_BUILD_YOUR_OWN(), "BuildYourOwnOther");
    // With the setting changed, BuildYourOwnSponsor is an ordinary deck and blocks 05, while
    // BuildYourOwnOther does not. Animals is outside this family and is never blocked by it.
    EXPECT_TRUE(BundleConfigItem::DoublingBYODeck("BuildYourOwn05", {"BuildYourOwnSponsor"}));
    EXPECT_FALSE(BundleConfigItem::DoublingBYODeck("BuildYourOwn05", {"BuildYourOwnOther", "A"}));
    EXPECT_FALSE(BundleConfigItem::DoublingBYODeck("Animals", {"BuildYourOwn01"}));
}

TEST_F(BundleConfigTest, ContainerGeneratesNamesAndFindsBundles) {
    AddDeck("A");
    AddDeck("B");
    const auto config = JSONConfigDeserializer::DeserializeBundleConfig(Parse(R"({
      "index": {
        "main": [{"id": "party", "type": "static", "alternates": [{"id": "spare", "type": "static"}]},
                 {"id": "off", "type": "static"}],
        "more": [{"id": "spare", "type": "static"}]
      },
      "bundles": {"base": {"decks": ["A"]}, "party": {"#COPY_ITEM": "base", "decks": ["A", "B"]},
                  "spare": {"decks": ["B"]}, "off": {"active": false}}})"));
    ASSERT_TRUE(config);
    // Init hands over the deck table that GetBundle and GetDetails resolve against, so it has to
    // come before them.
    config->Init(&gameData, nullptr);
    EXPECT_EQ(config->gameData, &gameData);

    // A copy carries the entry's name and the naming item's keys.
    const auto party = config->GetBundle("party");
    ASSERT_TRUE(party);
    EXPECT_EQ(party->name(), "party");
    // The bundle's own list replaces the one copied from base, which would give A alone.
    EXPECT_EQ(ShortIds(party->availableDecks()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(config->GetBundle("party"), party);

    // Validity is not asked; alternates are found; unknown names are not.
    EXPECT_EQ(config->GetBundle("off"), config->items->at("off"));
    EXPECT_EQ(config->GetBundle("spare"), config->items->at("spare"));
    // base serves only as a source for the copy. The index does not name it, so it cannot be
    // fetched.
    EXPECT_FALSE(config->GetBundle("base"));
    EXPECT_FALSE(config->GetBundle("Party"));

    // The decks follow the table at every generation.
    const auto spare = config->GetBundle("spare");
    EXPECT_EQ(ShortIds(spare->availableDecks()), std::vector<std::string>{"B"});
    // The table still holds A, so it is not empty and the old list is not kept: spare loses its
    // only deck.
    gameData.RemoveDeck("net.charadix.Deck.B");
    AddDeck("C");
    EXPECT_TRUE(config->GetBundle("spare")->availableDecks().empty());
    // GetDetails resolves afresh too: party drops from A and B to A.
    EXPECT_EQ(ShortIds(config->GetDetails("party")->availableDecks()),
              std::vector<std::string>{"A"});
    // main names party and off; off is inactive, and the alternate of party is not counted beside
    // it.
    EXPECT_EQ(config->GetActiveDetails("main")->size(), 1u);
}

// There are two stages of readiness. Assets need the card front and the grid background. Content
// needs the card back and, if thumbnails are shown, the back image of each offered deck that is
// not custom.
TEST_F(BundleConfigTest, AssetsContentAndCacheRelease) {
    const auto custom = AddDeck("BuildYourOwn01");
    custom->isCustomDeck = true;
    const auto plain = AddDeck("Plain");
    const auto bundle = Bundle(R"({"decks": ["BuildYourOwn01", "Plain"], "offered-decks-count": 1,
                                   "show-decks-thumbnails": true})");

    EXPECT_FALSE(bundle->IsAssetsLoaded());
    bundle->cardFront = Texture();
    EXPECT_FALSE(bundle->IsAssetsLoaded());
    bundle->decksGridBackground = Texture();
    EXPECT_TRUE(bundle->IsAssetsLoaded());  // the card back is not needed

    EXPECT_FALSE(bundle->IsContentLoaded());
    bundle->cardBack = Texture();
    // The one offered deck is custom: no back image needed.
    EXPECT_TRUE(bundle->IsContentLoaded());
    const auto both =
        Bundle(R"({"decks": ["BuildYourOwn01", "Plain"], "show-decks-thumbnails": true})");
    both->cardBack = Texture();
    EXPECT_FALSE(both->IsContentLoaded());
    plain->back = Texture();
    EXPECT_TRUE(both->IsContentLoaded());
    // Taken away again so that the next bundle, which shows no thumbnails, proves that it does not
    // wait for this image.
    plain->back.reset();
    const auto noThumbnails = Bundle(R"({"decks": ["Plain"]})");
    noThumbnails->cardBack = Texture();
    EXPECT_TRUE(noThumbnails->IsContentLoaded());

    // The lock holds for the bundle and its offered decks.
    plain->back = Texture();
    both->SetCleanCacheLock(true);
    EXPECT_TRUE(plain->cleanCacheLock);
    EXPECT_TRUE(custom->cleanCacheLock);
    // This second holder keeps the wrapper alive after the bundle lets go, so its contents can be
    // examined below.
    const auto cardBack = both->cardBack;
    // Under the lock a clean changes nothing, neither in the bundle nor in its decks.
    both->CleanCachedData();
    EXPECT_EQ(both->cardBack, cardBack);
    EXPECT_TRUE(plain->back);
    both->SetCleanCacheLock(false);
    EXPECT_FALSE(plain->cleanCacheLock);
    both->cardFront = Texture();
    // After unlocking, the same call drops the card back but keeps the card front.
    both->CleanCachedData();
    EXPECT_FALSE(both->cardBack);
    // The texture inside the wrapper is released too, not just the bundle's pointer, so others
    // holding the same wrapper find it empty.
    EXPECT_FALSE(cardBack->activeTexture2D());
    EXPECT_TRUE(both->cardFront);
    EXPECT_FALSE(plain->back);  // the offered decks released theirs
}

}  // namespace
}  // namespace Charadix
