// The frame driver's cost: 1,000 scene objects with one updating component
// each, against a plain loop making the same 1,000 virtual calls. The third
// benchmark times both in one loop and reports the driver's overhead.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/time.h"

// Outside an anonymous namespace, so that the compiler cannot know every
// override and turn the plain loop's virtual calls into direct ones; the
// plain loop must pay for real virtual dispatch, as the driver does.
class Spinner : public Engine::Behaviour {
  public:
    void Update() override { angle_ += 0.5f; }
    float angle() const { return angle_; }

  private:
    float angle_ = 0;
};

namespace {

constexpr int kObjects = 1000;
constexpr int kFrames = 1000;

std::vector<Spinner*> BuildScene() {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    std::vector<Spinner*> spinners;
    spinners.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i)
        spinners.push_back(Engine::SceneObject::Create("spinner")->AddComponent<Spinner>());
    Engine::FrameDriver::Steps(2, 1.0f / 60.0f);  // past Start and the first probes
    return spinners;
}

// One plain frame: the same 1,000 virtual calls, nothing else. Speculative
// devirtualisation would compare each object's class with Spinner and
// inline the body, which no real frame of mixed components could do.
__attribute__((noinline, optimize("no-devirtualize-speculatively"))) void PlainFrame(
    const std::vector<Spinner*>& spinners) {
    for (Spinner* s : spinners) s->Update();
}

void BM_SceneFrame(benchmark::State& state) {
    auto spinners = BuildScene();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) Engine::FrameDriver::Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(spinners.front()->angle());
    state.SetItemsProcessed(state.iterations() * kFrames);  // items = frames
    Engine::Scene::ResetForTests();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    auto spinners = BuildScene();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            PlainFrame(spinners);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(spinners.front()->angle());
    state.SetItemsProcessed(state.iterations() * kFrames);  // items = frames
    Engine::Scene::ResetForTests();
}

// Both in one loop, so that both see the same machine state; the
// overhead_pct counter is the figure that must stay under 5.
void BM_FrameDriverOverhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto spinners = BuildScene();
    double driverNs = 0, plainNs = 0;
    bool driverFirst = true;
    for (auto _ : state) {
        // Whichever block runs second in a pair runs a little faster, so
        // the order alternates and both get the same share of each place.
        auto plain = [&] {
            auto t0 = Clock::now();
            for (int f = 0; f < kFrames; ++f) {
                PlainFrame(spinners);
                benchmark::ClobberMemory();
            }
            plainNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        };
        auto driver = [&] {
            auto t0 = Clock::now();
            for (int f = 0; f < kFrames; ++f) Engine::FrameDriver::Step(1.0f / 60.0f);
            driverNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        };
        if (driverFirst) {
            driver();
            plain();
        } else {
            plain();
            driver();
        }
        driverFirst = !driverFirst;
    }
    benchmark::DoNotOptimize(spinners.front()->angle());
    double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["driver_ns_per_frame"] = driverNs / frames;
    state.counters["plain_ns_per_frame"] = plainNs / frames;
    state.counters["overhead_pct"] = plainNs > 0 ? (driverNs - plainNs) / plainNs * 100.0 : 0;
    Engine::Scene::ResetForTests();
}

}  // namespace

BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDriverOverhead)->Unit(benchmark::kMillisecond);

namespace {
// The driver's fixed cost per frame, with nothing to update.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    for (auto _ : state) Engine::FrameDriver::Step(1.0f / 60.0f);
    Engine::Scene::ResetForTests();
}
}  // namespace
BENCHMARK(BM_EmptyFrame);

BENCHMARK_MAIN();
