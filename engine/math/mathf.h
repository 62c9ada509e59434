/*
 * Stateless inline helpers for scalar maths. The periodic functions build on Repeat, which wraps a
 * value into a range, and the clamped interpolations limit their parameter through Clamp01.
 */
#pragma once
// Single-precision maths with the engine's semantics and constants.

#include <cmath>
#include <limits>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = PI * 2.f / 360.f;
inline constexpr float Rad2Deg = 1.f / Deg2Rad;
// The smallest positive denormal float, as the engine defines Epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

inline float Sin(float f) {
    return std::sin(f);
}
inline float Cos(float f) {
    return std::cos(f);
}
inline float Tan(float f) {
    return std::tan(f);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Abs(float f) {
    return std::fabs(f);
}
inline int Abs(int v) {
    return v < 0 ? -v : v;
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float p) {
    return std::exp(p);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Log(float f, float p) {
    return std::log(f) / std::log(p);
}
inline float Log10(float f) {
    return std::log10(f);
}
inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}
// Rounds halves to the even neighbour, as the runtime's Math.Round does.
inline float Round(float f) {
    return std::nearbyint(f);
}
inline int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
inline int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}
// Halves go to the even integer in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
inline int RoundToInt(float f) {
    return static_cast<int>(std::nearbyint(f));
}
// Zero counts as positive and gives 1, never 0.
inline float Sign(float f) {
    return f >= 0.f ? 1.f : -1.f;
}
inline float Min(float a, float b) {
    return a < b ? a : b;
}
inline float Max(float a, float b) {
    return a > b ? a : b;
}
inline int Min(int a, int b) {
    return a < b ? a : b;
}
inline int Max(int a, int b) {
    return a > b ? a : b;
}
// Not a number fails both tests and passes through unchanged.
inline float Clamp(float v, float min, float max) {
    return v < min ? min : (v > max ? max : v);
}
inline int Clamp(int v, int min, int max) {
    return v < min ? min : (v > max ? max : v);
}
inline float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends return 0 rather than dividing by zero. From 10 to 20, the value 15 gives 0.5.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
// Floor, unlike truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp catches rounding that lands just outside the range.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
// A triangle wave with period 2 * length: for t 5 and length 3, Repeat gives 5 and the result is 3
// - |5 - 3| = 1.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
// The shortest signed turn, above -180 and up to 180: from 350 to 10, -340 wraps to 20; from 10 to
// 350, 340 becomes -20.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}
// The result is not wrapped: from 350 to 10 with t 1 it is 370.
inline float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    return a + d * Clamp01(t);
}
// The first test prevents overshooting. A negative maxDelta moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
// Equal within the engine's tolerance: max(1e-6 * max(|a|,|b|), Epsilon * 8).
inline bool Approximately(float a, float b) {
    // The Epsilon term keeps the strict comparison true for two zeros.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}
// v & (v - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5 leaves 4.
inline bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}
int NextPowerOfTwo(int v);
int ClosestPowerOfTwo(int v);

}  // namespace Engine::Mathf
