// 10,000 running actions stepped by the manager's pass in one frame, against a plain loop
// of virtual Step calls over the same actions. The goal is at most twice the
// plain loop: the manager's pass adds only its bookkeeping around the steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/baselines/actions.h"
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

// Both in alternating blocks of one loop: a whole frame of a scene holding
// only the manager (the frame's own cost is noise next to 10,000 steps)
// against the plain loop over another 10,000 actions.
void BM_ActionManagerPass(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    Engine::SceneObject* holder = Engine::SceneObject::Create("Actions");
    holder->AddComponent<Tavrix::ActionManager>();
    Engine::FrameDriver::Step(1.f / 60.f);
    auto managed = Running();
    for (auto& a : managed) a->Start();
    auto actions = Running();
    std::vector<Tavrix::BaseAction*> plain;
    for (auto& a : actions) {
        a->OnEnter(nullptr);
        plain.push_back(a.get());
    }
    BenchSupport::TimePaired(
        state, 1,
        [&] { ActionBaselines::StepAll(plain, 1.f / 60.f); },
        [&] { Engine::FrameDriver::Step(1.f / 60.f); });
    benchmark::DoNotOptimize(actions[0]->interval());
    state.counters["registered"] = Tavrix::ActionManager::tryInstance()->amountActions();
    for (auto& a : actions) a->OnExit();
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_ActionManagerPass);
const bool kPass =
    BenchSupport::Paired("BM_ActionManagerPass", {"manager pass / plain virtual steps", 2});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
