// A menu-sized canvas: a vertical menu (a masked scroll view) holding a
// carousel (a masked paging view) and two masked rows of deck boxes among
// list sections, about 400 UI elements and 60 texts in all, 720 x 1280.
// One frame = the engine's frame (with the canvases' layout) and the draw
// list, as charadix-ui-demo's frame loop runs them; the render device is
// not timed. Paired in one loop: frames while one carousel page animates
// (the strip glides and its focused card grows and shrinks, every frame)
// against frames of the same canvas standing still. Goals: the animated
// frame within 1 ms, and at most 1.5 times the still one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_schedule.h"
#include "engine/ui/paged_scroll_rect.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

using namespace Engine;

struct Menu {
    RectTransform* canvas = nullptr;
    RectTransform* strip = nullptr;       // the carousel's content
    LayoutElement* focusedCard = nullptr;  // the card that grows
    int elements = 0, texts = 0;
};

RectTransform* MakeRect(const char* name, Transform* parent, Menu& m) {
    auto* r = SceneObject::Create(name)->AddComponent<RectTransform>();
    r->SetParent(parent, false);
    ++m.elements;
    return r;
}
void Picture(RectTransform* r, Color c) {
    r->sceneObject()->AddComponent<Image>()->setColor(c);
}
void Words(RectTransform* r, const std::string& s, Menu& m) {
    auto* t = r->sceneObject()->AddComponent<Text>();
    t->setText(s);
    t->setFontSize(22);
    t->setColor(Color(0.1f, 0.1f, 0.15f, 1));
    ++m.texts;
}
void Size(RectTransform* r, float w, float h) {
    auto* e = r->sceneObject()->AddComponent<LayoutElement>();
    if (w > 0) e->setPreferredWidth(w);
    if (h > 0) e->setPreferredHeight(h);
}
// A child stretched over its parent with an inset, and a fixed corner badge.
void Decorate(RectTransform* box, Menu& m, const std::string* label) {
    RectTransform* cover = MakeRect("cover", box, m);
    cover->setAnchorMin({0, 0});
    cover->setAnchorMax({1, 1});
    cover->setOffsetMin({6, 30});
    cover->setOffsetMax({-6, -6});
    Picture(cover, Color(0.8f, 0.6f, 0.3f, 1));
    RectTransform* badge = MakeRect("badge", box, m);
    badge->setAnchorMin({1, 1});
    badge->setAnchorMax({1, 1});
    badge->setSizeDelta({24, 24});
    Picture(badge, Color(0.9f, 0.2f, 0.2f, 1));
    if (label) {
        RectTransform* title = MakeRect("title", box, m);
        title->setAnchorMin({0, 0});
        title->setAnchorMax({1, 0});
        title->setPivot({0.5f, 0});
        title->setSizeDelta({0, 28});
        Words(title, *label, m);
    }
}
// A masked horizontal scroll view of `count` boxes as a section of the menu.
RectTransform* Row(Transform* menu, int count, bool paged, Menu& m) {
    RectTransform* view = MakeRect("row view", menu, m);
    Size(view, -1, 260);
    Picture(view, Color(0.2f, 0.22f, 0.3f, 1));
    view->sceneObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("row content", view, m);
    content->setAnchorMin({0, 0});
    content->setAnchorMax({0, 1});
    content->setPivot({0, 0.5f});
    content->setOffsetMin({0, 0});
    content->setOffsetMax({0, 0});
    auto* group = content->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    group->setSpacing(16);
    group->setPadding(RectOffset{20, 20, 10, 10});
    group->setChildForceExpandWidth(false);
    content->sceneObject()->AddComponent<ContentSizeFitter>()->setHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    ScrollRect* scroll = paged ? view->sceneObject()->AddComponent<PagedScrollRect>()
                               : view->sceneObject()->AddComponent<ScrollRect>();
    scroll->setContent(content);
    scroll->setVertical(false);
    for (int i = 0; i < count; ++i) {
        RectTransform* box = MakeRect("box", content, m);
        Size(box, paged ? 560 : 170, -1);
        Picture(box, Color(0.95f, 0.93f, 0.88f, 1));
        std::string label = (paged ? "Special " : "Deck ") + std::to_string(i + 1);
        Decorate(box, m, &label);
        if (paged && i == 1) m.focusedCard = box->sceneObject()->GetComponent<LayoutElement>();
    }
    return content;
}

Menu BuildMenu() {
    Menu m;
    SceneObject* root = SceneObject::Create("menu canvas");
    m.canvas = root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Canvas::ForceUpdateCanvases();
    RectTransform* view = MakeRect("menu view", m.canvas, m);
    view->setAnchorMin({0, 0});
    view->setAnchorMax({1, 1});
    view->setOffsetMin({0, 0});
    view->setOffsetMax({0, -120});
    Picture(view, Color(0.12f, 0.14f, 0.2f, 1));
    view->sceneObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("menu content", view, m);
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({0.5f, 1});
    content->setOffsetMin({0, 0});
    content->setOffsetMax({0, 0});
    auto* list = content->sceneObject()->AddComponent<VerticalLayoutGroup>();
    list->setSpacing(12);
    list->setChildForceExpandHeight(false);
    content->sceneObject()->AddComponent<ContentSizeFitter>()->setVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto* menu = view->sceneObject()->AddComponent<ScrollRect>();
    menu->setContent(content);
    menu->setHorizontal(false);
    // The top bar over the menu.
    RectTransform* bar = MakeRect("top bar", m.canvas, m);
    bar->setAnchorMin({0, 1});
    bar->setAnchorMax({1, 1});
    bar->setPivot({0.5f, 1});
    bar->setSizeDelta({0, 120});
    Picture(bar, Color(0.3f, 0.2f, 0.5f, 1));
    Decorate(bar, m, nullptr);
    m.strip = Row(content, 5, true, m);
    Row(content, 12, false, m);
    // List sections: a title and rows of an icon, a picture and some of them words.
    int worded = 0;
    while (m.elements < 360) {
        RectTransform* row = MakeRect("list row", content, m);
        Size(row, -1, 64);
        Picture(row, Color(0.85f, 0.88f, 0.95f, 1));
        RectTransform* icon = MakeRect("icon", row, m);
        icon->setAnchorMin({0, 0.5f});
        icon->setAnchorMax({0, 0.5f});
        icon->setSizeDelta({44, 44});
        icon->setAnchoredPosition({36, 0});
        Picture(icon, Color(0.3f, 0.5f, 0.8f, 1));
        if (worded++ < 31) {
            RectTransform* words = MakeRect("words", row, m);
            words->setAnchorMin({0, 0});
            words->setAnchorMax({1, 1});
            words->setOffsetMin({70, 0});
            words->setOffsetMax({-10, 0});
            Words(words, "Section row " + std::to_string(worded), m);
        }
    }
    Row(content, 12, false, m);
    return m;
}

void BM_MenuFrameWhileACarouselPageAnimates(benchmark::State& state) {
    Scene::ResetForTests();
    Time::UseManualClock();
    ShapingTextMetrics::Install();
    Screen::SetResolution(720, 1280);
    Menu menu = BuildMenu();
    DrawList list;
    for (int i = 0; i < 5; ++i) {
        FrameDriver::Step(1.0f / 60);
        Canvas::BuildDrawList(list);
    }
    auto still = [&] {
        FrameDriver::Step(1.0f / 60);
        Canvas::BuildDrawList(list);
    };
    int frame = 0;
    std::uint64_t laid0 = UIDetail::LayoutSchedule::rootsLaidOut();
    auto animated = [&] {
        // The strip glides a little and its focused card breathes, as a page animates.
        float t = static_cast<float>(frame++ % 120) / 120.f;
        menu.strip->setAnchoredPosition({-40.f * std::sin(t * 6.2831853f), 0});
        menu.focusedCard->setPreferredWidth(560 + 40 * std::sin(t * 6.2831853f));
        FrameDriver::Step(1.0f / 60);
        Canvas::BuildDrawList(list);
    };
    BenchSupport::TimePaired(state, 20, still, animated);
    state.counters["animated_ms_per_frame"] = state.counters["subject_ns"] / 1e6;
    state.counters["still_ms_per_frame"] = state.counters["baseline_ns"] / 1e6;
    state.counters["elements"] = menu.elements;
    state.counters["texts"] = menu.texts;
    state.counters["layout_roots_per_animated_frame"] =
        double(UIDetail::LayoutSchedule::rootsLaidOut() - laid0) / double(frame > 0 ? frame : 1);
    Scene::ResetForTests();
}
BENCHMARK(BM_MenuFrameWhileACarouselPageAnimates)->Unit(benchmark::kMillisecond);
const bool kPaired = BenchSupport::Paired(
    "BM_MenuFrameWhileACarouselPageAnimates",
    {"menu frame while a carousel page animates / the same menu standing still", 1.5});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_MenuFrameWhileACarouselPageAnimates", "animated_ms_per_frame",
          "goal engine CPU per frame of the menu while a carousel page animates: %.3f ms "
          "(goal: at most 1 ms; %s)\n",
          [](double ms) { return ms <= 1.0; }}});
}
