// The SDL audio device as a sink (SDL_AUDIODRIVER=dummy in the tests).

#include "engine/sdl/audio_device.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// Plays a short tone through an output and source wired to a real device, then pumps the output
// faster than sound can be played, to check that the device bounds its queue by dropping frames.
class AudioDeviceTest : public TestSupport::SceneFixture {};

TEST_F(AudioDeviceTest, OpensQueuesTheFramesSoundAndDropsWhenTheQueueIsFull) {
    std::string error;
    auto device = AudioDevice::Open({48000, 2}, &error);
    if (!device) GTEST_SKIP() << "no audio device: " << error;
    // The device may open with another rate than the one asked for, so the limit below is worked
    // out from this format.
    const AudioFormat format = device->format();
    EXPECT_EQ(format.channels, 2);
    EXPECT_GT(format.sampleRate, 0);

    std::shared_ptr<AudioDevice> shared = std::move(device);
    auto* output = SceneObject::Create("output")->AddComponent<AudioOutput>();
    output->setSink(shared);
    auto* source = SceneObject::Create("source")->AddComponent<AudioSource>();
    source->setClip(AudioClip::FromSamples("tone", std::vector<float>(4800, 0.25f), 1, 48000));
    source->Play();
    Frames(3);
    EXPECT_GT(shared->queuedFrames() + shared->droppedFrames(), 0);

    // A game far ahead of the device: the queue stops growing.
    for (int i = 0; i < 40; ++i) output->Pump(0.1);
    EXPECT_GT(shared->droppedFrames(), 0);
    // Forty pumps ask for 4 seconds of sound. The extra 0.1 allows one pump's worth above the
    // limit, 4800 frames at 48000 Hz.
    EXPECT_LE(
        shared->queuedFrames(),
        static_cast<std::int64_t>((AudioDevice::kMaxQueuedSeconds + 0.1) * format.sampleRate));
    output->setSink(nullptr);
}

}  // namespace
