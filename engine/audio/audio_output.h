#pragma once
// The frame clock's side of audio: at the end of every frame an
// AudioOutput renders the sound of that frame's real (unscaled) time into
// its sink, carrying the fraction of a sample frame over to the next
// frame, so that a second of frames always gives a second of sound.
//
// Sinks: NullAudioSink drops the sound; RecordingAudioSink keeps all of it
// for tests to inspect; the SDL device plays it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_renderer.h"
#include "engine/audio/audio_sink.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class NullAudioSink : public AudioSink {
  public:
    explicit NullAudioSink(AudioFormat format = {}) : format_(format) {}
    AudioFormat format() const override { return format_; }
    void Write(std::span<const float> interleaved) override;
    std::int64_t framesWritten() const noexcept { return frames_; }

  private:
    AudioFormat format_;
    std::int64_t frames_ = 0;
};

class RecordingAudioSink : public AudioSink {
  public:
    explicit RecordingAudioSink(AudioFormat format = {}) : format_(format) {}
    AudioFormat format() const override { return format_; }
    void Write(std::span<const float> interleaved) override;

    // Everything written, interleaved.
    const std::vector<float>& samples() const noexcept { return samples_; }
    std::int64_t frames() const noexcept {
        return static_cast<std::int64_t>(samples_.size()) / format_.channels;
    }
    // The sample of a channel in a frame.
    float At(std::int64_t frame, int channel = 0) const {
        return samples_[static_cast<std::size_t>(frame * format_.channels + channel)];
    }
    // The largest magnitude of a channel over frames [first, first + count).
    float Peak(std::int64_t first, std::int64_t count, int channel = 0) const;
    void Clear() { samples_.clear(); }

  private:
    AudioFormat format_;
    std::vector<float> samples_;
};

class AudioOutput : public Behaviour {
  public:
    AudioOutput() = default;
    // A clone has no sink of its own.
    AudioOutput(const AudioOutput& other) : Behaviour(other) {}
    AudioOutput& operator=(const AudioOutput&) { return *this; }

    // The sink and the mixer's format follow each other; null silences the output.
    void setSink(std::shared_ptr<AudioSink> sink);
    const std::shared_ptr<AudioSink>& sink() const noexcept { return sink_; }

    // Renders `seconds` of sound (with the carried fraction) into the sink.
    void Pump(double seconds);

  protected:
    void OnEnable() override;

  private:
    static Routine RenderEveryFrame(AudioOutput* self);

    std::shared_ptr<AudioSink> sink_;
    std::unique_ptr<AudioRenderer> renderer_;
    std::vector<float> buffer_;
    double carry_ = 0;  // frames owed to the next pump, below one
};

}  // namespace Engine
