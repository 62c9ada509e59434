// Rounds filmed through the game's own scene, as `--fake-camera` runs them
// on a machine without a webcam or a microphone: the test-pattern camera and
// its test tone into the real MP4 writer. The file read back shows the card
// the room saw (its word and its verdict colours) over the camera, and
// carries the round's sound. Then the world turns hostile: the camera is
// unplugged mid-round, the disk fills while the video is saved or while the
// round is filmed; the game goes on, says what happened in plain words, and
// keeps what it had.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/fake_camera.h"
#include "engine/capture/microphone.h"
#include "engine/capture/webcam_texture.h"
#include "engine/os/storage_paths.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/video/mp4_writer.h"
#include "engine/video/video_decoder.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/flow/play/scripted_round.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/container/ui_gameplay.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/gameplay_recorder.h"
#include "game/round/recording/recording_devices.h"
#include "game/common/popup_list.h"
#include "game/round/results/result_rows.h"
#include "game/round/results/result_strings.h"
#include "game/round/results/ui_result_screen.h"
#include "game/round/screens/recording_card_view.h"
#include "game/round/state/gameplay_state.h"
#include "game/ui/look/palette.h"
#include "game/ui/popups/popup_texts.h"
#include "tests/engine/video/video_test_support.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/flow/play/popup_reading.h"
#include "tests/game/flow/play/round_script.h"

namespace FlowTests {
namespace {

using namespace Charadix;
namespace fs = std::filesystem;

// The display at the video's rate: every frame of the round is one of the video's.
constexpr int kFramesPerSecond = 30;
constexpr float kFrame = 1.0f / kFramesPerSecond;
constexpr int kRoundSeconds = 7;

constexpr const char* kScript = CharadixTest::kCorrectPassCorrectScript;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a point of the card copy's face shows in a decoded frame.
enum class Face { Normal, Correct, Pass, TimesUp, Other };

const char* Name(Face f) {
    switch (f) {
        case Face::Normal: return "normal";
        case Face::Correct: return "correct";
        case Face::Pass: return "pass";
        case Face::TimesUp: return "times up";
        case Face::Other: return "other";
    }
    return "?";
}

// Where the card copy lies in a video of that size, in pixels from the
// lower left, as RecordingCardView places it for an ordinary deck.
struct Band {
    float x, y, w, h;
};
Band CardBand(int width, int height) {
    const Engine::Vector2 design = RecordingCardView::kDesignSize;
    const float scale = std::min(float(height) * RecordingCardView::kHeightShare / design.y,
                                 float(width) / design.x);
    const float w = design.x * scale, h = design.y * scale;
    return {(float(width) - w) / 2, float(height) * RecordingCardView::kEdgeShare, w, h};
}

Engine::Color32 PixelAt(const Engine::DecodedFrame& f, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(f.width) + std::size_t(x)) * 4;
    return {f.pixels[at], f.pixels[at + 1], f.pixels[at + 2], f.pixels[at + 3]};
}

Face FaceAt(const Engine::DecodedFrame& frame, const Look::CardColors& colors) {
    const Band band = CardBand(frame.width, frame.height);
    // Below the word's box, clear of the face's rounded corners.
    const int x = int(band.x + band.w * 0.3f), y = int(band.y + band.h * 0.15f);
    const Engine::Color32 seen = PixelAt(frame, x, y);
    const struct {
        Face face;
        Engine::Color color;
    } faces[] = {{Face::Normal, colors[Look::CardState::Normal].fill},
                 {Face::Correct, colors[Look::CardState::Correct].fill},
                 {Face::Pass, colors[Look::CardState::Pass].fill},
                 {Face::TimesUp, colors[Look::CardState::TimeUp].fill}};
    // The nearest face, when near enough (the encoder moves colours a little).
    Face nearest = Face::Other;
    int best = 40;
    for (const auto& f : faces) {
        const int d = std::max({std::abs(int(seen.r) - int(f.color.r * 255)),
                                std::abs(int(seen.g) - int(f.color.g * 255)),
                                std::abs(int(seen.b) - int(f.color.b * 255))});
        if (d <= best) {
            best = d;
            nearest = f.face;
        }
    }
    return nearest;
}

// Pixels in the middle of the card near the colour of its text: its word.
int WordPixels(const Engine::DecodedFrame& frame, Engine::Color text) {
    const Band band = CardBand(frame.width, frame.height);
    int count = 0;
    for (int y = int(band.y + band.h * 0.35f); y < int(band.y + band.h * 0.65f); ++y)
        for (int x = int(band.x + band.w * 0.25f); x < int(band.x + band.w * 0.75f); ++x) {
            const Engine::Color32 c = PixelAt(frame, x, y);
            const int d = std::max({std::abs(int(c.r) - int(text.r * 255)),
                                    std::abs(int(c.g) - int(text.g * 255)),
                                    std::abs(int(c.b) - int(text.b * 255))});
            if (d <= 40) ++count;
        }
    return count;
}

class FilmedRoundTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
#if defined(__SANITIZE_THREAD__)
        // Rendering and encoding a whole round takes minutes under
        // ThreadSanitizer; the writer's and the recorder's own threaded
        // tests check their threads there, these run in the other builds.
        GTEST_SKIP() << "a filmed round is too slow under ThreadSanitizer";
#endif
        Engine::Microphone::SetBackend(nullptr);
        Engine::StoragePaths::SetMoviesFolder(movies.str());
        // As `--fake-camera` starts the game, on a machine with no microphone;
        // the words drawn in the game's fonts, as a window draws them.
        InstallRecordingDevices(true);
        Engine::ShapingTextMetrics::Install();
        Serve();
    }
    void TearDown() override {
        FlowFixture::TearDown();
        InstallRecordingDevices(false);
        Engine::Cameras::SetBackend(nullptr);
        Engine::Microphone::SetBackend(nullptr);
        Engine::CaptureAuthorization::SetHook({});
        Engine::StoragePaths::ResetForTests();
        Engine::TextMetrics::ResetForTests();
    }

    void Launch() {
        GameSceneOptions options;
        options.debug.roundSeconds = kRoundSeconds;
        Start(options);
        // The test's clock runs ahead of real time: the writer's queue holds
        // the whole round, so the encoder drops no frame.
        scene.recorder->writerFactory = [](const GameplayRecorder::WriterSettings& s) {
            Engine::Mp4Writer::Options options;
            options.queueFrames = 20 * kFramesPerSecond;
            options.queueSeconds = 30;
            options.finishTimeoutSeconds = 120;
            return std::make_unique<Engine::Mp4Writer>(s.width, s.height, s.frameRate, s.sampleRate,
                                                       s.channelCount, s.videoBitRate,
                                                       s.keyframeInterval, s.audioBitRate, options);
        };
        for (const char* name : {GameplayEvent::SHOW_INSTRUCTION, GameplayEvent::PASSWORD_CORRECT,
                                 RecordingEvent::RECORDING_STOPPED})
            Tavrix::EventDispatcherExtensions::Register(Dispatcher(), name, [this](Tavrix::Event& e) {
                heard.push_back(e.name());
                heardAt.push_back(Engine::Time::realtimeSinceStartup());
                if (onHeard) onHeard(e.name());
            });
        ASSERT_TRUE(RunUntil("firstLaunch"));
        scene.playButton->Press();
    }

    // The scripted round to its results, then frames until its video is
    // written; the path ("" when none came).
    std::string PlayFilmedRound() {
        ScriptedRound round(Registry(), *Flow(), "Animals", *PlayScript::Parse(kScript),
                            kFramesPerSecond);
        const bool done = RunUntil(
            [&] {
                round.Update();
                return round.done();
            },
            60, kFrame);
        EXPECT_TRUE(done) << "stopped at " << Current();
        EXPECT_EQ(round.phase(), ScriptedRound::Phase::Finished) << round.failure();
        session = round.results();
        if (!session) return "";
        // The stop comes 3 s after the time is up; the file is finished on
        // the writer's thread while the frames go on.
        RunUntil([&] { return scene.recorder->finishing() || session->IsVideoReady(); }, 10, kFrame);
        if (auto finishing = scene.recorder->finishing()) {
            EXPECT_TRUE(finishing->WaitForWorker(120));
        }
        RunUntil([&] { return session->IsVideoReady(); }, 1, kFrame);
        // The results list to its end: the words, the replay, the save row.
        RunUntil(
            [&] {
                results = Engine::Scene::FindObjectOfType<UIResultScreen>();
                return results && results->saveVideoButton() && !results->isResultShowInProgress();
            },
            20, kFrame);
        EXPECT_NE(results, nullptr) << "the results show";
        return session->previewFileUrl();
    }

    float At(const std::string& name) const {
        for (std::size_t i = 0; i < heard.size(); ++i)
            if (heard[i] == name) return heardAt[i];
        return -1;
    }
    // Seconds from the start of the recording to its stop.
    float RecordedSeconds() const {
        return At(RecordingEvent::RECORDING_STOPPED) - At(GameplayEvent::SHOW_INSTRUCTION);
    }

    TestSupport::TempDir movies;
    std::shared_ptr<GameplaySessionResult> session;
    UIResultScreen* results = nullptr;
    std::vector<std::string> heard;
    std::vector<float> heardAt;
    std::function<void(const std::string&)> onHeard;
};

TEST_F(FilmedRoundTest, TheVideoShowsTheRoomsCardOverTheCameraWithTheRoundsSound) {
    Launch();
    const std::string path = PlayFilmedRound();
    ASSERT_FALSE(path.empty()) << "no video was written";
    EXPECT_TRUE(session->hasReplay);
    EXPECT_EQ(fs::path(path).parent_path(), data.path());

    // The whole recording, picture and sound: the test tone stood in for
    // the microphone, and the recorder mixed it without speakers.
    const VideoTestSupport::Probe probe = VideoTestSupport::ProbeFile(path);
    ASSERT_TRUE(probe.opened) << path;
    EXPECT_EQ(probe.videoStreams, 1);
    ASSERT_EQ(probe.audioStreams, 1);
    const float recorded = RecordedSeconds();
    ASSERT_GT(recorded, kRoundSeconds);
    EXPECT_NEAR(probe.videoDuration, recorded, 0.25);
    EXPECT_NEAR(probe.audioDuration, recorded, 0.25);

    // Frame by frame, the card's face in the deck's colours: the normal
    // look, then the verdicts in the script's order, and the times-up card
    // last; and its word.
    DeckDataPtr deck = Registry().Get<GameData>().GetDeckDataShortId("Animals");
    ASSERT_TRUE(deck);
    const Look::CardColors colors = Look::CardColors::ForDeck(*deck);
    std::string error;
    auto decoder = Engine::VideoDecoder::Open(path, &error);
    ASSERT_TRUE(decoder) << error;
    std::vector<Face> seen;
    int framesWithWord = 0, frames = 0, other = 0;
    for (Engine::DecodedFrame frame; decoder->Next(frame); ++frames) {
        const Face face = FaceAt(frame, colors);
        if (face == Face::Other) {
            ++other;
            continue;
        }
        if (seen.empty() || seen.back() != face) seen.push_back(face);
        if (face == Face::Normal && WordPixels(frame, colors[Look::CardState::Normal].text) > 20)
            ++framesWithWord;
    }
    EXPECT_TRUE(decoder->error().empty()) << decoder->error();
    EXPECT_GT(frames, int(recorded * kFramesPerSecond * 0.9f));
    // A verdict's face shows until the next card's slides in: each shows
    // between normal faces.
    const std::vector<Face> expected{Face::Normal, Face::Correct, Face::Normal, Face::Pass,
                                     Face::Normal, Face::Correct, Face::Normal, Face::TimesUp};
    std::string order;
    for (Face f : seen) order += std::string(Name(f)) + ", ";
    EXPECT_EQ(seen, expected) << order;
    EXPECT_LT(other, frames / 20) << "frames whose card point matched no face";
    EXPECT_GT(framesWithWord, frames / 2) << "the card's word in the middle of its face";
}

TEST_F(FilmedRoundTest, ACameraUnpluggedMidRoundLeavesTheVideoWholeAndThePlayersAreTold) {
    auto camera = std::make_shared<Engine::FakeCamera>();
    Engine::Cameras::SetBackend(camera);
    Launch();
    onHeard = [&](const std::string& name) {
        if (name == GameplayEvent::PASSWORD_CORRECT) camera->LoseDevice("the cable was pulled");
    };
    const std::string path = PlayFilmedRound();
    EXPECT_EQ(Current(), GameplayState::kName) << "the results stay up";
    EXPECT_TRUE(scene.gameplayContainer->OnResultsScreen());

    // Nothing of the round is lost: the video runs from the instruction to
    // the stop, with the card and the sound after the camera went.
    ASSERT_FALSE(path.empty()) << "the round's video was lost with the camera";
    EXPECT_TRUE(session->cameraLost);
    const VideoTestSupport::Probe probe = VideoTestSupport::ProbeFile(path);
    EXPECT_NEAR(probe.videoDuration, RecordedSeconds(), 0.25);
    EXPECT_NEAR(probe.audioDuration, RecordedSeconds(), 0.25);

    // The results say why the replay stands still.
    const PopupText told = CurrentPopupText(Registry());
    ASSERT_FALSE(told.message.empty()) << "no popup";
    EXPECT_EQ(told.header, ResultStrings::Get(ResultStrings::CAMERA_LOST_HEADER));
    EXPECT_EQ(told.message, ResultStrings::Get(ResultStrings::CAMERA_LOST));

    // The game goes on: back at the menu, the next round films again once
    // the camera is back, and says nothing of a loss.
    ClosePopups(Registry());
    Dispatch(GameplayEvent::BACK_TO_MAIN_MENU);
    ASSERT_TRUE(RunUntil("mainMenu"));
    heard.clear();
    heardAt.clear();
    onHeard = nullptr;
    const std::string next = PlayFilmedRound();
    ASSERT_FALSE(next.empty());
    EXPECT_FALSE(session->cameraLost);
    EXPECT_NEAR(VideoTestSupport::ProbeFile(next).videoDuration, RecordedSeconds(), 0.25);
    EXPECT_EQ(CurrentPopupText(Registry()).header, "");
}

TEST_F(FilmedRoundTest, ADiskFullWhileSavingKeepsEverySavedVideoAndSaysThereIsNoRoom) {
    Launch();
    const std::string path = PlayFilmedRound();
    ASSERT_FALSE(path.empty());
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->saveVideoButton(), nullptr) << "the save row shows";

    // A video saved before, and this round's recording as it was written.
    const fs::path earlier = movies.path() / "recording_2026_01_01_10_00_00_000.mp4";
    fs::copy_file(path, earlier);
    const std::string earlierBytes = ReadBytes(earlier), recordingBytes = ReadBytes(path);
    ASSERT_GT(recordingBytes.size(), 1000u);

    // The disk fills halfway through the copy: writes past that size fail
    // (SIGXFSZ ignored, as the game does).
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap = before;
    cap.rlim_cur = static_cast<rlim_t>(recordingBytes.size() / 2);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
    results->SaveThroughRow();
    FileManager& files = *scene.videoFiles;
    RunUntil([&] { return !files.saveInProgress(); }, 1, kFrame);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    ASSERT_FALSE(files.saveInProgress());

    // Nothing half-written, nothing saved before touched, the recording kept.
    std::vector<std::string> inMovies;
    for (const auto& entry : fs::directory_iterator(movies.path()))
        inMovies.push_back(entry.path().filename().string());
    EXPECT_EQ(inMovies, std::vector<std::string>{earlier.filename().string()});
    EXPECT_EQ(ReadBytes(earlier), earlierBytes);
    EXPECT_EQ(ReadBytes(path), recordingBytes);

    // The players are told, and may try again.
    const PopupText told = CurrentPopupText(Registry());
    const PopupTextSet* noRoom = PopupTexts::For(PopupList::NotEnoughDiskSpacePopup, told.language);
    ASSERT_NE(noRoom, nullptr);
    EXPECT_EQ(told.header, noRoom->header);
    EXPECT_EQ(told.message, noRoom->message);
    ClosePopups(Registry());
    Frame(kFrame);
    results->SaveThroughRow();
    RunUntil([&] { return !files.saveInProgress(); }, 1, kFrame);
    const fs::path saved = movies.path() / fs::path(path).filename();
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(ReadBytes(saved), recordingBytes);
    EXPECT_EQ(ReadBytes(earlier), earlierBytes);
}

TEST_F(FilmedRoundTest, ADiskFullWhileTheRoundIsFilmedLeavesNoHalfVideoAndSaysThereIsNoReplay) {
    Launch();
    const fs::path earlier = movies.path() / "recording_2026_01_01_10_00_00_000.mp4";
    const std::string earlierBytes(50 * 1024, 'v');
    std::ofstream(earlier, std::ios::binary) << earlierBytes;

    // From the instruction to the stop, no file may grow past 64 KiB, as on
    // a disk that is full (SIGXFSZ ignored, as the game does).
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    onHeard = [&](const std::string& name) {
        rlimit cap = before;
        if (name == GameplayEvent::SHOW_INSTRUCTION) cap.rlim_cur = 64 * 1024;
        if (name == GameplayEvent::SHOW_INSTRUCTION || name == RecordingEvent::RECORDING_STOPPED)
            ::setrlimit(RLIMIT_FSIZE, &cap);
    };
    const std::string path = PlayFilmedRound();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    // No replay, and nothing half-written left behind; what was saved stays.
    EXPECT_TRUE(path.empty()) << path;
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->hasReplay);
    for (const auto& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find("recording_"), std::string::npos)
            << entry.path();
    EXPECT_EQ(ReadBytes(earlier), earlierBytes);

    // The results say so instead of showing an empty replay.
    ASSERT_NE(results, nullptr);
    const PopupText told = CurrentPopupText(Registry());
    EXPECT_EQ(told.header, ResultStrings::Get(ResultStrings::REPLAY_LOST_HEADER));
    EXPECT_EQ(told.message, ResultStrings::Get(ResultStrings::REPLAY_LOST));
    if (UIReplayPreview* replay = results->replayPreview()) {
        EXPECT_FALSE(replay->sceneObject()->activeSelf()) << "an empty replay stays up";
    }

    // The game goes on.
    ClosePopups(Registry());
    Dispatch(GameplayEvent::BACK_TO_MAIN_MENU);
    EXPECT_TRUE(RunUntil("mainMenu"));
}

}  // namespace
}  // namespace FlowTests
