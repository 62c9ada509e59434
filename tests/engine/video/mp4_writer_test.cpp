// The MP4 writer end to end: a recording made as the round makes one (the
// test-pattern camera, a sine from the microphone) read back by libavformat,
// ffprobe and the engine's own decoder; the finish on a slow encoder; sizes.

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "engine/capture/fake_camera.h"
#include "engine/core/errors.h"
#include "engine/video/video_decoder.h"
#include "tests/engine/video/recording_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Engine::Mp4Writer;
using Engine::RecordingFinish;
using VideoTestSupport::RecordingFixture;

// Holds the writer's thread at every piece of work until opened.
class Gate {
  public:
    // The condition is checked under the lock, so an Open that comes before Wait is not missed and
    // a spurious wake-up does not let the thread through. opened_ is never set back, so after Open
    // each later Wait returns at once.
    void Wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        open_.wait(lock, [&] { return opened_; });
    }
    void Open() {
        {
            // The lock ends before the notify, so the woken thread does not run straight into a
            // held mutex.
            std::lock_guard lock(mutex_);
            opened_ = true;
        }
        open_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable open_;
    bool opened_ = false;
    int waiting_ = 0;
};

// Decodes the whole file and counts its frames, or gives -1 if it cannot be opened or decoding
// fails on the way.
int CountFrames(const std::string& path) {
    std::string error;
    auto decoder = Engine::VideoDecoder::Open(path, &error);
    if (!decoder) return -1;
    Engine::DecodedFrame frame;
    int n = 0;
    while (decoder->Next(frame)) ++n;
    // Next returns false at the end and on an error alike; without this check a file broken
    // halfway would pass as a short one.
    return decoder->error().empty() ? n : -1;
}

using Mp4WriterThreadedTest = RecordingFixture;

TEST_F(Mp4WriterThreadedTest, TwoSecondsOfCameraAndMicrophoneGiveAFileEveryReaderAccepts) {
    auto writer = MakeWriter(640, 320, Options());
    // 60 frames of 1/30 s make the two seconds. The queue of 64 from Options holds them all even
    // if the encoder has not begun.
    Record(*writer, 60);
    auto finish = Finish(*writer);
    ASSERT_EQ(finish->status(), RecordingFinish::Status::Succeeded) << finish->error();
    EXPECT_EQ(finish->path(), writer->path());
    EXPECT_TRUE(std::filesystem::exists(finish->path()));
    EXPECT_FALSE(std::filesystem::exists(finish->path() + ".part"));

    const auto probe = VideoTestSupport::ProbeFile(finish->path());
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.videoStreams, 1);
    EXPECT_EQ(probe.audioStreams, 1);
    EXPECT_EQ(probe.width, 640);
    EXPECT_EQ(probe.height, 320);
    // Which encoder there is depends on the FFmpeg build, so the expected codec follows the
    // writer's own choice.
    EXPECT_EQ(probe.videoCodec, Mp4Writer::AvailableVideoEncoder() == "libx264" ? "h264" : "mpeg4");
    EXPECT_EQ(probe.audioCodec, "aac");
    EXPECT_EQ(probe.sampleRate, 48000);
    EXPECT_EQ(probe.channels, 2);
    // Not an exact match: AAC is coded in blocks of 1024 samples, so the sound need not end
    // exactly with the last picture.
    EXPECT_NEAR(probe.duration, 2.0, 0.1);

    const auto ffprobe = VideoTestSupport::RunFfprobe(finish->path());
    EXPECT_EQ(ffprobe.status, 0);
    EXPECT_EQ(ffprobe.errors, "");

    EXPECT_EQ(CountFrames(finish->path()), 60);
    EXPECT_EQ(writer->droppedFrames(), 0);
    EXPECT_EQ(writer->droppedSampleFrames(), 0);
    // The audio input kept the microphone off the speakers.
    ASSERT_GT(speakers_->frames(), 0);
    // Silence only means something because the line above made sure that the speakers received
    // sound frames at all.
    EXPECT_EQ(speakers_->Peak(0, speakers_->frames()), 0.0f);
}

TEST_F(Mp4WriterThreadedTest, FramesAtTheDisplayRateFillEachSlotOfTheFileRateOnce) {
    auto options = Options();
    options.queueFrames = 64;  // nothing dropped: only the slots decide
    // Zero channels with a valid sample rate asks for a file without an audio track, checked
    // below.
    auto writer = std::make_unique<Mp4Writer>(64, 32, 30.0f, 48000, 0, 400000, 2, 64000, options);
    std::vector<std::uint8_t> frame(64 * 32 * 4, 128);
    // One second at 60 frames a second: time stamps k/60 fall in slots round(k/2), 0 to 30.
    for (int k = 0; k <= 60; ++k) writer->CommitFrame(frame, std::int64_t(k) * 1'000'000'000 / 60);
    // Both ends count: k = 0 takes slot 0 and k = 60 takes slot 30, so 31 of the 61 commits are
    // kept. The encoder is already running here, so this number is of frames accepted, not of
    // frames still waiting.
    EXPECT_EQ(writer->queuedFrames(), 31);
    auto finish = Finish(*writer);
    ASSERT_EQ(finish->status(), RecordingFinish::Status::Succeeded) << finish->error();
    EXPECT_EQ(CountFrames(finish->path()), 31);
    const auto probe = VideoTestSupport::ProbeFile(finish->path());
    EXPECT_EQ(probe.audioStreams, 0);
    // Each of the 31 frames lasts 1/30 s, so the file is a little longer than the second between
    // the first and last time stamp.
    EXPECT_NEAR(probe.duration, 31.0 / 30.0, 0.05);
}

TEST_F(Mp4WriterThreadedTest, ASlowEncoderDropsFramesAndNeverHoldsTheFrameBack) {
    // Declared before the writer so that it is destroyed after it: the writer's thread calls into
    // the gate through a reference.
    Gate gate;
    auto options = Options();
    options.queueFrames = 8;
    // Far beyond what the test's frames add up to, so the time limit cannot end the finish while
    // the gate is shut.
    options.finishTimeoutSeconds = 1e6;
    options.beforeEachItem = [&gate] { gate.Wait(); };
    auto writer = MakeWriter(64, 32, options);
    std::vector<std::uint8_t> frame(64 * 32 * 4, 200);
    // These commits must return while the encoder stands still. If one waited for room the test
    // would hang, since the gate is opened later on this same thread.
    for (int k = 0; k < 20; ++k) writer->CommitFrame(frame, std::int64_t(k) * 1'000'000'000 / 30);
    // The encoder holds the first frame's buffer: eight went in, the rest found no room.
    EXPECT_EQ(writer->queuedFrames(), 8);
    EXPECT_EQ(writer->droppedFrames(), 12);

    std::string path;
    auto finish = writer->FinishWriting();
    // Registered before the finish is done; path stays empty until the result is delivered, which
    // tells the test when the callback ran.
    finish->Then([&](const RecordingFinish& f) { path = f.path(); });
    for (int i = 0; i < 10; ++i) Frame(kFrame);  // the frames run on while the encoder waits
    EXPECT_FALSE(finish->isDone());
    EXPECT_EQ(path, "");

    gate.Open();
    // Works only with the gate open, otherwise the worker sits in Wait until this call reaches its
    // own limit.
    ASSERT_TRUE(finish->WaitForWorker(120));
    EXPECT_FALSE(finish->isDone());  // it reaches the main thread with the next frame
    Frame(kFrame);
    ASSERT_EQ(finish->status(), RecordingFinish::Status::Succeeded) << finish->error();
    EXPECT_EQ(path, writer->path());
    // The eight accepted frames are all in the file; the twelve dropped ones leave no trace in it.
    EXPECT_EQ(CountFrames(path), 8);
}

TEST_F(Mp4WriterThreadedTest, AFinishPastItsTimeOutFailsAndLeavesNoFileBehind) {
    TestSupport::LogCapture log;
    Gate gate;
    auto options = Options();
    // Measured on the scene's manual clock: the frames run below bring it about, not real waiting.
    options.finishTimeoutSeconds = 0.5;
    options.beforeEachItem = [&gate] { gate.Wait(); };
    auto writer = MakeWriter(64, 32, options);
    std::vector<std::uint8_t> frame(64 * 32 * 4, 50);
    for (int k = 0; k < 3; ++k) writer->CommitFrame(frame, std::int64_t(k) * 1'000'000'000 / 30);

    bool failed = false;
    auto finish = writer->FinishWriting();
    finish->Then([&](const RecordingFinish& f) { failed = f.status() == RecordingFinish::Status::Failed; });
    // 14 frames of 1/30 s make 0.467 s, just short of the limit.
    for (int i = 0; i < 14; ++i) Frame(kFrame);
    EXPECT_FALSE(finish->isDone());  // 0.47 s
    // Frame 15 lands on 0.5 s, where float rounding could fall on either side; frame 16, at 0.533
    // s, is clearly past it.
    Frame(kFrame);
    Frame(kFrame);
    ASSERT_EQ(finish->status(), RecordingFinish::Status::Failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(finish->path(), "");
    EXPECT_NE(finish->error(), "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Recording failed"));

    // Copied, because the writer is gone when the files are looked for.
    const std::string path = writer->path();
    // Opened before the writer is destroyed: its thread is still held in Wait and could not come
    // to an end otherwise.
    gate.Open();
    writer.reset();  // the writer's thread gives up at its next piece of work
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(Mp4WriterThreadedTest, AWriterDroppedUnfinishedLeavesNothing) {
    auto writer = MakeWriter(64, 32, Options());
    std::vector<std::uint8_t> frame(64 * 32 * 4, 50);
    writer->CommitFrame(frame, 0);
    const std::string path = writer->path();
    // FinishWriting was never called, so destruction alone has to clear away what was begun.
    writer.reset();
    // The whole folder is checked, so a leftover under any other name would be noticed too.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Mp4WriterThreadedTest, TheFileGoesToTheDataFolderUnderTheRecordingTime) {
    // No options are given, so the folder is the default: the persistent data path, which the
    // fixture points at its temporary folder.
    Mp4Writer writer(64, 32, 30.0f, 48000, 2, 400000, 2, 64000);
    const std::string name = std::filesystem::path(writer.path()).filename().string();
    EXPECT_EQ(std::filesystem::path(writer.path()).parent_path(), folder_.path());
    // recording_yyyy_MM_dd_HH_mm_ss_fff.mp4
    ASSERT_EQ(name.size(), std::string("recording_2024_01_31_23_59_59_999.mp4").size()) << name;
    EXPECT_EQ(name.substr(0, 10), "recording_");
    EXPECT_EQ(name.substr(name.size() - 4), ".mp4");
    // "recording_" fills 0 to 9 and the year 10 to 13, so the first separator is at 14 and the
    // next ones follow every three characters up to 29. The size check above keeps these indexes
    // inside the name.
    for (std::size_t i : {14u, 17u, 20u, 23u, 26u, 29u}) EXPECT_EQ(name[i], '_') << name;
}

TEST_F(Mp4WriterThreadedTest, DevicesLostMidRecordingEndInALoggedFailureAndNoReplay) {
    TestSupport::LogCapture log;
    // The test keeps its own pointers to both devices so that it can make them fail after handing
    // them over.
    auto camera = std::make_shared<Engine::FakeCamera>();
    auto microphone = std::make_shared<Engine::SineMicrophone>();
    Engine::Cameras::SetBackend(camera);
    Engine::Microphone::SetBackend(microphone);
    Engine::WebCamDevice device;
    ASSERT_TRUE(Engine::Cameras::FirstFrontFacing(device));
    Engine::WebCamTexture capture(device, 64, 32);
    ASSERT_TRUE(capture.Play());
    auto clip = Engine::Microphone::Start("", true, 1, kRate);
    auto writer = MakeWriter(64, 32, Options());
    const std::string path = writer->path();
    // What a recorder does on a lost camera: drop the recording, deliver no path.
    capture.deviceLost().Add([&](Engine::WebCamTexture&, const std::string&) { writer.reset(); });
    Engine::RealtimeClock clock;
    std::vector<std::uint8_t> buffer(64 * 32 * 4);
    for (int i = 0; i < 30; ++i) {
        // The microphone goes first and the recording carries on with pictures; only the loss of
        // the camera, ten frames later, drops the writer.
        if (i == 10) microphone->LoseDevice();
        if (i == 20) camera->LoseDevice();
        Frame(kFrame);
        // The handler for the lost camera resets writer, so it has to be tested again in each
        // round before it is used.
        if (!writer) continue;
        const auto pixels = capture.GetPixels32();
        std::memcpy(buffer.data(), pixels.data(), buffer.size());
        writer->CommitFrame(buffer, clock.timestamp());
    }
    EXPECT_FALSE(writer);
    EXPECT_FALSE(capture.isPlaying());
    EXPECT_FALSE(Engine::Microphone::IsRecording(""));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Microphone 'default' was lost"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Camera 'Fake camera' was lost"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

struct SizeCase {
    int width, height;
    int frameWidth, frameHeight;   // what CommitFrame takes
    int videoWidth, videoHeight;   // what the file holds
};

class Mp4WriterSizeTest : public RecordingFixture, public ::testing::WithParamInterface<SizeCase> {};

// CommitFrame takes frames of the size asked for, while the file gets even sides, so the two sizes
// are checked apart and then against the finished file.
TEST_P(Mp4WriterSizeTest, MissingSizesFallBackAndOddSidesBecomeEven) {
    const SizeCase c = GetParam();
    auto writer = MakeWriter(c.width, c.height, Options());
    EXPECT_EQ(writer->frameWidth(), c.frameWidth);
    EXPECT_EQ(writer->frameHeight(), c.frameHeight);
    EXPECT_EQ(writer->videoSize().width, c.videoWidth);
    EXPECT_EQ(writer->videoSize().height, c.videoHeight);
    // The cast comes first so that the whole product is computed as size_t.
    std::vector<std::uint8_t> frame(std::size_t(c.frameWidth) * c.frameHeight * 4, 90);
    for (int k = 0; k < 3; ++k) writer->CommitFrame(frame, std::int64_t(k) * 1'000'000'000 / 30);
    auto finish = Finish(*writer);
    ASSERT_EQ(finish->status(), RecordingFinish::Status::Succeeded) << finish->error();
    const auto probe = VideoTestSupport::ProbeFile(finish->path());
    EXPECT_EQ(probe.width, c.videoWidth);
    EXPECT_EQ(probe.height, c.videoHeight);
}

// One missing side replaces both: 100 x 0 gives 640 x 320, not 100 x 320. Odd sides go down to the
// next even number, 641 x 361 to 640 x 360, but not below 2, so 1 x 3 becomes 2 x 2.
INSTANTIATE_TEST_SUITE_P(Sizes, Mp4WriterSizeTest,
                         ::testing::Values(SizeCase{0, 0, 640, 320, 640, 320},
                                           SizeCase{-8, 100, 640, 320, 640, 320},
                                           SizeCase{100, 0, 640, 320, 640, 320},
                                           SizeCase{641, 361, 641, 361, 640, 360},
                                           SizeCase{1, 3, 1, 3, 2, 2},
                                           SizeCase{1280, 720, 1280, 720, 1280, 720}));

struct BadArguments {
    float frameRate;
    int sampleRate, channels, videoBitRate, keyframeInterval, audioBitRate;
    const char* param;
};

class Mp4WriterArgumentTest : public RecordingFixture,
                              public ::testing::WithParamInterface<BadArguments> {};

TEST_P(Mp4WriterArgumentTest, SettingsNoEncoderTakesAreRefusedByName) {
    const BadArguments a = GetParam();
    try {
        Mp4Writer writer(64, 32, a.frameRate, a.sampleRate, a.channels, a.videoBitRate,
                         a.keyframeInterval, a.audioBitRate, Options());
        // Reached only if the constructor did not throw. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), a.param);
    }
}

// Each row spoils one setting and keeps the others valid, so the reported name can only come from
// that one.
INSTANTIATE_TEST_SUITE_P(Arguments, Mp4WriterArgumentTest,
                         ::testing::Values(BadArguments{0.0f, 48000, 2, 1000, 2, 64000, "frameRate"},
                                           BadArguments{30.0f, 48000, 9, 1000, 2, 64000, "channelCount"},
                                           BadArguments{30.0f, 0, 2, 1000, 2, 64000, "sampleRate"},
                                           BadArguments{30.0f, 48000, 2, 0, 2, 64000, "videoBitRate"},
                                           BadArguments{30.0f, 48000, 2, 1000, 0, 64000,
                                                        "keyframeInterval"},
                                           BadArguments{30.0f, 48000, 2, 1000, 2, -1,
                                                        "audioBitRate"}));

TEST_F(Mp4WriterThreadedTest, AFrameOfTheWrongSizeIsRefusedAndLateCommitsAreIgnored) {
    auto writer = MakeWriter(64, 32, Options());
    // 10 bytes where a 64 x 32 frame of four bytes a pixel needs 8192.
    std::vector<std::uint8_t> small(10);
    try {
        writer->CommitFrame(small, 0);
        FAIL() << "accepted";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.paramName(), "pixelBuffer");
    }
    std::vector<std::uint8_t> frame(64 * 32 * 4, 1);
    // The refused frame must leave the writer usable: this one is accepted and is the only one
    // counted below.
    writer->CommitFrame(frame, 0);
    auto finish = writer->FinishWriting();
    EXPECT_EQ(writer->FinishWriting(), finish);  // one finish, however often asked
    // Picture and sound that arrive after FinishWriting are dropped without an exception; the
    // count stays at 1 and so does the number of frames in the file.
    writer->CommitFrame(frame, 1'000'000'000);
    std::vector<float> sound(960, 0.25f);
    writer->CommitSamples(sound, 1'000'000'000);
    EXPECT_EQ(writer->queuedFrames(), 1);
    ASSERT_TRUE(finish->WaitForWorker(120));
    Frame(kFrame);
    EXPECT_EQ(finish->status(), RecordingFinish::Status::Succeeded) << finish->error();
    EXPECT_EQ(CountFrames(finish->path()), 1);
}

TEST_F(Mp4WriterThreadedTest, AFolderThatCannotBeWrittenIsAReportedFailure) {
    auto options = Options();
    // Neither folder level exists. Creating the writer and committing a frame still go through;
    // the failure is reported by the finish.
    options.folder = (folder_.path() / "missing" / "deeper").string();
    auto writer = MakeWriter(64, 32, options);
    std::vector<std::uint8_t> frame(64 * 32 * 4, 1);
    writer->CommitFrame(frame, 0);
    auto finish = Finish(*writer);
    EXPECT_EQ(finish->status(), RecordingFinish::Status::Failed);
    EXPECT_NE(finish->error().find("could not start"), std::string::npos) << finish->error();
}

}  // namespace
