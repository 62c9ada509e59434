// The round's tilt filter runs every frame, in and out of rounds: one
// reading of the motion source, the attitude's pose (three vector
// rotations) and the hold timer. Its goal is no allocation per frame; the
// time per reading is printed beside the pose formula alone.

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/motion/attitude_pose.h"
#include "engine/motion/motion.h"
#include "engine/motion/scripted_motion.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "game/round/input/device_orientation_proxy.h"

namespace {

// The component's per-frame step, called without the frame driver.
class SteppedProxy final : public Charadix::DeviceOrientationProxy {
  public:
    void Step() { Update(); }
};

SteppedProxy* Setup() {
    Engine::Debug::SetConsoleEcho(false);
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    Engine::Motion::ResetForTests();
    auto script = std::make_shared<Engine::ScriptedMotion>();
    script->Pose(Engine::DeviceOrientation::LandscapeLeft)
        .Attitude(Engine::AttitudePose::Tilted(70.0f), 1);
    Engine::Motion::SetSource(script);
    auto* proxy = Engine::SceneObject::Create("Orientation")->AddComponent<SteppedProxy>();
    Engine::FrameDriver::Steps(2, 1.0f / 60.0f);  // started, gyroscope on, tipped forward
    return proxy;
}

void BM_PoseFilterFrame(benchmark::State& state) {
    SteppedProxy* proxy = Setup();
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        proxy->Step();
        benchmark::DoNotOptimize(proxy->orientation());
    }
    BenchSupport::ReportAllocations(state, before);
    Engine::Motion::ResetForTests();
    Engine::Scene::ResetForTests();
}

void BM_PoseFormulaAlone(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::AttitudePose::Of(Engine::Motion::attitude()));
    }
    Engine::Motion::ResetForTests();
    Engine::Scene::ResetForTests();
}

}  // namespace

BENCHMARK(BM_PoseFilterFrame);
BENCHMARK(BM_PoseFormulaAlone);

int main(int argc, char** argv) {
    return BenchSupport::RunWithGoalLine(
        argc, argv, "allocs/iter", "goal allocations per frame of the tilt filter: %.0f (goal: 0; %s)\n",
        [](double allocations) { return allocations == 0; });
}
