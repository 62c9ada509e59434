/*
 * Taps an audio source with a filter that passes each block of sound to the recorder, stamped with
 * the clock's current time. Blocks whose channel count differs from the recorder's are first
 * rebuilt in a scratch buffer. Disposing replaces the filter with an empty one.
 */
#include "engine/video/audio_input.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/video/media_recorder.h"
#include "engine/video/realtime_clock.h"

namespace Engine {

AudioInput::AudioInput(IMediaRecorder& recorder, const RealtimeClock& clock, AudioSource& source,
                       bool mute)
    : source_(&source) {
    if (recorder.channelCount() == 0) return;
    // The scratch buffer lives in the lambda, so its storage is reused from block to block.
    source.setFilter([&recorder, &clock, mute, buffer = std::vector<float>()](
                         std::span<float> samples, int channels) mutable {
        std::span<const float> taken = samples;
        const int wanted = recorder.channelCount();
        if (channels != wanted) {
            // The mix's channels to the recorder's: shared ones kept, a mono
            // side spread or averaged.
            const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
            // The zero fill matters when the recorder has more channels: stereo into six leaves
            // the last four silent, while six into stereo drops the last four.
            buffer.assign(frames * static_cast<std::size_t>(wanted), 0.0f);
            for (std::size_t f = 0; f < frames; ++f) {
                const float* in = samples.data() + f * static_cast<std::size_t>(channels);
                float* out = buffer.data() + f * static_cast<std::size_t>(wanted);
                if (channels == 1) {
                    std::fill(out, out + wanted, in[0]);
                } else if (wanted == 1) {
                    // Averaging keeps the level in range: 0.2 and 0.6 become 0.4.
                    float sum = 0;
                    for (int c = 0; c < channels; ++c) sum += in[c];
                    out[0] = sum / static_cast<float>(channels);
                } else {
                    for (int c = 0; c < std::min(channels, wanted); ++c) out[c] = in[c];
                }
            }
            taken = buffer;
        }
        recorder.CommitSamples(taken, clock.timestamp());
        // Silencing has to follow the commit, because taken may still point at these very samples.
        if (mute) std::fill(samples.begin(), samples.end(), 0.0f);
    });
}

AudioInput::~AudioInput() {
    Dispose();
}

// Clearing the handle makes a second call, such as the destructor's, do nothing.
void AudioInput::Dispose() {
    if (AudioSource* source = source_.get()) source->setFilter({});
    source_ = nullptr;
}

}  // namespace Engine
