// 10,000 running actions stepped by the manager's pass in one frame, against a plain loop
// of virtual Step calls over the same actions. The goal is at most twice the
// plain loop: the manager's pass adds only its bookkeeping around the steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/system/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"

namespace {

constexpr int kActions = 10'000;

// Long enough never to finish during a run.
std::vector<std::shared_ptr<Tavrix::DelayTime>> Running() {
    std::vector<std::shared_ptr<Tavrix::DelayTime>> actions;
    actions.reserve(kActions);
    for (int i = 0; i < kActions; ++i) actions.push_back(Tavrix::DelayTime::Get(1e30f));
    return actions;
}

void BM_PlainVirtualSteps(benchmark::State& state) {
    auto actions = Running();
    std::vector<Tavrix::BaseAction*> plain;
    for (auto& a : actions) {
        a->OnEnter(nullptr);
        plain.push_back(a.get());
    }
    for (auto _ : state)
        for (Tavrix::BaseAction* a : plain) a->Step(1.f / 60.f);
    benchmark::DoNotOptimize(actions[0]->interval());
    for (auto& a : actions) a->OnExit();
}
BENCHMARK(BM_PlainVirtualSteps);

void BM_ActionManagerPass(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    Engine::SceneObject* holder = Engine::SceneObject::Create("Actions");
    holder->AddComponent<Tavrix::ActionManager>();
    Engine::FrameDriver::Step(1.f / 60.f);
    auto actions = Running();
    for (auto& a : actions) a->Start();
    // A whole frame of a scene holding only the manager: the frame's own
    // cost is noise next to 10,000 steps.
    for (auto _ : state) Engine::FrameDriver::Step(1.f / 60.f);
    state.counters["registered"] = Tavrix::ActionManager::tryInstance()->amountActions();
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_ActionManagerPass);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_ActionManagerPass", "BM_PlainVirtualSteps",
                        "manager pass / plain virtual steps", "(goal <= 2)");
    benchmark::Shutdown();
    return 0;
}
