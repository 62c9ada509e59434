/*
 * Exercises DeckData and its parts: wrapping of card text, trimming of colour sets, merging a
 * newer reading of a deck into the held one, language lookups and the two ways of clearing data.
 * Merge registers only languages allowed by the AvailableLocales instance, and lookups follow the
 * selected locale, with English when none is selected. Both are process-wide state, as are the
 * content settings, so the fixture clears them around each test. Tests that depend on a language
 * set it up with Allow or Select before they call the deck.
 */
#include "game/content/decks/deck_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/scene/scriptable_object.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/locale/available_locales.h"
#include "game/content/settings/content_settings.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::LogType;
using Engine::Localization::Locale;
using Engine::Localization::LocalizationSettings;

const std::string kPrefix = "net.charadix.";

// Builds the full id from the same parts that DeckData takes off again to get its short id.
DeckConfigPtr Config(const std::string& shortId) {
    auto c = std::make_shared<DeckConfig>();
    c->deckId = kPrefix + "Deck." + shortId;
    return c;
}

DeckDataPtr Deck(const std::string& shortId) {
    return std::make_shared<DeckData>(Config(shortId));
}

// Gives an inited colour. A default ColorWrapper() stands for one that is present but not inited,
// and an empty optional for an absent one; the tests below keep these three states apart.
ColorWrapper Color(float r, float g, float b, float a = 1) {
    return ColorWrapper(Engine::Color{r, g, b, a});
}

// Each call makes a new texture, so clearing one field in a test cannot be hidden by another field
// sharing it.
TexturePtr Texture() {
    return std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(2, 2));
}

// The titles carry the language code, so a test can tell which record answered. Without cards the
// record exists but counts as not loaded.
LocalizedDeckDataPtr Language(const std::string& code, std::vector<std::string> cards = {}) {
    auto l = std::make_shared<LocalizedDeckData>();
    l->language = code;
    l->title = "Title " + code;
    l->titleBack = "Back " + code;
    for (const auto& text : cards) l->cards.emplace_back("id", text);
    return l;
}

// Holds the allowed locales for one test and undoes every global it touched, since a selected
// locale left behind would change which language the next test reads.
class DeckDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        ContentSettings::Reset();
        LocalizationSettings::ResetForTests();
    }
    void TearDown() override {
        // The instance came from CreateInstance and is destroyed explicitly. The global pointer
        // has to be cleared with it, or it would go on naming a destroyed object.
        if (locales) Engine::Object::DestroyImmediate(locales);
        AvailableLocales::SetInstance(nullptr);
        LocalizationSettings::ResetForTests();
        ContentSettings::Reset();
    }
    // Installs the only languages Merge may register. Call it at most once in a test, because
    // TearDown destroys just the instance held in locales.
    void Allow(const std::vector<std::string>& codes) {
        locales = Engine::ScriptableObject::CreateInstance<AvailableLocales>();
        for (const auto& code : codes)
            locales->allowedLocales.push_back(std::make_shared<Locale>(code));
        AvailableLocales::SetInstance(locales);
    }
    // Adds the locale to the settings before selecting it.
    void Select(const std::string& code) {
        auto locale = std::make_shared<Locale>(code);
        LocalizationSettings::AddLocale(locale);
        LocalizationSettings::SetSelectedLocale(locale);
    }
    AvailableLocales* locales = nullptr;
};

// The text is cut at each dot and every run is wrapped, empty runs included: two dots give three
// runs, and a lone dot gives two empty pairs of tags. Text without a dot is stored unchanged, with
// no tags.
TEST_F(DeckDataTest, CardTextWrapsTheRunsBetweenMiddleDotsInNoBreakTags) {
    struct Case {
        const char* text;
        const char* stored;
    };
    // The literals are split after the dot because a hex escape takes in every hex digit that
    // follows, and B, b and c are hex digits: joined, \xBB and B would be read as one oversized
    // escape.
    const Case cases[] = {
        {"A\xE3\x83\xBB"
         "B",
         "<nobr>A</nobr>\xE3\x83\xBB<nobr>B</nobr>"},
        {"\xE3\x83\xBB", "<nobr></nobr>\xE3\x83\xBB<nobr></nobr>"},
        {"a\xE3\x83\xBB"
         "b\xE3\x83\xBB"
         "c",
         "<nobr>a</nobr>\xE3\x83\xBB<nobr>b</nobr>\xE3\x83\xBB<nobr>c</nobr>"},
        {"plain words", "plain words"},
        {"", ""},
        // Another character of the same block is no dot.
        {"A\xE3\x83\xBC"
         "B",
         "A\xE3\x83\xBC"
         "B"},
    };
    for (const Case& c : cases) {
        const CardTextData card("k", c.text);
        EXPECT_EQ(card.text(), c.stored) << c.text;
        EXPECT_EQ(card.id(), "k");
    }
}

// Validate returns false only when the three colours are present but not inited and nothing else
// is set, and it then leaves the set as it was. Otherwise it returns true and turns colours that
// are not inited into absent ones.
TEST_F(DeckDataTest, ColorSetValidateDropsOnlyTheEmptySet) {
    ColorSetData empty;
    empty.foregroundColor = empty.shadowColor = empty.strokeColor = ColorWrapper();
    EXPECT_FALSE(empty.Validate());
    EXPECT_TRUE(empty.foregroundColor.has_value());  // unchanged

    // Copied after the failed call, so it still has its three colours that are not inited. The
    // blur radius alone makes the set worth keeping, and the colours are then removed.
    ColorSetData blurred = empty;
    blurred.shadowBlurRadius = 2;
    EXPECT_TRUE(blurred.Validate());
    EXPECT_FALSE(blurred.foregroundColor || blurred.shadowColor || blurred.strokeColor);

    ColorSetData partly;
    partly.foregroundColor = Color(1, 0, 0);
    partly.strokeColor = ColorWrapper();
    EXPECT_TRUE(partly.Validate());
    EXPECT_EQ(partly.foregroundColor, Color(1, 0, 0));
    EXPECT_FALSE(partly.strokeColor.has_value());

    // A new set (every colour absent) is not the empty set.
    ColorSetData fresh;
    EXPECT_TRUE(fresh.Validate());
}

// The deck keeps the very record it was given, and its short id is what follows "Deck.", slot
// digits included.
TEST_F(DeckDataTest, ConstructionTakesIdsFromTheRecord) {
    auto config = Config("BuildYourOwn07");
    const DeckData deck(config);
    EXPECT_EQ(deck.deckId(), kPrefix + "Deck.BuildYourOwn07");
    EXPECT_EQ(deck.shortDeckId(), "BuildYourOwn07");
    EXPECT_EQ(deck.parentConfig, config);
    EXPECT_TRUE(deck.localizedDeckData.empty());
    EXPECT_FALSE(deck.deckTextColor.has_value());
    EXPECT_FALSE(deck.cardTextAttributes);
}

// Empty strings, zero, false, empty lists and colours that are not inited count as not set and
// leave the held value alone. The rest overwrites it.
TEST_F(DeckDataTest, MergeTakesWhatTheNewerDeckSetsAndKeepsTheRest) {
    auto held = Deck("Animals");
    held->customRoundLength = 60;
    held->playInOrder = true;
    held->promotionURL = "https://held.test";
    held->cardCopyFontName = "Held Font";
    held->deckTextColor = Color(1, 0, 0);
    held->cardColorPass = Color(0, 1, 0);
    held->categoryStringKeys = {"held"};
    held->countryStringKeys = {"US"};
    auto heldSet = std::make_shared<ColorSetData>();
    heldSet->strokeWidth = 3;
    held->cardTextAttributes = heldSet;
    const auto heldConfig = held->parentConfig;

    // Built without a record, so the held deck must keep its own parentConfig and its ids after
    // the merge.
    auto newer = std::make_shared<DeckData>(nullptr);
    newer->customRoundLength = 0;  // keeps 60
    newer->playInOrder = false;    // never reverts
    newer->cardCopyFontName = "";  // keeps
    newer->cardCopyFontFileName = "new.ttf";
    newer->descriptionTopMarginPad = 12;
    newer->deckTextColor = ColorWrapper();  // present, not inited: keeps
    newer->cardColorCorrect = Color(0, 0, 1);
    // A list that is not empty replaces the held one whole: "held" gives way to a and b and is not
    // joined with them. The empty countryStringKeys leaves US in place.
    newer->categoryStringKeys = {"a", "b"};
    newer->backTexturePath = "Back.png";
    held->Merge(newer);

    EXPECT_EQ(held->customRoundLength, 60);
    EXPECT_TRUE(held->playInOrder);
    EXPECT_EQ(held->promotionURL, "https://held.test");
    EXPECT_EQ(held->cardCopyFontName, "Held Font");
    EXPECT_EQ(held->cardCopyFontFileName, "new.ttf");
    EXPECT_EQ(held->descriptionTopMarginPad, 12);
    EXPECT_EQ(held->deckTextColor, Color(1, 0, 0));
    EXPECT_EQ(held->cardColorPass, Color(0, 1, 0));
    EXPECT_EQ(held->cardColorCorrect, Color(0, 0, 1));
    EXPECT_EQ(held->categoryStringKeys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(held->countryStringKeys, std::vector<std::string>{"US"});
    // The newer deck has no attribute set, so the same object stays held.
    EXPECT_EQ(held->cardTextAttributes, heldSet);
    EXPECT_EQ(held->parentConfig, heldConfig);
    EXPECT_EQ(held->backTexturePath, "Back.png");
    EXPECT_EQ(held->deckId(), kPrefix + "Deck.Animals");

    // This deck does have a record, so parentConfig moves to it. Clearing playInOrder first shows
    // that true is carried over, where false was ignored above.
    auto later = Deck("Animals");
    later->playInOrder = true;
    held->playInOrder = false;
    held->Merge(later);
    EXPECT_TRUE(held->playInOrder);
    EXPECT_EQ(held->parentConfig, later->parentConfig);
}

TEST_F(DeckDataTest, MergeDropsEmptyAttributeSetsAndTrimsTheOthers) {
    auto held = Deck("A");
    auto newer = Deck("A");
    auto empty = std::make_shared<ColorSetData>();
    empty->foregroundColor = empty->shadowColor = empty->strokeColor = ColorWrapper();
    // Copies the three colours that are not inited, so the two sets differ only by the blur
    // radius: one is dropped as empty, the other arrives with its colours removed.
    auto blurred = std::make_shared<ColorSetData>(*empty);
    blurred->shadowBlurRadius = 2;
    newer->cardTextAttributes = empty;
    newer->descriptionTextAttributes = blurred;
    held->Merge(newer);
    EXPECT_FALSE(held->cardTextAttributes);
    ASSERT_TRUE(held->descriptionTextAttributes);
    EXPECT_EQ(held->descriptionTextAttributes->shadowBlurRadius, 2);
    EXPECT_FALSE(held->descriptionTextAttributes->foregroundColor.has_value());
}

// Null is reported once as an error and the held values stay, so a failed reading costs no data
// already held.
TEST_F(DeckDataTest, MergeOfNothingLogsAndChangesNothing) {
    TestSupport::LogCapture log;
    auto held = Deck("A");
    held->customRoundLength = 5;
    held->Merge(static_cast<const DeckData*>(nullptr));
    EXPECT_EQ(held->customRoundLength, 5);
    EXPECT_EQ(log.Count(LogType::Error, "Cannot merge a null DeckData"), 1u);
}

// Languages are registered in two places: the serialized list and the map by code. Only allowed
// codes enter either, so xx is skipped, and merging the same records twice leaves two entries.
TEST_F(DeckDataTest, MergeRegistersAllowedLanguagesOnce) {
    Allow({"en", "fr-FR"});
    auto held = Deck("A");
    auto newer = Deck("A");
    const auto en = Language("en"), fr = Language("fr-FR"), xx = Language("xx");
    newer->serializedLocalizedDeckData = {en, xx, fr};
    held->Merge(newer);
    held->Merge(newer);
    EXPECT_EQ(held->serializedLocalizedDeckData, (std::vector<LocalizedDeckDataPtr>{en, fr}));
    EXPECT_EQ(held->localizedDeckData.size(), 2u);
    EXPECT_EQ(held->localizedDeckData.count("xx"), 0u);

    // Merging a deck into itself re-registers without doubling.
    held->localizedDeckData.clear();
    held->Merge(held.get());
    EXPECT_EQ(held->serializedLocalizedDeckData.size(), 2u);
    EXPECT_EQ(held->localizedDeckData.at("fr-FR"), fr);

    // A newer record of a language replaces the one held for it.
    auto newerEn = Language("en");
    newer->serializedLocalizedDeckData = {newerEn};
    held->Merge(newer);
    EXPECT_EQ(held->localizedDeckData.at("en"), newerEn);
    EXPECT_EQ(held->serializedLocalizedDeckData.size(), 3u);
}

// Having a record is not enough to be available: fr-FR has titles but no cards, so it answers
// GetTitle while HasLoadedCards and IsAvailableInLocale are false.
TEST_F(DeckDataTest, LanguageLookupsUseTheSelectedLocaleOrEnglish) {
    auto deck = Deck("A");
    deck->localizedDeckData["en"] = Language("en", {"one"});
    deck->localizedDeckData["fr-FR"] = Language("fr-FR");

    EXPECT_EQ(deck->GetLocalizedData(), deck->localizedDeckData["en"]);
    EXPECT_EQ(deck->GetTitle(), "Title en");
    EXPECT_EQ(deck->GetTitleBack(), "Back en");
    EXPECT_TRUE(deck->HasLoadedCards());
    EXPECT_TRUE(deck->IsAvailableInLocale());
    EXPECT_FALSE(deck->IsAvailableInLocale("fr-FR"));
    EXPECT_EQ(deck->GetLocalizedData("de"), nullptr);

    Select("fr-FR");
    EXPECT_EQ(deck->GetTitle(), "Title fr-FR");
    EXPECT_FALSE(deck->HasLoadedCards());
    // English serves only when no locale is selected. With German selected and no German record,
    // the titles are absent and do not fall back to English.
    Select("de");
    EXPECT_EQ(deck->GetTitle(), std::nullopt);
    EXPECT_EQ(deck->GetTitleBack(), std::nullopt);
    EXPECT_FALSE(deck->IsAvailableInLocale());
}

// An ordinary deck needs both a cover and a back texture path, and the cover alone does not do. A
// custom deck is valid with neither. Sponsorship comes from the promotion URL, and a sponsored
// custom deck needs the custom flag as well.
TEST_F(DeckDataTest, ValiditySponsorshipAndNewness) {
    auto deck = Deck("A");
    EXPECT_FALSE(deck->IsValid());
    deck->cover = Texture();
    EXPECT_FALSE(deck->IsValid());
    deck->backTexturePath = "Back.png";
    EXPECT_TRUE(deck->IsValid());

    auto custom = Deck("BuildYourOwn01");
    custom->isCustomDeck = true;
    EXPECT_TRUE(custom->IsValid());
    EXPECT_FALSE(custom->isSponsoredCustomDeck());
    custom->promotionURL = "https://sponsor.test";
    EXPECT_TRUE(custom->isSponsored());
    EXPECT_TRUE(custom->isSponsoredCustomDeck());
    EXPECT_FALSE(deck->isSponsored());

    EXPECT_FALSE(deck->IsNew());
    deck->SetAsNew();
    EXPECT_TRUE(deck->IsNew());
}

// Only the exact mode "lumigram" counts: a capital letter or another mode gives false, and so does
// a deck without event details.
TEST_F(DeckDataTest, PhotoPrintEventMakesTheChristmasSpecial) {
    auto deck = Deck("A");
    EXPECT_FALSE(deck->isChristmasSpecial());
    const auto event = [](const char* mode) {
        return std::make_shared<EventConfigItem>(
            "event",
            std::make_shared<Engine::OrderedJson>(Engine::OrderedJson{{"gameplay-mode", mode}}));
    };
    deck->eventDetails = event("lumigram");
    EXPECT_TRUE(deck->isChristmasSpecial());
    deck->eventDetails = event("classic");
    EXPECT_FALSE(deck->isChristmasSpecial());
    deck->eventDetails = event("Lumigram");
    EXPECT_FALSE(deck->isChristmasSpecial());
}

// The round length and the phone top margin keep their values while the pad margin goes back to 0.
// The map of languages also survives, although the serialized list it was filled from is emptied.
TEST_F(DeckDataTest, ClearLoadDataForgetsTheFolderReadingButTwoNumbers) {
    auto deck = Deck("A");
    deck->backTexturePath = "Back.png";
    deck->deckTextColor = Color(1, 1, 1);
    deck->scoreCardHeaderTintColor = Color(1, 1, 1);
    deck->promotionURL = "p";
    deck->cardCopyFontName = deck->cardCopyFontFileName = "f";
    deck->descriptionCopyFontName = deck->descriptionCopyFontFileName = "g";
    deck->cardTextAttributes = std::make_shared<ColorSetData>();
    deck->playInOrder = true;
    deck->customRoundLength = 30;
    deck->descriptionTopMarginPhone = 4;
    deck->descriptionTopMarginPad = 8;
    deck->cardCopyFontSizePhone = deck->descriptionCopyFontSizePad = 11;
    deck->categoryStringKeys = {"c"};
    deck->countryStringKeys = {"US"};
    deck->serializedLocalizedDeckData = {Language("en")};
    deck->localizedDeckData["en"] = deck->serializedLocalizedDeckData[0];

    deck->ClearLoadData();
    EXPECT_TRUE(deck->backTexturePath.empty());
    EXPECT_FALSE(deck->deckTextColor || deck->scoreCardHeaderTintColor);
    EXPECT_TRUE(deck->promotionURL.empty() && deck->cardCopyFontName.empty() &&
                deck->cardCopyFontFileName.empty() && deck->descriptionCopyFontName.empty() &&
                deck->descriptionCopyFontFileName.empty());
    EXPECT_FALSE(deck->cardTextAttributes);
    EXPECT_FALSE(deck->playInOrder);
    EXPECT_EQ(deck->descriptionTopMarginPad, 0);
    EXPECT_EQ(deck->cardCopyFontSizePhone, 0);
    EXPECT_EQ(deck->descriptionCopyFontSizePad, 0);
    EXPECT_TRUE(deck->categoryStringKeys.empty() && deck->countryStringKeys.empty());
    EXPECT_TRUE(deck->serializedLocalizedDeckData.empty());
    EXPECT_EQ(deck->localizedDeckData.size(), 1u);
    EXPECT_EQ(deck->customRoundLength, 30);
    EXPECT_EQ(deck->descriptionTopMarginPhone, 4);
}

// Cleaning frees the deck's back, the back overlays and the cover overlays of languages not in
// use; cover and banner stay. No locale is selected here, so English is the one whose cover
// overlay is kept.
TEST_F(DeckDataTest, CleanCachedDataKeepsTheSelectedCoverOverlayAndHonoursTheLock) {
    auto deck = Deck("A");
    const auto fill = [&] {
        deck->back = Texture();
        deck->cover = Texture();
        deck->banner = Texture();
        for (const char* code : {"en", "fr-FR"}) {
            // A reference into the map, so a missing language is created in place and an existing
            // record is refilled rather than replaced.
            auto& l = deck->localizedDeckData[code];
            if (!l) l = Language(code);
            l->coverOverlay = Texture();
            l->backOverlay = Texture();
        }
    };
    fill();
    // While the lock is set, cleaning does nothing, so the textures from the single fill are still
    // there for the unlocked call.
    deck->SetCleanCacheLock(true);
    deck->CleanCachedData();
    EXPECT_TRUE(deck->back && deck->localizedDeckData["fr-FR"]->coverOverlay &&
                deck->localizedDeckData["en"]->backOverlay);

    deck->SetCleanCacheLock(false);
    deck->CleanCachedData();
    EXPECT_FALSE(deck->back);
    EXPECT_TRUE(deck->cover && deck->banner);
    EXPECT_TRUE(deck->localizedDeckData["en"]->coverOverlay);
    EXPECT_FALSE(deck->localizedDeckData["en"]->backOverlay);
    EXPECT_FALSE(deck->localizedDeckData["fr-FR"]->coverOverlay);
    EXPECT_FALSE(deck->localizedDeckData["fr-FR"]->backOverlay);
}

// The limit is exclusive: one millisecond short of 14 days is still recent, exactly 14 days is
// not.
TEST_F(DeckDataTest, RecentlyPlayedMeansUnderFourteenDays) {
    CharadixLocalData data(std::make_shared<Tavrix::RAMDataStore>());
    auto deck = Deck("A");
    // Times are milliseconds held in doubles. Whole numbers of this size are exact in a double, so
    // the step of 1 at the limit is not lost to rounding.
    const double last = 1.7e12, day = 86400000.0;
    // The time is stored under the full deck id, which is the key the deck has to look it up by.
    data.SetLastActionTime(deck->deckId(), last);
    EXPECT_TRUE(deck->WasRecentlyPlayed(last + 13 * day, data));
    EXPECT_TRUE(deck->WasRecentlyPlayed(last + 14 * day - 1, data));
    EXPECT_FALSE(deck->WasRecentlyPlayed(last + 14 * day, data));
}

}  // namespace
}  // namespace Charadix
