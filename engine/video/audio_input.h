#pragma once
// Hands an audio source's sound to a recorder as the mixer renders it, time
// stamped with the recording's clock; muted, the source is silent on the
// speakers while it is recorded. Dispose (or the destructor) takes the tap
// off the source. The source must outlive the input or be disposed first:
// the input holds it by a weak handle and forgets a source that died.

#include <memory>

#include "engine/scene/object.h"

namespace Engine {

class AudioSource;
class IMediaRecorder;
class RealtimeClock;

class AudioInput {
  public:
    // The recorder and the clock must outlive the input.
    AudioInput(IMediaRecorder& recorder, const RealtimeClock& clock, AudioSource& source,
               bool mute);
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    void Dispose();

  private:
    Ref<AudioSource> source_;
};

}  // namespace Engine
