// The per-frame pool paths once warm: a pooled-queue Enqueue+Dequeue
// against a std::deque push+pop of the same shared pointer, and a
// component-pool Pop+Push of two sound-source stand-ins. Goals: the queue
// within 2x of the deque, and no allocation per iteration on either pool
// path (the "allocs/iter" counter reads 0). The ratio is timed in one loop
// (BM_PooledQueueVsDeque).
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "bench/allocation_counter.h"
#include "bench/baselines/pools.h"
#include "bench/ratio_reporter.h"
#include "engine/scene/scene.h"
#include "framework/foundation/collections/pooled_queue.h"
#include "framework/services/pools/component_pool.h"

namespace {

using PoolBaselines::Action;

class Source : public Engine::Behaviour {};

void BM_PooledQueueCycle(benchmark::State& state) {
    Tavrix::PooledQueue<Action> queue;
    auto action = std::make_shared<Action>();
    queue.Enqueue(action);
    queue.Dequeue();  // one spare node: warm
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        queue.Enqueue(action);
        benchmark::DoNotOptimize(queue.Dequeue());
    }
    BenchSupport::ReportAllocations(state, before);
}
BENCHMARK(BM_PooledQueueCycle);

void BM_DequeCycle(benchmark::State& state) {
    std::deque<std::shared_ptr<Action>> queue;
    auto action = std::make_shared<Action>();
    queue.push_back(action);
    queue.pop_front();
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        queue.push_back(action);
        benchmark::DoNotOptimize(queue.front());
        queue.pop_front();
    }
    BenchSupport::ReportAllocations(state, before);
}
BENCHMARK(BM_DequeCycle);

// The queue goal: both cycles in alternating blocks of one loop.
void BM_PooledQueueVsDeque(benchmark::State& state) {
    Tavrix::PooledQueue<Action> pooled;
    std::deque<std::shared_ptr<Action>> deque;
    auto action = std::make_shared<Action>();
    pooled.Enqueue(action);
    pooled.Dequeue();
    deque.push_back(action);
    deque.pop_front();
    // Each side's block is one call of 256 cycles, so the baseline's call
    // is paid once per block, not per cycle.
    constexpr int kCycles = 256;
    BenchSupport::TimePaired(
        state, 1, [&] { PoolBaselines::DequeCycles(deque, action, kCycles); },
        [&] {
            for (int i = 0; i < kCycles; ++i) {
                pooled.Enqueue(action);
                benchmark::DoNotOptimize(pooled.Dequeue());
            }
        });
    state.counters["baseline_ns"] = state.counters["baseline_ns"] / kCycles;
    state.counters["subject_ns"] = state.counters["subject_ns"] / kCycles;
}
BENCHMARK(BM_PooledQueueVsDeque);
const bool kQueue = BenchSupport::Paired("BM_PooledQueueVsDeque",
                                         {"PooledQueue Enqueue+Dequeue / std::deque push+pop", 2});

void BM_ComponentPoolPopPush(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::SceneObject* host = Engine::SceneObject::Create("sound manager");
    Tavrix::ComponentPool<Source> pool;
    pool.Init(host, 10);
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        Source* a = pool.Pop();
        Source* b = pool.Pop();
        pool.Push(a);
        pool.Push(b);
    }
    BenchSupport::ReportAllocations(state, before);
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_ComponentPoolPopPush);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
