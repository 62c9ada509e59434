// The custom-deck editor: opening over the box, words typed in with the
// return key (trimmed, blanks ignored), rows swiped away or left alone, a
// long press in either kind of deck, reordering, the sheet's pull and the
// ways it closes, and what reaches the deck's saved form and its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/system/input.h"
#include "framework/services/registry/application_utils.h"
#include "game/content/deckfiles/custom_deck_data_manager.h"
#include "game/content/deckfiles/custom_deck_file.h"
#include "game/content/decks/game_data.h"
#include "tests/game/menu/editor/editor_fixture.h"

namespace EditorTests {
namespace {

using namespace Charadix;
using Words = std::vector<std::string>;
using DragState = UICustomCardPreview::DragState;

class Editor : public EditorFixture {
  public:
    // A deck whose change callback counts the reports and keeps the words reported.
    CustomDeckDataPtr Counted(Words words, bool inOrder = false) {
        CustomDeckDataPtr deck = CustomDeck(std::move(words));
        deck->playInOrder = inOrder;
        deck->onDataUpdated = CustomDeckData::UpdatedCallback::Keyed(this, 1, [this](CustomDeckData& d) {
            ++reports;
            reported = WordsOf(d);
        });
        return deck;
    }
    int reports = 0;
    Words reported;


};

TEST_F(Editor, OpensOverTheBoxWithTheDecksWords) {
    CustomDeckDataPtr deck = Counted({"Kite", "Lighthouse", "Kite"});
    Engine::Input::SetLastInputDevice(Engine::InputDevice::Gamepad);
    UIDeckIcon* box = OpenEditor(deck);
    // The close hint names the back key of the device in hand.
    EXPECT_EQ(editor->backKeyHint->text(), "B");
    ASSERT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->deckIcon(), box);
    EXPECT_EQ(Rows(), (Words{"Kite", "Lighthouse", "Kite"}));
    EXPECT_EQ(Counter(), "3");
    EXPECT_TRUE(editor->mask->activeSelf());
    EXPECT_TRUE(editor->buildYourOwnDeckCard->dragEnabled());
    // The input card has slid in and rests; its twin waits.
    EXPECT_TRUE(editor->newCustomCard->sceneObject()->activeSelf());
    EXPECT_FALSE(editor->newCustomCard->isShown());
    EXPECT_FALSE(editor->newCustomCardCopy()->sceneObject()->activeSelf());
    // The erase hint in a shuffled deck, the reorder hint in one played in order.
    EXPECT_TRUE(editor->swipeText->activeSelf());
    EXPECT_FALSE(editor->swipeReorderText->activeSelf());
}

TEST_F(Editor, TypedWordsAreTrimmedAndBlanksIgnored) {
    CustomDeckDataPtr deck = Counted({"Kite"});
    OpenEditor(deck);
    struct Case {
        const char* typed;
        Words rows;
    };
    const Case cases[] = {
        {"  Sand castle \t", {"Kite", "Sand castle"}},
        {"   ", {"Kite", "Sand castle"}},
        {"\xE2\x80\x83Rain\xC2\xA0", {"Kite", "Sand castle", "Rain"}},  // em space, no-break space
        {"Kite", {"Kite", "Sand castle", "Rain", "Kite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeWord(c.typed);
        ASSERT_TRUE(editor->newCustomCard->isShown() || editor->newCustomCardCopy()->isShown());
        SubmitWithReturn();
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(WordsOf(*deck), c.rows);
        EXPECT_EQ(Counter(), std::to_string(c.rows.size()));
    }
    EXPECT_EQ(reports, 0);  // nothing is saved while the sheet is open
    CloseWithBackKey();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, (Words{"Kite", "Sand castle", "Rain", "Kite"}));
}

// Each word typed lands in sight at the end of the list, also once the
// list is longer than its view and the earlier words scroll away.
TEST_F(Editor, TheWordJustAddedShowsInTheList) {
    CustomDeckDataPtr deck = Counted({});
    OpenEditor(deck);
    auto* view = Engine::ComponentCast<Engine::RectTransform>(editor->cardPreviewContainer->parent());
    ASSERT_NE(view, nullptr);
    const auto shown = view->GetWorldCorners();
    for (int i = 0; i < 12; ++i) {
        const std::string word = "Word " + std::to_string(i);
        SCOPED_TRACE(word);
        TypeWord(word);
        SubmitWithReturn();
        UICustomCardPreview* row = RowOf(word);
        ASSERT_NE(row, nullptr);
        const auto corners = row->rectTransform()->GetWorldCorners();
        // Corners run from the bottom left clockwise: [0] bottom, [1] top.
        EXPECT_GE(corners[0].y, shown[0].y - 0.5f);
        EXPECT_LE(corners[1].y, shown[1].y + 0.5f);
    }
    const auto first = RowOf("Word 0")->rectTransform()->GetWorldCorners();
    EXPECT_GT(first[0].y, shown[1].y) << "the list never grew past its view";
}

TEST_F(Editor, ABlankWordAloneLeavesTheDeckUnchanged) {
    CustomDeckDataPtr deck = Counted({"Kite"});
    OpenEditor(deck);
    TypeWord(" ");
    SubmitWithReturn();
    EXPECT_EQ(Counter(), "1");
    EXPECT_FALSE(editor->isDataChanged());
    CloseWithBackKey();
    EXPECT_EQ(reports, 0);
}

TEST_F(Editor, SwipesOnARow) {
    struct Case {
        const char* what;
        float from, to;
        bool erased;
    };
    // The line grows from the word's right end to the pointer; half the word erases.
    const Case cases[] = {
        {"left past the threshold", 0.98f, 0.2f, true},
        {"left short of the threshold", 0.98f, 0.7f, false},
        {"right", 0.1f, 0.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        reports = 0;
        CustomDeckDataPtr deck = Counted({"Kite", "Lighthouse"});
        OpenEditor(deck);
        UICustomCardPreview* row = RowOf("Lighthouse");
        ASSERT_NE(row, nullptr);
        Swipe(row, c.from, c.to);
        Frame();
        EXPECT_EQ(Rows(), c.erased ? Words{"Kite"} : (Words{"Kite", "Lighthouse"}));
        EXPECT_EQ(Counter(), c.erased ? "1" : "2");
        EXPECT_EQ(editor->isDataChanged(), c.erased);
        if (!c.erased) {
            EXPECT_EQ(row->dragState(), DragState::Unset);
            EXPECT_FALSE(row->eraseLine->sceneObject()->activeSelf());
            EXPECT_EQ(row->text->color(), editor->normalWordColor());
        }
        CloseWithBackKey();
        EXPECT_EQ(reports, c.erased ? 1 : 0);
        if (c.erased) {
            EXPECT_EQ(reported, Words{"Kite"});
        }
    }
}

TEST_F(Editor, ARightSwipeNeitherErasesNorScrolls) {
    OpenEditor(Counted({"Kite", "Lighthouse"}));
    UICustomCardPreview* row = RowOf("Kite");
    Engine::PointerEventData e;
    e.position = WordPoint(row, 0.2f);
    row->OnPointerDown(e);
    row->OnBeginDrag(e);
    e.delta = Engine::Vector2(30, 2);
    row->OnDrag(e);
    EXPECT_EQ(row->dragState(), DragState::Unset);
    e.delta = Engine::Vector2(2, 30);
    row->OnDrag(e);
    EXPECT_EQ(row->dragState(), DragState::Scroll);  // an upright move scrolls the list
}

TEST_F(Editor, ALongPressDragsOnlyInADeckPlayedInOrder) {
    for (bool inOrder : {false, true}) {
        SCOPED_TRACE(inOrder ? "in order" : "shuffled");
        TearDown();
        SetUp();
        OpenEditor(Counted({"Kite", "Lighthouse"}, inOrder));
        EXPECT_EQ(editor->swipeReorderText->activeSelf(), inOrder);
        UICustomCardPreview* row = RowOf("Kite");
        Engine::PointerEventData e;
        e.position = WordPoint(row, 0.98f);
        row->OnPointerDown(e);
        Run(1.0f);
        EXPECT_EQ(row->dragState(), inOrder ? DragState::Drag : DragState::Unset);
        row->OnPointerUp(e);
        Frame();
        // A left swipe still erases after the hold in a shuffled deck.
        if (!inOrder) {
            Swipe(row, 0.98f, 0.1f);
            EXPECT_EQ(Rows(), Words{"Lighthouse"});
        }
    }
}

TEST_F(Editor, AHeldRowMovesToWhereItIsDropped) {
    CustomDeckDataPtr deck = Counted({"Kite", "Lighthouse", "Rain", "Sand"}, true);
    OpenEditor(deck);
    const float step = CustomDeckEditorPrefab::kRowHeight;
    Reorder(RowOf("Kite"), -2.1f * step);
    EXPECT_EQ(Rows(), (Words{"Lighthouse", "Rain", "Kite", "Sand"}));
    // Each row ends at its slot's centre, under its slot.
    for (const auto& slot : editor->customCardContainers()) {
        EXPECT_EQ(slot->child()->transform()->parent(), slot->transform());
        EXPECT_LT(slot->child()->rectTransform()->anchoredPosition().magnitude(), 0.01f);
    }
    Reorder(RowOf("Sand"), 3.0f * step);
    EXPECT_EQ(Rows(), (Words{"Sand", "Lighthouse", "Rain", "Kite"}));
    CloseWithBackKey();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, (Words{"Sand", "Lighthouse", "Rain", "Kite"}));
}

TEST_F(Editor, AReorderBackToItsOwnSlotStillSavesOnClose) {
    CustomDeckDataPtr deck = Counted({"Kite", "Lighthouse"}, true);
    OpenEditor(deck);
    Reorder(RowOf("Kite"), 10);
    EXPECT_EQ(Rows(), (Words{"Kite", "Lighthouse"}));
    EXPECT_TRUE(editor->isDataChanged());
    CloseWithBackKey();
    EXPECT_EQ(reports, 1);
}

TEST_F(Editor, TheSheetsPull) {
    OpenEditor(Counted({"Kite"}));
    auto* sheet = editor->buildYourOwnDeckCard.get();
    const float shown = sheet->endYPosition(), travel = sheet->fullDragProgress();
    ASSERT_GT(travel, 0);
    Engine::PointerEventData e;
    sheet->OnBeginDrag(e);
    e.delta = Engine::Vector2(0, travel);  // far up
    sheet->OnDrag(e);
    EXPECT_NEAR(sheet->rectTransform()->anchoredPosition().y, shown + 0.1f * travel, 0.01f);
    sheet->OnEndDrag(e);
    Settle();
    EXPECT_NEAR(sheet->rectTransform()->anchoredPosition().y, shown, 0.01f);
    EXPECT_TRUE(editor->isOpen());
    // Pulled down a little: it glides back.
    sheet->OnBeginDrag(e);
    e.delta = Engine::Vector2(0, -(sheet->minDragToChangeState - 20));
    sheet->OnDrag(e);
    sheet->OnEndDrag(e);
    Settle();
    EXPECT_TRUE(editor->isOpen());
    EXPECT_NEAR(sheet->rectTransform()->anchoredPosition().y, shown, 0.01f);
}

TEST_F(Editor, WaysToClose) {
    struct Case {
        const char* what;
        std::function<void(Editor&)> close;
    };
    const Case cases[] = {
        {"the back key", [](Editor& f) { f.CloseWithBackKey(); }},
        {"a pull down past the threshold",
         [](Editor& f) {
             auto* sheet = f.editor->buildYourOwnDeckCard.get();
             Engine::PointerEventData e;
             sheet->OnBeginDrag(e);
             e.delta = Engine::Vector2(0, -(sheet->minDragToChangeState + 20));
             sheet->OnDrag(e);
             sheet->OnEndDrag(e);
             f.Settle();
         }},
        {"a pull down all the way",
         [](Editor& f) {
             auto* sheet = f.editor->buildYourOwnDeckCard.get();
             Engine::PointerEventData e;
             sheet->OnBeginDrag(e);
             e.delta = Engine::Vector2(0, -sheet->fullDragProgress() - 10);
             sheet->OnDrag(e);
             sheet->OnEndDrag(e);
             f.Settle();
         }},
        {"END_CUSTOM_DECK_BUILD_CARDS",
         [](Editor& f) {
             f.Dispatch(DeckEvent::END_CUSTOM_DECK_BUILD_CARDS);
             f.Settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        reports = 0;
        CustomDeckDataPtr deck = Counted({"Kite"});
        UIDeckIcon* box = OpenEditor(deck);
        TypeWord("Rain");  // left in the open input card
        c.close(*this);
        EXPECT_FALSE(editor->isOpen());
        EXPECT_FALSE(editor->buildYourOwnDeckCard->sceneObject()->activeSelf());
        EXPECT_FALSE(editor->mask->activeSelf());
        EXPECT_FALSE(editor->newCustomCard->sceneObject()->activeSelf());
        EXPECT_FALSE(editor->newCustomCardCopy()->sceneObject()->activeSelf());
        // The text typed in the open card is added on close.
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(reported, (Words{"Kite", "Rain"}));
        // The box is back in its customisation, taking taps again.
        EXPECT_EQ(box->currentState(), UIDeckIcon::State::CUSTOMIZE_DETAILS);
        EXPECT_TRUE(box->customizeBackContainer->interactable());
    }
}

TEST_F(Editor, ReopeningShowsEachWordOnce) {
    CustomDeckDataPtr deck = Counted({"Kite", "Rain"});
    UIDeckIcon* box = OpenEditor(deck);
    TypeWord("Sand");
    SubmitWithReturn();
    CloseWithBackKey();
    for (int i = 0; i < 2; ++i) {
        box->OnCustomizeCardsClicked();
        Settle();
        ASSERT_TRUE(editor->isOpen());
        EXPECT_EQ(Rows(), (Words{"Kite", "Rain", "Sand"}));
        EXPECT_EQ(Counter(), "3");
        CloseWithBackKey();
    }
    EXPECT_EQ(reports, 1);  // the later openings changed nothing
}

TEST_F(Editor, TheTwinInputCardsTakeTurns) {
    CustomDeckDataPtr deck = Counted({});
    OpenEditor(deck);
    UINewCustomCard* first = editor->newCustomCard.get();
    UINewCustomCard* second = editor->newCustomCardCopy();
    TypeWord("Kite");
    ASSERT_TRUE(first->isShown());
    // Text in the open card brings the twin out below it.
    EXPECT_TRUE(second->sceneObject()->activeSelf());
    EXPECT_FALSE(second->isShown());
    // Pulling the twin up hands the first word in.
    Engine::PointerEventData e;
    second->OnBeginDrag(e);
    e.delta = Engine::Vector2(0, second->fullDragProgress());
    second->OnDrag(e);
    second->OnEndDrag(e);
    Run(1.0f);
    EXPECT_EQ(WordsOf(*deck), Words{"Kite"});
    EXPECT_TRUE(second->isShown());
    Engine::Input::TypeText("Rain");
    Frame();
    SubmitWithReturn();
    EXPECT_EQ(WordsOf(*deck), (Words{"Kite", "Rain"}));
    EXPECT_EQ(Counter(), "2");
}

TEST_F(Editor, ADeckWithoutAChangeCallbackKeepsItsWordsInMemory) {
    CustomDeckDataPtr deck = CustomDeck({"Kite"});
    OpenEditor(deck);
    TypeWord("Rain");
    SubmitWithReturn();
    CloseWithBackKey();
    EXPECT_EQ(WordsOf(*deck), (Words{"Kite", "Rain"}));
}

// The words reach the deck's file in the data folder through the deck
// manager, and a new game reading that folder gets them back.
TEST_F(Editor, SavedWordsSurviveARestart) {
    const std::string id = "net.charadix.Deck.BuildYourOwn.1";
    {
        GameData gameData;
        components.Register(&gameData);
        CustomDeckDataPtr deck = CustomDeck({"Kite"});
        gameData.AddData(deck);
        CustomDeckDataManager manager(components);
        manager.Init();
        OpenEditor(deck);
        TypeWord("Sand castle");
        SubmitWithReturn();
        Swipe(RowOf("Kite"), 0.98f, 0.1f);
        CloseWithBackKey();
        components.Unregister(&gameData);
    }
    ASSERT_TRUE(std::filesystem::exists(CustomDeckFile::PathFor(id)));
    TearDown();
    SetUp();
    CustomDeckDataPtr again = CustomDeck({});
    ASSERT_EQ(CustomDeckFile::Read(id, again->customDeckSerializedData), CustomDeckFile::ReadResult::Read);
    EXPECT_EQ(WordsOf(*again), Words{"Sand castle"});
    OpenEditor(again);
    EXPECT_EQ(Rows(), Words{"Sand castle"});
}

}  // namespace
}  // namespace EditorTests
