/*
 * Computes easing curves as plain functions of t. For the back and elastic curves the out form
 * holds the formula and the in form mirrors it as 1 - out(1 - t). InOut joins an in and an out
 * curve at t = 0.5, each at half size, and EaseCombined uses it for curves chosen by the caller.
 */
#include "framework/foundation/maths/math_utils_easing.h"

#include "engine/core/errors.h"
#include "engine/math/mathf.h"

// Every curve below is written in the order its steps must round in; the
// folder is built without contraction of multiply-adds so that the compiler
// keeps that order.

namespace Tavrix::MathUtils {

namespace {

constexpr float kBackOvershoot = 1.70158f;         // bits 0x3FD9CD60
constexpr float kBackOvershootPlusOne = 2.70158f;  // bits 0x402CE6B0
constexpr float kElasticSlope = 4.f;
constexpr float kHalf = 0.5f;

// First half: in(2t)·0.5; second half (0.5 included): out(2t − 1)·0.5 + 0.5.
template <class In, class Out>
float InOut(float t, In in, Out out) {
    const float doubled = t + t;
    if (t < kHalf) return in(doubled)*kHalf;
    // The halves meet without a jump only if in(1) is 1 and out(0) is 0.
    return out(doubled - 1.f) * kHalf + kHalf;
}

[[noreturn]] void ThrowMissingCurve() {
    throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
}

}  // namespace

float EaseIn(float t) {
    return t * t;
}

float EaseOut(float t) {
    const float u = t - 1.f;
    return 1.f - u * u;
}

float EaseInOut(float t) {
    return InOut(t, EaseIn, EaseOut);
}

float EaseBackOut(float t) {
    const float u = t - 1.f;
    const float p = u * u;
    // The constants differ by 1, which makes q -1 and the result 0 at t = 0. At t = 0.5, p is 0.25
    // and q about 0.351, so the curve has already passed its end value, at about 1.088.
    const float q = u * kBackOvershootPlusOne + kBackOvershoot;
    return p * q + 1.f;
}

float EaseBackIn(float t) {
    return 1.f - EaseBackOut(1.f - t);
}

float EaseBackInOut(float t) {
    return InOut(t, EaseBackIn, EaseBackOut);
}

// w is a wave of two parabolas, -1 at t = 0.25 and 1 at t = 0.75, faded by the square of 1 - t.
// Taking off the cube of 1 - t makes the curve start at 0. At t = 0.25 the result is 1 + 0.5625 -
// 0.421875 = 1.140625.
float EaseElasticOut(float t) {
    float w;
    if (t < kHalf) {
        const float v = kElasticSlope * t - 1.f;
        w = v * v - 1.f;
    } else {
        const float v = kElasticSlope * (t - kHalf) - 1.f;
        w = 1.f - v * v;
    }
    const float a = 1.f - t;
    const float s = a * a;
    const float r = 1.f - s * w;
    return r - a * s;
}

float EaseElasticIn(float t) {
    return 1.f - EaseElasticOut(1.f - t);
}

float EaseElasticInOut(float t) {
    return InOut(t, EaseElasticIn, EaseElasticOut);
}

// Subtracting 1 and dividing by magnitude - 1 pins the ends to 0 and 1: with magnitude 100, t =
// 0.5 gives 9 / 99, about 0.09.
float EaseExponentialIn(float t, float magnitude) {
    return (Engine::Mathf::Pow(magnitude, t) - 1.f) / (magnitude - 1.f);
}

float EaseExponentialOut(float t, float magnitude) {
    return (Engine::Mathf::Pow(magnitude, 1.f - t) - 1.f) / (1.f - magnitude) + 1.f;
}

float EaseExponentialInOut(float t, float magnitude) {
    return InOut(
        t, [magnitude](float x) { return EaseExponentialIn(x, magnitude); },
        [magnitude](float x) { return EaseExponentialOut(x, magnitude); });
}

float EaseCombined(const std::function<float(float)>& easeIn,
                   const std::function<float(float)>& easeOut, float t) {
    return InOut(
        t,
        [&easeIn](float x) {
            if (!easeIn) ThrowMissingCurve();
            return easeIn(x);
        },
        [&easeOut](float x) {
            if (!easeOut) ThrowMissingCurve();
            return easeOut(x);
        });
}

}  // namespace Tavrix::MathUtils
