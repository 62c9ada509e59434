// A whole round recorded for real: the test-pattern camera and the sine
// microphone into the MP4 writer, the round's events raised on the round's
// timeline, the file read back by libavformat, then saved to the movies
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/capture/test_pattern_camera.h"
#include "engine/capture/webcam_texture.h"
#include "engine/video/mp4_writer.h"
#include "game/content/events/game_events.h"
#include "tests/engine/video/video_test_support.h"
#include "tests/game/round/recording/recorder_fixture.h"

namespace Charadix {
namespace {

namespace fs = std::filesystem;

// The display at the video's rate, so every frame of the round is one of
// the video's.
constexpr float kVideoFrame = 1.0f / 30.0f;

class RecordedRoundThreadedTest : public RecordingTestSupport::RecorderFixture {
  protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        Engine::Cameras::SetBackend(std::make_shared<Engine::TestPatternCamera>());
        MakeRecorder(true);
        // Half the default size in each direction: the software rasteriser
        // draws every frame of the round.
        recorder_->gameplayManager().DEFAULT_VIDEO_SIZE = Engine::Vector2(320, 160);
        // The test's clock runs ahead of real time: the writer's queue holds
        // the whole round, so the encoder never has to drop a frame.
        recorder_->writerFactory = [](const GameplayRecorder::WriterSettings& s) {
            Engine::Mp4Writer::Options options;
            options.queueFrames = 320;
            options.queueSeconds = 15;
            options.finishTimeoutSeconds = 120;
            return std::make_unique<Engine::Mp4Writer>(s.width, s.height, s.frameRate, s.sampleRate,
                                                       s.channelCount, s.videoBitRate,
                                                       s.keyframeInterval, s.audioBitRate, options);
        };
    }

    struct Step {
        float at;  // seconds after the instruction
        std::function<void()> raise;
    };
    // Runs frames from the instruction on, raising each step when its time
    // has come and the time left every frame of the round's clock.
    void Play(const std::vector<Step>& steps, float roundStart, float roundSeconds, float end) {
        std::size_t next = 0;
        for (int frame = 0;; ++frame) {
            const float now = float(frame) * kVideoFrame;
            while (next < steps.size() && steps[next].at <= now + 1e-4f) steps[next++].raise();
            if (now >= roundStart && now <= roundStart + roundSeconds)
                RaiseTime(roundStart + roundSeconds - now);
            if (now >= end) return;
            Frame(kVideoFrame);
        }
    }
};

TEST_F(RecordedRoundThreadedTest, ARoundBecomesAnMp4WithPictureAndSoundThatIsSavedToTheMovies) {
    GameplaySessionResult& session = RegisterSession();
    auto deck = Deck();
    // The round as the round state and the countdown raise it: the
    // instruction (the recording starts), 1.5 s later the countdown, a
    // 2-second round with a verdict, the times-up card, and the stop 3 s
    // after "TIMES_UP".
    constexpr float kRoundStart = 1.5f + 3.0f, kRoundSeconds = 2.0f;
    constexpr float kTimesUp = kRoundStart + kRoundSeconds, kStop = kTimesUp + 3.0f;
    InitGameplay(deck);
    recorder_->Init(deck);
    ShowInstruction("Get ready");
    ASSERT_NE(recorder_->videoRecorder(), nullptr);
    Play({{1.5f, [&] { RaiseCard(GameplayEvent::UPDATE_CARD_TEXT, "3"); }},
          {2.5f, [&] { RaiseCard(GameplayEvent::UPDATE_CARD_TEXT, "2"); }},
          {3.5f, [&] { RaiseCard(GameplayEvent::UPDATE_CARD_TEXT, "1"); }},
          {kRoundStart, [&] {
               Raise(GameplayEvent::START_GAMEPLAY_TIME);
               RaiseCard(GameplayEvent::SHOW_NEW_CARD, "Giraffe");
           }},
          {kRoundStart + 1, [&] { RaiseCard(GameplayEvent::PASSWORD_CORRECT, "Giraffe"); }},
          {kRoundStart + 1.5f, [&] { RaiseCard(GameplayEvent::SHOW_NEW_CARD, "Zebra"); }},
          {kTimesUp, [&] {
               Raise(GameplayEvent::TIMES_UP);
               RaiseCard(GameplayEvent::SHOW_NEW_CARD, "Time's up!");
           }},
          {kStop, [&] {
               session.hasReplay = recorder_->CheckPermission();
               ListenForPath();
               recorder_->StopRecording(false);
           }}},
         kRoundStart, kRoundSeconds, kStop);

    // The round's frames go on while the writer's thread finishes the file.
    ASSERT_NE(recorder_->finishing(), nullptr);
    ASSERT_TRUE(recorder_->finishing()->WaitForWorker(120));
    Frame(kVideoFrame);
    ASSERT_EQ(delivered_.size(), 1u);
    const std::string path = delivered_[0];
    EXPECT_TRUE(session.hasReplay);
    EXPECT_EQ(session.previewFileUrl(), path);
    EXPECT_EQ(fs::path(path).parent_path(), data_.path());
    EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(),
                                 std::regex(R"(recording_\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2}_\d{3}\.mp4)")))
        << path;

    const VideoTestSupport::Probe probe = VideoTestSupport::ProbeFile(path);
    ASSERT_TRUE(probe.opened) << path;
    EXPECT_EQ(probe.videoStreams, 1);
    EXPECT_EQ(probe.audioStreams, 1);
    EXPECT_EQ(probe.width, 320);
    EXPECT_EQ(probe.height, 160);
    EXPECT_EQ(probe.sampleRate, 48000);
    EXPECT_EQ(probe.channels, 2);
    EXPECT_NEAR(probe.duration, kStop, 0.2);

    files_->SaveVideoFilesToMoviesDirectory();
    Frames(3, kVideoFrame);
    const fs::path saved = movies_.path() / fs::path(path).filename();
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(fs::file_size(saved), fs::file_size(path));
}

}  // namespace
}  // namespace Charadix
