// The menu with keys and a gamepad: the focus moving over rows and boxes,
// the views following it, Enter opening a deck, the focus ring and the key
// hints.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "game/content/events/game_events.h"
#include "tests/game/menu/support/menu_fixture.h"

namespace {

using namespace Charadix;
using Engine::Input;
using Engine::KeyCode;
using MenuTests::EventLog;
using MenuTests::MenuFixture;

class Navigation : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Input::ResetForTests();
        ContentItems(R"({"index": {"default": [{"id": "my-decks", "type": "static"}]},
            "items": {"my-decks": {"content-type": "my-decks"}}})");
        // Four rows: a long one first, then three of two decks.
        std::string wide;
        for (int i = 0; i < 14; ++i) {
            const std::string id = "Wide" + std::to_string(i);
            AddDeck(id);
            wide += std::string(wide.empty() ? "" : ", ") + "\"net.charadix.Deck." + id + "\"";
        }
        std::string doc = R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": []}}, "wide": {"theme": 0, "decks": {"en": [)" +
                          wide + "]}}";
        for (const char* row : {"b", "c", "d"}) {
            for (int i = 0; i < 2; ++i) AddDeck(std::string(row) + std::to_string(i));
            doc += std::string(R"(, ")") + row + R"(": {"theme": 1, "decks": {"en": ["net.charadix.Deck.)" + row +
                   "0\", \"net.charadix.Deck." + row + "1\"]}}";
        }
        Categories(doc + "}}");
        BuildMenu();
        Frames(30);  // the rows settle at their start
    }
    void TearDown() override {
        Input::ResetForTests();
        MenuFixture::TearDown();
    }
    void Tap(KeyCode key) {
        Input::TapKey(key);
        Frame();
    }
    std::string Focused() const {
        UIDeckIcon* box = menu.navigator->focused();
        return box ? box->deckData()->shortDeckId() : "";
    }
};

TEST_F(Navigation, ArrowsMoveTheFocusAlongRowsAndBetweenSections) {
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(menu.navigator->ringShown());
    struct Step {
        KeyCode key;
        const char* focused;
    };
    const Step steps[] = {
        {KeyCode::DownArrow, "Wide0"},   // the first key focuses the first row on screen
        {KeyCode::RightArrow, "Wide1"},
        {KeyCode::RightArrow, "Wide2"},
        {KeyCode::DownArrow, "b1"},      // the nearest place of the next row
        {KeyCode::RightArrow, "b1"},     // the end of the row holds
        {KeyCode::DownArrow, "c1"},
        {KeyCode::DownArrow, "d1"},
        {KeyCode::DownArrow, "d1"},      // the last row holds
        {KeyCode::UpArrow, "c1"},
        {KeyCode::LeftArrow, "c0"},
        {KeyCode::LeftArrow, "c0"},
    };
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(Focused(), s.focused);
    }
    EXPECT_TRUE(menu.navigator->ringShown());
}

TEST_F(Navigation, TheViewsFollowTheFocus) {
    Tap(KeyCode::DownArrow);
    // Along the wide row past the screen's right edge: the row moves to show the box.
    for (int i = 0; i < 12; ++i) Tap(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "Wide12");
    Engine::RectTransform* slot = menu.navigator->focused()->deckContainer()->rectTransform();
    const auto corners = slot->GetWorldCorners();
    EXPECT_LT(corners[2].x, 1280.f);
    EXPECT_GT(corners[0].x, 0.f);
    // Down to the last row, below the screen: the menu glides to it.
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "d1");
    EXPECT_TRUE(menu.scroll->isAutoScroll || menu.content->anchoredPosition().y > 0);
    Frames(60);
    const auto box = menu.navigator->focused()->rectTransform()->GetWorldCorners();
    EXPECT_GT(box[0].y, 0.f);
    EXPECT_LT(box[1].y, 720.f);
    EXPECT_TRUE(menu.navigator->ringShown());
}

TEST_F(Navigation, PagesScrollAScreenAndTakeTheFocusAlong) {
    Tap(KeyCode::PageDown);
    Frames(60);
    const float paged = menu.content->anchoredPosition().y;
    EXPECT_GT(paged, 0.f);
    ASSERT_NE(Focused(), "");
    EXPECT_NE(Focused().rfind("Wide", 0), 0u);
    // The focused row's section shows on the screen.
    const auto box = menu.navigator->focused()->rectTransform()->GetWorldCorners();
    EXPECT_GT(box[0].y, 0.f);
    EXPECT_LT(box[1].y, 720.f);
    Tap(KeyCode::PageUp);
    Frames(60);
    EXPECT_FLOAT_EQ(menu.content->anchoredPosition().y, 0);
    EXPECT_EQ(Focused(), "Wide0");
}

TEST_F(Navigation, EnterOpensTheFocusedDeckAsATapWould) {
    EventLog log(dispatcher, {DeckEvent::DECK_SELECTED});
    // Enter with nothing focused only takes the focus.
    Tap(KeyCode::Return);
    EXPECT_EQ(Focused(), "Wide0");
    EXPECT_TRUE(log.events.empty());
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::KeypadEnter);
    ASSERT_EQ(log.events.size(), 1u);
    ASSERT_TRUE(log.events[0].deck);
    EXPECT_EQ(log.events[0].deck->shortDeckId(), "Wide1");
}

// The keys that play a deck (Enter on its open box, the round's tips) go
// to the box while it is out of its slot: the menu under it neither moves
// its focus nor opens the focused box. Back in its slot, they are the menu's.
TEST_F(Navigation, KeysMoveNothingWhileABoxIsOutOfItsSlot) {
    EventLog log(dispatcher, {DeckEvent::DECK_SELECTED});
    Tap(KeyCode::Return);
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Return);
    ASSERT_EQ(log.events.size(), 1u);
    Frames(120);  // open: zoomed and turned to its details
    for (KeyCode key : {KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::PageDown, KeyCode::UpArrow})
        Tap(key);
    EXPECT_EQ(Focused(), "Wide1");
    Tap(KeyCode::Escape);
    Frames(5);  // on its way back
    Tap(KeyCode::KeypadEnter);
    EXPECT_EQ(log.events.size(), 1u) << "a box was opened under the one flying back";
    Frames(180);  // back in its slot
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Wide2");
    Tap(KeyCode::Return);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1].deck->shortDeckId(), "Wide2");
}

TEST_F(Navigation, TheMouseTakesTheFocusRingAwayUntilTheNextKey) {
    Tap(KeyCode::DownArrow);
    ASSERT_TRUE(menu.navigator->ringShown());
    Input::SetMousePosition({640, 100});
    Input::PressMouseButton(0);
    Frame();
    Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(menu.navigator->ringShown());
    EXPECT_EQ(Focused(), "Wide0");
    Tap(KeyCode::RightArrow);
    EXPECT_TRUE(menu.navigator->ringShown());
}

TEST_F(Navigation, TheKeyHintsShowFirstAndGoOnceTheKeysAreKnown) {
    KeyHints* hints = menu.navigator->hints.get();
    ASSERT_TRUE(hints);
    EXPECT_TRUE(hints->shown());
    EXPECT_EQ(hints->keys[2]->text(), "Enter");
    // Moving around keeps them a while, then they go.
    Tap(KeyCode::DownArrow);
    Frames(60);
    EXPECT_TRUE(hints->shown());
    Frames(8 * 60);
    EXPECT_FALSE(hints->shown());
    // A gamepad taken up later shows its own names for the keys once.
    Input::SetLastInputDevice(Engine::InputDevice::Gamepad);
    Frame();
    EXPECT_TRUE(hints->shown());
    EXPECT_EQ(hints->keys[2]->text(), "A");
    EXPECT_EQ(hints->keys[3]->text(), "LB / RB");
    // Opening a deck with the keys: known at once.
    Tap(KeyCode::Return);
    EXPECT_FALSE(hints->shown());
    Input::SetLastInputDevice(Engine::InputDevice::Keyboard);
    Frame();
    Input::SetLastInputDevice(Engine::InputDevice::Gamepad);
    Frame();
    EXPECT_FALSE(hints->shown());
}

}  // namespace

namespace {

// The same menu with the mouse: the wheel and drags, through the event system.
class Pointer : public Navigation {
  protected:
    void Drag(Engine::Vector2 from, Engine::Vector2 by, int frames = 8) {
        Input::SetMousePosition(from);
        Input::PressMouseButton(0);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Input::SetMousePosition(from + by * (float(i) / float(frames)));
            Frame();
        }
        Input::ReleaseMouseButton(0);
        Frame();
    }
    // A point on the first box of the wide row, in screen pixels.
    Engine::Vector2 OnWideRow() const {
        const auto c = Category("wide")->deckIcons[0]->rectTransform()->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

TEST_F(Pointer, TheWheelOverARowScrollsTheMenu) {
    Input::SetMousePosition(OnWideRow());
    Input::ScrollMouse({0, -2});
    Frame();
    EXPECT_FLOAT_EQ(menu.content->anchoredPosition().y, 2 * menu.scroll->scrollSensitivity());
}

TEST_F(Pointer, ASidewaysDragOnARowMovesTheRowAnUpwardOneTheMenu) {
    FreezableScrollRect* row = Category("wide")->deckScrollList->scroll.get();
    const float rowStart = row->content()->anchoredPosition().x;
    const float menuBefore = menu.content->anchoredPosition().y;
    Drag(OnWideRow(), {-400, 0});
    Frames(60);
    // The row moved left and came to rest on a slot; the menu stayed.
    const float moved = rowStart - row->content()->anchoredPosition().x;
    EXPECT_GT(moved, 100.f);
    const float slots = moved / row->spacing;
    EXPECT_NEAR(slots, std::round(slots), 1e-2f);
    EXPECT_FLOAT_EQ(menu.content->anchoredPosition().y, menuBefore);
    const float rowAt = row->content()->anchoredPosition().x;
    const auto r = Engine::ComponentCast<Engine::RectTransform>(row->transform())->GetWorldCorners();
    Drag({(r[0].x + r[2].x) / 2, (r[0].y + r[2].y) / 2}, {0, 150});
    EXPECT_GT(menu.content->anchoredPosition().y, menuBefore + 100);
    EXPECT_NEAR(row->content()->anchoredPosition().x, rowAt, 1e-3f);
}

TEST_F(Pointer, AClickOnABoxOpensItsDeck) {
    EventLog log(dispatcher, {DeckEvent::DECK_SELECTED});
    const Engine::Vector2 at = OnWideRow();
    Input::SetMousePosition(at);
    Input::PressMouseButton(0);
    Frame();
    Input::ReleaseMouseButton(0);
    Frame();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].deck->shortDeckId(), "Wide0");
}

}  // namespace
