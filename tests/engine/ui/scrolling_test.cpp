// The wheel, scroll bars and the paging scroll view, driven through the
// event system frame by frame.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/paged_scroll_rect.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

class Scrolling : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Screen::SetResolution(400, 400);
        canvas = MakeRect("canvas");
        canvas->sceneObject()->AddComponent<Canvas>();
        canvas->sceneObject()->AddComponent<GraphicRaycaster>();
        SceneObject::Create("events")->AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases();
    }

    // A view at (0, 100) .. (200, 300) over a content of the given size,
    // its upper left corner at the view's.
    template <class View = ScrollRect>
    View* MakeView(Vector2 contentSize, Transform* parent = nullptr) {
        RectTransform* view = PlaceImage("view", parent ? parent : canvas, {0, 100, 200, 200});
        view->sceneObject()->AddComponent<RectMask2D>();
        RectTransform* content = MakeRect("content", view, contentSize);
        content->setAnchorMin({0, 1});
        content->setAnchorMax({0, 1});
        content->setPivot({0, 1});
        content->setAnchoredPosition({0, 0});
        content->sceneObject()->AddComponent<Image>();
        auto* scroll = view->sceneObject()->AddComponent<View>();
        scroll->setContent(content);
        return scroll;
    }
    void Drag(Vector2 from, Vector2 by, int frames, float frameSeconds = 1.f / 60) {
        Input::SetMousePosition(from);
        Input::PressMouseButton(0);
        Frame(frameSeconds);
        for (int i = 1; i <= frames; ++i) {
            Input::SetMousePosition(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            Frame(frameSeconds);
        }
        Input::ReleaseMouseButton(0);
        Frame(frameSeconds);
    }

    RectTransform* canvas = nullptr;
};

TEST_F(Scrolling, TheWheelScrollsTheViewUnderThePointerAndItsBarsFollow) {
    ScrollRect* list = MakeView({200, 1000});
    list->setHorizontal(false);
    list->setMovementType(ScrollRect::MovementType::Clamped);
    RectTransform* area = PlaceImage("bar", canvas, {200, 100, 20, 200});
    RectTransform* handle = PlaceImage("handle", area, {200, 100, 20, 20});
    auto* bar = area->sceneObject()->AddComponent<Scrollbar>();
    bar->setHandleRect(handle);
    bar->setDirection(Scrollbar::Direction::BottomToTop);
    list->setVerticalScrollbar(bar);
    Frame();
    EXPECT_FLOAT_EQ(bar->size(), 0.2f);
    EXPECT_FLOAT_EQ(bar->value(), 1);  // at the top

    // Two notches towards the user: the content moves up 2 x 40 units.
    Input::SetMousePosition({100, 200});
    Input::ScrollMouse({0, -2});
    Frame();
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 80);
    EXPECT_NEAR(bar->value(), 1 - 80.f / 800, 1e-5f);
    // The handle sits where the value says: its top 80 / 1000 of the bar down.
    EXPECT_NEAR(handle->GetWorldCorners()[1].y, 300 - 200 * 0.08f, 1e-3f);

    // Over the top edge it stops there.
    Input::ScrollMouse({0, 10});
    Frame();
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 0);

    // Dragging the handle to the bottom of its bar scrolls to the end.
    Drag({210, 290}, {0, -180}, 6);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 800);

    // A press on the bar above the handle moves a page (the handle's size) up.
    Input::SetMousePosition({210, 290});
    Input::PressMouseButton(0);
    Frame();
    Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_NEAR(bar->value(), 0.2f, 1e-5f);
    EXPECT_NEAR(list->content()->anchoredPosition().y, 640, 1e-3f);

    // Content that fits hides an auto-hiding bar.
    list->setVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
    list->content()->setSizeDelta({200, 150});
    Frame();
    EXPECT_FALSE(area->sceneObject()->activeSelf());
}

// A row that scrolls sideways inside a list that scrolls up and down: a
// plain wheel turn over the row scrolls the list; a sideways one the row.
TEST_F(Scrolling, AWheelTurnARowCannotUseGoesToTheListAroundIt) {
    ScrollRect* list = MakeView({200, 1000});
    list->setHorizontal(false);
    list->setMovementType(ScrollRect::MovementType::Clamped);
    RectTransform* rowView = PlaceImage("row view", list->content(), {0, 200, 200, 100});
    RectTransform* strip = MakeRect("strip", rowView, {800, 100});
    strip->setAnchorMin({0, 1});
    strip->setAnchorMax({0, 1});
    strip->setPivot({0, 1});
    strip->setAnchoredPosition({0, 0});
    strip->sceneObject()->AddComponent<Image>();
    auto* row = rowView->sceneObject()->AddComponent<ScrollRect>();
    row->setContent(strip);
    row->setVertical(false);
    row->setMovementType(ScrollRect::MovementType::Clamped);
    Frame();

    Input::SetMousePosition({100, 250});
    Input::ScrollMouse({0, -1});
    Frame();
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 0);
    Input::SetMousePosition({100, 290});
    Input::ScrollMouse({1, 0});
    Frame();
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, -40);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 40);
}

// Four pages of 200 units in a 200-unit view. The screen is 400 pixels
// high, so a pixel is 3.2 reference units and the flick speed of 500 units
// a second is about 156 pixels a second.
TEST_F(Scrolling, APagingViewGlidesToAPageAfterADrag) {
    struct Case {
        const char* what;
        int startPage;
        float dragPixels;  // negative: the finger moves left
        int frames;
        int page;
    };
    const Case cases[] = {
        {"a short fast drag moves one page", 0, -40, 3, 1},
        {"a short fast drag back", 2, 40, 3, 1},
        {"a slow drag under half a page returns", 0, -90, 60, 0},
        {"a slow drag over half a page moves on", 0, -110, 60, 1},
        {"no page before the first", 0, 40, 3, 0},
        {"no page after the last", 3, -40, 3, 3},
        {"a long fast drag lands past the page it reached", 0, -250, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* pages = MakeView<PagedScrollRect>({800, 200});
        pages->setVertical(false);
        Frame();
        EXPECT_EQ(pages->pageCount(), 4);
        int changes = 0;
        pages->onPageChanged().Add([&](int) { ++changes; });
        pages->GoToPage(c.startPage, false);
        Frame();
        EXPECT_FLOAT_EQ(pages->content()->anchoredPosition().x, -200.f * c.startPage);
        Drag({100, 200}, {c.dragPixels, 0}, c.frames);
        EXPECT_EQ(pages->currentPage(), c.page);
        for (int i = 0; i < 30; ++i) Frame(1.f / 60);
        EXPECT_FALSE(pages->isGliding());
        EXPECT_FLOAT_EQ(pages->content()->anchoredPosition().x, -200.f * c.page);
        EXPECT_EQ(changes, (c.startPage != c.page ? 1 : 0) + (c.startPage != 0 ? 1 : 0));
    }
}

// The glide follows its curve over its duration and ends on the page.
TEST_F(Scrolling, AGlideFollowsItsCurve) {
    auto* pages = MakeView<PagedScrollRect>({800, 200});
    pages->setVertical(false);
    pages->setGlideDuration(0.5f);
    pages->setGlideCurve(AnimationCurve::Linear(0, 0, 1, 1));
    Frame();
    pages->NextPage();
    Frame(0.25f);
    EXPECT_NEAR(pages->content()->anchoredPosition().x, -100, 1e-3f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(pages->content()->anchoredPosition().x, -200);
    EXPECT_EQ(pages->currentPage(), 1);
    pages->GoToPage(9);
    EXPECT_EQ(pages->currentPage(), 3);
}

}  // namespace
