// The SDL microphone (SDL_AUDIODRIVER=dummy in the tests: one default
// capture device that hears silence).

#include "engine/sdl/microphone_device.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/capture/microphone.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

class SdlMicrophoneTest : public TestSupport::SceneFixture {
  protected:
    // The backend a test sets is held by static calls on Microphone, so it would outlive the test;
    // it is dropped here, before the scene goes.
    void TearDown() override {
        Microphone::ResetForTests();
        SceneFixture::TearDown();
    }
};

TEST_F(SdlMicrophoneTest, RecordsThroughTheMicrophoneModel) {
    auto backend = std::make_shared<SdlMicrophone>();
    if (!backend->available() || backend->devices().empty())
        GTEST_SKIP() << "SDL offers no capture device here";
    Microphone::SetBackend(backend);
    EXPECT_TRUE(Microphone::present());
    // One second at 48000 samples a second makes 48000 samples, so a valid position runs from 0 to
    // 47999. Position 0 still passes after five frames: the test does not insist that sound has
    // arrived.
    AudioClipPtr clip = Microphone::Start("", true, 1, 48000);
    ASSERT_TRUE(clip);
    Frames(5);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_GE(Microphone::GetPosition(""), 0);
    EXPECT_LT(Microphone::GetPosition(""), 48000);
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
}

TEST_F(SdlMicrophoneTest, ADeviceThatIsNotThereIsARefusal) {
    SdlMicrophone backend;
    if (!backend.available()) GTEST_SKIP() << "no SDL audio";
    std::string error;
    // A refusal is a null result together with a reason in the error string; both halves are
    // checked.
    EXPECT_EQ(backend.Open("no such microphone", 48000, &error), nullptr);
    EXPECT_NE(error, "");
}

}  // namespace
