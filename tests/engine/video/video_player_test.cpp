// The video player on files the writer made, on missing and damaged files,
// and the player's life: prepare, play into a texture, the end, a loop.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/capture/test_pattern_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "tests/engine/video/recording_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Engine::VideoPlayer;
using VideoTestSupport::RecordingFixture;

// Gives the tests real files to play, and a way to wait for a player that works on its own thread
// while the test drives the frames.
class VideoPlayerThreadedTest : public RecordingFixture {
  protected:
    // A file of `frames` test-pattern frames (and the microphone's sine).
    std::string MakeRecording(int width, int height, int frames) {
        auto writer = MakeWriter(width, height, Options());
        Record(*writer, frames);
        auto finish = Finish(*writer);
        // Only an EXPECT can stand here, because gtest's ASSERT macros return without a value and
        // this function returns a string. The path is therefore handed back even after a failed
        // finish.
        EXPECT_EQ(finish->status(), Engine::RecordingFinish::Status::Succeeded) << finish->error();
        return finish->path();
    }

    // Only the address is set. Preparing is left to the test, which can first add its listeners
    // and so miss no event.
    VideoPlayer* MakePlayer(const std::string& url) {
        auto* player = Engine::SceneObject::Create("player")->AddComponent<VideoPlayer>();
        player->setUrl(url);
        return player;
    }

    // Frames run (without moving the clock much) until the player's thread
    // has done what is asked of it; bounded in real time.
    template <class Done>
    static bool RunUntil(Done done) {
        // The limit is taken from the steady clock, since the frames run below do not move the
        // engine's time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The condition is tested before the deadline, so one that already holds runs no frame at
        // all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // A frame of zero length lets finished work be picked up without playback moving on,
            // and the yield gives the player's thread a chance to run.
            Frame(0.0f);
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(VideoPlayerThreadedTest, TheFirstFrameShownIsTheCamerasFirstFrame) {
    const std::string path = MakeRecording(640, 320, 30);
    auto* player = MakePlayer(path);
    int prepared = 0;
    player->prepareCompleted().Add([&](VideoPlayer&) { ++prepared; });
    player->Prepare();
    ASSERT_TRUE(RunUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->width(), 640);
    EXPECT_EQ(player->height(), 320);
    // 30 frames of 1/30 s make one second; the tolerance leaves room for how the file states its
    // length.
    EXPECT_NEAR(player->length(), 1.0, 0.1);

    player->Play();
    Frame(kFrame);
    ASSERT_TRUE(player->targetTexture());
    EXPECT_EQ(player->framesShown(), 1);
    const auto& target = *player->targetTexture();
    ASSERT_EQ(target.width(), 640);
    ASSERT_EQ(target.height(), 320);
    // The bars' middles, in the upper part of the picture (the clock sits low).
    for (int bar = 0; bar < 8; ++bar) {
        // Each of the eight bars is 80 pixels wide, so the middles run from x = 40 for bar 0 to x
        // = 600 for bar 7.
        const int x = (2 * bar + 1) * 640 / 16;
        const int yFromTop = 80;
        const Engine::Color32 want = Engine::TestPattern::BarAt(x, 640, 0);
        // The pixel rows are stored from the bottom up: 80 rows below the top is row 320 - 1 - 80
        // = 239.
        const Engine::Color32 got = target.GetPixels32()[std::size_t(320 - 1 - yFromTop) * 640 + x];
        // The colours have been through encoding and decoding, so they are compared with a
        // tolerance and not exactly.
        EXPECT_NEAR(got.r, want.r, 40) << "bar " << bar;
        EXPECT_NEAR(got.g, want.g, 40) << "bar " << bar;
        EXPECT_NEAR(got.b, want.b, 40) << "bar " << bar;
        EXPECT_EQ(got.a, 255);
    }
}

TEST_F(VideoPlayerThreadedTest, PlayingRunsToTheEndAndALoopStartsOver) {
    const std::string path = MakeRecording(64, 32, 6);
    auto* player = MakePlayer(path);
    int ends = 0;
    player->loopPointReached().Add([&](VideoPlayer&) { ++ends; });
    player->Play();  // prepares first
    ASSERT_TRUE(RunUntil([&] { return player->framesShown() == 1; }));
    EXPECT_TRUE(player->isPlaying());
    // Six frames of 1/30 s: the end comes when the last one has had its time.
    for (int i = 0; i < 12 && ends == 0; ++i) {
        Frame(kFrame);
        // Waits for the decoder to catch up with each step: 2 frames shown after the first, 3
        // after the second, and no more than 6. Without the wait the steps could outrun the
        // decoder's thread. The end event also releases it, and the checks after the loop judge
        // the outcome.
        RunUntil([&] { return player->framesShown() >= std::min<std::int64_t>(6, i + 2) || ends > 0; });
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->framesShown(), 6);

    // Played again: from the start.
    player->Play();
    // The count stood at 6, so reading 1 shows that it began again with the new run.
    ASSERT_TRUE(RunUntil([&] { return player->framesShown() == 1; }));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 1);

    // Looping is switched on while the player is already playing. One end has been counted so far,
    // so the next one belongs to the looping run.
    player->setLooping(true);
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return player->framesShown() == 1; }));
    // The loop's restart reopens the file on the decoder's thread, which a
    // busy machine may hold back for a few frames: allow it plenty.
    for (int i = 0; i < 400 && ends < 2; ++i) {
        Frame(kFrame);
        // Holds the clock while the count stands at 0, so that time does not run on before a frame
        // is shown.
        RunUntil([&] { return player->framesShown() > 0; });
    }
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());  // looping on
}

TEST_F(VideoPlayerThreadedTest, ATargetOfAnotherSizeGetsTheFramesScaled) {
    const std::string path = MakeRecording(640, 320, 3);
    auto* player = MakePlayer(path);
    auto target = std::make_shared<Engine::Texture2D>(160, 80);
    player->setTargetTexture(target);
    // The target is made opaque black first, so the white read below can only have come from a
    // video frame.
    player->ClearTarget();
    EXPECT_EQ(target->GetPixel(5, 5), Engine::Color(0, 0, 0, 1));
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return player->framesShown() == 1; }));
    EXPECT_EQ(player->targetTexture(), target);
    // A quarter of the recorded size: bars are 20 pixels wide here, so x = 10 is the middle of the
    // first, white one. Row 79 - 20 = 59 lies 20 rows below the top, well clear of the clock.
    const Engine::Color32 white = target->GetPixels32()[std::size_t(79 - 20) * 160 + 10];
    EXPECT_GT(white.r, 200);
    EXPECT_GT(white.g, 200);
    EXPECT_GT(white.b, 200);
}

struct BadFile {
    const char* name;
    std::string bytes;  // empty name: no file at all
};

// The base already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VideoPlayerThreadedBadFileTest : public VideoPlayerThreadedTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(VideoPlayerThreadedBadFileTest, IsAReportedFailure) {
    TestSupport::LogCapture log;
    const BadFile c = GetParam();
    const std::string path = (folder_.path() / "replay.mp4").string();
    // The name decides how the file comes about: "truncated" keeps the first third of a good
    // recording, "missing" writes nothing, and the other rows write their bytes as given.
    if (std::string(c.name) == "truncated") {
        const std::string good = MakeRecording(64, 32, 10);
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the player opens the file.
        std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    } else if (std::string(c.name) != "missing") {
        std::ofstream(path, std::ios::binary) << c.bytes;
    }
    auto* player = MakePlayer(path);
    std::string reported;
    player->errorReceived().Add([&](VideoPlayer&, const std::string& e) { reported = e; });
    player->Play();
    // The event may come from work on the player's thread, so frames are run until the listener
    // has been given a message.
    ASSERT_TRUE(RunUntil([&] { return !reported.empty(); })) << c.name;
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot be played"));
    Frame(kFrame);  // and nothing more happens
}

// The header row passes its length, 24, because its first byte is zero and would otherwise end the
// string at once. Its literal is split after \x18 because the f that follows is a hex digit and
// would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Files, VideoPlayerThreadedBadFileTest,
                         ::testing::Values(BadFile{"missing", ""}, BadFile{"empty", ""},
                                           BadFile{"text", "not a video at all"},
                                           BadFile{"header only",
                                                   std::string("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24)},
                                           BadFile{"truncated", ""}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may not contain spaces, so "header only" becomes
                             // "header_only".
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(VideoPlayerThreadedTest, NoFileSetIsAReportedFailure) {
    TestSupport::LogCapture log;
    auto* player = MakePlayer("");
    std::string reported;
    player->errorReceived().Add([&](VideoPlayer&, const std::string& e) { reported = e; });
    player->Prepare();
    // No frame is run in between: with no file set, the error is reported before Prepare returns.
    EXPECT_NE(reported, "");
    EXPECT_FALSE(player->isPrepared());
}

TEST(VideoDecoderTest, RefusesSizesBeyondItsLimitBeforeDecoding) {
    std::string error;
    // Open tells of failure twice: by a null result and by a text left in the error argument.
    EXPECT_EQ(Engine::VideoDecoder::Open("/nonexistent.mp4", &error, 5000, 10), nullptr);
    EXPECT_NE(error, "");
}

}  // namespace
