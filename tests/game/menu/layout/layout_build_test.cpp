// Building the menu from the content items: the screen order, the
// sections each kind makes, the entries' alternatives, the decks each
// section receives, the themes and the sections shown per language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "framework/services/time/time_utils.h"
#include "game/content/config/category_config.h"
#include "game/content/config/content_items_config.h"
#include "game/ui/look/palette.h"
#include "tests/game/menu/support/menu_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Charadix;
using MenuTests::MenuFixture;
using Strings = std::vector<std::string>;

// Both arguments are spliced in as they are: index is a comma-separated run of Entry texts without
// brackets, items a run of key and object pairs without the outer braces.
std::string Items(const std::string& index, const std::string& items) {
    return R"({"index": {"default": [)" + index + R"(]}, "items": {)" + items + "}}";
}
// The alternates are Entry texts themselves, joined by commas. Entry("a", Entry("b")) gives an
// entry "a" whose alternates list holds the entry "b"; with no alternates the key is left out
// altogether.
std::string Entry(const std::string& id, const std::string& alternates = "") {
    std::string e = R"({"id": ")" + id + R"(", "type": "static")";
    if (!alternates.empty()) e += R"(, "alternates": [)" + alternates + "]";
    return e + "}";
}
// The ids are full deck ids and go into the "en" list only; a category with other languages has to
// be written out by hand. No ids give an empty list, not a missing one.
std::string CategoryJson(const std::string& key, int theme, const Strings& ids) {
    std::string list;
    for (const auto& id : ids) list += (list.empty() ? "\"" : ", \"") + id + "\"";
    return "\"" + key + R"(": {"theme": )" + std::to_string(theme) + R"(, "decks": {"en": [)" + list +
           "]}}";
}
// Keeps the entries in the order given, which the tests of section order depend on.
std::string CategoryDoc(const Strings& entries) {
    std::string all;
    for (const auto& e : entries) all += (all.empty() ? "" : ", ") + e;
    return R"({"categories": {)" + all + "}}";
}
// The full id of a deck that AddDeck makes with its default prefix.
std::string Id(const std::string& shortId) {
    return "net.charadix.Deck." + shortId;
}

class LayoutBuild : public MenuFixture {};

// The single my-decks entry grows into a run of sections: recently played, the categories in
// document order, then My Decks. The new entry becomes Featured and weekly the carousel. The
// category document is shuffled on purpose, with MyDecks first, so the expected order can't come
// from simply copying it.
TEST_F(LayoutBuild, MyDecksAfterOtherEntriesKeepsThemAboveTheCategories) {
    ContentItems(Items(Entry("weekly") + "," + Entry("grid-a") + "," + Entry("my-decks") + "," +
                           Entry("new") + "," + Entry("grid-b") + "," + Entry("footer"),
                       R"("weekly": {"content-type": "weekly-specials"},
                          "grid-a": {"content-type": "deck-section", "deck-names": ["A"]},
                          "my-decks": {"content-type": "my-decks"},
                          "new": {"content-type": "new", "deck-names": ["B"]},
                          "grid-b": {"content-type": "deck-section"},
                          "footer": {"content-type": "footer"})"));
    Categories(CategoryDoc({CategoryJson("MyDecks", 0, {Id("A")}), CategoryJson("animals", 1, {Id("A")}),
                             CategoryJson("RecentlyPlayed", 2, {}), CategoryJson("food", 2, {Id("B")}),
                             CategoryJson("Featured", 0, {Id("B")})}));
    AddDeck("A");
    AddDeck("B");
    BuildMenu();
    EXPECT_EQ(ScreenOrder(), (Strings{"carousel", "grid-a", "RecentlyPlayed", "animals", "food", "MyDecks",
                                      "Featured", "grid-b", "footer", "hidden-section"}));
    // Creation order: My Decks after its categories; carousel and footer unlisted.
    EXPECT_EQ(ListOrder(), (Strings{"grid-a", "RecentlyPlayed", "animals", "food", "MyDecks", "Featured",
                                    "grid-b", "hidden-section"}));
    // Only animals and food are counted here; the sections for MyDecks, RecentlyPlayed and
    // Featured are reached through members of their own.
    EXPECT_EQ(layout->categorySections.size(), 2u);
    ASSERT_TRUE(layout->myDecksSectionRecent);
    EXPECT_TRUE(layout->myDecksSectionRecent->IsRecent());
    // One index entry makes both sections, and only My Decks keeps a link to it. Code that reads
    // indexItem has to expect null on the recent section.
    EXPECT_FALSE(layout->myDecksSectionRecent->indexItem);
    EXPECT_TRUE(layout->myDecksSection->indexItem);
}

// Recently played and My Decks frame the other categories whether or not the configuration names
// them. The Featured key makes no section here, since the index has no entry of type new.
TEST_F(LayoutBuild, OnlyCategoriesBeyondTheThreeOwnKeysMakeSections) {
    struct Case {
        const char* what;
        Strings categories;
        Strings sections;
    };
    const Case cases[] = {
        {"the three own keys", {"MyDecks", "RecentlyPlayed", "Featured"}, {"RecentlyPlayed", "MyDecks"}},
        {"two more, in their order", {"zoo", "MyDecks", "art"}, {"RecentlyPlayed", "zoo", "art", "MyDecks"}},
        {"no category configuration", {}, {"RecentlyPlayed", "MyDecks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentItems(Items(Entry("my-decks"), R"("my-decks": {"content-type": "my-decks"})"));
        Strings entries;
        for (const auto& key : c.categories) entries.push_back(CategoryJson(key, 0, {}));
        // An empty list stands for no configuration object at all, not for a document with no
        // categories, so the build has to cope with a null container.
        if (c.categories.empty())
            gameData.categoryConfigContainer = nullptr;
        else
            Categories(CategoryDoc(entries));
        BuildMenu();
        Strings expected = c.sections;
        // The hidden section closes the list in each case, so it is added here and left out of the
        // table.
        expected.push_back("hidden-section");
        EXPECT_EQ(ListOrder(), expected);
        NewScene();
    }
}

// Five entries end in two sections, both made from alternatives. The unknown type "mystery" is
// reported and then falls back to grid-strange; the inactive deck section and the welcome offer
// have no alternative and leave nothing in the list.
TEST_F(LayoutBuild, AnEntryFallsBackToItsAlternativesByContentType) {
    TestSupport::LogCapture log;
    ContentItems(Items(
        Entry("bundle-first", Entry("grid-alt")) + "," + Entry("particles", Entry("grid-never")) + "," +
            Entry("strange", Entry("grid-strange")) + "," + Entry("switched-off") + "," + Entry("welcome"),
        R"("bundle-first": {"content-type": "bundle", "bundle-name": "b"},
           "grid-alt": {"content-type": "deck-section"},
           "particles": {"content-type": "particle-effect"},
           "grid-never": {"content-type": "deck-section"},
           "strange": {"content-type": "mystery"},
           "grid-strange": {"content-type": "deck-section"},
           "switched-off": {"content-type": "deck-section", "active": false},
           "welcome": {"content-type": "welcome-offer"})"));
    BuildMenu();
    // A bundle item makes no section: its deck-section alternative does,
    // and the bundle item stays marked invalid. A decoration makes none
    // and tries nothing else.
    EXPECT_EQ(ListOrder(), (Strings{"grid-alt", "grid-strange", "hidden-section"}));
    const auto bundle = gameData.contentItemsConfig->items->find("bundle-first")->second;
    EXPECT_EQ(bundle->GetValidFlag(), std::optional<bool>(false));
    // No value means the flag was never set, which differs from false: the alternative under the
    // particle effect was not even tried.
    EXPECT_EQ(gameData.contentItemsConfig->items->find("grid-never")->second->GetValidFlag(), std::nullopt);
    // Exactly one report, for "mystery". The bundle, particle effect and welcome offer make no
    // section either, but their types are known and must not be logged as errors.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "unknown contentItem contentType while creating layout"), 1u);
    // A section made from an alternative still points to the top-level index entry, here
    // bundle-first, and not to the alternative's own entry.
    EXPECT_EQ(layout->sections[0]->indexItem, gameData.contentItemsConfig->index->find("default")->second[0]);
}

TEST_F(LayoutBuild, RecentlyPlayedHoldsDecksPlayedUnderFourteenDaysBeforeTheBuild) {
    ContentItems(Items(Entry("my-decks"), R"("my-decks": {"content-type": "my-decks"})"));
    // My Decks lists no deck, so whatever shows up under recently played got there by its play
    // time alone.
    Categories(CategoryDoc({CategoryJson("MyDecks", 0, {})}));
    // Read before the build and later compared for equality with the time the layout noted, so the
    // test clock must not move between the two.
    const double now = Tavrix::TimeUtils::GetTimestampInMiliSeconds();
    // In milliseconds the limit is 14 * 86,400,000 = 1,209,600,000. Edge, an hour short of it, was
    // played 1,206,000,000 ago and stays in; Out sits exactly on the limit and drops out.
    const double day = 86400000.0, hour = 3600000.0;
    struct Played {
        const char* deck;
        double ago;  // milliseconds before the build; negative: never
    };
    const Played played[] = {
        {"Edge", 14 * day - hour},  // 13 days 23 hours: in
        {"Out", 14 * day},          // exactly 14 days: out
        {"Fresh", hour},
        {"Never", -1},
        {"Week", 7 * day},
    };
    for (const Played& p : played) {
        AddDeck(p.deck);
        // A deck never played gets no entry at all, rather than a time of zero.
        if (p.ago >= 0) localData->SetLastActionTime(Id(p.deck), now - p.ago);
    }
    BuildMenu();
    EXPECT_EQ(layout->timestampForCheckingRecentlyPlayed, now);
    // Most recent first.
    EXPECT_EQ(BoxIds(layout->myDecksSectionRecent->deckIcons), (Strings{"Fresh", "Week", "Edge"}));
    EXPECT_TRUE(layout->myDecksSectionRecent->sceneObject()->activeSelf());
}

TEST_F(LayoutBuild, CategoryDecksArePlacedOnceByShortIdWithTheirNewCardsSticker) {
    ContentItems(Items(Entry("my-decks"), R"("my-decks": {"content-type": "my-decks"})"));
    const Engine::DateTime now = Now();
    struct Sticker {
        const char* deck;
        int beganDaysAgo;  // -1: no date
        int tappedDaysAgo;  // -1: never tapped
        bool shown;
    };
    const Sticker stickers[] = {
        {"A", 14, -1, true},   // 14 whole days: still shown
        {"B", 15, -1, false},  // 15 whole days: gone
        {"C", 10, 5, false},   // tapped since it began
        {"D", 10, 20, true},   // tapped before it began
    };
    for (const Sticker& s : stickers) {
        auto deck = AddDeck(s.deck);
        if (s.beganDaysAgo >= 0)
            deck->parentConfig->showNewCardsStickerBeginDate = now - Engine::TimeSpan::FromDays(s.beganDaysAgo);
        // Without a saved tap only the sticker's age decides, as for A and B; C and D are both ten
        // days old and differ only in when they were tapped.
        if (s.tappedDaysAgo >= 0)
            localData->SaveLastDeckClick(Id(s.deck), now - Engine::TimeSpan::FromDays(s.tappedDaysAgo));
    }
    // The same short id under another prefix comes later in the list.
    AddDeck("A", {"en"}, "net.charadix.Extra.");
    // Only the part after the last dot counts when a category is matched: "other.Deck.B" finds the
    // deck B. The two lists of mixed name A, B, A and C, A, which come down to A, B, C.
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": ["net.charadix.Deck.D"]}},
        "mixed": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A", "other.Deck.B", "net.charadix.Extra.A"],
                                         "fr-FR": ["net.charadix.Deck.C", "net.charadix.Deck.A"]}}}})");
    BuildMenu();
    MyDecksSection* mixed = Category("mixed");
    ASSERT_TRUE(mixed);
    // Every list of the category, short ids once each, the first deck with the short id.
    EXPECT_EQ(BoxIds(mixed->deckIcons), (Strings{"A", "B", "C"}));
    // BoxIds gives short ids, in which both decks called A look alike. The full id shows that the
    // box went to the one added first.
    EXPECT_EQ(mixed->deckIcons[0]->deckData()->deckId(), Id("A"));
    for (const Sticker& s : stickers) {
        SCOPED_TRACE(s.deck);
        // D is listed under MyDecks only, the other three under mixed.
        MyDecksSection* holder = std::string(s.deck) == "D" ? Category("MyDecks") : mixed;
        UIDeckIcon* box = holder->GetUIDeckIcon(Id(s.deck));
        ASSERT_TRUE(box && box->newCardsSticker);
        EXPECT_EQ(box->newCardsSticker->sceneObject()->activeSelf(), s.shown);
        // The flag is set on boxes in the other categories too, not just on those in the My Decks
        // section.
        EXPECT_TRUE(box->isMyDecks);
    }
}

// Three ways for a named deck to stay out of a section: Gone exists but did not load, Nowhere was
// never added, and Lit is named by a plain deck section, which takes no decks from its names.
TEST_F(LayoutBuild, DecksOutOfTheGridAndNewDecksAreMarked) {
    ContentItems(Items(Entry("new") + "," + Entry("my-decks") + "," + Entry("grid"),
                       R"("new": {"content-type": "new", "deck-names": ["Lit", "Gone", "Nowhere"]},
                          "my-decks": {"content-type": "my-decks"},
                          "grid": {"content-type": "deck-section", "deck-names": ["Lit"]})"));
    // Lit is in My Decks as well as Featured, so one deck gets two boxes. That is where the two
    // entries in deckIcons at the end come from.
    Categories(CategoryDoc({CategoryJson("MyDecks", 0, {Id("Lit")})}));
    auto lit = AddDeck("Lit");
    lit->parentConfig->stopDisplayingNewDate = Now() + Engine::TimeSpan::FromDays(1);
    // Set to Hidden beforehand so that None after the build proves the build wrote it.
    lit->parentConfig->sectionId = SectionIds::Hidden;
    AddDeck("Gone")->isSuccessfullyLoaded = false;
    BuildMenu();
    EXPECT_TRUE(lit->IsNew());
    EXPECT_EQ(lit->parentConfig->sectionId, SectionIds::None);
    // Featured takes the named decks that loaded.
    ASSERT_TRUE(layout->decksSectionFeatured);
    ASSERT_TRUE(layout->decksSectionFeatured->deckIcons);
    EXPECT_EQ(BoxIds(*layout->decksSectionFeatured->deckIcons), (Strings{"Lit"}));
    EXPECT_TRUE(layout->decksSectionFeatured->sceneObject()->activeSelf());
    // A deck section is handed no deck: empty, hidden and its item invalid.
    auto* grid = dynamic_cast<DecksSection*>(layout->sections[3].get());
    // Index 3 follows from the order of the entries: Featured, recently played, My Decks, then the
    // grid. Another entry or category placed before it would shift the index.
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->DecksAmount(), 0);
    EXPECT_FALSE(grid->IsAvailableInCurrentLocale());
    EXPECT_FALSE(grid->sceneObject()->activeSelf());
    EXPECT_EQ(grid->configItem->GetValidFlag(), std::optional<bool>(false));
    // The hidden section: hidden, holding nothing.
    auto* hidden = dynamic_cast<DecksSection*>(layout->sections.back().get());
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->configItem->name(), UILayoutManager::HIDDEN_SECTION_NAME);
    EXPECT_FALSE(hidden->sceneObject()->activeSelf());
    // Featured boxes and My Decks boxes are both in the list the layout keeps.
    EXPECT_EQ(layout->deckIcons.size(), 2u);
}

// A section's theme comes from the number in its category, while mirroring depends on its place
// among the visible sections. The categories appear as first, all, wrapped, MyDecks, whatever
// their order around them in the document.
TEST_F(LayoutBuild, ThemesRunFromFeaturedToMyDecksAndMirrorNeighbours) {
    ContentItems(Items(Entry("new") + "," + Entry("my-decks"),
                       R"("new": {"content-type": "new", "deck-names": ["A"]},
                          "my-decks": {"content-type": "my-decks"})"));
    // The number -1 selects the all-decks theme, and 5 comes out as themes[1], as 5 modulo 4 does.
    // Deck Z is never added, which leaves the category empty without a box.
    Categories(CategoryDoc({CategoryJson("RecentlyPlayed", 2, {}), CategoryJson("MyDecks", 3, {Id("A")}),
                             CategoryJson("first", 0, {Id("A")}), CategoryJson("all", -1, {Id("B")}),
                             CategoryJson("empty", 1, {Id("Z")}), CategoryJson("wrapped", 5, {Id("A")})}));
    AddDeck("A");
    AddDeck("B");
    BuildMenu();
    const auto& themes = Look::SectionThemes();
    struct Expect {
        const char* key;
        Engine::Color color;
        float mirror;
    };
    // Recently played and the empty category are hidden: they neither take
    // a theme nor count in the mirroring.
    const Expect expected[] = {
        {"first", themes[0].background, 1},
        {"all", Look::AllDecksTheme().background, -1},
        {"wrapped", themes[1].background, 1},
        {"MyDecks", themes[3].background, -1},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key);
        MyDecksSection* section = Category(e.key);
        ASSERT_TRUE(section);
        ASSERT_TRUE(section->background);
        EXPECT_EQ(section->background->color(), e.color);
        // A horizontal scale of -1 flips the background. The signs alternate over visible sections
        // only: if the hidden empty category counted, wrapped would be -1 and MyDecks 1.
        EXPECT_FLOAT_EQ(section->background->transform()->localScale().x, e.mirror);
    }
    // Hidden because no deck here has a play time.
    EXPECT_FALSE(Category("RecentlyPlayed")->sceneObject()->activeSelf());
    EXPECT_FALSE(Category("empty")->sceneObject()->activeSelf());
    // Featured has a theme of its own and uses none of the numbered ones.
    EXPECT_EQ(layout->decksSectionFeatured->background->color(), Look::FeaturedTheme().background);
    EXPECT_EQ(Category("first")->header->color(), themes[0].text);
}

// The sections are built once, in English, and then shown or hidden again for French. Both has a
// version in each language, so My Decks stays visible throughout.
TEST_F(LayoutBuild, SectionsShowExactlyWhileTheyHaveDecksInTheLanguage) {
    ContentItems(Items(Entry("my-decks"), R"("my-decks": {"content-type": "my-decks"})"));
    Categories(CategoryDoc({CategoryJson("MyDecks", 0, {Id("Both")}), CategoryJson("english", 0, {Id("En")}),
                             CategoryJson("french", 0, {Id("Fr")})}));
    AddDeck("Both", {"en", "fr-FR"});
    AddDeck("En", {"en"});
    AddDeck("Fr", {"fr-FR"});
    BuildMenu();
    EXPECT_TRUE(Category("english")->sceneObject()->activeSelf());
    EXPECT_FALSE(Category("french")->sceneObject()->activeSelf());
    EXPECT_TRUE(Category("MyDecks")->sceneObject()->activeSelf());
    auto french = std::make_shared<Engine::Localization::Locale>("fr-FR");
    Engine::Localization::LocalizationSettings::AddLocale(french);
    Engine::Localization::LocalizationSettings::SetSelectedLocale(french);
    // The game data holds its own locale beside the engine's selected one, so the test changes
    // both before refreshing.
    gameData.locale = french;
    // A refresh, not a new build: the same section objects change their visibility, so pointers to
    // them stay good over a change of language.
    layout->RefreshActiveCategories();
    EXPECT_FALSE(Category("english")->sceneObject()->activeSelf());
    EXPECT_TRUE(Category("MyDecks")->sceneObject()->activeSelf());
    // The selected locale lives in static settings outside the fixture, so French could otherwise
    // carry over into later tests.
    Engine::Localization::LocalizationSettings::ResetForTests();
}

}  // namespace
