// The small pieces around a recording: the video size rules, the clock, the
// finish handed back to the main thread, and the fake recorder's record.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/video/fake_media_recorder.h"
#include "engine/video/realtime_clock.h"
#include "engine/video/video_size.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// A behaviour with nothing of its own, so that a test has a component to start a coroutine on.
struct Host : Behaviour {};

struct RequestedSize {
    float x, y;
    int width, height;
};

class VideoSizeTest : public ::testing::TestWithParam<RequestedSize> {};

// Each row gives the two requested sides and then the size expected. The request passes through as
// floats, since fractions, NaN and very large values are part of what is tested.
TEST_P(VideoSizeTest, RoundsHalvesToEvenAndReplacesUnusableSizes) {
    const RequestedSize c = GetParam();
    const VideoSize s = VideoSize::FromRequested(Vector2(c.x, c.y));
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
}

// Halves go to the even neighbour: 1280.5 falls to 1280, while 1281.5 rises to 1282. One unusable
// side replaces the whole size, so 0 x 720 becomes 640 x 320 and not 640 x 720. 0.4 is positive
// but would round to 0, so it counts as unusable too.
INSTANTIATE_TEST_SUITE_P(Sizes, VideoSizeTest,
                         ::testing::Values(RequestedSize{640, 320, 640, 320},
                                           RequestedSize{1280.5f, 720.5f, 1280, 720},
                                           RequestedSize{1281.5f, 719.5f, 1282, 720},
                                           RequestedSize{0, 0, 640, 320},
                                           RequestedSize{0, 720, 640, 320},
                                           RequestedSize{-1280, 720, 640, 320},
                                           RequestedSize{0.4f, 10, 640, 320},
                                           RequestedSize{NAN, 10, 640, 320},
                                           RequestedSize{1e9f, 10, 640, 320}));

TEST(VideoSizeEvenTest, OddSidesGoDownToEvenAndNeverBelowTwo) {
    // 641 x 361 loses one on each side, and 1 would drop to 0, so it is raised to 2 instead. The
    // extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((VideoSize{641, 361}.Even()), (VideoSize{640, 360}));
    EXPECT_EQ((VideoSize{640, 320}.Even()), (VideoSize{640, 320}));
    EXPECT_EQ((VideoSize{1, 1}.Even()), (VideoSize{2, 2}));
}

TEST(VideoSizeWarningTest, AnUnusableSizeIsLogged) {
    TestSupport::LogCapture log;
    // The request was 0 x 0, so the size looked for in the log is the replacement.
    VideoSize::FromRequested(0, 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "640 x 320"));
}

using RecordingPiecesTest = TestSupport::SceneFixture;

TEST_F(RecordingPiecesTest, TheClockCountsRealNanosecondsFromItsMaking) {
    // Time passes before the clock is made, so a clock that counted from the start of the scene
    // would not read 0 below.
    Frame(5.0f);
    RealtimeClock clock;
    EXPECT_EQ(clock.timestamp(), 0);
    Frame(0.25f);
    // 0.25 s is exact in binary, so the nanoseconds can be compared without a tolerance.
    EXPECT_EQ(clock.timestamp(), 250'000'000);
}

TEST_F(RecordingPiecesTest, AFinishReachesItsCallbacksOnTheFrameAfterTheWorker) {
    FakeMediaRecorder recorder(4, 2, 48000, 2);
    std::vector<std::string> seen;
    auto finish = recorder.FinishWriting();
    finish->Then([&](const RecordingFinish& f) { seen.push_back("first " + f.path()); });
    finish->Then([&](const RecordingFinish& f) { seen.push_back("second " + f.path()); });
    // A frame run before the finish is completed must not call anything.
    Frame();
    EXPECT_TRUE(seen.empty());
    recorder.CompleteFinish("/data/recording.mp4");
    EXPECT_TRUE(seen.empty());  // not on the worker's side
    // This frame delivers the finish, and the callbacks run in the order they were added.
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"first /data/recording.mp4", "second /data/recording.mp4"}));
    // Added after it is done: runs at once.
    finish->Then([&](const RecordingFinish& f) { seen.push_back("late " + f.path()); });
    EXPECT_EQ(seen.back(), "late /data/recording.mp4");
}

TEST_F(RecordingPiecesTest, AFailedFinishIsLoggedAndCarriesNoPath) {
    TestSupport::LogCapture log;
    FakeMediaRecorder recorder(4, 2, 48000, 2);
    auto finish = recorder.FinishWriting();
    recorder.FailFinish("disk full");
    // The failure, like a success, is looked at only after a frame has passed.
    Frame();
    EXPECT_EQ(finish->status(), RecordingFinish::Status::Failed);
    EXPECT_EQ(finish->error(), "disk full");
    EXPECT_EQ(finish->path(), "");
    EXPECT_TRUE(log.Contains(LogType::Error, "disk full"));
}

TEST_F(RecordingPiecesTest, AFinishCanBeAwaitedByARoutine) {
    FakeMediaRecorder recorder(4, 2, 48000, 2);
    auto finish = recorder.FinishWriting();
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    std::string path;
    // The lambda captures nothing and takes all it needs as parameters, because parameters are
    // copied into the coroutine's own frame. The shared pointer held there keeps the finish alive
    // while the routine is suspended.
    auto wait = [](std::shared_ptr<RecordingFinish> f, std::string* out) -> Routine {
        co_await *f;
        *out = f->path();
    };
    host->StartCoroutine(wait(finish, &path));
    Frames(3);
    EXPECT_EQ(path, "");
    recorder.CompleteFinish("/data/r.mp4");
    Frames(2);
    EXPECT_EQ(path, "/data/r.mp4");
}

TEST_F(RecordingPiecesTest, TheFakeRecorderRecordsEveryCallInOrder) {
    FakeMediaRecorder recorder(2, 1, 48000, 2);
    // 2 x 1 pixels of four bytes make the 8 bytes, and 6 floats over two channels make the 3
    // sample frames expected below.
    std::vector<std::uint8_t> frame(8, 7);
    std::vector<float> sound(6, 0.5f);
    recorder.CommitFrame(frame, 10);
    recorder.CommitSamples(sound, 20);
    recorder.FinishWriting();
    // A commit after the finish still enters the list of calls but leaves the count of frames at
    // 1.
    recorder.CommitFrame(frame, 30);
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"CommitFrame 2x1 @10", "CommitSamples 3 @20",
                                                         "FinishWriting", "CommitFrame 2x1 @30"}));
    EXPECT_EQ(recorder.framesCommitted(), 1);  // the late one is not kept
    EXPECT_EQ(recorder.sampleFramesCommitted(), 3);
    EXPECT_EQ(recorder.lastFrame(), frame);
}

}  // namespace
