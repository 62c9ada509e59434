/*
 * Pins down the numeric results of the MathUtils functions: rounding, clamping, integer division,
 * angles, projections, bounds and random directions. Each test stands alone and calls the
 * functions directly, often by walking a local table of inputs and expected outputs and streaming
 * the input into the failure text. Two helpers serve the float checks, one for exact bits and one
 * for vectors within a small rounding error. Many rows sit on edges such as ties, zero divisors,
 * empty containers and the limits of int, since callers may depend on those answers. The random
 * test is the only one that touches shared state, so it sets the seed before it draws.
 */
#include "framework/foundation/maths/math_utils.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/math/random.h"

namespace {

namespace MU = Tavrix::MathUtils;
using Engine::Bounds;
using Engine::Matrix4x4;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// Gives the raw IEEE bits, so a mismatch in a subnormal constant shows up as an integer difference
// that no float tolerance can hide.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Compares per component within 4 units in the last place, the tolerance of EXPECT_FLOAT_EQ. Zero
// and negative zero pass as equal, so a test that cares about the sign of zero needs another
// check.
void ExpectSame(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(MathUtilsConstants, HaveTheirExactBitPatterns) {
    // Only bit 10 of the mantissa is set, which makes this a subnormal: 1024 · 2^-149 = 2^-139,
    // about 1.4e-42. The negative constant adds just the sign bit.
    EXPECT_EQ(Bits(MU::Epsilon), 0x00000400u);
    EXPECT_EQ(Bits(MU::NegativeEpsilon), 0x80000400u);
    // The root is taken in double and narrowed once, and the constant has to equal that float
    // exactly.
    EXPECT_EQ(MU::Sqrt2, static_cast<float>(std::sqrt(2.0)));
}

TEST(MathUtilsRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    // Ties are the point of the table: 2.5 lies between 2 and 4's neighbour 3 and goes to 2, while
    // 3.5 goes up to 4. The same holds mirrored below zero, so rounding has no bias towards either
    // side.
    const Case cases[] = {
        {2.5f, 2.f},
        {3.5f, 4.f},
        {-2.5f, -2.f},
        {-3.5f, -4.f},
        {0.5f, 0.f},
        {1.4f, 1.f},
        {-1.6f, -2.f},
        {0.f, 0.f},
        // The single-precision addition of 0.5 carries this one over.
        {0.49999997f, 1.f},
        // Whole numbers beyond 2^23 stay put; adding 0.5 there would round
        // to the even neighbour and move an odd number by one.
        {8388609.f, 8388609.f},
        {-8388609.f, -8388609.f},
        {16777215.f, 16777215.f},
    };
    for (const auto& c : cases) EXPECT_EQ(MU::Round(c.in), c.out) << "Round(" << c.in << ")";
    EXPECT_TRUE(std::isinf(MU::Round(INFINITY)));
    // NaN compares unequal to everything, itself included, so it can't be a row of the table
    // above.
    EXPECT_TRUE(std::isnan(MU::Round(NAN)));
    ExpectSame(MU::Round(Vector3(2.5f, 3.5f, -2.5f)), {2, 4, -2});
    EXPECT_EQ(MU::Round(Vector2(1.5f, -0.5f)).x, 2.f);
}

TEST(MathUtilsRound, RoundToSnapsToTheStepOrGivesZero) {
    // 7.4 / 0.5 = 14.8, which rounds to 15 steps, and 15 · 0.5 = 7.5.
    EXPECT_FLOAT_EQ(MU::RoundTo(7.4f, 0.5f), 7.5f);
    EXPECT_FLOAT_EQ(MU::RoundTo(0.75f, 0.5f), 1.f);  // 1.5 rounds to the even 2
    EXPECT_EQ(MU::RoundTo(1.f, 0.f), 0.f);
    EXPECT_EQ(MU::RoundTo(1.f, MU::Epsilon), 0.f);  // a step at the tolerance counts as none
    // One scalar step applies to all three components, so a zero step wipes out the whole vector
    // instead of leaving it unrounded.
    ExpectSame(MU::RoundTo(Vector3(1, 2, 3), 0.f), Vector3::zero());
    ExpectSame(MU::RoundTo(Vector3(7.4f, 0.75f, -1.2f), 0.5f), {7.5f, 1.f, -1.f});
    // With a step per axis, a zero step affects its own axis only: y drops from 5 to 0 while x and
    // z still snap to 7.5 and 1.
    ExpectSame(MU::RoundTo(Vector3(7.4f, 5, 1.3f), Vector3(0.5f, 0, 1)), {7.5f, 0, 1});
    const Vector2 v = MU::RoundTo(Vector2(2.4f, 9.f), Vector2(2, 0));
    EXPECT_EQ(v.x, 2.f);
    EXPECT_EQ(v.y, 0.f);
}

TEST(MathUtilsClamp, LowerBoundWinsWhenBoundsCross) {
    // Crossed bounds are legal here, unlike with std::clamp, where they are undefined behaviour.
    // Applying the upper bound first and the lower one last gives min(5, 0) = 0, then max(0, 10) =
    // 10; the other order would end at 0.
    EXPECT_EQ(MU::Clamp(5, 10, 0), 10);
    EXPECT_EQ(MU::Clamp(5, 0, 10), 5);
    EXPECT_EQ(MU::Clamp(-3, 0, 10), 0);
    EXPECT_EQ(MU::Clamp(12, 0, 10), 10);
    EXPECT_EQ(MU::Clamp(5.f, 10.f, 0.f), 10.f);
    EXPECT_EQ(MU::Clamp(0.25f, 0.f, 1.f), 0.25f);
    ExpectSame(MU::Clamp(Vector3(-1, 5, 20), Vector3(0, 0, 0), Vector3(10, 10, 10)), {0, 5, 10});
}

TEST(MathUtilsMinMax, EmptyInputsAndComponentWiseScans) {
    // An empty float list is reported as NaN. Int has no such marker, so an empty int list yields
    // 0, which a caller can't tell from a real minimum of 0.
    EXPECT_TRUE(std::isnan(MU::Min(std::vector<float>{})));
    EXPECT_TRUE(std::isnan(MU::Max(std::vector<float>{})));
    EXPECT_EQ(MU::Min(std::vector<int>{}), 0);
    EXPECT_EQ(MU::Max(std::vector<int>{}), 0);
    EXPECT_EQ(MU::Min(std::vector<float>{3, -1, 2}), -1.f);
    EXPECT_EQ(MU::Max(std::vector<int>{3, -1, 7, 2}), 7);

    const std::vector<Vector3> points{{1, 5, -2}, {-3, 2, 4}, {0, 9, 1}};
    // Each axis is scanned on its own, so the result need not be one of the points: x and y come
    // from the second point, z from the first.
    ExpectSame(MU::Min(points), {-3, 2, -2});
    ExpectSame(MU::Max(points), {1, 9, 4});
    Vector3 lo, hi;
    MU::MinMax(lo, hi, points);
    ExpectSame(lo, {-3, 2, -2});
    ExpectSame(hi, {1, 9, 4});

    const std::vector<Vector3> none;
    EXPECT_THROW(MU::Min(none), Engine::IndexOutOfRangeException);
    EXPECT_THROW(MU::Max(std::vector<Vector2>{}), Engine::IndexOutOfRangeException);
    // The outputs start with recognisable values to show that an empty list throws before either
    // of them is written.
    Vector3 keepLo(7, 7, 7), keepHi(8, 8, 8);
    EXPECT_THROW(MU::MinMax(keepLo, keepHi, none), Engine::IndexOutOfRangeException);
    ExpectSame(keepLo, {7, 7, 7});
    ExpectSame(keepHi, {8, 8, 8});
}

TEST(MathUtilsPowerOfTwo, RoundsUpOrToTheClosestAndStopsAt2To30) {
    struct Case {
        int input;
        // False asks for the next power at or above the input, true for the nearer one. For 5 the
        // candidates are 4 and 8, at distances 1 and 3, so the answers are 8 and 4.
        bool closest;
        int out;
    };
    const Case cases[] = {
        {0, false, 1},
        {1, false, 1},
        {-7, false, 1},
        {INT_MIN, true, 1},
        {5, false, 8},
        {5, true, 4},
        {6, true, 8} /* tie goes up */,
        {7, true, 8},
        {8, true, 8},
        {1073741824, false, 1073741824},
        // Beyond 2^30 the doubling would overflow; 2^30 is the largest answer.
        {1073741825, false, 1073741824},
        {INT_MAX, false, 1073741824},
        {INT_MAX, true, 1073741824},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MU::GetPowerOfTwo(c.input, c.closest), c.out)
            << c.input << (c.closest ? " closest" : "");
    }
}

// Both functions start from the truncated quotient. DivideCeil then moves one step away from zero
// when there is a remainder: -7 / 2 is -3 remainder -1, giving -4, while DivideFloor stays at -3.
// With a zero divisor the remainder is a itself, so its sign alone decides between 1, 0 and -1.
TEST(MathUtilsDivide, CeilRoundsAwayFromZeroAndFloorTruncates) {
    struct Case {
        int a, b, ceil, floor;
    };
    const Case cases[] = {
        {7, 2, 4, 3},
        {-7, 2, -4, -3},
        {6, 2, 3, 3},
        {0, 5, 0, 0},
        {1, 3, 1, 0},
        // A zero divisor: quotient 0, remainder a.
        {7, 0, 1, 0},
        {0, 0, 0, 0},
        {-7, 0, -1, 0},
        // The one quotient that does not fit stays the lowest int.
        {INT_MIN, -1, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MU::DivideCeil(c.a, c.b), c.ceil) << c.a << "/" << c.b;
        EXPECT_EQ(MU::DivideFloor(c.a, c.b), c.floor) << c.a << "/" << c.b;
    }
}

TEST(MathUtilsAngles, MeasureFromEachAxis) {
    EXPECT_FLOAT_EQ(MU::GetAngleFromUp({0, 1}), 0.f);
    // Angles are in degrees and grow counter-clockwise, so left of up is positive and right of up
    // negative. Straight down comes out as -180, not 180.
    EXPECT_FLOAT_EQ(MU::GetAngleFromUp({-1, 0}), 90.f);
    EXPECT_FLOAT_EQ(MU::GetAngleFromUp({1, 0}), -90.f);
    EXPECT_FLOAT_EQ(MU::GetAngleFromUp({0, -1}), -180.f);
    // The sign of a zero y decides between a full turn and none. This matches atan2, which gives
    // 180 for (+0, -1) and -180 for (-0, -1), with 180 added afterwards.
    EXPECT_FLOAT_EQ(MU::GetAngleFromLeft({-1, +0.f}), 360.f);
    EXPECT_FLOAT_EQ(MU::GetAngleFromLeft({-1, -0.f}), 0.f);
    EXPECT_FLOAT_EQ(MU::GetAngle({0, 1}), 90.f);
    EXPECT_FLOAT_EQ(MU::GetAngleFromRight({1, 1}), 45.f);
    EXPECT_FLOAT_EQ(MU::GetAngleFromBottom({0, -1}), 0.f);
}

TEST(MathUtilsScale, FitAndFillKeepTheAspectRatio) {
    // Fit takes the smaller of the two side ratios: min(100/200, 100/100) = 0.5, so 200×100
    // becomes 100×50. Fill takes the larger one, here 1, and the width is left to exceed the
    // target.
    const Vector2 fit = MU::ScaleToFit({200, 100}, {100, 100});
    EXPECT_FLOAT_EQ(fit.x, 100.f);
    EXPECT_FLOAT_EQ(fit.y, 50.f);
    const Vector2 fill = MU::ScaleToFill({200, 100}, {100, 100});
    EXPECT_FLOAT_EQ(fill.x, 200.f);
    EXPECT_FLOAT_EQ(fill.y, 100.f);
    const Vector2 tall = MU::ScaleToFit({100, 400}, {200, 200});
    EXPECT_FLOAT_EQ(tall.x, 50.f);
    EXPECT_FLOAT_EQ(tall.y, 200.f);
    // A zero width offers no usable ratio. The source size comes back as it was, even though its
    // height of 100 exceeds the target of 50.
    const Vector2 degenerate = MU::ScaleToFit({0, 100}, {50, 50});
    EXPECT_EQ(degenerate.x, 0.f);
    EXPECT_EQ(degenerate.y, 100.f);
}

TEST(MathUtilsTolerance, SeparatesZeroAndSubnormalNoiseFromValues) {
    // 1e-43 is below the 1.4e-42 of Epsilon and counts as equal to zero; 1e-30 is far above it.
    EXPECT_TRUE(MU::FairEqual(0.f, 1e-43f));
    EXPECT_FALSE(MU::FairEqual(0.f, 1e-30f));
    // 1 + 1e-7 lands on the very next float after 1. The default tolerance is far smaller than
    // that gap, so for values of ordinary size the comparison is exact unless the caller passes a
    // tolerance, as the 0.5 below does.
    EXPECT_EQ(MU::FairCompare(1.f, 1.f + 1e-7f), -1);
    EXPECT_EQ(MU::FairCompare(2.f, 1.f), 1);
    EXPECT_EQ(MU::FairCompare(1.f, 1.f), 0);
    EXPECT_EQ(MU::FairCompare(1.f, 1.1f, 0.5f), 0);
    EXPECT_TRUE(MU::IsZeroOrEpsilon(0.f));
    EXPECT_TRUE(MU::IsZeroOrEpsilon(-0.f));
    // The limit here is a single unit of 2^-149, much tighter than Epsilon. Two units, 2.8e-45,
    // already count as a value.
    EXPECT_TRUE(MU::IsZeroOrEpsilon(-1.4e-45f));
    EXPECT_FALSE(MU::IsZeroOrEpsilon(2.8e-45f));
    EXPECT_NO_THROW(MU::FairCompareDebug(0.f));
    // EXPECT_THROW would check the type alone; catching by hand gives access to the parameter name
    // and message. FAIL covers the case where nothing is thrown.
    try {
        MU::FairCompareDebug(-0.1f);
        FAIL() << "expected an error";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "epsilon");
        EXPECT_EQ(e.message(), "value can't be negative");
    }
}

TEST(MathUtilsComponents, DivideAndNormalizeNeverByZero) {
    // A divisor of zero, or one no larger than the tolerance, yields 0 for that component, so no
    // infinity or NaN reaches the result.
    const Vector3 q = MU::Divide(Vector3(6, 5, 4), Vector3(2, 0, MU::Epsilon));
    ExpectSame(q, {3, 0, 0});
    const Vector4 q4 = MU::Divide(Vector4(1, 2, 3, 4), Vector4(1, 1, 0, 2));
    EXPECT_EQ(q4.z, 0.f);
    EXPECT_EQ(q4.w, 2.f);
    ExpectSame(MU::AccurateNormalized(Vector3(0, 0, 0)), Vector3::zero());
    ExpectSame(MU::AccurateNormalized(Vector3(3, 0, 4)), {0.6f, 0, 0.8f});
    // Tiny but well above the tolerance: still a direction.
    EXPECT_FLOAT_EQ(MU::AccurateNormalized(Vector2(1e-15f, 0)).x, 1.f);
    ExpectSame(MU::Abs(Vector3(-1, 2, -3)), {1, 2, 3});
    ExpectSame(MU::Floor(Vector3(1.5f, -1.5f, 2)), {1, -2, 2});
    ExpectSame(MU::Ceil(Vector3(1.5f, -1.5f, 2)), {2, -1, 2});
    // Behaves as a cube root and accepts negative input: (-2)³ = -8. A plain std::pow(-8, 1/3)
    // would return NaN.
    EXPECT_FLOAT_EQ(MU::Sqrt3(-8.f), -2.f);
    EXPECT_FLOAT_EQ(MU::Sqrt3(27.f), 3.f);
    EXPECT_EQ(MU::Sqrt3(0.f), 0.f);
}

TEST(MathUtilsInterpolate, ExtrapolatesUnlessClamped) {
    const Vector3 a(0, 10, -4), b(10, 20, 4);
    ExpectSame(MU::Interpolate(a, b, 0.5f), {5, 15, 0});
    // t is not limited: at 2 the result goes as far past b as b is from a, for z -4 + 8 · 2 = 12.
    ExpectSame(MU::Interpolate(a, b, 2.f), {20, 30, 12});
    ExpectSame(MU::InterpolateWithClamp(a, b, 2.f), b);
    ExpectSame(MU::InterpolateWithClamp(a, b, -1.f), a);
}

TEST(MathUtilsAverage, PairwiseHalvesWeighEqually) {
    // Not the arithmetic mean, which would be 2. The list is halved, each half averaged and the
    // two averages given equal weight: ((1 + 2) / 2 + 3) / 2 = 2.25. The odd element belongs to
    // the left half. With four elements the halves are even and the result equals the mean.
    EXPECT_DOUBLE_EQ(MU::AccurateAvarge(std::vector<double>{1, 2, 3}), 2.25);
    EXPECT_DOUBLE_EQ(MU::AccurateAvarge(std::vector<double>{1, 2, 3, 6}), 3.0);
    EXPECT_DOUBLE_EQ(MU::AccurateAvarge(std::vector<double>{5}), 5.0);
    const std::vector<double> s{1, 2, 3, 4, 100};
    // Both indices are inclusive, so 1 to 2 averages 2 and 3, and 3 to 3 is a valid range of one
    // element.
    EXPECT_DOUBLE_EQ(MU::AccurateAvarge(s, 1, 2), 2.5);
    EXPECT_DOUBLE_EQ(MU::AccurateAvarge(s, 3, 3), 4.0);
    EXPECT_THROW(MU::AccurateAvarge(std::vector<double>{}), Engine::IndexOutOfRangeException);
    EXPECT_THROW(MU::AccurateAvarge(s, 5, 5), Engine::IndexOutOfRangeException);
    EXPECT_THROW(MU::AccurateAvarge(s, -1, 2), Engine::IndexOutOfRangeException);
    EXPECT_THROW(MU::AccurateAvarge(s, 2, 9), Engine::IndexOutOfRangeException);
}

TEST(MathUtilsProjection, CastsOntoRayLineAndSegment) {
    // The foot of the perpendicular would be at x = 15, past the end, so it is held at the end
    // point.
    const Vector4 beyond = MU::CastOnSegment({0, 0, 0}, {10, 0, 0}, {15, 3, 0});
    EXPECT_EQ(beyond, Vector4(10, 0, 0, 0));
    const Vector4 inside = MU::CastOnSegment({0, 0, 0}, {10, 0, 0}, {4, 3, 0});
    EXPECT_EQ(inside, Vector4(4, 0, 0, 0));
    // The end points may come in either order.
    EXPECT_EQ(MU::CastOnSegment({10, 0, 0}, {0, 0, 0}, {-5, 1, 0}), Vector4(0, 0, 0, 0));
    ExpectSame(MU::CastOnLine({1, 1, 1}, {1, 1, 1}, {5, 5, 5}), {1, 1, 1});
    // A line has no ends, so the foot at y = -7 stands although both given points have y of 0 or
    // more.
    ExpectSame(MU::CastOnLine({0, 0, 0}, {0, 2, 0}, {3, -7, 1}), {0, -7, 0});
    ExpectSame(MU::CastOnRay({1, 0, 0}, {0, 0, 0}, {9, 9, 9}), {1, 0, 0});
}

TEST(MathUtilsBounds, TransformedBoxHoldsTheTurnedBox) {
    // The second argument is the full size, so the extents are half of it: (1, 2, 3).
    const Bounds unit({1, 2, 3}, {2, 4, 6});
    // The right factor acts first, so the box is scaled and then moved: x = 1 · 2 + 10 = 12. The
    // negative y scale flips the centre to -2, but the extent must stay positive at 2.
    const Matrix4x4 scaleMove = Matrix4x4::Translate({10, 0, 0}) * Matrix4x4::Scale({2, -1, 0.5f});
    const Bounds moved = MU::TransformBounds(scaleMove, unit);
    ExpectSame(moved.center, {12, -2, 1.5f});
    ExpectSame(moved.extents, {2, 2, 1.5f});

    // A quarter turn about z swaps the x and y reach.
    const Bounds quarter =
        MU::TransformBounds(Matrix4x4::Rotate(Engine::Quaternion::AngleAxis(90, {0, 0, 1})), unit);
    EXPECT_NEAR(quarter.extents.x, 2.f, 1e-5f);
    EXPECT_NEAR(quarter.extents.y, 1.f, 1e-5f);
    EXPECT_NEAR(quarter.extents.z, 3.f, 1e-5f);

    // An eighth turn: every corner of the turned box must lie inside.
    const Matrix4x4 turn = Matrix4x4::Rotate(Engine::Quaternion::AngleAxis(45, {0, 0, 1}));
    const Bounds turned = MU::TransformBounds(turn, unit);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the index choose the sign on each axis, so 0 to 7 visits all corners;
        // 5 is binary 101 and gives (1, -1, 1).
        const Vector3 local(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f,
                            corner & 4 ? 1.f : -1.f);
        const Vector3 p = turn.MultiplyPoint(unit.center + Vector3::Scale(local, unit.extents));
        for (int c = 0; c < 3; ++c) {
            // Some corners lie right on the faces of the new box, so the slack absorbs rounding.
            // The check proves containment, not that the box is as tight as possible.
            EXPECT_LE(std::fabs(p[c] - turned.center[c]), turned.extents[c] + 1e-4f)
                << corner << "/" << c;
        }
    }
}

TEST(MathUtilsGeneric, OrderAndSwap) {
    int a = 3, b = 1;
    MU::Order(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    // A pair already in order must be left alone.
    MU::Order(a, b);
    EXPECT_EQ(a, 1);
    std::string x = "pear", y = "apple";
    MU::Order(x, y);
    EXPECT_EQ(x, "apple");
    MU::Swap(x, y);
    EXPECT_EQ(x, "pear");
    EXPECT_EQ(y, "apple");
}

TEST(MathUtilsRandom, DirectionsComeFromTheSharedRandom) {
    Engine::Random::InitState(21);
    const Vector2 first = MU::RandomNormal2();
    EXPECT_NEAR(first.magnitude(), 1.f, 1e-5f);
    // Setting the same seed again must replay the same direction, which holds only if the function
    // draws from Engine::Random and keeps no state of its own.
    Engine::Random::InitState(21);
    const Vector2 again = MU::RandomNormal2();
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.y, again.y);
    // Guards against directions that cover just one side of the circle. The seed above is fixed,
    // so the 200 draws are the same on each run.
    bool left = false, right = false;
    for (int i = 0; i < 200; ++i) {
        const Vector2 v = MU::RandomNormal2();
        left |= v.x < -0.5f;
        right |= v.x > 0.5f;
        // (1, 1, 1) keeps its length √3 under any rotation.
        EXPECT_LE(MU::RandomNormal3().magnitude(), std::sqrt(3.f) + 1e-4f);
    }
    EXPECT_TRUE(left && right);
}

}  // namespace
