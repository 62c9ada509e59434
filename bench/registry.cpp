// A declared GameComponents::Get<T>() lookup against the plain equivalent,
// a hash-map find by a pointer key, in the same run. Goal: within 2x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>

#include "bench/baselines/registry.h"
#include "bench/ratio_reporter.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"

namespace {

// Each N makes a separate type, so the ten fillers have ten type keys; ten objects of one type
// would share a key, and the map's emplace would keep just the first.
template <int N>
struct Filler : Engine::SystemObject {};

// Both tables hold pointers to this object's own members, so it must stay where it was built.
struct Fixture {
    Tavrix::GameComponents components;
    Tavrix::EventDispatcher app{"app"};
    Filler<0> f0;
    Filler<1> f1;
    Filler<2> f2;
    Filler<3> f3;
    Filler<4> f4;
    Filler<5> f5;
    Filler<6> f6;
    Filler<7> f7;
    Filler<8> f8;
    Filler<9> f9;
    std::unordered_map<const void*, void*> plain;
    Fixture() {
        Engine::SystemObject* fillers[] = {&f0, &f1, &f2, &f3, &f4, &f5, &f6, &f7, &f8, &f9};
        for (auto* f : fillers) {
            components.Register(f, {&Engine::TypeOf(*f)});
            plain.emplace(&Engine::TypeOf(*f), f);
        }
        components.RegisterAs<Tavrix::IEventDispatcher>(&app);
        // The cast comes before the address turns into a void*, which can't be adjusted to a base
        // class afterwards: a reader must cast it back to exactly this interface.
        plain.emplace(&Engine::TypeOf<Tavrix::IEventDispatcher>(),
                      static_cast<Tavrix::IEventDispatcher*>(&app));
    }
};

Fixture& Shared() {
    // Built on the first call and kept, so repeated runs of the benchmark use the same filled
    // tables.
    static Fixture fixture;
    return fixture;
}

void BM_GameComponentsGet(benchmark::State& state) {
    auto& f = Shared();
    const void* key = &Engine::TypeOf<Tavrix::IEventDispatcher>();
    benchmark::DoNotOptimize(key);
    // Each side's block is one call of 256 look-ups, so the baseline's call
    // is paid once per block, not per look-up.
    constexpr int kLookUps = 256;
    BenchSupport::TimePaired(
        state, 1, [&] { RegistryBaselines::FindMany(f.plain, key, kLookUps); },
        [&] {
            for (int i = 0; i < kLookUps; ++i) {
                Tavrix::IEventDispatcher& d = f.components.Get<Tavrix::IEventDispatcher>();
                // Without a use of the result the compiler could drop the look-up.
                benchmark::DoNotOptimize(&d);
            }
        });
    // The counters hold a block's time until here: 2560 ns for a block becomes 10 ns a look-up.
    // Dividing both sides by 256 leaves their ratio unchanged.
    state.counters["baseline_ns"] = state.counters["baseline_ns"] / kLookUps;
    state.counters["subject_ns"] = state.counters["subject_ns"] / kLookUps;
}
BENCHMARK(BM_GameComponentsGet);
// Initialising the constant makes this call before main runs; the name must match the benchmark's.
const bool kGet = BenchSupport::Paired("BM_GameComponentsGet", {"Get<T>() / hash-map find", 2});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
