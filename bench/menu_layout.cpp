// The main menu of 50 decks (a featured row and five categories of ten, the
// carousel and the footer), in the game's look on a 1280 x 720 screen:
//
// - building it: the menu's scene, the layout's Init (its sections from the
//   content items), InitDecks (every deck box cloned and filled), the
//   sections shown per language, and the first layout and draw list of the
//   canvas (the first frame's picture, texts shaped);
// - a scrolling frame: the engine's frame with the menu moving down a
//   little every frame (the view's own auto-scroll, rows frozen and thawed
//   as they cross the screen's edges) and the canvas's draw list, paired in
//   one loop against the engine's empty frame (the same scene with the menu
//   switched off). The render device is not timed.
//
// Goals: the build within 50 ms, the scrolling frame within 2 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/screen.h"
#include "engine/system/texture2d.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/components_provider.h"
#include "game/content/config/category_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/menu/screen/main_menu_view.h"

namespace {

using namespace Charadix;
using Clock = std::chrono::steady_clock;

constexpr int kDecks = 50;

// The game model the menu reads, made once.
struct Model {
    GameData gameData;
    DeckConfigList deckList;
    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents components;
    std::unique_ptr<CharadixLocalData> localData;

    Model() {
        localData = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::PreferencesDataStore>());
        auto items = JSONConfigDeserializer::DeserializeContentItemsConfig(JSONConfigDeserializer::ParseDocument(
            R"({"index": {"default": [{"id": "weekly", "type": "static"}, {"id": "new", "type": "static"},
                                      {"id": "my-decks", "type": "static"}, {"id": "footer", "type": "static"}]},
                "items": {"weekly": {"content-type": "weekly-specials"},
                          "new": {"content-type": "new"},
                          "my-decks": {"content-type": "my-decks"},
                          "footer": {"content-type": "footer"}}})"));
        items->GenerateDetails();
        gameData.contentItemsConfig = items;
        std::string categories = R"({"categories": {"MyDecks": {"theme": 0, "decks": {"en": []}})";
        std::string featured;
        for (int c = 0; c < 5; ++c) {
            std::string list;
            for (int i = 0; i < 10; ++i) {
                const std::string id = "net.charadix.Deck.D" + std::to_string(c * 10 + i);
                list += (list.empty() ? "\"" : ", \"") + id + "\"";
                if (i == 0) featured += (featured.empty() ? "\"" : ", \"") + id + "\"";
            }
            categories += ", \"category-" + std::to_string(c) + R"(": {"theme": )" + std::to_string(c) +
                          R"(, "decks": {"en": [)" + list + "]}}";
        }
        categories += R"(, "Featured": {"theme": 0, "decks": {"en": [)" + featured + "]}}}}";
        gameData.categoryConfigContainer = std::make_shared<CategoryConfigContainer>();
        CategoryConfigContainer::Read(categories, *gameData.categoryConfigContainer);
        for (int d = 0; d < kDecks; ++d) {
            auto record = std::make_shared<DeckConfig>();
            record->deckId = "net.charadix.Deck.D" + std::to_string(d);
            auto deck = std::make_shared<DeckData>(record);
            auto en = std::make_shared<LocalizedDeckData>();
            en->title = "Deck number " + std::to_string(d);
            en->cards.emplace_back("1", "a card");
            deck->localizedDeckData["en"] = en;
            deck->cover = std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(192, 256));
            deck->isSuccessfullyLoaded = true;
            deck->parentConfig = record;
            gameData.AddData(deck);
            deckList.AddDecks({record});
        }
        components.Register(&gameData);
        components.Register(localData.get());
        components.Register(&dispatcher);
    }
};

Model& TheModel() {
    static Model model;
    return model;
}

// A fresh scene holding the built menu, as the menu controller builds it.
MainMenuView Build() {
    Model& model = TheModel();
    for (const auto& [name, item] : *model.gameData.contentItemsConfig->items) item->SetValid(std::nullopt);
    auto* provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    provider->setComponents(&model.components);
    MainMenuView view = BuildMainMenuView(MakeMenuCanvas(), provider, "en");
    view.layout->Init(provider, nullptr);
    view.layout->InitDecks(model.deckList.allDecks());
    view.layout->RefreshActiveCategories();
    Engine::Canvas::ForceUpdateCanvases();
    return view;
}

void Start() {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    Engine::ShapingTextMetrics::Install();
    Engine::Screen::SetResolution(1280, 720);
}

void BM_BuildTheMenuOf50Decks(benchmark::State& state) {
    Start();
    double totalMs = 0;
    int boxes = 0;
    Engine::DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Scene::ResetForTests();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        MainMenuView view = Build();
        Engine::Canvas::BuildDrawList(list);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        boxes = int(view.layout->deckIcons.size());
    }
    state.counters["build_ms"] = totalMs / double(state.iterations());
    state.counters["deck_boxes"] = boxes;
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_BuildTheMenuOf50Decks)->Unit(benchmark::kMillisecond);

void BM_ScrollingFrame(benchmark::State& state) {
    Start();
    MainMenuView view = Build();
    Engine::SceneObject* menu = view.root->parent()->sceneObject();  // the menu's canvas
    Engine::DrawList list;
    for (int i = 0; i < 10; ++i) {
        Engine::FrameDriver::Step(1.0f / 60);
        Engine::Canvas::BuildDrawList(list);
    }
    const float range = std::max(0.0f, view.content->rect().height - 1280);
    int frame = 0;
    auto scrolling = [&] {
        // Down and up the whole menu, a little every frame.
        const float t = float(frame++ % 240) / 240.0f;
        view.scroll->AutoScrollTo({0, range * (t < 0.5f ? 2 * t : 2 - 2 * t)});
        Engine::FrameDriver::Step(1.0f / 60);
        Engine::Canvas::BuildDrawList(list);
    };
    auto empty = [&] {
        Engine::FrameDriver::Step(1.0f / 60);
        Engine::Canvas::BuildDrawList(list);
    };
    constexpr int kBlock = 20;
    double emptyNs = 0, scrollNs = 0;
    bool emptyFirst = true;
    const auto timeBlock = [](auto& step, double& total) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) step();
        total += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    };
    // Switching the menu off and on is not timed; each block of frames is.
    const auto timeEmpty = [&] {
        menu->SetActive(false);
        empty();
        timeBlock(empty, emptyNs);
        menu->SetActive(true);
        scrolling();
    };
    for (auto _ : state) {
        if (emptyFirst) {
            timeEmpty();
            timeBlock(scrolling, scrollNs);
        } else {
            timeBlock(scrolling, scrollNs);
            timeEmpty();
        }
        emptyFirst = !emptyFirst;
    }
    const double frames = double(state.iterations()) * kBlock;
    state.counters["baseline_ns"] = emptyNs / frames;
    state.counters["subject_ns"] = scrollNs / frames;
    state.counters["ratio"] = emptyNs > 0 ? scrollNs / emptyNs : 0;
    state.counters["scrolling_ms_per_frame"] = scrollNs / frames / 1e6;
    state.counters["empty_ms_per_frame"] = emptyNs / frames / 1e6;
    state.counters["draw_commands"] = double(list.commands.size());
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_ScrollingFrame)->Unit(benchmark::kMillisecond);
const bool kPaired = BenchSupport::Paired(
    "BM_ScrollingFrame", {"menu of 50 decks, a scrolling frame / the engine's empty frame"});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_BuildTheMenuOf50Decks", "build_ms",
          "goal building the menu of 50 decks: %.2f ms (goal: at most 50 ms; %s)\n",
          [](double ms) { return ms <= 50.0; }},
         {"BM_ScrollingFrame", "scrolling_ms_per_frame",
          "goal CPU of a scrolling frame of the menu of 50 decks: %.3f ms (goal: at most 2 ms; %s)\n",
          [](double ms) { return ms <= 2.0; }}});
}
