// A frame of a round as the room sees it: the round screen of a photo-print
// round (two cards in the game's look, the word fitted to the face, the
// timer redrawn every second and pulsing in the last ten, a verdict and a
// new card sliding in every second and a half, the snow falling in front)
// on a canvas seen through an orthographic camera in a 1280 x 720 window.
// One frame = the round's "UPDATE_TIME" dispatch, the engine's frame and
// the scene's draw list, as the frame loop builds it; the render device is
// not timed. Paired in one loop against an empty frame (the same scene with
// the round screen and the snow switched off, switched between blocks
// outside the timing). Goal: the round frame within 2 ms of CPU; the
// dearest single frame is reported beside it.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/audio/audio_mixer.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/localization/localization.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/sound/sound_manager.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/round/screens/round_screen.h"
#include "game/round/screens/round_strings.h"
#include "game/round/settings/gameplay_manager.h"

namespace {

using namespace Engine;
using namespace Charadix;

double ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

std::shared_ptr<DeckData> PhotoPrintDeck() {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = "net.charadix.Deck.Winter";
    auto deck = std::make_shared<DeckData>(config);
    auto item = std::make_shared<EventConfigItem>(
        "event", std::make_shared<OrderedJson>(OrderedJson::parse(R"({"gameplay-mode": "lumigram"})")));
    item->GenerateGameplayModeSettings();
    deck->eventDetails = item;
    return deck;
}

struct Round {
    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents registry;
    std::unique_ptr<GameplayManager> settings;
    std::shared_ptr<DeckData> deck = PhotoPrintDeck();
    RoundScreen screen;
    SceneObject* canvas = nullptr;
    float timeLeft = 60;
    int frame = 0;
    std::size_t word = 0;

    void Send(Tavrix::Event&& e) { dispatcher.Dispatch(e); }

    void Build() {
        // The round screen's texts in English.
        auto en = std::make_shared<Localization::Locale>("en");
        Localization::StringTable& table =
            Localization::LocalizationSettings::AddTable(LanguageUtil::STRING_TABLE, en);
        table.AddEntry(RoundStrings::PLACE_ON_FOREHEAD, "Place on forehead");
        table.AddEntry(RoundStrings::TILT_KEYS, "Tip down: correct, tip up: pass");
        table.AddEntry(LanguageUtil::CORRECT, "Correct!");
        table.AddEntry(LanguageUtil::PASS, "Pass");
        Localization::LocalizationSettings::SetSelectedLocale(en);
        ShapingTextMetrics::Install();
        Screen::SetResolution(1280, 720);
        SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
        SceneObject* holder = SceneObject::Create("Sound");
        holder->SetActive(false);
        auto* sound = holder->AddComponent<Tavrix::SFX::SoundManager>();
        auto mixer = AudioMixer::CreateDefault();
        sound->masterMixer = mixer;
        sound->soundGroup = mixer->FindMatchingGroups("Master/Sound").at(0);
        sound->musicGroup = mixer->FindMatchingGroups("Master/Music").at(0);
        sound->soundList = std::make_shared<Tavrix::SFX::SoundList>();
        sound->soundMixer = std::make_shared<Tavrix::SFX::SoundVolumeMixer>();
        holder->SetActive(true);
        registry.Register(&dispatcher);
        registry.Register(sound);
        auto* provider = ScriptableObject::CreateInstance<ComponentsProvider>();
        provider->setComponents(&registry);
        settings = std::make_unique<GameplayManager>();

        auto* eye = SceneObject::Create("Camera")->AddComponent<Camera>();
        eye->setOrthographic(true);
        eye->setOrthographicSize(3.6f);
        eye->transform()->setPosition({0, 0, -10});
        canvas = SceneObject::Create("Canvas");
        auto* rect = canvas->AddComponent<RectTransform>();
        auto* c = canvas->AddComponent<Canvas>();
        c->setRenderMode(RenderMode::ScreenSpaceCamera);
        c->setWorldCamera(eye);
        c->setPlaneDistance(10);
        c->setScaleFactor(720.0f / 1280.0f);
        Canvas::ForceUpdateCanvases();
        screen = BuildRoundScreen(rect, provider);
        screen.rect->sceneObject()->SetActive(true);

        Send(GameplayEvent(GameplayEvent::INIT_GAMEPLAY, deck, Ref<GameplayManager>(settings.get())));
        Send(Tavrix::Event(GameplayEvent::SHOW_INITIAL_CARD));
        Snow();
        for (int i = 0; i < 30; ++i) FrameDriver::Step(1.0f / 60);
        Send(GameplayEvent(GameplayEvent::UPDATE_CARD_TEXT, "1"));
        NewCard();
    }
    void Snow() { Send(Tavrix::Event(GameplayEvent::SET_POSITION_SHOWN)); }
    void NewCard() {
        static const std::vector<std::string> words = {
            "Giraffe", "Snowman", "Ice skating", "Hot chocolate", "Reindeer", "Mittens",
            "The Nutcracker", "Sledge", "Gingerbread house", "Penguin"};
        Send(GameplayEvent(GameplayEvent::SHOW_NEW_CARD, words[word++ % words.size()]));
    }

    // One frame of play: the timer's update, then every 90 frames a
    // verdict and, 20 frames on, the next card; the round starts again at
    // zero so the last ten seconds keep coming round.
    void PlayFrame(DrawList& list) {
        timeLeft -= 1.0f / 60;
        if (timeLeft < 0) timeLeft = 60;
        Send(GameplayEvent(GameplayEvent::UPDATE_TIME, timeLeft));
        int step = frame++ % 90;
        if (step == 0) Send(GameplayEvent(GameplayEvent::PASSWORD_CORRECT, "word"));
        if (step == 20) NewCard();
        FrameDriver::Step(1.0f / 60);
        SceneRenderer::BuildDrawList(list);
    }
    static void EmptyFrame(DrawList& list) {
        FrameDriver::Step(1.0f / 60);
        SceneRenderer::BuildDrawList(list);
    }
    void ScreenOn(bool on) {
        screen.rect->sceneObject()->SetActive(on);
        if (on) Snow();
    }
};

void BM_RoundFrame(benchmark::State& state) {
    Scene::ResetForTests();
    Time::UseManualClock();
    Localization::LocalizationSettings::ResetForTests();
    Debug::SetConsoleEcho(false);
    {
        Round round;
        round.Build();
        DrawList list;
        for (int i = 0; i < 60; ++i) round.PlayFrame(list);
        const int block = 30;
        double roundNs = 0, emptyNs = 0, worstNs = 0;
        std::size_t quads = 0;
        bool roundFirst = true;
        auto timeRound = [&] {
            round.ScreenOn(true);
            for (int i = 0; i < block; ++i) {
                double t0 = ThreadCpuNs();
                round.PlayFrame(list);
                double t = ThreadCpuNs() - t0;
                roundNs += t;
                worstNs = std::max(worstNs, t);
            }
            quads = list.indices.size() / 6;
        };
        auto timeEmpty = [&] {
            round.ScreenOn(false);
            double t0 = ThreadCpuNs();
            for (int i = 0; i < block; ++i) Round::EmptyFrame(list);
            emptyNs += ThreadCpuNs() - t0;
        };
        for (auto _ : state) {
            if (roundFirst) {
                timeRound();
                timeEmpty();
            } else {
                timeEmpty();
                timeRound();
            }
            roundFirst = !roundFirst;
        }
        const double frames = double(state.iterations()) * block;
        state.counters["baseline_ns"] = emptyNs / frames;
        state.counters["subject_ns"] = roundNs / frames;
        state.counters["ratio"] = emptyNs > 0 ? roundNs / emptyNs : 0;
        state.counters["round_cpu_ms_per_frame"] = roundNs / frames / 1e6;
        state.counters["empty_cpu_ms_per_frame"] = emptyNs / frames / 1e6;
        // The dearest frame: a new word laid out and fitted to the face.
        state.counters["worst_round_cpu_ms"] = worstNs / 1e6;
        state.counters["snowflakes"] = round.screen.snow->particleCount();
        state.counters["quads"] = double(quads);
        // The scene goes before the dispatcher its components listen to.
        Scene::ResetForTests();
    }
    Localization::LocalizationSettings::ResetForTests();
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMillisecond);
const bool kPaired = BenchSupport::Paired(
    "BM_RoundFrame", {"a round frame (cards, timer, snow) / an empty frame, thread CPU", 0});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_RoundFrame", "round_cpu_ms_per_frame",
          "goal CPU per frame of a round (cards, timer, snow), dispatch, frame and draw list: "
          "%.3f ms (goal: at most 2 ms; %s)\n",
          [](double ms) { return ms <= 2.0; }}});
}
