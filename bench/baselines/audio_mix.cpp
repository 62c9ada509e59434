/*
 * Walks the output in buffers and, for each, copies every source's share over the start of `out`,
 * while each source's `frame` carries its position into the next buffer and the next call.
 */
#include "bench/baselines/audio_mix.h"

#include <algorithm>

namespace MixBaselines {

void CopyUnmixed(std::vector<PlainSource>& sources, int outputRate, int bufferFrames,
                 int totalFrames, std::vector<float>& out) {
    for (int done = 0; done < totalFrames; done += bufferFrames) {
        for (PlainSource& source : sources) {
            const std::size_t clipFrames = source.samples.size() / std::size_t(source.channels);
            // Rounds down: 1024 output frames at 48000 take 940 frames of a 44100 source.
            std::size_t frames = std::size_t(bufferFrames) * std::size_t(source.rate) /
                                 std::size_t(outputRate);
            std::size_t at = 0;
            // Splits a copy at the clip's end: from frame 47104 of 48000, 1024 frames become 896
            // and then 128 from the start. The clip must not be empty.
            while (frames > 0) {
                const std::size_t run = std::min(frames, clipFrames - source.frame);
                const float* from = source.samples.data() + source.frame * std::size_t(source.channels);
                std::copy(from, from + run * std::size_t(source.channels), out.data() + at);
                at += run * std::size_t(source.channels);
                frames -= run;
                source.frame = (source.frame + run) % clipFrames;
            }
        }
    }
}

}  // namespace MixBaselines
