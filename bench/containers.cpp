// The ring buffer and the strong cache promise constant-time operations
// with no allocation once they are full; these runs show it.

#include <benchmark/benchmark.h>

#include <memory>

#include "framework/foundation/collections/caches.h"
#include "framework/foundation/collections/circular_buffer.h"

static void BM_CircularBufferPushBackWhenFull(benchmark::State& state) {
    Tavrix::CircularBuffer<int> buffer(static_cast<int>(state.range(0)));
    // Filled before the loop, so that each timed push meets a full buffer.
    for (int i = 0; i < state.range(0); ++i) buffer.PushBack(i);
    int v = 0;
    for (auto _ : state) {
        buffer.PushBack(++v);
        benchmark::DoNotOptimize(buffer[0]);
    }
}
BENCHMARK(BM_CircularBufferPushBackWhenFull)->Arg(16)->Arg(4096);

static void BM_StrongCacheSetEvicting(benchmark::State& state) {
    Tavrix::Collections::StrongCache<int, int> cache(static_cast<int>(state.range(0)));
    auto value = std::make_shared<int>(1);
    int key = 0;
    // Every key is new, so once the first 16 or 4096 sets have filled the cache, each further one
    // has to evict. The value is shared, so no new one is made per set.
    for (auto _ : state) cache.Set(++key, value);
}
BENCHMARK(BM_StrongCacheSetEvicting)->Arg(16)->Arg(4096);

static void BM_StrongCacheGetHit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Tavrix::Collections::StrongCache<int, int> cache(n);
    for (int i = 0; i < n; ++i) cache.Set(i, std::make_shared<int>(i));
    int key = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Get(key));
        // 7 shares no factor with 16 or 4096, so the walk visits every stored key before
        // repeating: for 16 it goes 0, 7, 14, 5, 12.
        key = (key + 7) % n;
    }
}
BENCHMARK(BM_StrongCacheGetHit)->Arg(16)->Arg(4096);

BENCHMARK_MAIN();
