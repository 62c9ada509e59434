// A dispatch to 10 listeners against the plain equivalent, a loop over 10
// std::function objects, in the same run. Goal: within 3x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "framework/services/events/event_dispatcher.h"

namespace {

struct Counter {
    long hits = 0;
    void OnEvent(Tavrix::Event&) { ++hits; }
};

void BM_Dispatch10(benchmark::State& state) {
    Tavrix::EventDispatcher d("app");
    Counter counters[10];
    for (int i = 0; i < 10; ++i)
        d.Register("UPDATE_TIME", Tavrix::EventListener(&counters[i], &Counter::OnEvent), 0);
    Tavrix::Event e("UPDATE_TIME");
    for (auto _ : state) d.Dispatch(e);
    benchmark::DoNotOptimize(counters[0].hits);
}
BENCHMARK(BM_Dispatch10);

void BM_Dispatch10Prioritised(benchmark::State& state) {
    Tavrix::EventDispatcher d("app");
    Counter counters[10];
    for (int i = 0; i < 10; ++i)
        d.Register("UPDATE_TIME", Tavrix::EventListener(&counters[i], &Counter::OnEvent), 10 - i);
    Tavrix::Event e("UPDATE_TIME");
    for (auto _ : state) d.Dispatch(e);
    benchmark::DoNotOptimize(counters[0].hits);
}
BENCHMARK(BM_Dispatch10Prioritised);

void BM_Loop10Functions(benchmark::State& state) {
    Counter counters[10];
    std::vector<std::function<void(Tavrix::Event&)>> fns;
    for (auto& c : counters) fns.emplace_back([&c](Tavrix::Event& e) { c.OnEvent(e); });
    Tavrix::Event e("UPDATE_TIME");
    for (auto _ : state)
        for (auto& f : fns) f(e);
    benchmark::DoNotOptimize(counters[0].hits);
}
BENCHMARK(BM_Loop10Functions);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_Dispatch10", "BM_Dispatch10Prioritised"})
        reporter.PrintRatio(name, "BM_Loop10Functions",
                            std::string(name) + " / loop of 10 std::function", "(goal: at most 3)");
    benchmark::Shutdown();
    return 0;
}
