// The frame driver's cost: 1,000 scene objects with one updating component
// each, against a plain loop making the same 1,000 virtual calls. The third
// benchmark times both in one loop and reports the driver's overhead.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/baselines/scene_frame.h"
#include "bench/ratio_reporter.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"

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

using SceneBaselines::PlainFrame;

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

// Both in alternating blocks of one loop, so that both see the same
// machine state. Goal: the driver's frame within 5% of the plain loop.
void BM_FrameDriverOverhead(benchmark::State& state) {
    auto spinners = BuildScene();
    BenchSupport::TimePaired(
        state, kFrames,
        [&] {
            PlainFrame(spinners);
            benchmark::ClobberMemory();
        },
        [&] { Engine::FrameDriver::Step(1.0f / 60.0f); });
    benchmark::DoNotOptimize(spinners.front()->angle());
    Engine::Scene::ResetForTests();
}
const bool kOverhead = BenchSupport::Paired(
    "BM_FrameDriverOverhead", {"frame driver frame / plain virtual loop frame", 1.05});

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

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
