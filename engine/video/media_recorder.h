#pragma once
// What a recorder hands frames and sound to. The MP4 writer is the real
// one; FakeMediaRecorder records the calls for tests of its callers.
//
// Frames are RGBA, 4 bytes a pixel, rows from the bottom up as textures keep
// them, at the recorder's frameWidth x frameHeight. Sound is 32-bit float,
// interleaved, at the recorder's sample rate and channel count. Time stamps
// are nanoseconds of one clock (a RealtimeClock), the same for both.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/video/recording_finish.h"

namespace Engine {

class IMediaRecorder {
  public:
    virtual ~IMediaRecorder() = default;

    // The size of the frames CommitFrame takes.
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channelCount() const = 0;

    // Takes one frame (frameWidth x frameHeight x 4 bytes, else
    // ArgumentException naming "pixelBuffer"). Ignored once finishing began.
    virtual void CommitFrame(std::span<const std::uint8_t> pixelBuffer, std::int64_t timestamp) = 0;
    // Takes sound (whole frames of channelCount samples). Ignored once
    // finishing began.
    virtual void CommitSamples(std::span<const float> sampleBuffer, std::int64_t timestamp) = 0;
    // Starts finishing the file; the same finish on every call. Never waits.
    virtual std::shared_ptr<RecordingFinish> FinishWriting() = 0;
};

}  // namespace Engine
