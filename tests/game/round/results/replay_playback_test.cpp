// The replay row plays the round's real recording through the video
// player: a file the MP4 writer made, its first frame in the row's picture,
// whether the file was written before the row came or after.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/capture/test_pattern_camera.h"
#include "engine/video/mp4_writer.h"
#include "engine/video/recording_finish.h"
#include "tests/game/round/results/result_screen_fixture.h"

namespace Charadix::ResultTests {
namespace {

class ReplayPlaybackThreadedTest : public ResultScreenFixture {
  protected:
    // Half a second of the test pattern's bars, without sound.
    std::string WriteRecording() {
        Engine::Mp4Writer::Options options;
        options.folder = data.str();
        options.queueFrames = 64;
        Engine::Mp4Writer writer(320, 180, 30.0f, 48000, 0, 600000, 2, 64000, options);
        std::vector<std::uint8_t> frame(std::size_t(writer.frameWidth() * writer.frameHeight() * 4));
        for (int y = 0; y < writer.frameHeight(); ++y)
            for (int x = 0; x < writer.frameWidth(); ++x) {
                const Engine::Color32 c = Engine::TestPattern::BarAt(x, writer.frameWidth(), 0);
                std::uint8_t* p = &frame[std::size_t((y * writer.frameWidth() + x) * 4)];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        for (int i = 0; i < 15; ++i) writer.CommitFrame(frame, std::int64_t(i) * 33333333);
        auto finish = writer.FinishWriting();
        EXPECT_TRUE(finish->WaitForWorker(120));
        Frame();
        EXPECT_EQ(finish->status(), Engine::RecordingFinish::Status::Succeeded);
        return finish->path();
    }

    // Frames with the clock barely moving until the player's thread has
    // shown a frame; bounded in real time.
    static bool RunUntilShown(UIReplayPreview& replay) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (replay.videoPlayer->framesShown() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(0.001f);
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(ReplayPlaybackThreadedTest, TheRecordingPlaysInTheReplayRowWhetherReadyBeforeOrAfter) {
    for (const bool readyBefore : {true, false}) {
        SCOPED_TRACE(readyBefore);
        BuildResults();
        auto session = Session({{"Giraffe", true}}, true);
        const std::string path = WriteRecording();
        if (readyBefore) session->setPreviewFileUrl(path);
        ShowResults(session, Deck());
        AllRows();
        UIReplayPreview* replay = resultScreen->replayPreview();
        ASSERT_NE(replay, nullptr);
        if (!readyBefore) {
            EXPECT_EQ(replay->videoPlayer->framesShown(), 0);
            session->setPreviewFileUrl(path);
        }
        ASSERT_TRUE(RunUntilShown(*replay));
        // The bars, scaled into the row's picture: the middle of the first and the third.
        const auto& target = *replay->videoPlayer->targetTexture();
        const auto pixels = target.GetPixels32();
        for (const int bar : {0, 2}) {
            const int x = (2 * bar + 1) * target.width() / 16;
            const Engine::Color32 want = Engine::TestPattern::BarAt(x, target.width(), 0);
            const Engine::Color32 got = pixels[std::size_t(target.height() / 4) * target.width() + x];
            EXPECT_NEAR(got.r, want.r, 40) << bar;
            EXPECT_NEAR(got.g, want.g, 40) << bar;
            EXPECT_NEAR(got.b, want.b, 40) << bar;
        }
        resultScreen->SetActive(false);
    }
}

}  // namespace
}  // namespace Charadix::ResultTests
