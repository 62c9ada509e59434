#pragma once
// The tweens' baseline, compiled apart from the benchmark.

#include <vector>

#include "engine/math/animation_curve.h"

namespace TweenBaselines {

// One frame of a plain loop: each curve's time advanced by `frame` and the
// curve evaluated at that time over `duration`, the value kept.
[[gnu::noinline]] void StepCurves(const std::vector<Engine::AnimationCurve>& curves,
                                  std::vector<float>& elapsed, std::vector<float>& values,
                                  float frame, float duration);

}  // namespace TweenBaselines
