// Canvas layers (nested canvases with their own sorting order), masks, and
// the layout that follows what changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_schedule.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

class CanvasLayers : public UITest::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Screen::SetResolution(400, 400);
        root = MakeRect("canvas");
        rootCanvas = root->sceneObject()->AddComponent<Canvas>();
        root->sceneObject()->AddComponent<GraphicRaycaster>();
        events = SceneObject::Create("events")->AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases();
    }

    Image* Add(const std::string& name, Transform* parent, Rect r) {
        return PlaceImage(name, parent, r)->sceneObject()->GetComponent<Image>();
    }
    SceneObject* TopHit(Vector2 p) {
        Canvas::ForceUpdateCanvases();
        std::vector<RaycastResult> hits;
        events->RaycastAll(p, hits);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    std::vector<std::string> DrawOrder() {
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Canvas::BuildDrawList(list);
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands) names.push_back(c.graphic->name());
        return names;
    }

    RectTransform* root = nullptr;
    Canvas* rootCanvas = nullptr;
    EventSystem* events = nullptr;
};

// A nested canvas that overrides sorting is a layer of its own: drawn, and
// hit, at its own order among the layers, whatever its place in the tree.
TEST_F(CanvasLayers, ANestedCanvasWithItsOwnSortingIsDrawnAndHitAtThatOrder) {
    struct Case {
        const char* what;
        bool override;
        int order;
        std::vector<std::string> drawn;
        const char* hit;
    };
    const Case cases[] = {
        {"inline", false, 50, {"back", "popup", "front"}, "front"},
        {"above", true, 5, {"back", "front", "popup"}, "popup"},
        {"below", true, -1, {"popup", "back", "front"}, "front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Add("back", root, {0, 0, 400, 400});
        RectTransform* layer = MakeRect("layer", root, {400, 400});
        auto* nested = layer->sceneObject()->AddComponent<Canvas>();
        nested->setOverrideSorting(c.override);
        nested->setSortingOrder(c.order);
        Add("popup", layer, {100, 100, 200, 200});
        Add("front", root, {50, 50, 300, 300});
        EXPECT_EQ(DrawOrder(), c.drawn);
        EXPECT_EQ(TopHit({200, 200})->name(), c.hit);
        EXPECT_EQ(nested->EffectiveSortingOrder(), c.override ? c.order : 0);
    }
}

// A row of a scroll view that reaches past the view's mask: a click on the
// part the mask cuts off reaches what is drawn there (the footer below),
// one on the part shown reaches the row; nested masks clip to both.
TEST_F(CanvasLayers, AClickOnAMaskedOutPartOfARowReachesWhatIsVisibleThere) {
    Add("footer", root, {0, 0, 400, 100});
    Image* view = Add("view", root, {0, 100, 400, 200});
    view->sceneObject()->AddComponent<RectMask2D>();
    Image* inner = Add("inner", view->transform(), {0, 150, 200, 150});
    inner->sceneObject()->AddComponent<RectMask2D>();
    Image* row = Add("row", inner->transform(), {0, 50, 400, 150});
    struct Case {
        Vector2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{100, 180}, "row"},     // inside both masks
        {{100, 75}, "footer"},   // the row's part below the outer mask
        {{300, 180}, "view"},    // the row's part right of the inner mask: the view under it
        {{100, 120}, "view"},    // the row's part below the inner mask
        {{100, 250}, "inner"},   // above the row, inside the inner view
        {{300, 350}, nullptr},   // above everything
    };
    for (const Case& c : cases) {
        SceneObject* hit = TopHit(c.at);
        EXPECT_EQ(hit ? hit->name() : std::string("nothing"), c.hit ? c.hit : "nothing")
            << c.at.x << "," << c.at.y;
    }
    // Drawn clipped to the intersection of both masks.
    DrawList list;
    Canvas::BuildDrawList(list);
    for (const DrawCommand& cmd : list.commands)
        if (cmd.graphic == row) {
            ASSERT_TRUE(cmd.clipped);
            EXPECT_EQ(cmd.clipRect, Rect(0, 150, 200, 150));
        }
}

// A mask that hides its own picture still clips and is still hit.
TEST_F(CanvasLayers, AMaskCanHideItsGraphicAndStillClipsAndCatchesPointers) {
    Image* mask = Add("mask", root, {100, 100, 100, 100});
    mask->sceneObject()->AddComponent<Mask>()->setShowMaskGraphic(false);
    Add("inside", mask->transform(), {50, 50, 300, 300});
    EXPECT_EQ(DrawOrder(), std::vector<std::string>{"inside"});
    EXPECT_EQ(TopHit({150, 150})->name(), "inside");
    EXPECT_EQ(TopHit({60, 60}), nullptr);  // the child's part outside the mask
    mask->GetComponent<Mask>()->setShowMaskGraphic(true);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"mask", "inside"}));
}

// Two layout roots in one canvas: a list and a strip of cards. What changes
// in the strip lays out the strip alone; a move lays out nothing.
TEST_F(CanvasLayers, LayoutFollowsTheRootAChangeIsIn) {
    RectTransform* list = MakeRect("list", root, {300, 0});
    list->sceneObject()->AddComponent<VerticalLayoutGroup>();
    list->sceneObject()->AddComponent<ContentSizeFitter>()->setVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<LayoutElement*> rows;
    for (int i = 0; i < 20; ++i) {
        rows.push_back(MakeRect("row", list, {10, 10})->sceneObject()->AddComponent<LayoutElement>());
        rows.back()->setPreferredHeight(30);
    }
    RectTransform* viewport = MakeRect("viewport", root, {300, 100});
    RectTransform* strip = MakeRect("strip", viewport, {0, 100});
    strip->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    strip->sceneObject()->AddComponent<ContentSizeFitter>()->setHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<LayoutElement*> cards;
    for (int i = 0; i < 3; ++i) {
        cards.push_back(MakeRect("card", strip, {10, 10})->sceneObject()->AddComponent<LayoutElement>());
        cards.back()->setPreferredWidth(100);
    }
    for (int i = 0; i < 3; ++i) Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 600);
    EXPECT_FLOAT_EQ(strip->rect().width, 300);

    auto laidOut = [&] {
        return std::pair{UIDetail::LayoutSchedule::timesLaidOut(list),
                         UIDetail::LayoutSchedule::timesLaidOut(strip)};
    };
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) Canvas::ForceUpdateCanvases();
    };
    auto before = laidOut();
    // The strip scrolls (its content moves) every frame: no layout at all.
    for (int i = 0; i < 5; ++i) {
        strip->setAnchoredPosition({-10.f * static_cast<float>(i), 0});
        frames(1);
    }
    EXPECT_EQ(laidOut(), before);

    // A card grows: the strip lays out (and once more to see it settled), the list not.
    cards[1]->setPreferredWidth(150);
    frames(3);
    EXPECT_FLOAT_EQ(strip->rect().width, 350);
    EXPECT_EQ(laidOut().first, before.first);
    EXPECT_LE(laidOut().second - before.second, 2u);
    EXPECT_GE(laidOut().second - before.second, 1u);

    // A row of the list changes: the list, not the strip.
    before = laidOut();
    rows[3]->setPreferredHeight(60);
    frames(3);
    EXPECT_FLOAT_EQ(list->rect().height, 630);
    EXPECT_EQ(laidOut().second, before.second);
    EXPECT_GE(laidOut().first - before.first, 1u);

    // The screen changes: both.
    before = laidOut();
    Screen::SetResolution(500, 400);
    frames(1);
    EXPECT_GT(laidOut().first, before.first);
    EXPECT_GT(laidOut().second, before.second);

    // A deactivated and reactivated strip is laid out when it comes back.
    strip->sceneObject()->SetActive(false);
    cards[0]->setPreferredWidth(50);
    frames(2);
    strip->sceneObject()->SetActive(true);
    frames(2);
    EXPECT_FLOAT_EQ(strip->rect().width, 300);
}

}  // namespace
