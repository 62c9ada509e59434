// The deck sections over a menu built in the look: the rows a grid deals its
// decks into, the Featured row's order per language, the category sections'
// new decks, the rows kept in place while a round starts, the expandable
// My Decks, loading offline, and the countdown badge.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"
#include "game/menu/panels/reading_side.h"
#include "game/menu/sections/menu_deck_box.h"
#include "game/menu/sections/ui_bundle_counter.h"
#include "tests/game/menu/support/menu_fixture.h"

namespace {

using namespace Charadix;
using MenuTests::EventLog;
using MenuTests::MenuFixture;
using Strings = std::vector<std::string>;

// Builds menus from short JSON texts and checks which deck boxes the sections make, in which row
// and order they stand, and whether they show. Decks and category lists go into the game data
// first and Menu is called after them, because the sections take their decks while the menu is
// built. The tests then read the result from the scene, through the slots in a row's container, or
// send play and round events through the dispatcher and look at the rows again. The last tests
// turn a number of seconds into text and move the clock under a countdown badge.
std::string Id(const std::string& shortId) { return "net.charadix.Deck." + shortId; }

// Wraps ready JSON as a config item, so a section can be given its settings directly, without an
// entry in the menu's index.
std::shared_ptr<ContentItemsConfigItem> Item(const std::string& name, const std::string& json) {
    return std::make_shared<ContentItemsConfigItem>(
        name, std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::parse(json)));
}

class DeckSections : public MenuFixture {
  protected:
    // The extras are pasted straight behind the my-decks entry and item, so each has to begin with
    // a comma. An id added to the index needs an item of the same name among the extra items.
    void Menu(const std::string& extraEntries = "", const std::string& extraItems = "",
              const std::string& language = "en") {
        ContentItems(R"({"index": {"default": [{"id": "my-decks", "type": "static"})" + extraEntries +
                     R"(]}, "items": {"my-decks": {"content-type": "my-decks"})" + extraItems + "}}");
        BuildMenu(true, language);
    }
    // A deck grid cloned from the menu's template, for the item.
    DecksSection* Grid(const std::string& json) {
        auto* section = InstantiateUnder(menu.templates.deckGrid->sceneObject(), menu.content)
                            ->GetComponent<DecksSection>();
        // The last argument tells the section whether the menu is ready. With false, its
        // appearance sound waits for the menu to be shown.
        section->Init(provider, Item("grid", json), menu.scroll, true);
        return section;
    }
    // The row a box sits in, by index among the section's rows; -1 for none.
    static int RowOf(const DeckRowSection& section, const UIDeckIcon* box) {
        // A box sits inside a slot, and the slot is the row container's child. The parent to
        // compare is therefore the slot's, not the box's.
        Engine::Transform* slot = SlotObject(box)->transform();
        for (std::size_t i = 0; i < section.listOfDeckScrollList.size(); ++i)
            if (slot->parent() == section.listOfDeckScrollList[i]->container.get()) return int(i);
        return -1;
    }
    // Reads the short ids in sibling order, which is the order in which the grid lays the slots
    // out. activeOnly looks at the slot's own flag, so a slot in a hidden row still counts as
    // shown. A slot without a box is left out.
    static Strings SiblingOrder(Engine::Transform* container, bool activeOnly) {
        Strings ids;
        for (Engine::Transform* slot : container->children()) {
            if (activeOnly && !slot->sceneObject()->activeSelf()) continue;
            if (auto* box = slot->sceneObject()->GetComponentInChildren<UIDeckIcon>(true))
                ids.push_back(box->deckData()->shortDeckId());
        }
        return ids;
    }
};

// --- Deck grids -----------------------------------------------------------------

TEST_F(DeckSections, AGroupedGridDealsItsDecksOverThreeRowsAndHidesRowsWithNothingShown) {
    // Five decks dealt in turn over three rows land as A and D in row 0, B and E in row 1, C in
    // row 2. Hiding C leaves row 2 with nothing to show, and hiding A and D does the same to row
    // 0.
    const struct {
        const char* hidden;
        std::vector<bool> rowsShown;
    } cases[] = {
        {"[]", {true, true, true}},
        {R"(["C"])", {true, true, false}},
        {R"(["A", "D"])", {false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden);
        // A scene of its own per case, with the decks added again before the menu is built.
        NewScene();
        std::vector<DeckDataPtr> decks;
        for (const char* id : {"A", "B", "C", "D", "E"}) decks.push_back(AddDeck(id));
        Menu();
        DecksSection* grid = Grid(std::string(R"({"content-type": "deck-section", "group-decks-by-category": true,
                                                  "hidden-deck-names": )") + c.hidden + "}");
        std::vector<Engine::Ref<UIDeckIcon>> all;
        grid->AddDecks(decks, nullptr, all);
        ASSERT_EQ(grid->DecksAmount(), 5);
        std::vector<int> rows;
        for (const auto& box : *grid->deckIcons) rows.push_back(RowOf(*grid, box.get()));
        EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 0, 1}));
        // Hidden boxes still count, and are in the layout's list too.
        EXPECT_EQ(all.size(), 5u);
        for (std::size_t r = 0; r < 3; ++r)
            EXPECT_EQ(grid->listOfDeckScrollList[r]->sceneObject()->activeSelf(), c.rowsShown[r]) << "row " << r;
    }
}

// Without the grouping setting the second deck, which a grouped grid would deal into row 1, joins
// the first in row 0.
TEST_F(DeckSections, AnUngroupedGridKeepsEveryDeckInItsFirstRow) {
    auto a = AddDeck("A"), b = AddDeck("B");
    Menu();
    DecksSection* grid = Grid(R"({"content-type": "deck-section"})");
    std::vector<Engine::Ref<UIDeckIcon>> all;
    grid->AddDecks({a, b}, nullptr, all);
    for (const auto& box : *grid->deckIcons) EXPECT_EQ(RowOf(*grid, box.get()), 0);
}

// The list of boxes is optional and has two empty states: unset before AddDecks has run, and set
// but empty after it was handed no deck. The section has to count as unavailable in both.
TEST_F(DeckSections, AGridHandedNoDeckHoldsNothingInAnyLanguage) {
    Menu();
    DecksSection* grid = Grid(R"({"content-type": "deck-section"})");
    EXPECT_FALSE(grid->deckIcons.has_value());
    EXPECT_FALSE(grid->IsAvailableInCurrentLocale());
    std::vector<Engine::Ref<UIDeckIcon>> all;
    grid->AddDecks({}, nullptr, all);
    ASSERT_TRUE(grid->deckIcons.has_value());
    EXPECT_TRUE(grid->deckIcons->empty());
    EXPECT_EQ(grid->DecksAmount(), 0);
    EXPECT_FALSE(grid->IsAvailableInCurrentLocale());
}

TEST_F(DeckSections, ACentredGridStandsStillWithItsBoxesSixtyApart) {
    Menu();
    DecksSection* centred = Grid(R"({"content-type": "deck-section", "row-layout": "centered"})");
    DecksSection* scrolling = Grid(R"({"content-type": "deck-section", "row-layout": "scrollable"})");
    for (const auto& row : centred->listOfDeckScrollList) {
        // Centring switches off the row's scroll component as well as changing the grid, so the
        // boxes cannot be dragged out of the middle.
        EXPECT_FALSE(row->scroll->enabled());
        auto* grid = row->container->sceneObject()->GetComponent<Engine::GridLayoutGroup>();
        EXPECT_EQ(grid->childAlignment(), Engine::TextAnchor::MiddleCenter);
        EXPECT_FLOAT_EQ(grid->spacing().x, 60);
    }
    for (const auto& row : scrolling->listOfDeckScrollList) EXPECT_TRUE(row->scroll->enabled());
}

// Exclusion differs from hiding: a deck under hidden-deck-names still gets a box, which is hidden
// and counted, while an excluded one gets none.
TEST_F(DeckSections, ADeckTheComputationExcludesGetsNoBox) {
    auto a = AddDeck("A"), b = AddDeck("B");
    Menu();
    DecksSection* grid = Grid(R"({"content-type": "deck-section", "decks-computation": {"excluded-decks": ["B"]}})");
    std::vector<Engine::Ref<UIDeckIcon>> all;
    grid->AddDecks({a, b}, nullptr, all);
    EXPECT_EQ(BoxIds(*grid->deckIcons), (Strings{"A"}));
}

TEST_F(DeckSections, AGridOnScreenPlaysItsAppearanceSoundOncePerShowingOfTheMenu) {
    auto a = AddDeck("A");
    Menu();
    // A grid made before the menu is ready comes on screen silently, and plays once the event for
    // showing the menu arrives.
    const struct {
        bool menuReady;
        bool plays;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuReady);
        auto* grid = InstantiateUnder(menu.templates.deckGrid->sceneObject(), menu.content)
                         ->GetComponent<DecksSection>();
        auto item = Item("grid", R"({"content-type": "deck-section"})");
        // 44100 samples at 22050 a second last 2 s, so the clip cannot run out within the single
        // frame before it is checked.
        item->appearanceSoundEffect(Engine::AudioClip::FromSamples("hello", std::vector<float>(44100, 0.1f), 1, 22050));
        grid->Init(provider, item, menu.scroll, c.menuReady);
        std::vector<Engine::Ref<UIDeckIcon>> all;
        grid->AddDecks({a}, nullptr, all);
        // First in the content, with the content scrolled to its top, the grid is on screen. The
        // forced layout pass puts it there before the frame that looks at its position.
        grid->transform()->SetAsFirstSibling();
        menu.content->setAnchoredPosition(Engine::Vector2(0, 0));
        Engine::Canvas::ForceUpdateCanvases();
        Frame();
        EXPECT_TRUE(grid->shown);
        EXPECT_EQ(grid->audioSource->isPlaying(), c.plays);
        grid->audioSource->Stop();
        // Another frame with the section still on screen must not start the sound again: coming
        // into view sets it off, not being in view.
        Frame();
        EXPECT_FALSE(grid->audioSource->isPlaying());
        // The menu shown again while the section is on screen: it appears anew.
        Tavrix::Event show(UIEvent::SHOW_MAINMENU);
        dispatcher.Dispatch(show);
        // The event both marks the menu ready and plays the sound at once, with no frame in
        // between. This holds in the two cases alike.
        EXPECT_TRUE(grid->_mainmenuReady);
        EXPECT_TRUE(grid->audioSource->isPlaying());
        grid->audioSource->Stop();
        // Removed before the next case, or this grid would still be in the content, and would hear
        // the next case's event too.
        Engine::Object::DestroyImmediate(grid->sceneObject());
    }
}

// --- Featured -------------------------------------------------------------------

TEST_F(DeckSections, FeaturedFollowsEachLanguagesListWithoutGaps) {
    AddDeck("A");
    AddDeck("B");
    AddDeck("C", {"fr-FR"});        // listed in English, but has no English cards
    AddDeck("D", {"en", "fr-FR"});  // listed only in French
    // Gone is listed but was never added, and the list puts B before A although A was added first,
    // so the row has to follow the list and pass over the missing deck.
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": []}},
        "Featured": {"theme": 0, "decks": {"en": ["net.charadix.Deck.B", "net.charadix.Deck.Gone",
                                                   "net.charadix.Deck.A", "net.charadix.Deck.C"],
                                           "fr-FR": ["net.charadix.Deck.D"]}}}})");
    // The tests that read the Featured section put an item of the type new in the index.
    Menu(R"(, {"id": "new", "type": "static"})", R"(, "new": {"content-type": "new"})");
    FeaturedDecksSection* featured = layout->decksSectionFeatured.get();
    ASSERT_TRUE(featured && featured->deckIcons);
    Engine::Transform* row = featured->listOfDeckScrollList[0]->container.get();
    EXPECT_EQ(SiblingOrder(row, true), (Strings{"B", "A"}));
    // The scroll controller's elements follow the places, the missing one leaving no gap.
    Strings elements;
    for (const auto& element : featured->scrollController->elements)
        elements.push_back(element->sceneObject()->GetComponent<UIDeckIcon>()->deckData()->shortDeckId());
    // C is hidden for want of English cards but keeps its place among the elements, which is why
    // this list is longer than the row's shown boxes. D is not listed in English and is absent
    // from both.
    EXPECT_EQ(elements, (Strings{"B", "A", "C"}));
    EXPECT_TRUE(featured->IsAvailableInCurrentLocale());

    // A language the category has no list for hides every box.
    auto spanish = std::make_shared<Engine::Localization::Locale>("es");
    // The same section is ordered again for another locale, without building the menu anew.
    featured->OrderAndHideDecks(gameData, spanish);
    EXPECT_TRUE(SiblingOrder(row, true).empty());
    EXPECT_TRUE(featured->scrollController->elements.empty());
}

// --- Category sections ------------------------------------------------------------

TEST_F(DeckSections, NewDecksLeadACategoryInListOrderButNotMyDecks) {
    // A deck counts as new while its stopDisplayingNewDate lies ahead, here by three days. The
    // date is set before the menu is built, as the order is made then.
    for (const char* id : {"A", "B", "C", "D", "E"}) AddDeck(id);
    for (const char* id : {"B", "D"})
        gameData.decks()[Id(id)]->parentConfig->stopDisplayingNewDate = Now() + Engine::TimeSpan::FromDays(3);
    // Both categories get the same list, so the difference in their order comes from the category
    // alone.
    const std::string list = R"(["net.charadix.Deck.A", "net.charadix.Deck.B", "net.charadix.Deck.C",
                                  "net.charadix.Deck.D", "net.charadix.Deck.E"])";
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": )" + list + R"(}},
                                  "cat": {"theme": 0, "decks": {"en": )" + list + "}}}}");
    Menu();
    // The new decks B and D move to the front and keep their order between themselves, and the
    // others follow in theirs: B, D, A, C, E. My Decks stays exactly as listed.
    EXPECT_EQ(SiblingOrder(Category("cat")->deckScrollList->container.get(), true),
              (Strings{"B", "D", "A", "C", "E"}));
    EXPECT_EQ(SiblingOrder(Category("MyDecks")->deckScrollList->container.get(), true),
              (Strings{"A", "B", "C", "D", "E"}));
}

// A slot for a deck of the player's own shows its box in every language even
// before the deck has a word (its box opens the editor), while a bundled deck
// without cards in the language stays hidden.
TEST_F(DeckSections, MyDecksShowsAnEmptyCustomSlotInEveryLanguage) {
    AddDeck("A", {"en"});
    AddDeck("B", {"fr-FR"});
    // The slot is put together by hand because it has no words: its data is marked as loaded, yet
    // holds no card. The data goes into gameData and its record into the deck list.
    auto slotRecord = std::make_shared<DeckConfig>();
    slotRecord->deckId = Id("BuildYourOwn01");
    slotRecord->multiplePurchaseCounter = 1;
    auto slot = std::make_shared<CustomDeckData>(slotRecord);
    slot->isSuccessfullyLoaded = true;
    slot->parentConfig = slotRecord;
    gameData.AddData(slot);
    deckList.AddDecks({slotRecord});
    // One list serves all four languages, so what shows depends on the cards a deck has, not on
    // where it is listed.
    const std::string list = R"(["net.charadix.Deck.A", "net.charadix.Deck.B",
                                  "net.charadix.Deck.BuildYourOwn01"])";
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": )" + list +
               R"(, "fr-FR": )" + list + R"(, "es": )" + list + R"(, "ar": )" + list + "}}}}");
    Menu();
    MyDecksSection* mine = layout->myDecksSection.get();
    ASSERT_TRUE(mine);
    Engine::Transform* row = mine->deckScrollList->container.get();

    struct Case {
        const char* code;
        Strings shown;
    };
    const Case cases[] = {
        {"en", {"A", "BuildYourOwn01"}},
        {"fr-FR", {"B", "BuildYourOwn01"}},
        {"es", {"BuildYourOwn01"}},
        {"ar", {"BuildYourOwn01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto locale = std::make_shared<Engine::Localization::Locale>(c.code);
        // The cases share one section, so each call also has to undo the one before: B, hidden in
        // English, comes back in French while A goes.
        mine->OrderAndHideDecks(gameData, locale);
        EXPECT_EQ(SiblingOrder(row, true), c.shown);
    }
    // With only the empty slot shown, the section still shows.
    EXPECT_TRUE(mine->IsAvailableInCurrentLocale());
}

TEST_F(DeckSections, MyDecksOpensIntoAGridAndClosesBackIntoARow) {
    for (int i = 0; i < 12; ++i) AddDeck("D" + std::to_string(i));
    std::string list;
    // Joins the twelve ids as quoted JSON strings, with the comma in front of all but the first.
    for (int i = 0; i < 12; ++i) list += std::string(i ? ", " : "") + "\"" + Id("D" + std::to_string(i)) + "\"";
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": [)" + list + "]}}}}");
    Menu();
    MyDecksSection* mine = layout->myDecksSection.get();
    ASSERT_TRUE(mine && mine->extendToggle);
    EXPECT_TRUE(mine->extendToggle->interactable());
    // The closed height is kept for comparison: opening has to exceed it, and closing has to
    // return to it.
    const float collapsed = mine->sectionLayout->preferredHeight();
    mine->extendToggle->setIsOn(true);
    // The opened height depends on how the boxes wrap, so the layout is brought up to date before
    // it is read.
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(mine->extended());
    // A flexible grid wraps its boxes over several lines. With them all in view the row no longer
    // scrolls, and the tiled background takes the place of the header image.
    EXPECT_EQ(mine->decksGrid->constraint(), Engine::GridLayoutGroup::Constraint::Flexible);
    EXPECT_FALSE(mine->headerImage->enabled());
    EXPECT_FALSE(mine->deckScrollList->scroll->enabled());
    EXPECT_TRUE(mine->tiledBackground->enabled());
    EXPECT_GT(mine->sectionLayout->preferredHeight(), collapsed);
    mine->extendToggle->setIsOn(false);
    // Closing has to reverse each of the changes made on opening, the constraint, both images, the
    // scroll and the height, or the section would be left half open.
    EXPECT_EQ(mine->decksGrid->constraint(), Engine::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_TRUE(mine->headerImage->enabled());
    EXPECT_TRUE(mine->deckScrollList->scroll->enabled());
    EXPECT_FALSE(mine->tiledBackground->enabled());
    EXPECT_FLOAT_EQ(mine->sectionLayout->preferredHeight(), collapsed);
    // A category section cannot be opened.
    for (const auto& ref : layout->categorySections)
        if (ref && ref.get() != mine) {
            EXPECT_FALSE(ref->extendToggle->interactable());
        }
}

// --- Rounds ---------------------------------------------------------------------------

TEST_F(DeckSections, RowsMovedWhileARoundStartsGoBackWhereTheyWere) {
    // A round starts in two steps: PLAY_DECK makes the sections note where their rows are, and
    // INIT_GAMEPLAY puts the rows back. The test moves the rows between the two.
    auto a = AddDeck("A");
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A"]}},
        "Featured": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A"]}},
        "cat": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A"]}}}})");
    Menu(R"(, {"id": "new", "type": "static"})", R"(, "new": {"content-type": "new"})");
    Engine::Transform* featuredRow = layout->decksSectionFeatured->scrollController->transform();
    Engine::Transform* categoryRow = Category("cat")->decksGrid->transform();
    const Engine::Vector3 featuredAt = featuredRow->position(), categoryAt = categoryRow->position();
    // Where each row's content is scrolled to in its own row.
    const auto scroll = [](Engine::Transform* t) {
        return Engine::ComponentCast<Engine::RectTransform>(t)->anchoredPosition();
    };
    // Taken before the first play. The anchored position is relative to the row's own parent, so
    // it stays comparable when the sections themselves move.
    const Engine::Vector2 featuredScroll = scroll(featuredRow), categoryScroll = scroll(categoryRow);
    // Two plays before the round initialises: each restores, to the same place.
    for (int i = 0; i < 2; ++i) {
        DeckEvent play(DeckEvent::PLAY_DECK, Engine::Ref<UIDeckIcon>(layout->deckIcons[0].get()));
        dispatcher.Dispatch(play);
    }
    // Each play adds a note of its own, so two are waiting. The recently played section keeps
    // none.
    EXPECT_EQ(layout->decksSectionFeatured->rowKeeper().pending(), 2u);
    EXPECT_EQ(Category(UISection::RECENT_CATEGORY)->rowKeeper().pending(), 0u);
    // The exact offsets do not matter: the two rows are pushed in different directions so that
    // neither could end up right by chance.
    featuredRow->setLocalPosition(featuredAt + Engine::Vector3(300, 40, 0));
    categoryRow->setLocalPosition(categoryAt + Engine::Vector3(-200, 0, 0));
    Tavrix::Event init(GameplayEvent::INIT_GAMEPLAY);
    dispatcher.Dispatch(init);
    // The comparison waits for a frame after the event, so that the rows have been put back.
    Frame();
    // Back at their scroll in their rows, wherever the menu moved the rows
    // meanwhile (the recently played section shown above them).
    EXPECT_NEAR(scroll(featuredRow).x, featuredScroll.x, 0.01f);
    EXPECT_NEAR(scroll(featuredRow).y, featuredScroll.y, 0.01f);
    EXPECT_NEAR(scroll(categoryRow).x, categoryScroll.x, 0.01f);
    EXPECT_NEAR(scroll(categoryRow).y, categoryScroll.y, 0.01f);
    // The notes are used up by the restore. One left behind would move the row again in a later
    // round.
    EXPECT_EQ(layout->decksSectionFeatured->rowKeeper().pending(), 0u);
    (void)a;
}

// The first round shows the recently played section above the others and
// moves them down: each row goes back to its place in its own section, not
// to where it was on the screen (above its section, out of sight).
TEST_F(DeckSections, RowsStayInTheirSectionsWhenTheSectionsMoveWhileARoundStarts) {
    AddDeck("A");
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A"]}},
        "Featured": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A"]}},
        "cat": {"theme": 0, "decks": {"en": ["net.charadix.Deck.A"]}}}})");
    Menu(R"(, {"id": "new", "type": "static"})", R"(, "new": {"content-type": "new"})");
    MyDecksSection* category = Category("cat");
    Engine::Transform* row = category->decksGrid->transform();
    Engine::Transform* section = category->transform();
    // The place to return to is measured inside the section, and so does not change when the
    // section moves.
    const Engine::Vector3 inSection = row->localPosition();
    DeckEvent play(DeckEvent::PLAY_DECK, Engine::Ref<UIDeckIcon>(layout->deckIcons[0].get()));
    dispatcher.Dispatch(play);
    // Stands in for the push from a section appearing above. A row restored to its old place on
    // the screen would now be 290 units too high in its section, and the check on y would fail.
    section->setPosition(section->position() + Engine::Vector3(0, -290, 0));
    Tavrix::Event init(GameplayEvent::INIT_GAMEPLAY);
    dispatcher.Dispatch(init);
    Frame();
    EXPECT_NEAR(row->localPosition().x, inSection.x, 0.01f);
    EXPECT_NEAR(row->localPosition().y, inSection.y, 0.01f);
}

// The menu moves around the rows while a round starts (here it scrolls to
// the played deck): in either reading direction every shown box of a
// category stays in its row, on screen and drawn, not masked away outside it.
TEST_F(DeckSections, ACategorysBoxesStayInTheirRowWhileARoundStartsInEitherDirection) {
    // Corners 0 and 2 lie opposite each other, the lower left and the upper right, so the two are
    // enough to span the rectangle.
    const auto worldRect = [](const Engine::Transform* t) {
        const auto c = Engine::ComponentCast<Engine::RectTransform>(t)->GetWorldCorners();
        return Engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    // The decks have cards in both languages. Otherwise their boxes would be hidden in the Arabic
    // pass and there would be nothing to measure.
    for (const char* id : {"A", "B", "C"}) AddDeck(id, {"en", "ar"});
    const std::string list = R"(["net.charadix.Deck.A", "net.charadix.Deck.B", "net.charadix.Deck.C"])";
    const std::string byLanguage = R"({"en": )" + list + R"(, "ar": )" + list + "}";
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": )" + byLanguage +
               R"(}, "cat": {"theme": 0, "decks": )" + byLanguage + "}}}");
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        NewScene();
        auto locale = std::make_shared<Engine::Localization::Locale>(language);
        // The locale is added and selected before the menu is built, so that the rows are laid out
        // in its reading direction from the start.
        Engine::Localization::LocalizationSettings::AddLocale(locale);
        Engine::Localization::LocalizationSettings::SetSelectedLocale(locale);
        gameData.locale = locale;
        Menu("", "", language);
        // The rows come to rest.
        Frames(120);
        MyDecksSection* cat = Category("cat");
        ASSERT_TRUE(cat);
        ASSERT_EQ(cat->deckIcons.size(), 3u);
        DeckEvent play(DeckEvent::PLAY_DECK, Engine::Ref<UIDeckIcon>(cat->deckIcons[1].get()));
        dispatcher.Dispatch(play);
        const Engine::Vector2 at = menu.content->anchoredPosition();
        // Scrolls the menu 200 units between the play and the start of the round, the moment in
        // which a noted screen position would go stale.
        menu.content->setAnchoredPosition(Engine::Vector2(at.x, at.y + 200));
        Tavrix::Event init(GameplayEvent::INIT_GAMEPLAY);
        dispatcher.Dispatch(init);
        Frames(120);

        // The corners and the draw list both depend on the layout, so it is settled once before
        // either is taken.
        Engine::Canvas::ForceUpdateCanvases();
        Engine::DrawList drawn;
        Engine::Canvas::BuildDrawList(drawn);
        const Engine::Rect row = worldRect(cat->deckScrollList->transform());
        for (const auto& ref : cat->deckIcons) {
            const UIDeckIcon* box = ref.get();
            SCOPED_TRACE(box->deckData()->shortDeckId());
            ASSERT_TRUE(box->sceneObject()->activeInHierarchy());
            const Engine::Rect r = worldRect(box->transform());
            // Half a unit of slack on the four sides allows for rounding in the layout without
            // letting a box leave its row.
            EXPECT_GE(r.yMin(), row.yMin() - 0.5f);
            EXPECT_LE(r.yMax(), row.yMax() + 0.5f);
            EXPECT_GE(r.xMin(), row.xMin() - 0.5f);
            EXPECT_LE(r.xMax(), row.xMax() + 0.5f);
            const Engine::Vector2 middle = r.center();
            bool shown = false;
            // A box can be in the right place and still be masked away. It counts as drawn when
            // one of the graphics under it is either unclipped or has a clip rectangle that
            // contains the middle of the box.
            for (const Engine::DrawCommand& c : drawn.commands)
                shown |= c.graphic && c.graphic->transform()->IsChildOf(box->transform()) &&
                         (!c.clipped || (c.clipRect.xMin() <= middle.x && middle.x <= c.clipRect.xMax() &&
                                         c.clipRect.yMin() <= middle.y && middle.y <= c.clipRect.yMax()));
            EXPECT_TRUE(shown) << "the box is not drawn inside its row";
        }
        // The selected language is shared beyond the scene, so it is cleared here, before the next
        // language or another test begins.
        gameData.locale = nullptr;
        Engine::Localization::LocalizationSettings::ResetForTests();
    }
}

// A row with more boxes than it can show starts where its language reads
// from: the first box whole at the row's left in English, at its right in
// Arabic, and the row scrolls towards the others.
TEST_F(DeckSections, ALongRowStartsWithItsFirstBoxOnTheReadingSide) {
    const auto worldRect = [](const Engine::Transform* t) {
        const auto c = Engine::ComponentCast<Engine::RectTransform>(t)->GetWorldCorners();
        return Engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    std::string list;
    // Fourteen boxes are more than the row can show. With a list that fits, the last box would not
    // lie past the far end, and the checks on it would fail.
    for (int i = 0; i < 14; ++i) {
        AddDeck("L" + std::to_string(i), {"en", "ar"});
        list += std::string(i ? ", " : "") + "\"" + Id("L" + std::to_string(i)) + "\"";
    }
    const std::string byLanguage = R"({"en": [)" + list + R"(], "ar": [)" + list + "]}";
    Categories(R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": []}}, "cat": {"theme": 0, "decks": )" +
               byLanguage + "}}}");
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        const bool rightToLeft = std::string(language) == "ar";
        NewScene();
        auto locale = std::make_shared<Engine::Localization::Locale>(language);
        Engine::Localization::LocalizationSettings::AddLocale(locale);
        Engine::Localization::LocalizationSettings::SetSelectedLocale(locale);
        gameData.locale = locale;
        Menu("", "", language);
        Frames(120);
        MyDecksSection* cat = Category("cat");
        ASSERT_TRUE(cat);
        ASSERT_EQ(cat->deckIcons.size(), 14u);
        Engine::Canvas::ForceUpdateCanvases();
        const Engine::Rect row = worldRect(cat->deckScrollList->transform());
        const Engine::Rect first = worldRect(cat->deckIcons[0]->transform());
        const Engine::Rect last = worldRect(cat->deckIcons[13]->transform());
        // The first box has to be whole inside the row, so a row that rests slightly scrolled is
        // caught even when its first box is on the correct side.
        EXPECT_GE(first.xMin(), row.xMin() - 0.5f);
        EXPECT_LE(first.xMax(), row.xMax() + 0.5f);
        // Nearer the reading start than the far end, and the last box past the far end.
        if (rightToLeft) {
            // In Arabic the order runs from right to left: the first box is in the right half and
            // the last one sticks out past the left edge.
            EXPECT_GT(first.center().x, row.center().x);
            EXPECT_LT(last.xMin(), row.xMin());
        } else {
            EXPECT_LT(first.center().x, row.center().x);
            EXPECT_GT(last.xMax(), row.xMax());
            // Turned round for Arabic as a language chosen on the menu turns
            // it: the row, resting at its start, moves to the new start.
            for (ReadingSide* side : cat->sceneObject()->GetComponentsInChildren<ReadingSide>(true))
                side->Follow(true, "ar");
            // Gives the content a few frames to move to its new start. The row's rectangle from
            // before still serves for comparison, since the content moves inside it.
            Frames(5);
            Engine::Canvas::ForceUpdateCanvases();
            const Engine::Rect turned = worldRect(cat->deckIcons[0]->transform());
            EXPECT_GT(turned.center().x, row.center().x);
            EXPECT_LE(turned.xMax(), row.xMax() + 0.5f);
        }
        gameData.locale = nullptr;
        Engine::Localization::LocalizationSettings::ResetForTests();
    }
}

// --- Loading --------------------------------------------------------------------------

TEST_F(DeckSections, APictureThatCannotBeFetchedOfflineStillLetsEverySectionLoad) {
    AddDeck("A");
    // The same picture is asked for by two sections, the Featured one and the grid, and fails for
    // both.
    http->Script(GameStatics::CONTENT_ITEMS_ASSETS_URL() + "grid-bg.png",
                 Engine::ScriptedHttpClient::Answer::ConnectionFailure());
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    // Listens from before the menu is built, so that a ready event sent during the building is
    // counted as well.
    EventLog ready(dispatcher, {UIEvent::MAINMENU_READY});
    Menu(R"(, {"id": "new", "type": "static"}, {"id": "grid", "type": "static"}, {"id": "footer", "type": "static"})",
         R"(, "new": {"content-type": "new", "deck-names": ["A"], "bg-image": "grid-bg.png"},
              "grid": {"content-type": "deck-section", "bg-image": "grid-bg.png"},
              "footer": {"content-type": "footer"})");
    // Fifty frames of 0.1 s make 5 s, time for the failed fetches to be given up and the sections
    // to finish without their picture.
    Frames(50, 0.1f);
    for (const auto& ref : layout->sections) EXPECT_TRUE(ref->isLoaded) << ref->name();
    EXPECT_TRUE(layout->footerSection->isLoaded);
    // Exactly one ready event: two sections without a picture must neither hold it back nor send
    // it twice.
    EXPECT_EQ(ready.Count(UIEvent::MAINMENU_READY), 1u);
}

// --- The countdown badge ---------------------------------------------------------------

TEST(BundleCounter, TheTimeLeftReadsInDaysHoursMinutesOrSeconds) {
    // With days allowed, 100 hours is where the form changes: 99:59:59 still reads in hours with
    // its seconds, and 100 hours reads 4d 04h 00m without them. With days off, the hours run on
    // past 24, so 150 hours stays 150:00:00. Zero and negative times give 00:00:00 in either form.
    const struct {
        double seconds;
        bool days;
        const char* text;
    } cases[] = {
        {100 * 3600.0, true, "4d 04h 00m"},
        {4 * 86400.0 + 7 * 3600 + 30 * 60, true, "4d 07h 30m"},
        {99 * 3600.0 + 59 * 60 + 59, true, "99h 59m 59s"},
        {99 * 3600.0 + 5 * 60 + 9, true, "99h 05m 09s"},
        {23 * 3600.0 + 5 * 60 + 9, false, "23:05:09"},
        {150 * 3600.0, false, "150:00:00"},
        {0, true, "00:00:00"},
        {-5, false, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIBundleCounter::RemainingText(c.seconds, c.days), c.text) << c.seconds;
}

TEST(BundleCounter, ParsingKeepsTheLargestTwoUnitsThatApply) {
    // The numbers are not padded. When the second unit is zero it is dropped but the space before
    // it stays, so 60 s gives "1m " and two full days "2d ". Zero seconds gives an empty text.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {2 * 86400.0 + 3 * 3600, "2d 3h"}, {2 * 86400.0, "2d "}, {3600.0 + 120, "1h 2m"},
        {61, "1m 1s"},                      {60, "1m "},         {5, "5s"},
        {0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UIBundleCounter::ParseTime(c.seconds), c.text) << c.seconds;
}

TEST_F(DeckSections, TheBadgeCountsDownOnceASecondAndStopsAtTheEnd) {
    Menu();
    Engine::SceneObject* object = Engine::SceneObject::Create("Badge");
    object->AddComponent<Engine::RectTransform>()->SetParent(menu.content, false);
    auto* badge = object->AddComponent<UIBundleCounter>();
    auto* text = Engine::SceneObject::Create("Text")->AddComponent<Engine::Text>();
    text->transform()->SetParent(object->transform(), false);
    // Set before Init, which writes the first text at once.
    badge->counterText = text;
    // The item ends 3 s from now.
    auto item = Item("timed", R"({"content-type": "deck-section", "start-date": "03/09/2026 12:00:00",
                                   "end-date": "03/10/2026 12:00:03", "countdown-timer": {},
                                   "countdown-text": "Ends in {remaining-time}!"})");
    badge->Init(item);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(text->text(), "Ends in 00h 00m 03s!");
    // The clock is frozen at 1.5 s past the start, since the lambda returns a fixed tick count.
    // The 1.5 s left reads as 01s: fractions are cut off, not rounded.
    Engine::SetUtcClockSource([t = (Now() + Engine::TimeSpan::FromSeconds(1.5)).Ticks()] { return t; });
    // The badge renews its text once a second, so enough frames have to go by for the moved clock
    // to be noticed.
    Frames(60);
    EXPECT_EQ(text->text(), "Ends in 00h 00m 01s!");
    Engine::SetUtcClockSource([t = (Now() + Engine::TimeSpan::FromSeconds(4)).Ticks()] { return t; });
    Frames(70);
    // Past the end the text is set to zero, then hidden, and the updating stops. The text can
    // still be read while its component is disabled.
    EXPECT_EQ(text->text(), "Ends in 00:00:00!");
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(badge->updating());
    // A template without the tag shows as it stands.
    badge->_textTemplate = "Soon";
    // SetText fills the time in where the template has its {remaining-time} tag. With no tag, the
    // 1s has nowhere to go.
    badge->SetText("1s");
    EXPECT_EQ(text->text(), "Soon");
    // An item whose window has not begun gets no badge.
    auto later = Item("later", R"({"content-type": "deck-section", "start-date": "03/11/2026 12:00:00",
                                    "end-date": "03/12/2026 12:00:00", "countdown-timer": {}})");
    // The same badge is given another item, whose start lies ahead. Init then switches the whole
    // object off, not just the text.
    badge->Init(later);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
