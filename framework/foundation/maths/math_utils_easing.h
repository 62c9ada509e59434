#pragma once
// Easing curves of MathUtils: each maps a progress t (0 at the start of a
// movement, 1 at its end) to an eased progress. None clamps t. Evaluated in
// single precision in a fixed order, so results are the same on every
// build.

#include <functional>

namespace Tavrix::MathUtils {

float EaseIn(float t);
float EaseOut(float t);
float EaseInOut(float t);
// The back curves overshoot (out) or dip below zero (in) before settling.
float EaseBackIn(float t);
float EaseBackOut(float t);
float EaseBackInOut(float t);
// The elastic curves wobble once around their end value.
float EaseElasticIn(float t);
float EaseElasticOut(float t);
float EaseElasticInOut(float t);
// A magnitude of 1 gives NaN everywhere (0 / 0); it is not guarded.
float EaseExponentialIn(float t, float magnitude = 100.f);
float EaseExponentialOut(float t, float magnitude = 100.f);
float EaseExponentialInOut(float t, float magnitude = 100.f);
// easeIn on the first half, easeOut on the second, each called once. A
// missing function throws Engine::NullReferenceException when its half is
// reached; the other one may be missing.
float EaseCombined(const std::function<float(float)>& easeIn,
                   const std::function<float(float)>& easeOut, float t);

}  // namespace Tavrix::MathUtils
