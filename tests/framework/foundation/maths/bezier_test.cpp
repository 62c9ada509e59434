#include "framework/foundation/maths/bezier.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using namespace Tavrix;
namespace MU = Tavrix::MathUtils;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

const Vector3 A(0, 0, 0), C1(1, 2, 0), C2(3, 2, 1), B(4, 0, 0);

TEST(Bezier, PointsAndDerivativesOnTheCurves) {
    // Quadratic at t = 0.5: (a + 2c1 + b) / 4; derivative 2(b - a) * 0.5 ... at the middle: b - a.
    ExpectNear(MU::BezierQuadratic(A, C1, B, 0.5f), (A + C1 * 2 + B) * 0.25f);
    ExpectNear(MU::BezierQuadraticDerivative1(A, C1, B, 0.5f), B - A);
    ExpectNear(MU::BezierQuadraticDerivative1(A, C1, B, 0), (C1 - A) * 2);
    // Cubic at t = 0.5: (a + 3c1 + 3c2 + b) / 8; ends tangent to the control legs.
    ExpectNear(MU::BezierCubic(A, C1, C2, B, 0.5f), (A + C1 * 3 + C2 * 3 + B) * 0.125f);
    ExpectNear(MU::BezierCubicDerivative1(A, C1, C2, B, 0), (C1 - A) * 3);
    ExpectNear(MU::BezierCubicDerivative1(A, C1, C2, B, 1), (B - C2) * 3);
    // The derivative matches a finite difference in the middle of the curve.
    const float h = 1e-3f;
    Vector3 fd =
        (MU::BezierCubic(A, C1, C2, B, 0.3f + h) - MU::BezierCubic(A, C1, C2, B, 0.3f - h)) /
        (2 * h);
    ExpectNear(MU::BezierCubicDerivative1(A, C1, C2, B, 0.3f), fd, 1e-2f);
}

TEST(Bezier, OnlyTheClampedFormsClampT) {
    const BezierDataQuadratic q{A, C1, B};
    const BezierDataCubic c{A, C1, C2, B};
    for (float t : {-3.f, 7.f}) {
        const float clamped = t < 0 ? 0.f : 1.f;
        ExpectNear(MU::BezierQuadraticWithClamp(A, C1, B, t),
                   MU::BezierQuadratic(A, C1, B, clamped));
        ExpectNear(MU::BezierCubicWithClamp(A, C1, C2, B, t),
                   MU::BezierCubic(A, C1, C2, B, clamped));
        ExpectNear(MU::BezierQuadraticDerivative1WithClamp(A, C1, B, t),
                   MU::BezierQuadraticDerivative1(A, C1, B, clamped));
        ExpectNear(MU::BezierCubicDerivative1WithClamp(A, C1, C2, B, t),
                   MU::BezierCubicDerivative1(A, C1, C2, B, clamped));
        // The record forms evaluate t as it is.
        ExpectNear(MU::BezierValue(q, t), MU::BezierQuadratic(A, C1, B, t));
        ExpectNear(MU::BezierValue(c, t), MU::BezierCubic(A, C1, C2, B, t));
        ExpectNear(MU::BezierDerivative1(c, t), MU::BezierCubicDerivative1(A, C1, C2, B, t));
        EXPECT_FALSE(MU::BezierValue(q, t) == MU::BezierQuadratic(A, C1, B, clamped));
    }
}

TEST(Bezier, LengthEstimatesOfAStraightCurve) {
    const Vector3 a(0, 0, 0), c(1, 0, 0), b(2, 0, 0);
    EXPECT_NEAR(MU::FastBezierQuadraticLength(a, c, b), 2.f, 1e-5f);
    EXPECT_NEAR(MU::FastBezierQuadraticRangeLength(a, c, b, 0.75f, 0.25f), 1.f,
                1e-5f);  // bounds swapped
    EXPECT_EQ(MU::FastBezierQuadraticRangeLength(a, c, b, 0.4f, 0.4f), 0.f);
    EXPECT_NEAR(MU::FastBezierQuadraticRangeLength(a, c, b, -5.f, 0.5f), 1.f,
                1e-5f);  // clamped to 0
    // A straight cubic with evenly spaced controls has the chord as its length.
    EXPECT_NEAR(MU::FastBezierCubicLength({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 20), 3.f,
                1e-4f);
    EXPECT_NEAR(MU::FastBezierCubicRangeLength({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0, 0.5f),
                1.5f, 1e-4f);
}

TEST(Bezier, LengthEstimatesApproachTheArcAndAlwaysEnd) {
    // A quarter circle of radius 1 as a cubic: arc length about pi/2.
    const float k = 0.5522847f;
    const Vector3 a(1, 0, 0), c1(1, k, 0), c2(k, 1, 0), b(0, 1, 0);
    const float coarse = MU::FastBezierCubicLength(a, c1, c2, b, 4);
    const float fine = MU::FastBezierCubicLength(a, c1, c2, b, 64);
    EXPECT_LT(coarse, fine);
    EXPECT_NEAR(fine, 1.5707964f, 1e-3f);
    // The accumulated t may stop just short of 1 and take one more chord past
    // it, unclamped: 100 steps of 0.01 end near t = 1.01.
    EXPECT_NEAR(MU::FastBezierQuadraticLength({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 100), 2.02f, 1e-3f);
    // Zero or negative counts use the default instead of walking for ever.
    const float byDefault = MU::FastBezierCubicLength(a, c1, c2, b);
    for (float bad : {0.f, -1.f, -100.f}) {
        EXPECT_EQ(MU::FastBezierCubicLength(a, c1, c2, b, bad), byDefault) << bad;
        EXPECT_EQ(MU::FastBezierQuadraticLength(a, c1, b, bad),
                  MU::FastBezierQuadraticLength(a, c1, b))
            << bad;
        EXPECT_EQ(MU::FastBezierCubicRangeLength(a, c1, c2, b, 0.2f, 0.8f, bad),
                  MU::FastBezierCubicRangeLength(a, c1, c2, b, 0.2f, 0.8f))
            << bad;
    }
    // A count so large that the step no longer moves t still ends, near the arc.
    EXPECT_NEAR(MU::FastBezierQuadraticLength({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 1e12f), 2.f, 1e-3f);
}

TEST(BezierSpline, UpdateFillsLengthsAndTheEarlierSegmentWinsTheBoundary) {
    BezierSplineQuadratic s;
    s.spline.push_back({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    s.spline.push_back({{2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    MU::FastUpdateBezierSplineLength(s);
    EXPECT_NEAR(s.spline[0].length, 2.f, 1e-5f);
    EXPECT_NEAR(s.spline[1].length, 2.f, 1e-5f);
    EXPECT_EQ(s.length, s.spline[0].length + s.spline[1].length);

    // Mark the segments apart so the winner shows: the first ends at (2, 0, 0),
    // the second starts at (2, 9, 0).
    s.spline[1].start = {2, 9, 0};
    s.spline[0].length = s.spline[1].length = 2.f;
    s.length = 4.f;
    ExpectNear(MU::BezierSplineValue(s, 0.5f), {2, 0, 0});
    ExpectNear(MU::BezierSplineDerivative1(s, 0.5f), MU::BezierDerivative1(s.spline[0], 1.f));
    ExpectNear(MU::BezierSplineValue(s, 0.25f), {1, 0, 0});
    ExpectNear(MU::BezierSplineValue(s, 1.f), {4, 0, 0});
    // t is clamped.
    ExpectNear(MU::BezierSplineValue(s, -3.f), {0, 0, 0});
    ExpectNear(MU::BezierSplineValue(s, 7.f), {4, 0, 0});
    Vector3 v, d;
    MU::GetBezierSplineValueAndDerivative(s, 0.75f, v, d);
    ExpectNear(v, MU::BezierValue(s.spline[1], 0.5f));
    ExpectNear(d, MU::BezierDerivative1(s.spline[1], 0.5f));
}

TEST(BezierSpline, SegmentsWithoutLengthFallBackToTheEnds) {
    BezierSplineCubic s;
    s.spline.push_back({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
    s.spline.push_back({{5, 5, 5}, {6, 7, 5}, {8, 7, 5}, {9, 5, 5}});
    // Every stored length 0 (the total too): the first start below 0.5, the last end from 0.5 on.
    for (float total : {0.f, 10.f}) {
        s.length = total;
        ExpectNear(MU::BezierSplineValue(s, 0.f), {0, 0, 0});
        ExpectNear(MU::BezierSplineValue(s, 0.49f), {0, 0, 0});
        ExpectNear(MU::BezierSplineValue(s, 0.5f), {9, 5, 5});
        ExpectNear(MU::BezierSplineValue(s, 1.f), {9, 5, 5});
        // The plain derivative gives the control legs without their factor 3 ...
        ExpectNear(MU::BezierSplineDerivative1(s, 0.2f), {1, 1, 0});
        ExpectNear(MU::BezierSplineDerivative1(s, 0.8f), {1, -2, 0});
        // ... the combined call evaluates the segment at 0 or 1.
        Vector3 v, d;
        MU::GetBezierSplineValueAndDerivative(s, 0.2f, v, d);
        ExpectNear(v, {0, 0, 0});
        ExpectNear(d, {3, 3, 0});
        MU::GetBezierSplineValueAndDerivative(s, 0.5f, v, d);
        ExpectNear(v, {9, 5, 5});
        ExpectNear(d, {3, -6, 0});
    }

    // A total of 0 with real segment lengths hits the first segment that has a
    // length, at its start, for every t.
    s.spline[0].length = 0.f;
    s.spline[1].length = 4.f;
    s.length = 0.f;
    for (float t : {0.f, 0.3f, 0.9f}) ExpectNear(MU::BezierSplineValue(s, t), {5, 5, 5});
}

TEST(BezierSpline, EmptySplinesGiveZero) {
    BezierSplineQuadratic q;
    BezierSplineCubic c;
    q.length = c.length = 5;
    Vector3 v(1, 1, 1), d(1, 1, 1);
    MU::GetBezierSplineValueAndDerivative(c, 0.3f, v, d);
    for (Vector3 r : {q.Start(), q.End(), q.StartDerivative1(), q.EndDerivative1(), c.Start(),
                      c.End(), c.StartDerivative1(), c.EndDerivative1(),
                      MU::BezierSplineValue(q, 0.5f), MU::BezierSplineDerivative1(c, 0.5f), v, d})
        EXPECT_EQ(r, Vector3::zero());

    c.spline.push_back({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 3, 0}});
    EXPECT_EQ(c.Start(), Vector3(0, 0, 0));
    EXPECT_EQ(c.End(), Vector3(3, 3, 0));
    ExpectNear(c.StartDerivative1(), {3, 0, 0});
    ExpectNear(c.EndDerivative1(), {3, 6, 0});
}

TEST(Bezier, CubicTextShowsEndsAndControls) {
    BezierDataCubic c{{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    EXPECT_EQ(
        c.ToString(),
        "{(0.00, 0.00, 0.00)->(7.00, 8.00, 9.00)}, c1=(1.00, 2.00, 3.00), c2=(4.00, 5.00, 6.00)");
}

}  // namespace
