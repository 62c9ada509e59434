// Layout and hit testing of a 500-row scroll list (the size of a full main
// menu) on a phone-sized screen, as one frame of UI work.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/system/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

using namespace Engine;

// Builds one scene of a canvas, a masked scroll view and a long column of labelled rows, then
// times it at rest and with a single change per frame. The constructor of the scene holder lays
// everything out and scrolls to the middle before a benchmark loop starts, and keeps pointers to
// the parts the loops alter. Two benchmarks run layout and a hit test, the other two build the
// draw list.
RectTransform* MakeRect(const char* name, Transform* parent) {
    auto* r = SceneObject::Create(name)->AddComponent<RectTransform>();
    if (parent) r->SetParent(parent, false);
    return r;
}

// Holds plain pointers into the global scene, which both constructor and destructor reset. Keep
// one instance alive at a time, since a second would wipe the first one's objects.
struct MenuList {
    EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<LayoutElement*> rowElements;
    std::vector<Text*> labels;

    MenuList() {
        Scene::ResetForTests();
        Screen::SetResolution(1080, 1920);
        RectTransform* canvas = MakeRect("canvas", nullptr);
        canvas->sceneObject()->AddComponent<Canvas>();
        canvas->sceneObject()->AddComponent<GraphicRaycaster>();
        auto* scaler = canvas->sceneObject()->AddComponent<CanvasScaler>();
        scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({720, 1280});
        // Both axes give the same scale here, 1080 / 720 = 1920 / 1280 = 1.5, so the canvas
        // measures 720 x 1280 units.
        scaler->setMatchWidthOrHeight(1);
        events = SceneObject::Create("events")->AddComponent<EventSystem>();

        RectTransform* view = MakeRect("view", canvas);
        view->setAnchorMin({0, 0});
        view->setAnchorMax({1, 1});
        view->setSizeDelta({0, 0});
        view->sceneObject()->AddComponent<Image>();
        view->sceneObject()->AddComponent<RectMask2D>();
        scroll = view->sceneObject()->AddComponent<ScrollRect>();
        RectTransform* content = MakeRect("content", view);
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        // Pinned to the view's top edge with the pivot there too, so the content grows downwards
        // as rows add height.
        content->setPivot({0.5f, 1});
        auto* group = content->sceneObject()->AddComponent<VerticalLayoutGroup>();
        group->setSpacing(8);
        group->setPadding({16, 16, 16, 16});
        group->setChildForceExpandHeight(false);
        // The content takes its height from the rows: 500 x 120, plus 499 gaps of 8, plus 32 of
        // padding, is 64,024 units.
        content->sceneObject()->AddComponent<ContentSizeFitter>()->setVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        scroll->setContent(content);
        scroll->setHorizontal(false);
        for (int i = 0; i < 500; ++i) {
            RectTransform* row = MakeRect("row", content);
            row->sceneObject()->AddComponent<Image>();
            rowElements.push_back(row->sceneObject()->AddComponent<LayoutElement>());
            rowElements.back()->setPreferredHeight(120);
            RectTransform* label = MakeRect("label", row);
            label->setAnchorMin({0, 0});
            label->setAnchorMax({1, 1});
            auto* text = label->sceneObject()->AddComponent<Text>();
            text->setText("Deck number with a longer title");
            // Labels stay out of the hit test, which leaves the row and view images as its
            // candidates.
            text->setRaycastTarget(false);
            labels.push_back(text);
        }
        // Layout has to come first, because a normalized position only means something once the
        // content height is known. Halfway is then (64,024 - 1,280) / 2 = 31,372 units down.
        Canvas::ForceUpdateCanvases();
        scroll->setVerticalNormalizedPosition(0.5f);
    }
    ~MenuList() { Scene::ResetForTests(); }
};

// Nothing changed since the last frame.
void BM_ScrollListLayoutAndHitTest(benchmark::State& state) {
    MenuList menu;
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        // The centre of the 1080 x 1920 screen, in pixels rather than canvas units.
        menu.events->RaycastAll({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetLabel("one frame of layout + one hit test, 500 rows");
}
BENCHMARK(BM_ScrollListLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

// One row in the middle changes its height every frame: every row below it moves.
void BM_ScrollListLayoutAndHitTestOneRowChanged(benchmark::State& state) {
    MenuList menu;
    std::vector<RaycastResult> hits;
    bool taller = false;
    for (auto _ : state) {
        taller = !taller;
        // Alternating heights make every pass a real change, moving the 249 rows below by 20
        // units. This row starts 32,016 units down, inside the visible part of the list.
        menu.rowElements[250]->setPreferredHeight(taller ? 140.f : 120.f);
        Canvas::ForceUpdateCanvases();
        menu.events->RaycastAll({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetLabel("a full layout pass + one hit test, 500 rows");
}
BENCHMARK(BM_ScrollListLayoutAndHitTestOneRowChanged)->Unit(benchmark::kMicrosecond);

void BM_ScrollListDrawList(benchmark::State& state) {
    MenuList menu;
    DrawList list;
    for (auto _ : state) {
        Canvas::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_ScrollListDrawList)->Unit(benchmark::kMicrosecond);

void BM_ScrollListDrawListOneRowChanged(benchmark::State& state) {
    MenuList menu;
    DrawList list;
    bool other = false;
    for (auto _ : state) {
        other = !other;
        // The first pass already differs from the text set at construction, and each later one
        // differs from the pass before.
        menu.labels[250]->setText(other ? "Another deck title" : "Deck number with a longer title");
        // Layout runs before the draw list is built, so that the list is made from the updated
        // label.
        Canvas::ForceUpdateCanvases();
        Canvas::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.SetLabel("layout + draw list after one label's text changed");
}
BENCHMARK(BM_ScrollListDrawListOneRowChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
