// What recording a round costs the game's thread at 720p: frames of a round
// with the recorder filming (the card copy following the round's events, the
// camera's picture taken in, the recording scene drawn, read back and handed
// to the writer, the microphone's sound handed over) paired against the same
// frames of a round without recording (the round screen's card following the
// timer, the screen's draw list built every frame).
//
// The camera delivers a prepared 720p picture at 30 frames a second, as a
// webcam's thread does; the writer copies each frame into its queue as the
// MP4 writer's CommitFrame does, its encoder (another thread's work) left
// out. The recording scene is drawn by a stand-in for the graphics device,
// which keeps the draw list and reads back a picture the size of the video:
// drawing is the device's work. How long the software rasteriser (the
// headless device) takes to draw the same scene is timed apart.

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/audio/audio_output.h"
#include "engine/capture/camera_backend.h"
#include "engine/capture/microphone.h"
#include "engine/capture/sine_microphone.h"
#include "engine/capture/test_pattern_camera.h"
#include "engine/capture/webcam_texture.h"
#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/video/media_recorder.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/round/recording/gameplay_recorder.h"
#include "game/round/recording/recording_scene.h"

namespace {

using Charadix::GameplayEvent;
using Charadix::GameplayRecorder;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// Frames of one block: a second of the round.
constexpr int kBlockFrames = 60;

// A webcam whose own thread has the newest picture ready: each frame due at
// 30 a second costs the copy of it.
class PreparedCamera final : public Engine::CameraBackend {
  public:
    PreparedCamera() : frame_(std::size_t(kWidth) * kHeight * 4) {
        Engine::TestPattern::Draw(frame_, kWidth, kHeight, 0, 0);
    }
    std::vector<Engine::WebCamDevice> devices() override { return {{"Bench camera", "bench", true}}; }
    std::unique_ptr<Engine::CameraStream> Open(const Engine::WebCamDevice&, int, int, int,
                                               std::string*) override {
        return std::make_unique<Stream>(frame_);
    }

  private:
    class Stream final : public Engine::CameraStream {
      public:
        explicit Stream(const std::vector<std::uint8_t>& frame) : frame_(frame) {}
        int width() const override { return kWidth; }
        int height() const override { return kHeight; }
        bool Start(std::string*) override { return true; }
        void Stop() override {}
        Poll Take(std::vector<std::uint8_t>& rgba, std::string*) override {
            if ((++calls_ & 1) == 0) return Poll::None;  // 30 of the 60 frames a second
            rgba.resize(frame_.size());
            std::memcpy(rgba.data(), frame_.data(), frame_.size());
            return Poll::Frame;
        }

      private:
        const std::vector<std::uint8_t>& frame_;
        long calls_ = 0;
    };
    std::vector<std::uint8_t> frame_;
};

// The MP4 writer's side of the game's thread: each frame copied into a free
// buffer of its queue, each sound copied; the encoder is elsewhere.
class QueueingRecorder final : public Engine::IMediaRecorder {
  public:
    QueueingRecorder(int width, int height, int rate, int channels)
        : width_(width), height_(height), rate_(rate), channels_(channels) {
        for (auto& b : buffers_) b.assign(std::size_t(width) * height * 4, 0);
        sound_.reserve(std::size_t(rate));
    }
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    int sampleRate() const override { return rate_; }
    int channelCount() const override { return channels_; }
    void CommitFrame(std::span<const std::uint8_t> pixels, std::int64_t) override {
        std::vector<std::uint8_t>& buffer = buffers_[next_++ % buffers_.size()];
        std::memcpy(buffer.data(), pixels.data(), std::min(pixels.size(), buffer.size()));
        ++frames;
    }
    void CommitSamples(std::span<const float> samples, std::int64_t) override {
        sound_.assign(samples.begin(), samples.end());
    }
    std::shared_ptr<Engine::RecordingFinish> FinishWriting() override {
        return Engine::RecordingFinish::Failed("a benchmark keeps no file");
    }
    long frames = 0;

  private:
    int width_, height_, rate_, channels_;
    std::array<std::vector<std::uint8_t>, 8> buffers_;
    std::vector<float> sound_;
    std::size_t next_ = 0;
};

// The graphics device's part: the draw list handed over, the target's
// pixels read back.
class DeviceStandIn final : public Engine::RenderTargetBackend {
  public:
    DeviceStandIn(int width, int height) : pixels_(std::size_t(width) * std::size_t(height)) {
        // Real pixels: a buffer of untouched pages would read back for free.
        for (std::size_t i = 0; i < pixels_.size(); ++i)
            pixels_[i] = Engine::Color32(std::uint8_t(i), std::uint8_t(i >> 8), 128, 255);
    }
    void Render(const Engine::DrawList& list, Engine::Color) override { commands_ = list.commands.size(); }
    void Read(std::span<Engine::Color32> pixels) override {
        std::memcpy(pixels.data(), pixels_.data(), std::min(pixels.size(), pixels_.size()) * 4);
    }

  private:
    std::vector<Engine::Color32> pixels_;
    std::size_t commands_ = 0;
};

// The card copy: a face and its word, as the round's card view draws them.
class BenchCard final : public Engine::Behaviour, public Charadix::IRecordingCard {
  public:
    Engine::Ref<Engine::Image> face;
    Engine::Ref<Engine::Text> word, timer;
    void OverrideColors(const std::optional<Charadix::ColorWrapper>&,
                        const std::optional<Charadix::ColorWrapper>&,
                        const std::optional<Charadix::ColorWrapper>&,
                        const std::optional<Charadix::ColorWrapper>&) override {}
    void SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>&) override {}
    void SetFont(Engine::Font*, const Charadix::DeckData*) override {}
    void SetDefaultFont() override {}
    void SetText(const std::string& text) override { word->setText(text); }
    void AnimateText() override {}
    void SetTime(float time) override {
        const int s = int(time + 0.5f);
        if (s == shown_) return;
        shown_ = s;
        timer->setText(std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60));
    }
    void HideTime() override {}
    void SetNormal() override { face->setColor(Engine::Color(0.2f, 0.4f, 0.9f, 0.8f)); }
    void SetCorrect() override { face->setColor(Engine::Color(0.2f, 0.8f, 0.3f, 0.8f)); }
    void SetPassed() override { face->setColor(Engine::Color(0.9f, 0.5f, 0.2f, 0.8f)); }
    void SetTimesUp() override { face->setColor(Engine::Color(0.8f, 0.2f, 0.2f, 0.8f)); }
    void SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>&) override {}
    void Decorate(const Charadix::GameplayManager::CardDecorator::Action&) override {}
    void SetShown(bool shown) override { sceneObject()->SetActive(shown); }

  private:
    int shown_ = -1;
};

Charadix::IRecordingCard* BuildCard(Engine::Transform* parent, bool) {
    auto* object = Engine::SceneObject::Create("Card");
    auto* rect = object->AddComponent<Engine::RectTransform>();
    object->transform()->SetParent(parent, false);
    rect->setSizeDelta(Engine::Vector2(900, 500));
    auto* face = object->AddComponent<Engine::Image>();
    auto* card = object->AddComponent<BenchCard>();
    card->face = face;
    auto text = [&](const char* name, Engine::Vector2 size, Engine::Vector2 at) {
        auto* o = Engine::SceneObject::Create(name);
        auto* r = o->AddComponent<Engine::RectTransform>();
        o->transform()->SetParent(object->transform(), false);
        r->setSizeDelta(size);
        r->setAnchoredPosition(at);
        auto* t = o->AddComponent<Engine::Text>();
        t->setFontSize(64);
        return t;
    };
    card->word = text("Word", Engine::Vector2(800, 200), Engine::Vector2(0, 0));
    card->timer = text("Timer", Engine::Vector2(200, 60), Engine::Vector2(0, 200));
    return card;
}

struct Round {
    Tavrix::GameComponents registry;
    Tavrix::EventDispatcher dispatcher{"app"};
    Charadix::ComponentsProvider* provider = nullptr;
    GameplayRecorder* recorder = nullptr;
    QueueingRecorder* writer = nullptr;
    std::shared_ptr<Charadix::DeckData> deck;
    float timeLeft = 60;
    // The round screen: its card follows the timer as the presenter's does,
    // and the frame's draw list is built from it.
    BenchCard* screenCard = nullptr;
    Engine::DrawList screenList;

    Round() {
        Engine::Debug::SetConsoleEcho(false);
        Engine::Scene::ResetForTests();
        Engine::Time::UseManualClock();
        Engine::Cameras::SetBackend(std::make_shared<PreparedCamera>());
        Engine::Microphone::SetBackend(std::make_shared<Engine::SineMicrophone>());
        Engine::Application::SetPersistentDataPath("/tmp");
        registry.Register(&dispatcher);
        provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        provider->setComponents(&registry);
        Engine::SceneObject::Create("Speakers")
            ->AddComponent<Engine::AudioOutput>()
            ->setSink(std::make_shared<Engine::NullAudioSink>(Engine::AudioFormat{48000, 2}));
        auto* screen = Engine::SceneObject::Create("RoundScreen");
        screen->AddComponent<Engine::RectTransform>();
        screen->AddComponent<Engine::Canvas>();
        screenCard = static_cast<BenchCard*>(BuildCard(screen->transform(), false));
        recorder = Charadix::BuildGameplayRecorder(provider, &BuildCard);
        recorder->writerFactory = [this](const GameplayRecorder::WriterSettings& s) {
            auto made = std::make_unique<QueueingRecorder>(s.width, s.height, s.sampleRate,
                                                           s.channelCount);
            writer = made.get();
            return made;
        };
        auto config = std::make_shared<Charadix::DeckConfig>();
        config->deckId = "net.charadix.Deck.Bench";
        deck = std::make_shared<Charadix::DeckData>(config);
        recorder->gameplayManager().videoSize = Engine::Vector2(kWidth, kHeight);
    }
    ~Round() {
        Engine::Microphone::ResetForTests();
        Engine::Cameras::SetBackend(nullptr);
        Engine::RenderTexture::SetBackendFactory({});
        Engine::Scene::ResetForTests();
    }

    void Begin() {
        GameplayEvent init(GameplayEvent::INIT_GAMEPLAY, deck);
        dispatcher.Dispatch(init);
        recorder->gameplayManager().videoSize = Engine::Vector2(kWidth, kHeight);
    }
    // A second of the round: the timer's event every frame, a new card.
    void Second() {
        GameplayEvent card(GameplayEvent::SHOW_NEW_CARD, std::string("Giraffe"));
        dispatcher.Dispatch(card);
        screenCard->SetText("Giraffe");
        for (int i = 0; i < kBlockFrames; ++i) {
            timeLeft = timeLeft > kFrame ? timeLeft - kFrame : 60;
            GameplayEvent time(GameplayEvent::UPDATE_TIME, timeLeft);
            dispatcher.Dispatch(time);
            screenCard->SetTime(timeLeft);
            Engine::FrameDriver::Step(kFrame);
            Engine::Canvas::BuildDrawList(screenList);
        }
    }
    // Returns the frames the writer took (it goes with the stop).
    long RecordedSecond() {
        recorder->Init(deck);
        GameplayEvent instruction(GameplayEvent::SHOW_INSTRUCTION, std::string("Get ready"));
        dispatcher.Dispatch(instruction);
        Second();
        const long frames = writer ? writer->frames : 0;
        recorder->StopRecording(true);
        writer = nullptr;
        return frames;
    }
};

void BM_RecordedRoundFrame720p(benchmark::State& state) {
    Engine::RenderTexture::SetBackendFactory([](int w, int h) {
        return std::unique_ptr<Engine::RenderTargetBackend>(std::make_unique<DeviceStandIn>(w, h));
    });
    Round round;
    round.Begin();
    round.Second();
    // Warm: every buffer made once.
    if (round.RecordedSecond() < kBlockFrames) {
        state.SkipWithError("the recorder wrote no frames");
        return;
    }
    long frames = 0;
    BenchSupport::TimePaired(
        state, 1, [&] { round.Second(); },
        [&] {
            frames += round.RecordedSecond();
        });
    state.counters["frames_per_block"] = double(frames) / double(state.iterations());
    const double added = (state.counters["subject_ns"] - state.counters["baseline_ns"]) /
                         kBlockFrames / 1e6;
    state.counters["added_ms_per_frame"] = added;
}
const bool kRecordedRound =
    BenchSupport::Paired("BM_RecordedRoundFrame720p",
                         {"a 720p round's frame while it is recorded / the same without recording"});
BENCHMARK(BM_RecordedRoundFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The headless device: the software rasteriser drawing the recording
// scene (the camera's picture and the card) into the 720p target.
void BM_SoftwareDrawOfTheRecordingScene720p(benchmark::State& state) {
    Round round;
    round.Begin();
    round.recorder->Init(round.deck);
    GameplayEvent instruction(GameplayEvent::SHOW_INSTRUCTION, std::string("Get ready"));
    round.dispatcher.Dispatch(instruction);
    round.Second();
    Engine::RenderTexture* target = round.recorder->gameplayRecorderTexture();
    Engine::Canvas* scene = round.recorder->renderCamera.get();
    for (auto _ : state) target->RenderCanvas(*scene);
    round.recorder->StopRecording(true);
}
BENCHMARK(BM_SoftwareDrawOfTheRecordingScene720p)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_RecordedRoundFrame720p", "added_ms_per_frame",
          "goal what recording adds to a 720p round's frame on the game's thread: %.3f ms (goal: at "
          "most 1; %s)\n",
          [](double x) { return x <= 1; }}});
}
