// The microphone over the sine fake: the clip it records into, where it
// writes, the loop, refusals, and a device that goes away.

#include <gtest/gtest.h>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/microphone.h"
#include "engine/capture/sine_microphone.h"
#include "engine/core/errors.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;
using Calls = std::vector<std::string>;

// Microphone keeps its state for the whole process, so each test puts in its own sine source, 440
// Hz at amplitude 0.5, and TearDown resets everything. The source can tell the value of any
// sample, which lets tests compute what a clip should hold.
class MicrophoneTest : public TestSupport::SceneFixture {
  protected:
    // A power of two, so the step is exact in a float and 64 of them add up to exactly one second.
    // At 8000 Hz a step is 125 samples.
    static constexpr float kStep = 1.0f / 64.0f;  // 750 samples at 48 kHz
    void SetUp() override {
        SceneFixture::SetUp();
        Microphone::SetBackend(sine_);
    }
    void TearDown() override {
        Microphone::ResetForTests();
        CaptureAuthorization::SetHook({});
        SceneFixture::TearDown();
    }
    std::shared_ptr<SineMicrophone> sine_ = std::make_shared<SineMicrophone>(440.0, 0.5f);
};

TEST_F(MicrophoneTest, RecordsTheSoundIntoALoopingClipAndSaysWhereItWrites) {
    EXPECT_TRUE(Microphone::present());
    // An empty name means the default device. The length is in seconds, so 1 s at 48000 Hz makes a
    // clip of 48000 samples.
    AudioClipPtr clip = Microphone::Start("", true, 1, 48000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 48000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_TRUE(Microphone::IsRecording(""));
    // Start itself reads nothing; sound is taken from the device only as frames pass.
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    Frame(kStep);
    EXPECT_EQ(Microphone::GetPosition(""), 750);
    std::vector<float> got(750);
    ASSERT_TRUE(clip->GetData(got, 0));
    for (int i = 0; i < 750; i += 50) EXPECT_FLOAT_EQ(got[i], sine_->SampleAt(i, 48000)) << i;
    // 64 steps make one second: round to the start and on.
    Frames(64, kStep);
    // 65 steps of 750 make 48750 samples. Less the 48000 of one full round, the write position is
    // 750 again.
    EXPECT_EQ(Microphone::GetPosition(""), 750);
    ASSERT_TRUE(clip->GetData(got, 0));
    // The second round writes over the first: place 10 of the clip now holds sample 48010 of the
    // sound.
    EXPECT_FLOAT_EQ(got[10], sine_->SampleAt(48000 + 10, 48000));
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    Calls calls = sine_->calls();
    // Must be an ASSERT, since the ranges below would run past the ends of a shorter list.
    ASSERT_GE(calls.size(), 6u);
    // The devices are listed twice, once by present() and once by Start, before anything is
    // opened.
    EXPECT_EQ((Calls(calls.begin(), calls.begin() + 6)),
              (Calls{"devices", "devices", "Open default 48000", "Start", "Read 750", "Read 750"}));
    EXPECT_EQ((Calls(calls.end() - 2, calls.end())), (Calls{"Stop", "Close"}));
}

TEST_F(MicrophoneTest, ARecordingThatDoesNotLoopEndsWhenTheClipIsFull) {
    AudioClipPtr clip = Microphone::Start("", false, 1, 8000);
    Frames(63, kStep);
    EXPECT_TRUE(Microphone::IsRecording(""));
    // 63 steps of 125 samples leave the clip 125 short of its 8000. The next step fills it, and
    // the recording ends instead of going round.
    EXPECT_EQ(Microphone::GetPosition(""), 7875);
    Frames(2, kStep);
    EXPECT_FALSE(Microphone::IsRecording(""));
    std::vector<float> last(1);
    // The last sample must be there too, so the recording did not stop a step early.
    ASSERT_TRUE(clip->GetData(last, 7999));
    EXPECT_FLOAT_EQ(last[0], sine_->SampleAt(7999, 8000));
}

// One set of arguments and device states that Start must refuse. An empty failOpen means opening
// is not made to fail.
struct StartRefusal {
    const char* name;
    std::string device;
    int length, frequency;
    bool present, authorised;
    const char* failOpen;
    bool outOfRange;  // else InvalidOperationException
};

class MicrophoneRefusalTest : public MicrophoneTest,
                              public ::testing::WithParamInterface<StartRefusal> {};

TEST_P(MicrophoneRefusalTest, StartRefusesWithTheKindTheRecorderLogs) {
    const StartRefusal c = GetParam();
    sine_->SetPresent(c.present);
    if (*c.failOpen) sine_->FailNextOpen(c.failOpen);
    CaptureAuthorization::SetHook([&](CaptureDevice) {
        return c.authorised ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    });
    // The two handlers tell the kinds of refusal apart. A Start that throws nothing reaches FAIL,
    // and an exception of another kind passes both handlers and fails the test as well.
    try {
        Microphone::Start(c.device, true, c.length, c.frequency);
        FAIL() << "started";
    } catch (const ArgumentOutOfRangeException&) {
        EXPECT_TRUE(c.outOfRange) << c.name;
    } catch (const InvalidOperationException& e) {
        EXPECT_FALSE(c.outOfRange) << c.name << ": " << e.message();
    }
    // A refused Start must not leave a half-begun recording behind.
    EXPECT_FALSE(Microphone::IsRecording(c.device));
}

// Bad lengths and frequencies are out of range. A device that is absent, unknown by name, not
// authorised or cannot be opened is an invalid operation, although the arguments themselves are in
// range.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MicrophoneRefusalTest,
    ::testing::Values(StartRefusal{"no_length", "", 0, 48000, true, true, "", true},
                      StartRefusal{"too_long", "", 3601, 48000, true, true, "", true},
                      StartRefusal{"no_frequency", "", 1, 0, true, true, "", true},
                      StartRefusal{"absent", "", 1, 48000, false, true, "", false},
                      StartRefusal{"unknown_name", "Studio", 1, 48000, true, true, "", false},
                      StartRefusal{"denied", "", 1, 48000, true, false, "", false},
                      StartRefusal{"open_fails", "", 1, 48000, true, true, "busy", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MicrophoneTest, WithoutABackendThereIsNoMicrophone) {
    Microphone::SetBackend(nullptr);
    EXPECT_FALSE(Microphone::present());
    EXPECT_THROW(Microphone::Start("", true, 1, 48000), InvalidOperationException);
}

TEST_F(MicrophoneTest, ADeviceLostWhileRecordingEndsItWithASilentClip) {
    TestSupport::LogCapture log;
    std::string lost;
    Microphone::deviceLost().Add([&](const std::string&, const std::string& r) { lost = r; });
    AudioClipPtr clip = Microphone::Start("", true, 1, 48000);
    // Puts 3000 samples of sound into the clip first, so the zeros found below show that the loss
    // wiped what was already recorded.
    Frames(4, kStep);
    sine_->LoseDevice("unplugged");
    Frame(kStep);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(lost, "unplugged");
    EXPECT_TRUE(log.Contains(LogType::Error, "Microphone 'default' was lost: unplugged"));
    std::vector<float> data(48000);
    ASSERT_TRUE(clip->GetData(data, 0));
    for (float s : data) ASSERT_EQ(s, 0.0f);
    Frames(3, kStep);  // nothing more happens
    EXPECT_EQ(sine_->calls().back(), "Close");
    // It can start again once the device is back.
    EXPECT_TRUE(Microphone::Start("", true, 1, 48000));
}

TEST_F(MicrophoneTest, StartingAgainEndsTheRecordingBefore) {
    Microphone::Start(SineMicrophone::kDeviceName, true, 1, 48000);
    Frame(kStep);
    // Leaves only the calls of the second Start in the list.
    sine_->ClearCalls();
    Microphone::Start(SineMicrophone::kDeviceName, true, 2, 48000);
    // The old recording is stopped and closed before the device is opened again, so it is never
    // open twice.
    EXPECT_EQ(sine_->calls(), (Calls{"devices", "Stop", "Close", "Open Sine microphone 48000", "Start"}));
    // The first recording had reached 750; the new one counts from the start.
    EXPECT_EQ(Microphone::GetPosition(SineMicrophone::kDeviceName), 0);
}

}  // namespace
