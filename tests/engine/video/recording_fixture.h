#pragma once
// A scene with a manual clock, a temporary data folder, and the pieces a
// round's recording is made of: the test-pattern camera, the sine
// microphone playing through an audio source into speakers that record
// what they hear, and the MP4 writer fed as the recorder feeds it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/capture/capture_authorization.h"
#include "engine/capture/microphone.h"
#include "engine/capture/sine_microphone.h"
#include "engine/capture/test_pattern_camera.h"
#include "engine/capture/webcam_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/video/audio_input.h"
#include "engine/video/mp4_writer.h"
#include "engine/video/realtime_clock.h"
#include "tests/engine/video/video_test_support.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace VideoTestSupport {

class RecordingFixture : public TestSupport::SceneFixture {
  protected:
    static constexpr int kRate = 48000;
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Application::SetPersistentDataPath(folder_.str());
    }
    void TearDown() override {
        Engine::Microphone::ResetForTests();
        Engine::Cameras::SetBackend(nullptr);
        Engine::CaptureAuthorization::SetHook({});
        SceneFixture::TearDown();
        Engine::Application::SetPersistentDataPath("");
    }

    // The manual clock runs the frames far faster than real time, ahead of
    // any encoder: the queue holds every frame a test records.
    Engine::Mp4Writer::Options Options() const {
        Engine::Mp4Writer::Options o;
        o.folder = folder_.str();
        o.queueFrames = 64;
        o.queueSeconds = 10;
        return o;
    }

    // A writer with the round's settings at this frame size, 48 kHz stereo.
    std::unique_ptr<Engine::Mp4Writer> MakeWriter(int width, int height,
                                                  Engine::Mp4Writer::Options options) {
        return std::make_unique<Engine::Mp4Writer>(width, height, 30.0f, kRate, 2, kVideoBitRate,
                                                   kKeyframeInterval, kAudioBitRate,
                                                   std::move(options));
    }

    // What a recorder does for `frames` frames of 1/30 s: the camera's image
    // and the microphone's sound into the writer, the speakers silent.
    // Returns the first frame handed to the writer.
    std::vector<std::uint8_t> Record(Engine::Mp4Writer& writer, int frames) {
        Engine::Cameras::SetBackend(std::make_shared<Engine::TestPatternCamera>());
        Engine::WebCamDevice device;
        EXPECT_TRUE(Engine::Cameras::FirstFrontFacing(device));
        Engine::WebCamTexture camera(device, writer.frameWidth(), writer.frameHeight());
        EXPECT_TRUE(camera.Play());
        Engine::Microphone::SetBackend(std::make_shared<Engine::SineMicrophone>());
        speakers_ = std::make_shared<Engine::RecordingAudioSink>(Engine::AudioFormat{kRate, 2});
        Engine::SceneObject::Create("speakers")->AddComponent<Engine::AudioOutput>()->setSink(
            speakers_);
        auto* source = Engine::SceneObject::Create("microphone")->AddComponent<Engine::AudioSource>();
        source->setLoop(true);
        source->setClip(Engine::Microphone::Start("", true, 1, kRate));
        Engine::RealtimeClock clock;
        Engine::AudioInput input(writer, clock, *source, true);
        source->Play();
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(writer.frameWidth()) *
                                         writer.frameHeight() * 4),
            first;
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame);
            const auto pixels = camera.texture()->GetPixels32();
            std::memcpy(buffer.data(), pixels.data(), buffer.size());
            writer.CommitFrame(buffer, clock.timestamp());
            if (i == 0) first = buffer;
        }
        // As the recorder stops its microphone: the source first, then the tap.
        source->Stop();
        input.Dispose();
        Engine::Microphone::End("");
        return first;
    }

    // Finishes the writer and lets the frame deliver the result.
    std::shared_ptr<Engine::RecordingFinish> Finish(Engine::Mp4Writer& writer) {
        auto finish = writer.FinishWriting();
        EXPECT_TRUE(finish->WaitForWorker(120));
        Frame(kFrame);
        return finish;
    }

    TestSupport::TempDir folder_;
    std::shared_ptr<Engine::RecordingAudioSink> speakers_;
};

}  // namespace VideoTestSupport
