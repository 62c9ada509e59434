/*
 * Implements numeric helpers for floats, integers, vectors and boxes, from extremes and rounding
 * to projection and bounds. The vector overloads mostly pass their size to a template in the
 * unnamed namespace, which works one component at a time and may call the scalar Round or Clamp.
 * Float steps, vector divisors and lengths are tested against Epsilon first, and a degenerate one
 * gives a fixed result such as the zero vector. The projections build on one another, from segment
 * to line to ray. Nothing is stored between calls; the random helpers draw from the engine's
 * source.
 */
#include "framework/foundation/maths/math_utils.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/errors.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"

namespace Tavrix::MathUtils {

namespace Mathf = Engine::Mathf;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr int kLargestPowerOfTwo = 1 << 30;
// Floats of this size or more have no fraction left.
constexpr float kFirstWithoutFraction = 8388608.f;

[[noreturn]] void ThrowIndexOutOfRange() {
    throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
}

// Comparisons with NaN are false, so NaN counts as zero here and Divide returns 0 for a NaN
// divisor.
bool IsNonZero(float v) {
    return std::fabs(v) > Epsilon;
}

// Each component is searched on its own, so the result need not be one of the points: (1, 5) and
// (3, 2) give (1, 2).
template <class V, int N>
V ComponentMin(std::span<const V> points) {
    if (points.empty()) ThrowIndexOutOfRange();
    V result = points[0];
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int c = 0; c < N; ++c) {
            // A NaN fails this test, so one in a later point is passed over, while one in the
            // first point stays in the result.
            if (points[i][c] < result[c]) result[c] = points[i][c];
        }
    }
    return result;
}

template <class V, int N>
V ComponentMax(std::span<const V> points) {
    if (points.empty()) ThrowIndexOutOfRange();
    V result = points[0];
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int c = 0; c < N; ++c) {
            if (points[i][c] > result[c]) result[c] = points[i][c];
        }
    }
    return result;
}

template <class V, int N>
void ComponentMinMax(V& min, V& max, std::span<const V> points) {
    if (points.empty()) ThrowIndexOutOfRange();
    // Working on locals leaves the outputs unwritten until the scan is over, which matters if min
    // or max is itself an element of points.
    V lo = points[0], hi = points[0];
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int c = 0; c < N; ++c) {
            const float v = points[i][c];
            if (v < lo[c]) {
                lo[c] = v;
            } else if (v > hi[c]) {
                hi[c] = v;
            }
        }
    }
    min = lo;
    max = hi;
}

template <class V, int N, class F>
V Map(V a, F f) {
    for (int c = 0; c < N; ++c) a[c] = f(a[c]);
    return a;
}

template <class V, int N>
V RoundToScalar(V a, float b) {
    if (!IsNonZero(b)) return V{};
    // One reciprocal serves all components, so results can differ in the last bits from
    // RoundToSteps, which divides by each step.
    const float inverse = 1.f / b;
    for (int c = 0; c < N; ++c) a[c] = Round(a[c] * inverse) * b;
    return a;
}

template <class V, int N>
V RoundToSteps(V a, V b) {
    for (int c = 0; c < N; ++c) a[c] = IsNonZero(b[c]) ? Round(a[c] / b[c]) * b[c] : 0.f;
    return a;
}

template <class V, int N>
V DivideComponents(V a, V b) {
    for (int c = 0; c < N; ++c) a[c] = IsNonZero(b[c]) ? a[c] / b[c] : 0.f;
    return a;
}

template <class V, int N>
V Normalized(V a) {
    float sum = a[0] * a[0] + a[1] * a[1];
    for (int c = 2; c < N; ++c) sum += a[c] * a[c];
    const float length = std::sqrt(sum);
    // The negated test also sends a NaN length to the zero vector.
    if (!(length > Epsilon)) return V{};
    for (int c = 0; c < N; ++c) a[c] = a[c] / length;
    return a;
}

template <class V, int N>
V ClampComponents(V input, V min, V max) {
    for (int c = 0; c < N; ++c) input[c] = Clamp(input[c], min[c], max[c]);
    return input;
}

// Truncating division with the two cases the hardware traps on made total.
std::int32_t TruncatingDivide(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    // Negating as unsigned wraps instead of overflowing: -7 becomes 7, and the lowest int comes
    // back as itself.
    if (b == -1) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
    return a / b;
}

// Both begin and end are inclusive. The two halves get the same weight whatever their lengths, so
// the result can differ from the plain mean when the count is not a power of two: 1, 2, 6 gives
// ((1 + 2) / 2 + 6) / 2 = 3.75. An end below begin yields the sample at begin.
double PairwiseAverage(std::span<const double> samples, std::int64_t begin, std::int64_t end) {
    if (end - begin < 1) return samples[static_cast<std::size_t>(begin)];
    // Rounding down keeps mid below end, so neither half is empty and the recursion ends; the left
    // half takes the odd sample.
    const std::int64_t mid = begin + (end - begin) / 2;
    return (PairwiseAverage(samples, begin, mid) + PairwiseAverage(samples, mid + 1, end)) * 0.5;
}

}  // namespace

// --- minimum and maximum -------------------------------------------------------

float Min(std::span<const float> input) {
    if (input.empty()) return std::numeric_limits<float>::quiet_NaN();
    float result = input[0];
    for (float v : input.subspan(1)) {
        if (v < result) result = v;
    }
    return result;
}

float Max(std::span<const float> input) {
    if (input.empty()) return std::numeric_limits<float>::quiet_NaN();
    float result = input[0];
    for (float v : input.subspan(1)) {
        if (v > result) result = v;
    }
    return result;
}

int Min(std::span<const int> input) {
    if (input.empty()) return 0;
    int result = input[0];
    for (int v : input.subspan(1)) {
        if (v < result) result = v;
    }
    return result;
}

int Max(std::span<const int> input) {
    if (input.empty()) return 0;
    int result = input[0];
    for (int v : input.subspan(1)) {
        if (v > result) result = v;
    }
    return result;
}

Vector3 Min(std::span<const Vector3> points) {
    return ComponentMin<Vector3, 3>(points);
}
Vector3 Max(std::span<const Vector3> points) {
    return ComponentMax<Vector3, 3>(points);
}
Vector2 Min(std::span<const Vector2> points) {
    return ComponentMin<Vector2, 2>(points);
}
Vector2 Max(std::span<const Vector2> points) {
    return ComponentMax<Vector2, 2>(points);
}
void MinMax(Vector3& min, Vector3& max, std::span<const Vector3> points) {
    ComponentMinMax<Vector3, 3>(min, max, points);
}
void MinMax(Vector2& min, Vector2& max, std::span<const Vector2> points) {
    ComponentMinMax<Vector2, 2>(min, max, points);
}

// --- rounding and component-wise basics ----------------------------------------

Vector3 Abs(Vector3 a) {
    return Map<Vector3, 3>(a, [](float v) { return std::fabs(v); });
}
Vector2 Abs(Vector2 a) {
    return Map<Vector2, 2>(a, [](float v) { return std::fabs(v); });
}
Vector3 Ceil(Vector3 a) {
    return Map<Vector3, 3>(a, [](float v) { return std::ceil(v); });
}
Vector2 Ceil(Vector2 a) {
    return Map<Vector2, 2>(a, [](float v) { return std::ceil(v); });
}
Vector3 Floor(Vector3 a) {
    return Map<Vector3, 3>(a, [](float v) { return std::floor(v); });
}
Vector2 Floor(Vector2 a) {
    return Map<Vector2, 2>(a, [](float v) { return std::floor(v); });
}

// Exact halves are split off from other values, since floor(2.5 + 0.5) would give 3 where the even
// neighbour is 2. NaN and infinity fail the size test below and come back unchanged.
float Round(float a) {
    // Adding 0.5 would itself round for magnitudes that hold no fraction, and
    // could move a whole number to its neighbour.
    if (!(std::fabs(a) < kFirstWithoutFraction)) return a;
    double whole = 0;
    // Both parts carry the sign of a: -2.5 splits into -2 and -0.5, which is why the negative
    // branch compares with -0.5.
    const double fraction = std::modf(static_cast<double>(a), &whole);
    const bool wholeIsEven = std::fmod(whole, 2.0) == 0.0;
    if (a >= 0.f) {
        if (fraction != 0.5) return std::floor(a + 0.5f);
        return static_cast<float>(wholeIsEven ? whole : whole + 1.0);
    }
    if (fraction != -0.5) return std::ceil(a - 0.5f);
    return static_cast<float>(wholeIsEven ? whole : whole - 1.0);
}

Vector3 Round(Vector3 a) {
    return Map<Vector3, 3>(a, [](float v) { return Round(v); });
}
Vector2 Round(Vector2 a) {
    return Map<Vector2, 2>(a, [](float v) { return Round(v); });
}

// A tie goes to the even quotient: with step 2, 5 gives Round(2.5) * 2 = 4 and 7 gives Round(3.5)
// * 2 = 8.
float RoundTo(float a, float b) {
    return IsNonZero(b) ? Round(a / b) * b : 0.f;
}
Vector3 RoundTo(Vector3 a, float b) {
    return RoundToScalar<Vector3, 3>(a, b);
}
Vector2 RoundTo(Vector2 a, float b) {
    return RoundToScalar<Vector2, 2>(a, b);
}
Vector3 RoundTo(Vector3 a, Vector3 b) {
    return RoundToSteps<Vector3, 3>(a, b);
}
Vector2 RoundTo(Vector2 a, Vector2 b) {
    return RoundToSteps<Vector2, 2>(a, b);
}

// A fractional power of a negative base is NaN, so the root is taken of the magnitude and the sign
// put back: -8 gives about -2.
float Sqrt3(float a) {
    constexpr float kThird = 0.333333343f;
    return a >= 0.f ? Mathf::Pow(a, kThird) : -Mathf::Pow(-a, kThird);
}

Vector2 Divide(Vector2 a, Vector2 b) {
    return DivideComponents<Vector2, 2>(a, b);
}
Vector3 Divide(Vector3 a, Vector3 b) {
    return DivideComponents<Vector3, 3>(a, b);
}
Vector4 Divide(Vector4 a, Vector4 b) {
    return DivideComponents<Vector4, 4>(a, b);
}
Vector2 AccurateNormalized(Vector2 a) {
    return Normalized<Vector2, 2>(a);
}
Vector3 AccurateNormalized(Vector3 a) {
    return Normalized<Vector3, 3>(a);
}
Vector4 AccurateNormalized(Vector4 a) {
    return Normalized<Vector4, 4>(a);
}

// --- clamping and interpolation ------------------------------------------------

int Clamp(int input, int min, int max) {
    return input < min ? min : (input > max ? max : input);
}
float Clamp(float input, float min, float max) {
    return input < min ? min : (input > max ? max : input);
}
Vector2 Clamp(Vector2 input, Vector2 min, Vector2 max) {
    return ClampComponents<Vector2, 2>(input, min, max);
}
Vector3 Clamp(Vector3 input, Vector3 min, Vector3 max) {
    return ClampComponents<Vector3, 3>(input, min, max);
}

// Weighting both ends, rather than adding a fraction of b - a, gives exactly a at t = 0 and
// exactly b at t = 1 for finite input.
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    const float rest = 1.f - t;
    return {b.x * t + a.x * rest, b.y * t + a.y * rest, b.z * t + a.z * rest};
}

Vector3 InterpolateWithClamp(Vector3 a, Vector3 b, float t) {
    return Interpolate(a, b, t < 0.f ? 0.f : Mathf::Min(t, 1.f));
}

// --- angles -----------------------------------------------------------------------

float GetAngle(Vector2 a) {
    // The direction (0, 1) gives 90 degrees, which the variants below shift by a constant without
    // wrapping: 0 from up, 180 from bottom, 270 from left.
    return Mathf::Atan2(a.y, a.x) * kRadToDeg;
}
float GetAngleFromRight(Vector2 a) {
    return GetAngle(a);
}
float GetAngleFromLeft(Vector2 a) {
    return GetAngle(a) + 180.f;
}
float GetAngleFromUp(Vector2 a) {
    return GetAngle(a) - 90.f;
}
float GetAngleFromBottom(Vector2 a) {
    return GetAngle(a) + 90.f;
}

// --- integers, sizes, comparison, averaging ------------------------------------

int GetPowerOfTwo(int input, bool closest) {
    int candidate = 1;
    int previous = 1;
    // The second test stops the doubling at 2^30, as one more step would overflow int. For input 5
    // the loop ends with previous 4 and candidate 8.
    while (candidate < input && candidate < kLargestPowerOfTwo) {
        previous = candidate;
        candidate *= 2;
    }
    if (!closest) return candidate;
    // Distances are taken in 64 bits because subtracting an input near the lowest int would
    // overflow. Input 5 is 1 from 4 and 3 from 8, so 4 wins; input 6 is 2 from each, and the
    // strict test below picks 8.
    const std::int64_t below = std::llabs(static_cast<std::int64_t>(previous) - input);
    const std::int64_t above = std::llabs(static_cast<std::int64_t>(candidate) - input);
    return below < above ? previous : candidate;
}

// Moves the truncated quotient one step by the sign of the remainder: 7 / 2 has quotient 3 and
// remainder 1, giving 4, and -7 / 2 has -3 and -1, giving -4. With a zero divisor, 5 gives 1 and
// -5 gives -1.
int DivideCeil(int a, int b) {
    const std::int32_t q = TruncatingDivide(a, b);
    // Wrapping arithmetic: for the lowest int over -1 the product is a itself.
    const auto r =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                  static_cast<std::uint32_t>(q) * static_cast<std::uint32_t>(b));
    if (r == 0) return q;
    return r > 0 ? q + 1 : q - 1;
}

int DivideFloor(int a, int b) {
    return TruncatingDivide(a, b);
}

// Matches the width first, then shrinks both sides if the height is still too large: for a 100 x
// 100 target, 200 x 100 becomes 100 x 50 and 100 x 200 becomes 50 x 100. A source with a side of
// about zero has no usable ratio and is returned unscaled.
Vector2 ScaleToFit(Vector2 source, Vector2 target) {
    if (!IsNonZero(source.x) || !IsNonZero(source.y)) return source;
    if (source.x != target.x) {
        // y must be scaled before x is overwritten, because the factor needs the old width.
        source.y *= target.x / source.x;
        source.x = target.x;
    }
    if (target.y < source.y) {
        source.x *= target.y / source.y;
        source.y = target.y;
    }
    return source;
}

// Differs from ScaleToFit in the height test, so the second step enlarges: 200 x 100 over 100 x
// 100 becomes 100 x 50, then 200 x 100.
Vector2 ScaleToFill(Vector2 source, Vector2 target) {
    if (!IsNonZero(source.x) || !IsNonZero(source.y)) return source;
    if (source.x != target.x) {
        source.y *= target.x / source.x;
        source.x = target.x;
    }
    if (target.y > source.y) {
        source.x *= target.y / source.y;
        source.y = target.y;
    }
    return source;
}

// A difference of exactly epsilon counts as equal. So does a NaN difference, which makes
// infinities of the same sign equal, but also a NaN equal to anything.
int FairCompare(float a, float b, float epsilon) {
    const float d = a - b;
    if (d < -epsilon) return -1;
    return d > epsilon ? 1 : 0;
}

// True exactly when FairCompare gives 0, NaN differences included.
bool FairEqual(float a, float b, float epsilon) {
    const float d = a - b;
    return !(d > epsilon || d < -epsilon);
}

void FairCompareDebug(float epsilon) {
    if (epsilon < 0.f)
        throw Engine::ArgumentOutOfRangeException("epsilon", "value can't be negative");
}

// Much tighter than IsNonZero: twice the smallest subnormal is already too large here but still
// counts as zero there.
bool IsZeroOrEpsilon(float value) {
    constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
    return value >= -kSmallest && value <= kSmallest;
}

// An empty span passes begin 0 and end -1, and the check on begin then throws.
double AccurateAvarge(std::span<const double> samples) {
    return AccurateAvarge(samples, 0, static_cast<int>(samples.size()) - 1);
}

double AccurateAvarge(std::span<const double> samples, int begin, int end) {
    const auto size = static_cast<std::int64_t>(samples.size());
    // These checks come first because PairwiseAverage indexes the span without any. An end below
    // begin needs none, as samples[begin] is then the only element read.
    if (begin < 0 || begin >= size) ThrowIndexOutOfRange();
    if (end > begin && end >= size) ThrowIndexOutOfRange();
    return PairwiseAverage(samples, begin, end);
}

Vector2 RandomNormal2() {
    const float angle = Engine::Random::Range(-Mathf::PI, Mathf::PI);
    return {Mathf::Cos(angle), Mathf::Sin(angle)};
}

Vector2 RandomNormal3() {
    const Vector3 turned = Engine::Random::rotationUniform() * Vector3::one();
    return {turned.x, turned.y};
}

// --- projection and bounds -------------------------------------------------------

Vector3 CastOnRay(Vector3 origin, Vector3 normal, Vector3 pointToCast) {
    // A non-zero normal must have unit length: d is not divided by lengthSquared, so a normal of
    // length 2 would move the result four times as far from origin.
    const float lengthSquared = (normal.x * normal.x + normal.y * normal.y) + normal.z * normal.z;
    if (!(lengthSquared > Epsilon)) return origin;
    const Vector3 offset = pointToCast - origin;
    // d is signed, so a point behind origin lands behind it.
    const float d = (normal.x * offset.x + normal.y * offset.y) + normal.z * offset.z;
    return origin + normal * d;
}

// Normalizing supplies the unit direction CastOnRay needs. Coinciding points give a zero
// direction, and the result is linePointA.
Vector3 CastOnLine(Vector3 linePointA, Vector3 linePointB, Vector3 pointToCast) {
    return CastOnRay(linePointA, AccurateNormalized(linePointB - linePointA), pointToCast);
}

// Projects on the endless line, then clamps to the box spanned by a and b. Along the line each
// component moves one way, so a projection past b is held at b on every axis: with a (0, 0, 0) and
// b (10, 0, 0), the point (12, 3, 0) goes to (12, 0, 0), then (10, 0, 0).
Vector4 CastOnSegment(Vector3 a, Vector3 b, Vector3 pointToCast) {
    const Vector3 projected = CastOnLine(a, b, pointToCast);
    const Vector3 ends[] = {a, b};
    Vector3 min, max;
    // b may lie below a on some axis, and Clamp would then get crossed bounds, so they are sorted
    // per component.
    MinMax(min, max, ends);
    return {Clamp(projected, min, max), 0.f};
}

Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& bounds) {
    // The centre is mapped as a point and the half-axes as vectors, so a translation shifts the
    // box without changing its size.
    const Vector3 center = matrix.MultiplyPoint(bounds.center);
    const Vector3 axes[] = {matrix.MultiplyVector({bounds.extents.x, 0, 0}),
                            matrix.MultiplyVector({0, bounds.extents.y, 0}),
                            matrix.MultiplyVector({0, 0, bounds.extents.z})};
    // Each new half-size sums the reach of all three turned half-axes, so the
    // result holds the turned box for any rotation, not only quarter turns.
    Vector3 extents;
    for (int c = 0; c < 3; ++c) {
        // Absolute values keep opposite signs from cancelling: half-sizes (1, 1, 0) turned 45
        // degrees about z reach 0.707 + 0.707 = 1.414 along x and y.
        extents[c] = std::fabs(axes[0][c]) + std::fabs(axes[1][c]) + std::fabs(axes[2][c]);
    }
    return Bounds(center, extents * 2.f);
}

}  // namespace Tavrix::MathUtils
