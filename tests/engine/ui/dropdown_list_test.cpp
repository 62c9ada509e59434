// The dropdown's open list: built as a layer over the canvas, picked from
// with the pointer or the keyboard, scrolled when long, closed by the
// blocker under it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

// With no scaler on the canvas, its units are screen pixels, so the tests can tap at the
// coordinates they place things at. The dropdown covers x 100 to 300 and y 500 to 540; the button
// below it fills y 0 to 500, where the list opens. Picks are gathered in values and clicks that
// reach the button in belowClicks.
class DropdownList : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        TextMetrics::ResetForTests();
        Screen::SetResolution(400, 600);
        canvas = MakeRect("canvas");
        canvas->sceneObject()->AddComponent<Canvas>();
        canvas->sceneObject()->AddComponent<GraphicRaycaster>();
        events = SceneObject::Create("events")->AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases();
        // Something under where the list opens, which must not get the list's clicks.
        below = PlaceImage("below", canvas, {0, 0, 400, 500});
        below->sceneObject()->AddComponent<Button>()->onClick().AddListener([this] { ++belowClicks; });
        dropdown = MakeDropdown({100, 500, 200, 40});
        Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        // Mouse and key state is global and would carry over into the next test.
        Input::ResetForTests();
        UIFixture::TearDown();
    }

    Dropdown* MakeDropdown(Rect r) {
        RectTransform* box = PlaceImage("dropdown", canvas, r);
        auto* d = box->sceneObject()->AddComponent<Dropdown>();
        RectTransform* label = MakeRect("caption", box, r.size());
        auto* caption = label->sceneObject()->AddComponent<Text>();
        caption->setRaycastTarget(false);
        d->setCaptionText(caption);
        d->AddOptions({"Red", "Green", "Blue"});
        d->onValueChanged().Add([this](int v) { values.push_back(v); });
        return d;
    }
    void Tap(Vector2 p) {
        // The press and the release get a frame each; a click takes both, in that order.
        Input::SetMousePosition(p);
        Input::PressMouseButton(0);
        Frame();
        Input::ReleaseMouseButton(0);
        Frame();
    }
    void Key(KeyCode k) {
        Input::TapKey(k);
        Frame();
    }
    // The centre of an option's item on the screen.
    Vector2 ItemCentre(int i) {
        // The update settles the layout of a list that has just opened, so the corners read next
        // are final. Corners 0 and 2 are opposite, and their mean is the centre. The list must be
        // open and i below the number of options.
        Canvas::ForceUpdateCanvases();
        auto c = dropdown->items()[static_cast<std::size_t>(i)]->GetWorldCorners();
        return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    }

    RectTransform* canvas = nullptr;
    RectTransform* below = nullptr;
    EventSystem* events = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> values;
    int belowClicks = 0;
};

TEST_F(DropdownList, APressOpensTheListUnderItAndAPickedOptionBecomesTheValue) {
    Tap({200, 520});
    ASSERT_TRUE(dropdown->isExpanded());
    ASSERT_EQ(dropdown->items().size(), 3u);
    // One option high each, right under the dropdown, over what lies there.
    Vector2 first = ItemCentre(0);
    // The box's middle is 100 + 200 / 2 = 200. Down from its bottom at 500 come 2 of padding and
    // half of a 40-high item, which gives 478.
    EXPECT_NEAR(first.x, 200, 0.5f);
    EXPECT_NEAR(first.y, 500 - 2 - 20, 0.5f);
    std::vector<RaycastResult> hits;
    events->RaycastAll(ItemCentre(2), hits);
    ASSERT_FALSE(hits.empty());
    // The topmost hit may be the item or something inside it; either way the list lies over the
    // button.
    EXPECT_TRUE(hits.front().gameObject->transform()->IsChildOf(dropdown->items()[2].get()) ||
                hits.front().gameObject == dropdown->items()[2]->sceneObject());
    EXPECT_EQ(dropdown->highlightedIndex(), 0);

    Tap(ItemCentre(2));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(values, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText()->text(), "Blue");
    EXPECT_EQ(belowClicks, 0);
    Frame();  // the list is gone at the end of the frame it closed in
    EXPECT_EQ(canvas->sceneObject()->transform()->childCount(), 2);
}

TEST_F(DropdownList, TheBlockerClosesTheListWithoutAChoice) {
    Tap({200, 520});
    ASSERT_TRUE(dropdown->isExpanded());
    // The blocker takes this tap, so it closes the list and the button's count stays 0 until the
    // next one.
    Tap({20, 20});  // over "below", under the blocker
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(belowClicks, 0);
    Tap({20, 20});  // closed: the press reaches what is there
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(DropdownList, TheKeyboardOpensMovesPicksAndCloses) {
    // Keys go to the selected object, and here no tap has selected the dropdown.
    events->SetSelectedGameObject(dropdown->sceneObject());
    struct Step {
        KeyCode key;
        bool open;
        int highlighted;
        int value;
    };
    // The highlight stops at the last option instead of wrapping, so the third Down stays at 2.
    // Space picks 1 and closes the list, and -1 means no list is open. Down on the closed list
    // opens it at the current value, 1, without moving on. Escape keeps that value, though Home
    // had moved the highlight to 0.
    const Step steps[] = {
        {KeyCode::Return, true, 0, 0},  {KeyCode::DownArrow, true, 1, 0},
        {KeyCode::DownArrow, true, 2, 0}, {KeyCode::DownArrow, true, 2, 0},
        {KeyCode::UpArrow, true, 1, 0}, {KeyCode::Space, false, -1, 1},
        {KeyCode::DownArrow, true, 1, 1}, {KeyCode::Home, true, 0, 1},
        {KeyCode::Escape, false, -1, 1},
    };
    for (const Step& s : steps) {
        Key(s.key);
        SCOPED_TRACE(static_cast<int>(s.key));
        EXPECT_EQ(dropdown->isExpanded(), s.open);
        EXPECT_EQ(dropdown->highlightedIndex(), s.highlighted);
        EXPECT_EQ(dropdown->value(), s.value);
    }
    EXPECT_EQ(values, std::vector<int>{1});
    EXPECT_EQ(events->currentSelectedGameObject(), dropdown->sceneObject());
}

TEST_F(DropdownList, ALongListScrollsAndKeepsThePointedOptionInView) {
    // AddOptions appends, so the three colours have to go first.
    dropdown->ClearOptions();
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) many.push_back("Option " + std::to_string(i));
    dropdown->AddOptions(many);
    dropdown->setVisibleItems(4);
    Tap({200, 520});
    ASSERT_TRUE(dropdown->isExpanded());
    auto* scroll = dropdown->list()->sceneObject()->GetComponentInChildren<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->verticalScrollbar(), nullptr);
    Canvas::ForceUpdateCanvases();
    float listHeight = dropdown->list()->rect().height;
    // Four items of 40 and 2 of padding at each end, not the 12 * 40 of all the options.
    EXPECT_FLOAT_EQ(listHeight, 4 * 40 + 4);
    // The wheel over the list scrolls it.
    Input::SetMousePosition(ItemCentre(1));
    Input::ScrollMouse({0, -1});
    Frame();
    EXPECT_GT(scroll->content()->anchoredPosition().y, 0);
    // The arrows past the last shown option bring it into view.
    events->SetSelectedGameObject(dropdown->sceneObject());
    // Nine presses from option 0 reach option 9, which starts 360 down the content and is outside
    // a view of about 160 unless it scrolls.
    for (int i = 0; i < 9; ++i) Key(KeyCode::DownArrow);
    EXPECT_EQ(dropdown->highlightedIndex(), 9);
    auto view = scroll->viewRect()->GetWorldCorners();
    auto item = dropdown->items()[9]->GetWorldCorners();
    EXPECT_GE(item[0].y, view[0].y - 0.01f);
    EXPECT_LE(item[1].y, view[1].y + 0.01f);
}

TEST_F(DropdownList, NearTheBottomTheListOpensUpwards) {
    // The member still points at the destroyed dropdown after this, so it must be set anew before
    // anything uses it.
    Object::DestroyImmediate(dropdown->sceneObject());
    dropdown = MakeDropdown({100, 10, 200, 40});
    Canvas::ForceUpdateCanvases();
    Tap({200, 30});
    ASSERT_TRUE(dropdown->isExpanded());
    Canvas::ForceUpdateCanvases();
    // Only 10 pixels lie under the box and the list needs 3 * 40 + 4 = 124, so it goes up, from 50
    // to 174.
    auto c = dropdown->list()->GetWorldCorners();
    EXPECT_NEAR(c[0].y, 50, 0.5f);  // its bottom at the dropdown's top
    EXPECT_NEAR(c[1].y, 50 + 3 * 40 + 4, 0.5f);
}

}  // namespace
