#pragma once
// The software mixer: sums every playing source into a buffer of the
// output's format. Each source's samples are resampled to the output rate
// (linear interpolation; its pitch changes the speed), spread over the
// output channels (a mono clip to all of them, a multi-channel clip to a
// mono output as the average), scaled by the source's volume, its mixer
// group's gains and its distance to the listener, and added up. The sum is
// clamped to -1..1, so loud mixes clip instead of wrapping around.
//
// Rendering advances the sources: a clip that is not looped ends (its
// source stops and rewinds) once its last sample has been mixed; a looped
// clip goes on from its first sample without a gap.

#include <span>
#include <vector>

#include "engine/audio/audio_sink.h"

namespace Engine {

class AudioSource;

class AudioRenderer {
  public:
    explicit AudioRenderer(AudioFormat format = {});

    const AudioFormat& format() const noexcept { return format_; }

    // Overwrites out (whole frames of format()) with the mix of every
    // playing source, and moves the sources on by as many frames.
    void Render(std::span<float> out);

  private:
    void MixSource(AudioSource& source, float* out, int frames, float gain);

    AudioFormat format_;
    std::vector<float> filtered_;  // a filtered source's own sound
};

}  // namespace Engine
