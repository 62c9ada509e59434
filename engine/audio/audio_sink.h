#pragma once
// Where mixed sound goes: interleaved 32-bit float frames, every sample
// within -1 to 1. The interface is all in this header, so an output device
// outside the audio library (the SDL device) implements it without linking
// the library.

#include <cstddef>
#include <span>

namespace Engine {

struct AudioFormat {
    int sampleRate = 48000;
    int channels = 2;
};

class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // The format the sink takes; the mixer renders in it.
    virtual AudioFormat format() const = 0;
    // Whole frames of the sink's format.
    virtual void Write(std::span<const float> interleaved) = 0;
};

}  // namespace Engine
