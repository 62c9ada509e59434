/*
 * Evaluates Bezier segments and splines and estimates their lengths by adding up straight chords.
 * The length estimators sample a curve function through one shared walk, and the update functions
 * store the results in the segments and the spline. Spline lookups then turn t into a distance
 * along the path, pick the segment holding it, and turn the remainder into that segment's own
 * parameter. They read the stored lengths as they are, so lengths have to be updated after
 * segments change and before the spline is evaluated.
 */
#include "framework/foundation/maths/bezier.h"

#include <cmath>
#include <limits>

#include "framework/foundation/maths/math_utils.h"

namespace Tavrix {

using Engine::Vector3;

namespace {

// Threshold for an empty length or step: anything this small or smaller is treated as zero.
constexpr float kSmallestSubnormal = std::numeric_limits<float>::denorm_min();
constexpr float kDefaultSegments = 10;

// NaN fails both comparisons and comes out as 1.
float ClampT(float t) {
    return t < 0.f ? 0.f : (t < 1.f ? t : 1.f);
}

float Distance(Vector3 p, Vector3 q) {
    float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    float s = dx * dx + dy * dy;
    return std::sqrt(s + dz * dz);
}

// The estimate walks from tBegin in equal steps until t is no longer below
// tEnd; the last sample may lie a little past tEnd and is used as it is. When
// the step is too small to move t any further the walk closes at tEnd, so a
// huge segment count cannot stall it.
template <class Curve>
float ChordSum(const Curve& curve, float tBegin, float tEnd, float step) {
    Vector3 previous = curve(tBegin);
    float total = 0.f, t = tBegin;
    // The body runs before the test, so at least one chord is measured. For the quadratic (0,0),
    // (1,2), (2,0) with two segments, the middle sample is (1,1) and the two chords add up to
    // about 2.83.
    do {
        float next = t + step;
        t = next == t ? tEnd : next;
        Vector3 point = curve(t);
        total += Distance(point, previous);
        previous = point;
    } while (t < tEnd);
    return total;
}

float Segments(float segments) {
    return segments <= 0.f ? kDefaultSegments : segments;
}

template <class Curve>
float WholeLength(const Curve& curve, float segments) {
    // The count need not be whole: 2.5 gives a step of 0.4 and samples near 0.4, 0.8 and 1.2.
    return ChordSum(curve, 0.f, 1.f, 1.f / Segments(segments));
}

template <class Curve>
float RangeLength(const Curve& curve, float tBegin, float tEnd, float segments) {
    tBegin = ClampT(tBegin);
    tEnd = ClampT(tEnd);
    // Reversed bounds measure the same stretch: 0.8 and 0.2 with three segments walk up from 0.2
    // in steps of about 0.2.
    MathUtils::Order(tBegin, tEnd);
    float step = (tEnd - tBegin) / Segments(segments);
    // Bounds that clamp to the same end, such as 1.5 and 2, leave an empty range.
    if (step <= kSmallestSubnormal) return 0.f;
    return ChordSum(curve, tBegin, tEnd, step);
}

// Overloaded on the segment type so that the SplineAt template picks the last control point of
// either kind.
Vector3 TangentAtEnd(const BezierDataQuadratic& s) {
    return s.end - s.controlPoint1;
}
Vector3 TangentAtEnd(const BezierDataCubic& s) {
    return s.end - s.controlPoint2;
}

// Selects which outputs SplineAt fills; the other one stays unwritten unless the spline is empty,
// when both become zero.
enum class Want { Value, Derivative, Both };

// The segment walk shared by the three spline functions.
template <class Spline>
void SplineAt(const Spline& spline, float t, Want want, Vector3& value, Vector3& derivative) {
    const auto& segments = spline.spline;
    const std::size_t count = segments.size();
    if (count == 0) {
        value = derivative = Vector3::zero();
        return;
    }
    t = ClampT(t);
    // With stored lengths 2 and 6 and a total of 8, t = 0.5 gives a target of 4, which falls in
    // the second segment at (4 - 2) / 6, about 0.33.
    const float target = t * spline.length;
    float accumulated = 0.f;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& segment = segments[i];
        // Skipping empty segments keeps the division below from dividing by zero.
        if (segment.length <= kSmallestSubnormal) continue;
        const float end = accumulated + segment.length;
        // Both ends are inclusive, so a target on a join matches the earlier segment with a local
        // parameter of 1.
        if (accumulated <= target && target <= end) {
            // A fraction of length is used directly as the curve parameter, so equal steps in t
            // need not cover equal distances inside a curved segment.
            const float local = (target - accumulated) / segment.length;
            if (want != Want::Derivative) value = MathUtils::BezierValue(segment, local);
            if (want != Want::Value) derivative = MathUtils::BezierDerivative1(segment, local);
            return;
        }
        accumulated = end;
    }
    // No segment holds the target: the nearer end of the path stands in.
    const bool first = t < 0.5f;
    // Reached when all segment lengths are still zero, or when the stored total exceeds their sum:
    // lengths 2 and 6 with a total of 10 put t = 0.9 at 9, beyond 8, and the last segment answers.
    const auto& segment = first ? segments.front() : segments.back();
    if (want == Want::Both) {
        value = MathUtils::BezierValue(segment, first ? 0.f : 1.f);
        derivative = MathUtils::BezierDerivative1(segment, first ? 0.f : 1.f);
    } else if (want == Want::Value) {
        // The stored end point is copied without evaluating the curve.
        value = first ? segment.start : segment.end;
    } else {
        derivative = first ? segment.controlPoint1 - segment.start : TangentAtEnd(segment);
    }
}

template <class Spline>
Vector3 SplineValue(const Spline& s, float t) {
    // The second vector only fills the parameter list; its content is not used.
    Vector3 v, d;
    SplineAt(s, t, Want::Value, v, d);
    return v;
}

template <class Spline>
Vector3 SplineDerivative(const Spline& s, float t) {
    Vector3 v, d;
    SplineAt(s, t, Want::Derivative, v, d);
    return d;
}

// Segment cannot be deduced from the arguments, so callers name both types.
template <class Spline, class Segment>
void UpdateSpline(Spline& spline, float segments) {
    float total = 0.f;
    // Summing in the order SplineAt accumulates keeps the total in step with its last segment end,
    // so t = 1 does not overshoot through rounding.
    for (Segment& s : spline.spline) {
        MathUtils::FastUpdateBezierLength(s, segments);
        total += s.length;
    }
    spline.length = total;
}

}  // namespace

std::string BezierDataCubic::ToString() const {
    return "{" + start.ToString() + "->" + end.ToString() + "}, c1=" + controlPoint1.ToString() +
           ", c2=" + controlPoint2.ToString();
}

// The empty check comes first because front() and back() are undefined on an empty vector.
Vector3 BezierSplineQuadratic::Start() const {
    return spline.empty() ? Vector3::zero() : spline.front().start;
}
Vector3 BezierSplineQuadratic::End() const {
    return spline.empty() ? Vector3::zero() : spline.back().end;
}
// At t = 0 this is twice the vector from the start to the control point.
Vector3 BezierSplineQuadratic::StartDerivative1() const {
    return spline.empty() ? Vector3::zero() : MathUtils::BezierDerivative1(spline.front(), 0.f);
}
Vector3 BezierSplineQuadratic::EndDerivative1() const {
    return spline.empty() ? Vector3::zero() : MathUtils::BezierDerivative1(spline.back(), 1.f);
}
Vector3 BezierSplineCubic::Start() const {
    return spline.empty() ? Vector3::zero() : spline.front().start;
}
Vector3 BezierSplineCubic::End() const {
    return spline.empty() ? Vector3::zero() : spline.back().end;
}
// At t = 0 this is three times the vector from the start to the first control point.
Vector3 BezierSplineCubic::StartDerivative1() const {
    return spline.empty() ? Vector3::zero() : MathUtils::BezierDerivative1(spline.front(), 0.f);
}
Vector3 BezierSplineCubic::EndDerivative1() const {
    return spline.empty() ? Vector3::zero() : MathUtils::BezierDerivative1(spline.back(), 1.f);
}

namespace MathUtils {

Vector3 BezierQuadratic(Vector3 a, Vector3 c1, Vector3 b, float t) {
    // The weights u², 2ut and t² add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. A t outside
    // 0..1 extrapolates beyond the end points.
    const float u = 1.f - t;
    const float uu = u * u, twoU = u + u, tt = t * t;
    return (a * uu + c1 * (twoU * t)) + b * tt;
}

Vector3 BezierQuadraticWithClamp(Vector3 a, Vector3 c1, Vector3 b, float t) {
    return BezierQuadratic(a, c1, b, ClampT(t));
}

Vector3 BezierCubic(Vector3 a, Vector3 c1, Vector3 c2, Vector3 b, float t) {
    const float u = 1.f - t;
    const float uu = u * u, uuu = u * uu, tt = t * t;
    // Weights of the two control points, 3u²t and 3ut²; at t = 0.5 each is 0.375 and each end
    // point gets 0.125.
    const float k1 = (uu * 3.f) * t, k2 = tt * (u * 3.f), ttt = tt * t;
    return ((a * uuu + c1 * k1) + c2 * k2) + b * ttt;
}

Vector3 BezierCubicWithClamp(Vector3 a, Vector3 c1, Vector3 c2, Vector3 b, float t) {
    return BezierCubic(a, c1, c2, b, ClampT(t));
}

Vector3 BezierQuadraticDerivative1(Vector3 a, Vector3 c1, Vector3 b, float t) {
    const float u = 1.f - t;
    // The derivative blends the two doubled control legs linearly: on one axis, points 0, 1 and 4
    // at t = 0.5 give 2 * 0.5 + 6 * 0.5 = 4.
    Vector3 d1 = c1 - a, d2 = b - c1;
    return (d1 + d1) * u + (d2 + d2) * t;
}

Vector3 BezierQuadraticDerivative1WithClamp(Vector3 a, Vector3 c1, Vector3 b, float t) {
    return BezierQuadraticDerivative1(a, c1, b, ClampT(t));
}

Vector3 BezierCubicDerivative1(Vector3 a, Vector3 c1, Vector3 c2, Vector3 b, float t) {
    const float u = 1.f - t;
    const float uu = u * u, tt = t * t;
    // The three control legs are weighted 3u², 6ut and 3t², which is 0.75, 1.5 and 0.75 at t =
    // 0.5.
    return ((c1 - a) * 3.f * uu + (c2 - c1) * 6.f * u * t) + (b - c2) * 3.f * tt;
}

Vector3 BezierCubicDerivative1WithClamp(Vector3 a, Vector3 c1, Vector3 c2, Vector3 b, float t) {
    return BezierCubicDerivative1(a, c1, c2, b, ClampT(t));
}

Vector3 BezierValue(const BezierDataQuadratic& z, float t) {
    return BezierQuadratic(z.start, z.controlPoint1, z.end, t);
}
Vector3 BezierValue(const BezierDataCubic& z, float t) {
    return BezierCubic(z.start, z.controlPoint1, z.controlPoint2, z.end, t);
}
Vector3 BezierDerivative1(const BezierDataQuadratic& z, float t) {
    return BezierQuadraticDerivative1(z.start, z.controlPoint1, z.end, t);
}
Vector3 BezierDerivative1(const BezierDataCubic& z, float t) {
    return BezierCubicDerivative1(z.start, z.controlPoint1, z.controlPoint2, z.end, t);
}

float FastBezierQuadraticLength(Vector3 a, Vector3 c1, Vector3 b, float segments) {
    // The lambda binds the points so that the walk sees a function of t alone. Capturing by
    // reference works because the walk ends before this call returns.
    return WholeLength([&](float t) { return BezierQuadratic(a, c1, b, t); }, segments);
}
float FastBezierCubicLength(Vector3 a, Vector3 c1, Vector3 c2, Vector3 b, float segments) {
    return WholeLength([&](float t) { return BezierCubic(a, c1, c2, b, t); }, segments);
}
float FastBezierQuadraticRangeLength(Vector3 a, Vector3 c1, Vector3 b, float tBegin, float tEnd,
                                     float segments) {
    return RangeLength([&](float t) { return BezierQuadratic(a, c1, b, t); }, tBegin, tEnd,
                       segments);
}
float FastBezierCubicRangeLength(Vector3 a, Vector3 c1, Vector3 c2, Vector3 b, float tBegin,
                                 float tEnd, float segments) {
    return RangeLength([&](float t) { return BezierCubic(a, c1, c2, b, t); }, tBegin, tEnd,
                       segments);
}

// The stored length does not follow later changes to the points, so this has to run again after
// one moves.
void FastUpdateBezierLength(BezierDataQuadratic& z, float segments) {
    z.length = FastBezierQuadraticLength(z.start, z.controlPoint1, z.end, segments);
}
void FastUpdateBezierLength(BezierDataCubic& z, float segments) {
    z.length = FastBezierCubicLength(z.start, z.controlPoint1, z.controlPoint2, z.end, segments);
}
// An empty spline gets a total of 0.
void FastUpdateBezierSplineLength(BezierSplineQuadratic& s, float segments) {
    UpdateSpline<BezierSplineQuadratic, BezierDataQuadratic>(s, segments);
}
void FastUpdateBezierSplineLength(BezierSplineCubic& s, float segments) {
    UpdateSpline<BezierSplineCubic, BezierDataCubic>(s, segments);
}

Vector3 BezierSplineValue(const BezierSplineQuadratic& s, float t) {
    return SplineValue(s, t);
}
Vector3 BezierSplineValue(const BezierSplineCubic& s, float t) {
    return SplineValue(s, t);
}
Vector3 BezierSplineDerivative1(const BezierSplineQuadratic& s, float t) {
    return SplineDerivative(s, t);
}
Vector3 BezierSplineDerivative1(const BezierSplineCubic& s, float t) {
    return SplineDerivative(s, t);
}
// Value and derivative come from a single walk, so they belong to the same segment and local
// parameter.
void GetBezierSplineValueAndDerivative(const BezierSplineQuadratic& s, float t, Vector3& value,
                                       Vector3& derivative1) {
    SplineAt(s, t, Want::Both, value, derivative1);
}
void GetBezierSplineValueAndDerivative(const BezierSplineCubic& s, float t, Vector3& value,
                                       Vector3& derivative1) {
    SplineAt(s, t, Want::Both, value, derivative1);
}

}  // namespace MathUtils
}  // namespace Tavrix
