// Number text through the invariant culture is on the path of every stored
// number; these keep an eye on its cost next to the plain library forms.
#include "engine/core/culture.h"

#include <benchmark/benchmark.h>

#include <charconv>

namespace {

void InvariantDoubleToString(benchmark::State& state) {
    const Engine::Culture& c = Engine::Culture::Invariant();
    double v = 1234.5678;
    for (auto _ : state) benchmark::DoNotOptimize(c.ToString(v));
}
BENCHMARK(InvariantDoubleToString);

void PlainToChars(benchmark::State& state) {
    double v = 1234.5678;
    char buf[64];
    for (auto _ : state) {
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
}
BENCHMARK(PlainToChars);

void InvariantIntToString(benchmark::State& state) {
    const Engine::Culture& c = Engine::Culture::Invariant();
    std::int64_t v = 1234567;
    for (auto _ : state) benchmark::DoNotOptimize(c.ToString(v));
}
BENCHMARK(InvariantIntToString);

void InvariantParseDouble(benchmark::State& state) {
    const Engine::Culture& c = Engine::Culture::Invariant();
    for (auto _ : state) benchmark::DoNotOptimize(c.ParseDouble("1234.5678"));
}
BENCHMARK(InvariantParseDouble);

void FixedFormat(benchmark::State& state) {
    const Engine::Culture& c = Engine::Culture::Invariant();
    for (auto _ : state) benchmark::DoNotOptimize(c.ToString(0.1f, "0.00000000"));
}
BENCHMARK(FixedFormat);

}  // namespace

BENCHMARK_MAIN();
