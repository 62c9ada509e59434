// The custom-deck editor on the keys: a focus moved over the words, a word
// erased with Delete, Backspace or a gamepad's X, moved with Alt+arrows or
// the shoulder buttons, and the saved deck each leaves, the same as the
// swipe and the drag leave it; the keys that belong to the input card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "tests/game/menu/editor/editor_fixture.h"

namespace EditorTests {
namespace {

using namespace Charadix;
using Engine::Input;
using Engine::KeyCode;
using Words = std::vector<std::string>;

class EditorKeys : public EditorFixture {
  public:
    CustomDeckDataPtr Counted(Words words, bool inOrder, const std::string& id) {
        CustomDeckDataPtr deck = CustomDeck(std::move(words), id);
        deck->playInOrder = inOrder;
        deck->onDataUpdated = CustomDeckData::UpdatedCallback::Keyed(this, 1, [this](CustomDeckData& d) {
            ++reports;
            reported = WordsOf(d);
        });
        return deck;
    }
    void Key(KeyCode key, KeyCode held = KeyCode::None) {
        if (held != KeyCode::None) Input::PressKey(held);
        Input::TapKey(key);
        Frame();
        if (held != KeyCode::None) Input::ReleaseKey(held);
        Run(0.5f);
    }
    // The word at that place focused from no focus, with Down.
    void FocusWord(std::size_t index) {
        for (std::size_t i = 0; i <= index; ++i) Key(KeyCode::DownArrow);
    }
    int reports = 0;
    Words reported;
};

enum class Op { Erase, MoveUp, MoveDown };

struct WordCase {
    const char* name;
    bool inOrder;
    std::size_t word;       // the place of the word acted on
    Op op;
    KeyCode key, held;      // the key that does it by keys
    Words expected;         // the saved words
    int expectedReports;
};

const Words kWords = {"Kite", "Lighthouse", "Rain", "Sand"};

const WordCase kCases[] = {
    {"Delete erases", false, 1, Op::Erase, KeyCode::Delete, KeyCode::None, {"Kite", "Rain", "Sand"}, 1},
    {"Backspace with nothing typed erases", true, 3, Op::Erase, KeyCode::Backspace, KeyCode::None,
     {"Kite", "Lighthouse", "Rain"}, 1},
    {"Alt+Down moves down", true, 0, Op::MoveDown, KeyCode::DownArrow, KeyCode::LeftAlt,
     {"Lighthouse", "Kite", "Rain", "Sand"}, 1},
    {"Alt+Up moves up", true, 2, Op::MoveUp, KeyCode::UpArrow, KeyCode::RightAlt,
     {"Kite", "Rain", "Lighthouse", "Sand"}, 1},
    {"a shoulder button moves down", true, 1, Op::MoveDown, KeyCode::PageDown, KeyCode::None,
     {"Kite", "Rain", "Lighthouse", "Sand"}, 1},
    {"a deck not played in order keeps its order", false, 0, Op::MoveDown, KeyCode::DownArrow,
     KeyCode::LeftAlt, kWords, 0},
};

TEST_F(EditorKeys, AWordErasedOrMovedComesOutAsWithThePointer) {
    int deckNumber = 0;
    for (const WordCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Words byKeys, byPointer;
        int keyReports = 0, pointerReports = 0;
        {
            reports = 0;
            reported.clear();
            UIDeckIcon* box = OpenEditor(Counted(kWords, c.inOrder, "BuildYourOwn." + std::to_string(++deckNumber)));
            FocusWord(c.word);
            ASSERT_NE(editor->focusedRow(), nullptr);
            EXPECT_EQ(editor->focusedRow()->customCard().text, kWords[c.word]);
            EXPECT_TRUE(editor->focusedRow()->focusRing->enabled());
            Key(c.key, c.held);
            CloseWithBackKey();
            byKeys = reports ? reported : kWords;
            keyReports = reports;
            PutAway(box);
        }
        {
            reports = 0;
            reported.clear();
            UIDeckIcon* box = OpenEditor(Counted(kWords, c.inOrder, "BuildYourOwn." + std::to_string(++deckNumber)));
            UICustomCardPreview* row = RowOf(kWords[c.word]);
            const float pitch = CustomDeckEditorPrefab::kRowHeight;
            if (c.op == Op::Erase)
                Swipe(row, 0.98f, 0.02f);
            else if (c.inOrder)
                Reorder(row, c.op == Op::MoveDown ? -pitch : pitch);
            CloseWithBackKey();
            byPointer = reports ? reported : kWords;
            pointerReports = reports;
            PutAway(box);
        }
        EXPECT_EQ(byKeys, c.expected);
        EXPECT_EQ(byPointer, c.expected);
        EXPECT_EQ(keyReports, c.expectedReports);
        EXPECT_EQ(pointerReports, c.expectedReports);
    }
}

TEST_F(EditorKeys, TheFocusWalksTheWordsAndFollowsAnErase) {
    OpenEditor(Counted({"Kite", "Lighthouse", "Rain"}, false, "BuildYourOwn.1"));
    EXPECT_EQ(editor->focusedRow(), nullptr);
    // Up from no focus starts at the end, Down at the start; both stop at the ends.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(editor->focusedRow(), RowOf("Rain"));
    Key(KeyCode::DownArrow);
    EXPECT_EQ(editor->focusedRow(), RowOf("Rain"));
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(editor->focusedRow(), RowOf("Kite"));
    // Only the focused row shows the ring; the keys' hints stand in for the swipe's.
    for (const auto& row : editor->customCardPreviews())
        EXPECT_EQ(row->focusRing->enabled(), row.get() == RowOf("Kite"));
    EXPECT_TRUE(editor->keysHint->activeSelf());
    EXPECT_FALSE(editor->swipeText->activeSelf());
    EXPECT_FALSE(editor->moveKeyHint->activeSelf());
    // An erase leaves the focus on the word that took its place, then on the last.
    Key(KeyCode::Delete);
    EXPECT_EQ(editor->focusedRow(), RowOf("Lighthouse"));
    EXPECT_EQ(Counter(), "2");
    Key(KeyCode::DownArrow);
    Key(KeyCode::Delete);
    EXPECT_EQ(editor->focusedRow(), RowOf("Lighthouse"));
    Key(KeyCode::Delete);
    EXPECT_EQ(editor->focusedRow(), nullptr);
    EXPECT_EQ(Counter(), "0");
    // The pointer puts the swipe's hint back and the ring away.
    Key(KeyCode::UpArrow);
    Input::PressMouseButton(0);
    Frame();
    Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(editor->keysHint->activeSelf());
    EXPECT_TRUE(editor->swipeText->activeSelf());
}

TEST_F(EditorKeys, DeleteAndBackspaceAreTheInputCardsWhileItHoldsText) {
    OpenEditor(Counted({"Kite", "Rain"}, false, "BuildYourOwn.1"));
    Key(KeyCode::DownArrow);
    ASSERT_EQ(editor->focusedRow(), RowOf("Kite"));
    TypeWord("Sun");
    Key(KeyCode::Delete);       // the caret is at the end: nothing to delete
    Key(KeyCode::Backspace);    // "Su"
    Key(KeyCode::Backspace);    // "S"
    Key(KeyCode::Backspace);    // empty: the word stays
    EXPECT_EQ(Rows(), (Words{"Kite", "Rain"}));
    Key(KeyCode::Backspace);    // nothing typed now: the focused word goes
    EXPECT_EQ(Rows(), (Words{"Rain"}));
    CloseWithBackKey();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, (Words{"Rain"}));
}

TEST_F(EditorKeys, OpenedFromTheBoxWithAKeyTheKeysShowAtOnce) {
    UIDeckIcon* box = Box(Counted({"Kite"}, true, "BuildYourOwn.1"));
    Open(box);
    box->OnCustomizeClicked();
    Settle();
    Input::TapKey(KeyCode::Return);
    box->OnCustomizeCardsClicked();
    Frame();
    Settle();
    ASSERT_TRUE(editor->isOpen());
    EXPECT_TRUE(editor->keysHint->activeSelf());
    EXPECT_TRUE(editor->moveKeyHint->activeSelf());
    EXPECT_FALSE(editor->swipeReorderText->activeSelf());
}

}  // namespace
}  // namespace EditorTests
