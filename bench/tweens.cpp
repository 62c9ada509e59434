// 2,000 running tweens stepped by the engine in one frame, against a plain
// loop evaluating the same curves at the same points. The goal is at most
// twice the plain loop: the tween adds its state machine and the engine's
// per-frame call around each curve evaluation.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/baselines/tweens.h"
#include "bench/ratio_reporter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "engine/math/animation_curve.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/tween_base.h"

namespace {

constexpr int kTweens = 2'000;
constexpr float kFrame = 1.f / 60.f;
// Long enough never to end a part during a run.
constexpr float kDuration = 1e6f;

// Keeps the progress it is given: the cost is the tween's own. It derives
// as every concrete tween of the framework does, through Tavrix::Tween, so
// the frame steps it the way it steps them.
class ValueTween : public Tavrix::Tween<ValueTween> {
  public:
    void UpdateValue(float percent) override { value = percent; }
    void CacheCurrentAsStartValue() override {}
    void CacheCurrentAsFinishValue() override {}
    void CacheForPreview() override {}
    void RestoreAfterPreview() override {}
    float value = 0;
};

Engine::AnimationCurve Curve() {
    return Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

template <class T>
void RunTweens(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    for (int i = 0; i < kTweens; ++i) {
        auto* t = Engine::SceneObject::Create("Tween")->AddComponent<T>();
        t->animationIn = Curve();
        t->animationOut = Curve();
        t->inDuration = t->outDuration = kDuration;
        t->type = Tavrix::TweenBase::AnimationType::LOOP;
        t->StartIn();
    }
    Engine::FrameDriver::Step(kFrame);

    std::vector<Engine::AnimationCurve> curves(kTweens, Curve());
    std::vector<float> elapsed(kTweens, 0.f), values(kTweens, 0.f);
    BenchSupport::TimePaired(
        state, 1,
        [&] {
            TweenBaselines::StepCurves(curves, elapsed, values, kFrame, kDuration);
            benchmark::DoNotOptimize(values.data());
            benchmark::ClobberMemory();
        },
        [] { Engine::FrameDriver::Step(kFrame); });
    Engine::Scene::ResetForTests();
}

void BM_TweenFrame(benchmark::State& state) {
    RunTweens<ValueTween>(state);
}
BENCHMARK(BM_TweenFrame);
const bool kTweenFrame =
    BenchSupport::Paired("BM_TweenFrame", {"2,000 tweens / plain curve loop", 2});

// For information: the same with each tween writing a transform's scale.
void BM_ScaleTweenFrame(benchmark::State& state) {
    RunTweens<Tavrix::TweenScale>(state);
}
BENCHMARK(BM_ScaleTweenFrame);
const bool kScaleTweenFrame = BenchSupport::Paired(
    "BM_ScaleTweenFrame", {"2,000 scale tweens / plain curve loop (no goal)", 0});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
