// Halving a 2048 x 2048 texture with point and bilinear sampling, on the
// calling thread and in bands on every processor. Rates are source megapixels
// per second ("MP/s"), the texture read, scale, reinitialise and upload included.

#include "framework/foundation/scene/texture_scale.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/system/texture2d.h"

namespace {

// Two helpers carry the work. One scales a whole texture that has to be refilled before each pass,
// the other scales a constant float array and so needs no reset. Thin wrappers pick the sampling
// and threading flags for each, and all of them draw on one shared source image built on first
// use.
constexpr int kSize = 2048;

const std::vector<Engine::Color32>& SourcePixels() {
    static const std::vector<Engine::Color32> pixels = [] {
        std::vector<Engine::Color32> px(static_cast<std::size_t>(kSize) * kSize);
        // Channels keep the low 8 bits, so the pattern repeats every 256 pixels: x = 300, y = 5
        // gives red 44, green 5 and blue 41.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                px[static_cast<std::size_t>(y) * kSize + x] = {
                    static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                    static_cast<unsigned char>(x ^ y), 255};
        return px;
    }();
    return pixels;
}

void Halve(benchmark::State& state, bool bilinear, bool threaded) {
    Engine::Texture2D tex(kSize, kSize);
    for (auto _ : state) {
        // Scaling leaves the texture at half size, so each pass needs the full size and pixels
        // back. The pause keeps this refill out of the measured time.
        state.PauseTiming();
        tex.Reinitialize(kSize, kSize);
        tex.SetPixels32(SourcePixels());
        state.ResumeTiming();
        Tavrix::TextureScale::PerformScale(tex, kSize / 2, kSize / 2, bilinear, threaded);
        benchmark::DoNotOptimize(tex.width());
    }
    // The library multiplies this per-pass amount by the iterations and divides by the elapsed
    // time: 4.19 MP at 10 ms a pass reads about 419.
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(kSize) * kSize / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    state.counters["threads"] = threaded ? Tavrix::TextureScale::DeviceProcessorCount() : 1;
}

// The sampling alone, on a float pixel array, without the texture's conversions.
void HalvePixels(benchmark::State& state, bool bilinear, bool threaded) {
    // Each pixel is converted to the float colour here, once, before timing starts.
    const std::vector<Engine::Color> source(SourcePixels().begin(), SourcePixels().end());
    for (auto _ : state) {
        auto out = Tavrix::TextureScale::ScalePixels(source, kSize, kSize, kSize / 2, kSize / 2,
                                                     bilinear, threaded);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(kSize) * kSize / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PointHalve(benchmark::State& s) {
    Halve(s, false, false);
}
void BM_PointHalveThreaded(benchmark::State& s) {
    Halve(s, false, true);
}
void BM_BilinearHalve(benchmark::State& s) {
    Halve(s, true, false);
}
void BM_BilinearHalveThreaded(benchmark::State& s) {
    Halve(s, true, true);
}

void BM_PointHalvePixels(benchmark::State& s) {
    HalvePixels(s, false, false);
}
void BM_PointHalvePixelsThreaded(benchmark::State& s) {
    HalvePixels(s, false, true);
}
void BM_BilinearHalvePixels(benchmark::State& s) {
    HalvePixels(s, true, false);
}
void BM_BilinearHalvePixelsThreaded(benchmark::State& s) {
    HalvePixels(s, true, true);
}

// Rates must use wall time: the default CPU clock counts the main thread only, so work done on
// other threads would go missing and inflate the threaded figures.
BENCHMARK(BM_PointHalve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PointHalveThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BilinearHalve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BilinearHalveThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PointHalvePixels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PointHalvePixelsThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BilinearHalvePixels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BilinearHalvePixelsThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
