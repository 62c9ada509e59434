#pragma once
// The sound card: an SDL audio device fed through SDL's queue. It is an
// AudioSink, so an AudioOutput renders each frame's sound straight into it;
// SDL converts the float frames to whatever the device takes.
//
// The queue is kept short: a little silence goes ahead of the first sound
// so the device never starves at the start, and when the game runs ahead
// of the device (more than kMaxQueuedSeconds waiting) new sound is dropped
// rather than let the delay grow.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_sink.h"

namespace Engine {

class AudioDevice : public AudioSink {
  public:
    static constexpr double kLeadSeconds = 0.05;
    static constexpr double kMaxQueuedSeconds = 0.25;

    // Opens the default output device, asking for the format (the device
    // may pick another rate; format() tells the one in use). Null when
    // there is no audio device; *error (when given) says why.
    static std::unique_ptr<AudioDevice> Open(AudioFormat wanted = {}, std::string* error = nullptr);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioFormat format() const override { return format_; }
    void Write(std::span<const float> interleaved) override;

    // Frames waiting in the queue, and frames dropped because it was full.
    std::int64_t queuedFrames() const;
    std::int64_t droppedFrames() const noexcept { return dropped_; }

  private:
    AudioDevice() = default;
    std::uint32_t device_ = 0;
    AudioFormat format_;
    std::int64_t dropped_ = 0;
};

}  // namespace Engine
