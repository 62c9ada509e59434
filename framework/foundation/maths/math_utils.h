#pragma once
// MathUtils: the framework's maths helpers. A namespace rather than a class
// so that the easing curves, the bit rotations and the curve functions can
// live in their own files and still be reached as MathUtils::Name.
//
// Tolerant tests take a value as non-zero when its magnitude is above
// Epsilon, a bound far below any meaningful size: in practice they only
// separate zero and subnormal noise from everything else.

#include <bit>
#include <functional>
#include <span>
#include <utility>

#include "engine/math/bounds.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "framework/foundation/maths/math_utils_bits.h"
#include "framework/foundation/maths/math_utils_easing.h"

namespace Tavrix::MathUtils {

using Engine::Bounds;
using Engine::Matrix4x4;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// 1024 times the smallest subnormal float (bits 0x00000400).
inline constexpr float Epsilon = std::bit_cast<float>(0x00000400u);
inline constexpr float NegativeEpsilon = std::bit_cast<float>(0x80000400u);
inline constexpr float Sqrt2 = 1.41421354f;

// --- minimum and maximum -------------------------------------------------------
// Empty float arrays give NaN and empty int arrays 0; empty vector arrays
// throw Engine::IndexOutOfRangeException, and MinMax then leaves its outputs
// untouched.
float Min(std::span<const float> input);
float Max(std::span<const float> input);
int Min(std::span<const int> input);
int Max(std::span<const int> input);
Vector3 Min(std::span<const Vector3> points);
Vector3 Max(std::span<const Vector3> points);
Vector2 Min(std::span<const Vector2> points);
Vector2 Max(std::span<const Vector2> points);
void MinMax(Vector3& min, Vector3& max, std::span<const Vector3> points);
void MinMax(Vector2& min, Vector2& max, std::span<const Vector2> points);

// --- rounding and component-wise basics ----------------------------------------
Vector3 Abs(Vector3 a);
Vector2 Abs(Vector2 a);
Vector3 Ceil(Vector3 a);
Vector2 Ceil(Vector2 a);
Vector3 Floor(Vector3 a);
Vector2 Floor(Vector2 a);
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float Round(float a);
Vector3 Round(Vector3 a);
Vector2 Round(Vector2 a);
// The nearest multiple of the step; 0 (or the zero vector) for a step that
// is not tolerantly non-zero.
float RoundTo(float a, float b);
Vector3 RoundTo(Vector3 a, float b);
Vector2 RoundTo(Vector2 a, float b);
Vector3 RoundTo(Vector3 a, Vector3 b);
Vector2 RoundTo(Vector2 a, Vector2 b);
// The real cube root, negative for negative input.
float Sqrt3(float a);
// Component-wise a / b, with 0 wherever b is not tolerantly non-zero.
Vector2 Divide(Vector2 a, Vector2 b);
Vector3 Divide(Vector3 a, Vector3 b);
Vector4 Divide(Vector4 a, Vector4 b);
// a over its length, or the zero vector when the length is not above Epsilon.
Vector2 AccurateNormalized(Vector2 a);
Vector3 AccurateNormalized(Vector3 a);
Vector4 AccurateNormalized(Vector4 a);

// --- clamping and interpolation ------------------------------------------------
// When the bounds cross, the lower bound wins: Clamp(5, 10, 0) == 10.
int Clamp(int input, int min, int max);
float Clamp(float input, float min, float max);
Vector2 Clamp(Vector2 input, Vector2 min, Vector2 max);
Vector3 Clamp(Vector3 input, Vector3 min, Vector3 max);
// b·t + a·(1 − t) per component; t is not clamped.
Vector3 Interpolate(Vector3 a, Vector3 b, float t);
Vector3 InterpolateWithClamp(Vector3 a, Vector3 b, float t);

// --- angles of a 2D direction, in degrees ---------------------------------------
float GetAngle(Vector2 a);            // from +x, counter-clockwise, -180..180
float GetAngleFromRight(Vector2 a);   // the same as GetAngle
float GetAngleFromLeft(Vector2 a);    // 0..360
float GetAngleFromUp(Vector2 a);      // 0 for +y, -270..90
float GetAngleFromBottom(Vector2 a);  // 0 for -y, -90..270

// --- integers, sizes, tolerant comparison, averaging ---------------------------
// The smallest power of two not below input (1 for input up to 1); with
// closest, the nearer of it and the power below, a tie going to the larger.
// Powers stop at 2^30, the largest an int holds.
int GetPowerOfTwo(int input, bool closest = false);
// The quotient rounded away from zero for a positive divisor. A zero
// divisor counts as a quotient of 0 with remainder a.
int DivideCeil(int a, int b);
// The quotient truncated toward zero; 0 for a zero divisor; the lowest int
// divided by -1 stays the lowest int.
int DivideFloor(int a, int b);
// Keep source's aspect ratio and make it fit inside (cover) target.
Vector2 ScaleToFit(Vector2 source, Vector2 target);
Vector2 ScaleToFill(Vector2 source, Vector2 target);
int FairCompare(float a, float b, float epsilon = Epsilon);
bool FairEqual(float a, float b, float epsilon = Epsilon);
// Throws ArgumentOutOfRangeException ("epsilon") for a negative tolerance.
void FairCompareDebug(float epsilon);
// Within the smallest subnormal float of zero.
bool IsZeroOrEpsilon(float value);
// Pairwise average: each half of the range weighs one half.
double AccurateAvarge(std::span<const double> samples);
double AccurateAvarge(std::span<const double> samples, int begin, int end);
// A unit vector at a uniformly drawn angle, from the engine's shared random.
Vector2 RandomNormal2();
// (1, 1, 1) turned by a uniformly drawn rotation, keeping x and y.
Vector2 RandomNormal3();

// --- projection and bounds -------------------------------------------------------
Vector3 CastOnRay(Vector3 origin, Vector3 normal, Vector3 pointToCast);
Vector3 CastOnLine(Vector3 linePointA, Vector3 linePointB, Vector3 pointToCast);
// The nearest point of the segment in x, y, z; w is 0.
Vector4 CastOnSegment(Vector3 a, Vector3 b, Vector3 pointToCast);
// The axis-aligned box that holds the transformed box.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& bounds);

// --- generic ---------------------------------------------------------------------
template <class T>
void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

// Puts a and b in ascending order; equal values keep their places.
template <class T>
void Order(T& a, T& b) {
    if (std::less<T>{}(b, a)) Swap(a, b);
}

}  // namespace Tavrix::MathUtils
