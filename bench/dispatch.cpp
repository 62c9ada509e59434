// A dispatch to 10 listeners against the plain equivalent, a loop over 10
// std::function objects, in the same run. Goal: within 3x. The listeners'
// receivers have lifetimes, as components do, so every call pays the check
// that the receiver still lives.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/baselines/dispatch.h"
#include "bench/ratio_reporter.h"
#include "engine/core/lifetime.h"
#include "framework/services/events/event_dispatcher.h"

namespace {

struct Counter : Engine::Lifetime {
    long hits = 0;
    void OnEvent(Tavrix::Event&) { ++hits; }
};

struct Fixture {
    Tavrix::EventDispatcher dispatcher{"app"};
    Counter counters[10];
    std::vector<std::function<void(Tavrix::Event&)>> fns;
    Tavrix::Event event{"UPDATE_TIME"};
    explicit Fixture(bool prioritised) {
        for (int i = 0; i < 10; ++i)
            dispatcher.Register("UPDATE_TIME",
                                Tavrix::EventListener(&counters[i], &Counter::OnEvent),
                                prioritised ? 10 - i : 0);
        for (auto& c : counters) fns.emplace_back([&c](Tavrix::Event& e) { c.OnEvent(e); });
    }
};

void Paired(benchmark::State& state, bool prioritised) {
    Fixture f(prioritised);
    BenchSupport::TimePaired(
        state, 64, [&] { DispatchBaselines::CallAll(f.fns, f.event); }, [&] { f.dispatcher.Dispatch(f.event); });
    benchmark::DoNotOptimize(f.counters[0].hits);
}

void BM_Dispatch10(benchmark::State& state) {
    Paired(state, false);
}
BENCHMARK(BM_Dispatch10);
const bool kDispatch =
    BenchSupport::Paired("BM_Dispatch10", {"Dispatch to 10 / loop of 10 std::function", 3});

void BM_Dispatch10Prioritised(benchmark::State& state) {
    Paired(state, true);
}
BENCHMARK(BM_Dispatch10Prioritised);
const bool kPrioritised = BenchSupport::Paired(
    "BM_Dispatch10Prioritised", {"prioritised Dispatch to 10 / loop of 10 std::function", 3});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
