#pragma once
// The mixer's baseline, compiled apart from the benchmark.

#include <cstddef>
#include <vector>

namespace MixBaselines {

// One source's samples as its clip holds them.
struct PlainSource {
    std::vector<float> samples;  // interleaved, one second
    int channels = 1;
    int rate = 48000;
    std::size_t frame = 0;  // where the next copy starts
};

// Copies, for each buffer of `bufferFrames` output frames at `outputRate`,
// the samples each source contributes to it into `out`, one source after
// the other and unmixed, until `totalFrames` output frames are covered: the
// samples a mix has to touch, with none of its arithmetic.
[[gnu::noinline]] void CopyUnmixed(std::vector<PlainSource>& sources, int outputRate,
                                   int bufferFrames, int totalFrames, std::vector<float>& out);

}  // namespace MixBaselines
