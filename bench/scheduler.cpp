// One scheduler tick with 10,000 pending delayed tasks of which 100 are due,
// timed per tick. "Repeating" keeps the 100 due tasks in the list (they run
// every tick); "OneShot" lets each due task schedule itself again from its
// callback, so every tick also takes records from the pool and appends the
// tasks scheduled during it.
#include "framework/services/time/scheduler.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/time.h"

namespace {

constexpr int kPending = 10'000;
constexpr int kDue = 100;

struct Work {
    long calls = 0;
    void Hit() { ++calls; }
    void Again() {
        ++calls;
        Tavrix::Scheduler::Instance()->Schedule({this, &Work::Again}, 0.0f);
    }
};

// A scene with a started scheduler and a frame behind it, so ticks see a
// real frame time.
Tavrix::Scheduler& FreshScheduler() {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    Tavrix::Scheduler* s = Tavrix::Scheduler::Instance();
    Engine::FrameDriver::Step(1.0f / 60.0f);
    return *s;
}

void AddWaiting(Tavrix::Scheduler& s, std::vector<Work>& waiting) {
    for (auto& w : waiting) s.Schedule({&w, &Work::Hit}, 1e9f);
}

void BM_SchedulerTick_Repeating(benchmark::State& state) {
    Tavrix::Scheduler& s = FreshScheduler();
    std::vector<Work> waiting(kPending - kDue), due(kDue);
    AddWaiting(s, waiting);
    for (auto& w : due) s.Schedule({&w, &Work::Hit}, 0.0f, Tavrix::Scheduler::REPEATS_INFINITELY);
    for (auto _ : state) s.Tick();
    benchmark::DoNotOptimize(due[0].calls);
    state.counters["due_calls_per_tick"] =
        static_cast<double>(due[0].calls) * kDue / static_cast<double>(state.iterations());
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_SchedulerTick_Repeating);

void BM_SchedulerTick_OneShot(benchmark::State& state) {
    Tavrix::Scheduler& s = FreshScheduler();
    std::vector<Work> waiting(kPending - kDue), due(kDue);
    AddWaiting(s, waiting);
    for (auto& w : due) s.Schedule({&w, &Work::Again}, 0.0f);
    for (auto _ : state) s.Tick();
    benchmark::DoNotOptimize(due[0].calls);
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_SchedulerTick_OneShot);

}  // namespace

BENCHMARK_MAIN();
