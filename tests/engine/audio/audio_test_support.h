#pragma once
// A scene with an audio output recording what it mixes, and clips made on
// the spot.

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "tests/support/scene_fixture.h"

namespace AudioTestSupport {

// A sine of the given frequency and amplitude, the same in every channel.
inline std::vector<float> SineSamples(float hz, int rate, int frames, float amplitude = 1.0f,
                                      int channels = 1) {
    std::vector<float> s(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<std::size_t>(i) * channels + c] =
                amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return s;
}

inline Engine::AudioClipPtr Sine(float hz, int rate, int frames, float amplitude = 1.0f,
                                 int channels = 1) {
    return Engine::AudioClip::FromSamples(
        "sine", SineSamples(hz, rate, frames, amplitude, channels), channels, rate);
}

// Every frame a different value, so a sample out of place shows.
inline Engine::AudioClipPtr Ramp(int frames, int rate = 48000) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = 0.9f * (i + 1) / frames;
    return Engine::AudioClip::FromSamples("ramp", std::move(s), 1, rate);
}

class AudioFixture : public TestSupport::SceneFixture {
  protected:
    static constexpr int kRate = 48000;  // 800 frames in a frame of 1/60 s

    void SetUp() override {
        SceneFixture::SetUp();
        UseOutput({kRate, 2});
    }

    void UseOutput(Engine::AudioFormat format) {
        if (!output)
            output = Engine::SceneObject::Create("output")->AddComponent<Engine::AudioOutput>();
        sink = std::make_shared<Engine::RecordingAudioSink>(format);
        output->setSink(sink);
    }

    Engine::AudioSource* Source(Engine::AudioClipPtr clip, Engine::AudioMixerGroupPtr group = {}) {
        auto* s = Engine::SceneObject::Create("source")->AddComponent<Engine::AudioSource>();
        s->setPlayOnAwake(false);
        s->setClip(std::move(clip));
        s->setOutputAudioMixerGroup(std::move(group));
        return s;
    }

    Engine::AudioOutput* output = nullptr;
    std::shared_ptr<Engine::RecordingAudioSink> sink;
};

}  // namespace AudioTestSupport
