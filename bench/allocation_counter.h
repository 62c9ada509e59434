#pragma once
// Counts every operator new of the program, for benchmarks whose goal is
// no allocation per iteration. It replaces the global operator new and
// delete, so exactly one source file of a benchmark program includes it.
#include <benchmark/benchmark.h>

// The counting operator new frees with free(); GCC cannot see that both
// sides are replaced together and warns at every inlined delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<long long> allocations{0};

// Sets the "allocs/iter" counter from the count taken before the loop.
inline void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace BenchSupport

void* operator new(std::size_t size) {
    BenchSupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
