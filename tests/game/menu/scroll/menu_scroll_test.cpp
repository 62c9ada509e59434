// The menu's vertical scroll view: where it must stand to show a target,
// its own auto-scroll, the rows it freezes off screen, a press on it.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/menu/scroll/main_menu_scroll_rect.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;
using Charadix::FreezableScrollRect;
using Charadix::UIMainMenuManagerScrollRect;

class PressRecorder : public Behaviour, public IPointerDownHandler {
  public:
    int presses = 0;
    void OnPointerDown(PointerEventData&) override { ++presses; }
};

class MenuScroll : public TestSupport::SceneFixture {
  protected:
    // A 720 x 1280 canvas at `scale` pixels per unit: a full-screen view,
    // a 5000-unit content and a 128-unit top bar over the view's top.
    void Build(float scale = 1) {
        Screen::SetResolution(int(720 * scale), int(1280 * scale));
        root = SceneObject::Create("canvas")->AddComponent<RectTransform>();
        root->sceneObject()->AddComponent<Canvas>()->setScaleFactor(scale);
        recorder = root->sceneObject()->AddComponent<PressRecorder>();
        Canvas::ForceUpdateCanvases();
        auto* viewRect = Stretched("view", root);
        content = Rect("content", viewRect, 0, 5000);
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setSizeDelta({0, 5000});
        bar = Rect("top bar", root, 0, 128);
        bar->setAnchorMin({0, 1});
        bar->setAnchorMax({1, 1});
        bar->setSizeDelta({0, 128});
        view = viewRect->sceneObject()->AddComponent<UIMainMenuManagerScrollRect>();
        view->setContent(content);
        view->setMovementType(ScrollRect::MovementType::Unrestricted);
        view->topBar = bar;
        view->autoScrollSpeed = 4000;
        Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Screen::ResetForTests();
    }
    static RectTransform* Stretched(const char* name, Transform* parent) {
        auto* r = SceneObject::Create(name)->AddComponent<RectTransform>();
        r->SetParent(parent, false);
        r->setAnchorMin({0, 0});
        r->setAnchorMax({1, 1});
        r->setSizeDelta({0, 0});
        return r;
    }
    // A rect whose top is `top` units below its parent's top, pivot at its top.
    static RectTransform* Rect(const char* name, Transform* parent, float top, float height) {
        auto* r = SceneObject::Create(name)->AddComponent<RectTransform>();
        r->SetParent(parent, false);
        r->setAnchorMin({0.5f, 1});
        r->setAnchorMax({0.5f, 1});
        r->setPivot({0.5f, 1});
        r->setSizeDelta({400, height});
        r->setAnchoredPosition({0, -top});
        return r;
    }
    float Y() const { return content->anchoredPosition().y; }

    RectTransform* root = nullptr;
    RectTransform* content = nullptr;
    RectTransform* bar = nullptr;
    UIMainMenuManagerScrollRect* view = nullptr;
    PressRecorder* recorder = nullptr;
};

TEST_F(MenuScroll, ATargetIsCentredInTheReferenceHeightBelowTheTopBarAtAnyScale) {
    for (float scale : {1.0f, 0.5625f, 1.5f}) {
        SCOPED_TRACE(scale);
        Build(scale);
        RectTransform* target = Rect("target", content, 2000, 400);
        // In the middle: (1280 - 400) / 2 below the bar's 128.
        EXPECT_NEAR(view->GetAnchoredPosition(target, true).y, -2000 + 440 + 128, 1e-2f);
        EXPECT_NEAR(view->GetAnchoredPosition(target, false).y, -2000 + 128, 1e-2f);
        view->JumpToChild(target);
        EXPECT_NEAR(Y(), 2000 - 568, 1e-2f);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
        // Wherever the content stands, the answer is the same.
        EXPECT_NEAR(view->GetAnchoredPosition(target, true).y, -2000 + 568, 1e-2f);
        Scene::ResetForTests();
    }
}

TEST_F(MenuScroll, TheAutoScrollMovesAtItsSpeedAndStopsOnItsTarget) {
    Build();
    view->AutoScrollTo({0, 1000});
    Frame(0.1f);
    EXPECT_NEAR(Y(), 400, 1e-3f);
    EXPECT_TRUE(view->isAutoScroll);
    Frame(0.1f);
    Frame(0.1f);
    // Less than a step away it lands on the target and stops.
    EXPECT_FLOAT_EQ(Y(), 1000);
    EXPECT_FALSE(view->isAutoScroll);
    // Back up, the same way.
    view->AutoScrollTo({0, 990});
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Y(), 990);
    EXPECT_FALSE(view->isAutoScroll);
}

TEST_F(MenuScroll, APressStopsTheAutoScrollAndGoesOnToTheHandlerAbove) {
    Build();
    view->AutoScrollTo({0, 3000});
    Frame(0.1f);
    PointerEventData press;
    view->OnPointerDown(press);
    EXPECT_FALSE(view->isAutoScroll);
    EXPECT_EQ(recorder->presses, 1);
    const float y = Y();
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Y(), y);
}

TEST_F(MenuScroll, RowsWhollyOffScreenFreezeOnceTheContentMoves) {
    Build();
    auto row = [&](const char* name, float top) {
        RectTransform* r = Rect(name, content, top, 300);
        return r->sceneObject()->AddComponent<FreezableScrollRect>();
    };
    FreezableScrollRect* first = row("first", 200);
    FreezableScrollRect* far = row("far", 3000);
    FreezableScrollRect* hidden = row("hidden", 1600);
    hidden->sceneObject()->SetActive(false);
    view->Init();
    ASSERT_EQ(view->deckScrollRects.size(), 3u);
    // Nothing moved yet: nothing is decided.
    Frame();
    EXPECT_FALSE(far->isFreezed);
    content->setAnchoredPosition({0, 1});
    Frame();
    EXPECT_FALSE(first->isFreezed);
    EXPECT_TRUE(far->isFreezed);
    // Scrolled down: the first row is above the screen, the far one on it.
    content->setAnchoredPosition({0, 2600});
    Frame();
    EXPECT_TRUE(first->isFreezed);
    EXPECT_FALSE(far->isFreezed);
    // Only frames in which the content moved decide.
    far->isFreezed = true;
    Frame();
    EXPECT_TRUE(far->isFreezed);
    // A row that went away is passed over.
    Object::DestroyImmediate(first->sceneObject());
    content->setAnchoredPosition({0, 2500});
    Frame();
    EXPECT_FALSE(far->isFreezed);
}

TEST_F(MenuScroll, ScrollingUpAndDownStopsAtTheEnds) {
    Build();
    view->ScrollUp(100);
    EXPECT_FLOAT_EQ(Y(), 0);
    view->ScrollDown(100);
    EXPECT_FLOAT_EQ(Y(), 100);
    view->ScrollUp(40);
    EXPECT_FLOAT_EQ(Y(), 60);
    content->setAnchoredPosition({0, 5000 - 1280});
    Frame();
    view->ScrollDown(100);
    EXPECT_FLOAT_EQ(Y(), 5000 - 1280);
}

}  // namespace
