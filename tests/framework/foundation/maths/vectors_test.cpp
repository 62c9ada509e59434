/*
 * Checks the 2D and 3D vector helpers, the eight-way directions, the integer vector Vector2i and
 * two grid and segment algorithms. Vector2i takes up most of it, because integer division,
 * overflow, parsing and float conversion each have fixed answers for awkward input. Line and ring
 * walks report points through a callback, so those tests collect or count the calls and compare
 * order as well as content. Directions exist as two separate enumerations, and one test converts
 * between them and unit steps to keep their numbering in line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "framework/foundation/maths/direction.h"
#include "framework/foundation/maths/math_algorithms.h"
#include "framework/foundation/maths/vector2i.h"
#include "framework/foundation/maths/vector_extensions.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Tavrix::Direction;
using Tavrix::DirectionExtensions;
using Tavrix::MathAlgorithms;
using Tavrix::Vector2Extensions;
using Tavrix::Vector2i;
using Tavrix::Vector3Extensions;

TEST(Vector2Extensions, RotateTurnsCounterClockwise) {
    Vector2 r = Vector2Extensions::Rotate({1, 0}, 90);
    // Sine and cosine of a rounded π/2 are not exactly 1 and 0, hence the tolerance.
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
    r = Vector2Extensions::Rotate({0, 1}, -90);
    EXPECT_NEAR(r.x, 1, 1e-6f);
    EXPECT_NEAR(r.y, 0, 1e-6f);
    r = Vector2Extensions::RotateRadians({2, 0}, 3.14159265f);
    EXPECT_NEAR(r.x, -2, 1e-6f);
}

// Radians from 0 up to, but not reaching, a full turn: up is 0, right π/2, down π and left 3π/2.
// Left would be -π/2 as a signed angle, and adding 2π gives the expected 4.712389. A vector as
// short as 0.000001 is treated like the zero vector and gives 0.
TEST(Vector2Extensions, FullAngleFromYAxisRunsClockwiseFromUp) {
    const float pi = 3.1415927f;
    struct Case {
        Vector2 v;
        float angle;
    };
    for (Case c :
         {Case{{0, 5}, 0}, Case{{5, 0}, 1.5707964f}, Case{{0, -2}, pi}, Case{{-3, 0}, 4.712389f},
          Case{{1, 1}, pi / 4}, Case{{1, -1}, 3 * pi / 4}, Case{{-1, -1}, 5 * pi / 4},
          Case{{-1, 1}, 7 * pi / 4}, Case{{0.000001f, 0}, 0}, Case{{0, 0}, 0}}) {
        EXPECT_NEAR(Vector2Extensions::FullAngleFromYAxis(c.v), c.angle, 1e-6f) << c.v.ToString();
    }
    // The axes are exact.
    EXPECT_EQ(Vector2Extensions::FullAngleFromYAxis({5, 0}), 1.5707964f);
    EXPECT_EQ(Vector2Extensions::FullAngleFromYAxis({0, -1}), 3.1415927f);
}

// Degrees, zero or negative: up-left lies 315 clockwise from up and gives -315, not the shorter
// 45. The zero vector gives 0.
TEST(Vector3Extensions, Angle2IsTheNegatedClockwiseAngleFromUp) {
    struct Case {
        Vector3 v;
        float angle;
    };
    for (Case c :
         {Case{{0, 0, 0}, 0}, Case{{0, 1, 0}, 0}, Case{{1, 0, 0}, -90}, Case{{0, -1, 0}, -180},
          Case{{-1, 0, 0}, -270}, Case{{-1, 1, 0}, -315}, Case{{1, 1, 0}, -45}}) {
        EXPECT_NEAR(Vector3Extensions::Angle2(c.v), c.angle, 1e-4f) << c.v.ToString();
    }
}

TEST(DirectionExtensions, ConversionsFollowTheSigns) {
    EXPECT_EQ(DirectionExtensions::ToDirection(0, 0), Direction::None);
    EXPECT_EQ(DirectionExtensions::ToDirection(3, 7), Direction::UpRight);
    EXPECT_EQ(DirectionExtensions::ToDirection(-3, 0), Direction::Left);
    EXPECT_EQ(DirectionExtensions::ToDirection(0.f, -0.5f), Direction::Down);
    // Only the signs count, not the nearest angle: this vector points almost straight down, yet
    // its slightly negative x makes it DownLeft.
    EXPECT_EQ(DirectionExtensions::ToDirection(Vector2(-0.1f, -2)), Direction::DownLeft);
    EXPECT_EQ(DirectionExtensions::ToDirection(Vector2i(5, -1)), Direction::DownRight);
    EXPECT_EQ(DirectionExtensions::ToVector2i(Direction::None), Vector2i::zero);
    // 8 is one past the last direction and falls back to the zero step, just like None.
    EXPECT_EQ(DirectionExtensions::ToVector2i(static_cast<Direction>(8)), Vector2i::zero);
    EXPECT_EQ(DirectionExtensions::ToVector2(Direction::UpLeft), Vector2(-1, 1));
    EXPECT_EQ(DirectionExtensions::ToVector2(Direction::None), Vector2(0, 0));
    // Every valid direction survives a round trip through its unit step.
    for (int i = 0; i < 8; ++i) {
        auto d = static_cast<Direction>(i);
        EXPECT_EQ(DirectionExtensions::ToDirection(DirectionExtensions::ToVector2i(d)), d);
        // The same number must mean the same step in both enumerations; reordering just one of
        // them breaks this.
        EXPECT_EQ(Vector2i::VectorToDirection(DirectionExtensions::ToVector2i(d)),
                  static_cast<Vector2i::Direction>(i));
    }
    // IndexMax is itself a valid direction, the last one, and not a count.
    EXPECT_TRUE(DirectionExtensions::IsValid(Direction::IndexMax));
    EXPECT_FALSE(DirectionExtensions::IsValidDirection(-1));
    EXPECT_FALSE(DirectionExtensions::IsValidDirection(8));
    // The fallback differs from DirectionExtensions: an unknown value gives the step down, not
    // zero.
    EXPECT_EQ(Vector2i::DirectionToVector(static_cast<Vector2i::Direction>(9)), Vector2i(0, -1));
    // The length is not reduced first, so (2, 0) is not recognised as a step to the right and ends
    // in the fallback, down.
    EXPECT_EQ(Vector2i::VectorToDirection({2, 0}), Vector2i::Direction::down);
    EXPECT_EQ(Vector2i::VectorToDirection({-1, -1}), Vector2i::Direction::down_left);
}

TEST(Vector2i, BresenhamLineReportsEveryPointAfterTheStart) {
    struct Case {
        Vector2i from, to;
        std::vector<Vector2i> points;
    };
    // In the first row y follows 0.4 · x rounded to the nearest integer: 0.4, 0.8, 1.2, 1.6 and 2
    // become 0, 1, 1, 2 and 2.
    const std::vector<Case> cases{
        {{0, 0}, {5, 2}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {3, 3}, {{1, 1}, {2, 2}, {3, 3}}},         // pure diagonal
        {{0, 0}, {-1, -3}, {{0, -1}, {-1, -2}, {-1, -3}}},  // y-major, negative steps
        {{4, 4}, {4, 4}, {}},                               // nothing to report
    };
    for (const Case& c : cases) {
        std::vector<Vector2i> got;
        c.from.BresenhamLine(c.to, [&](Vector2i p) { got.push_back(p); });
        EXPECT_EQ(got, c.points) << c.from.ToString() << "->" << c.to.ToString();
    }
    EXPECT_THROW(Vector2i(0, 0).BresenhamLine({1, 0}, nullptr), Engine::NullReferenceException);
    // The callback is needed only once there is a point to report, so a line without length
    // accepts a null one.
    EXPECT_NO_THROW(Vector2i(1, 1).BresenhamLine({1, 1}, nullptr));
}

TEST(Vector2i, FromStringReadsBracedPairsAndFallsBackToZero) {
    struct Case {
        const char* text;
        Vector2i value;
    };
    // Braces, spaces and a plus sign are optional, and anything after the second number is
    // ignored. A missing number, letters, a decimal part or a value beyond int, such as
    // 2147483648, makes the whole result zero, so a caller can't tell a failed parse from "{0,0}".
    for (Case c :
         {Case{"{3,-4}", {3, -4}}, Case{"3,-4", {3, -4}}, Case{"{ 7 , +2 ,9}", {7, 2}},
          Case{"{3}", Vector2i::zero}, Case{"", Vector2i::zero}, Case{"{a,1}", Vector2i::zero},
          Case{"{1,2.5}", Vector2i::zero}, Case{"{2147483648,0}", Vector2i::zero},
          Case{"{-2147483648,2147483647}", {INT_MIN, INT_MAX}}}) {
        EXPECT_EQ(Vector2i::FromString(c.text), c.value) << c.text;
    }
    Vector2i v(-12, 5);
    EXPECT_EQ(v.ToString(), "{-12,5}");
    EXPECT_EQ(Vector2i::FromString(v.ToString()), v);
}

TEST(Vector2i, IndexerAndArrayConstructorCheckTheirBounds) {
    Vector2i v(1, 2);
    v[1] = 9;
    EXPECT_EQ(v, Vector2i(1, 9));
    try {
        // The index is checked before a reference is handed out, so the failed write leaves both
        // coordinates as they were.
        v[2] = 5;
        FAIL();
    } catch (const Engine::IndexOutOfRangeException& e) {
        EXPECT_EQ(e.message(), "Invalid Vector2i index!");
    }
    EXPECT_EQ(v, Vector2i(1, 9));
    const int arr[] = {4, 5, 6};
    // Extra elements are ignored; fewer than two are an error.
    EXPECT_EQ(Vector2i(std::span<const int>(arr)), Vector2i(4, 5));
    EXPECT_THROW(Vector2i(std::span<const int>(arr, 1)), Engine::IndexOutOfRangeException);
}

TEST(Vector2i, IntegerArithmeticTruncatesAndWraps) {
    Vector2i a(3, 4);
    a.Normalize();
    EXPECT_EQ(a, Vector2i::zero);  // integer division by 5
    Vector2i b(5, 0);
    b.Normalize();
    EXPECT_EQ(b, Vector2i(1, 0));
    EXPECT_EQ(Vector2i(7, -7) / 2, Vector2i(3, -3));
    EXPECT_EQ(Vector2i(7, -7) / 0, Vector2i::zero);
    // 2.9 becomes 2 and 7 / 2 = 3; dividing as float would give 2.41 and so 2.
    EXPECT_EQ(Vector2i(7, -7) / 2.9f, Vector2i(3, -3));  // the divisor is truncated first
    // The true quotient, 2147483648, doesn't fit in an int. In C++ that division is undefined and
    // traps on x86, so the divisor -1 must not reach a plain division.
    EXPECT_EQ(Vector2i(INT_MIN, 1) / -1, Vector2i(INT_MIN, -1));
    // Both coordinates wrap from INT_MAX to INT_MIN. Signed overflow is undefined in C++, so the
    // operators can't rely on plain int addition for this.
    EXPECT_EQ(Vector2i::maxValue + Vector2i::one, Vector2i::minValue);
    EXPECT_EQ(-Vector2i::minValue, Vector2i::minValue);
    EXPECT_EQ(Vector2i(1, 2) * 3, 3 * Vector2i(1, 2));
    EXPECT_EQ(Vector2i::Dot({2, 3}, {4, 5}), 23);
    EXPECT_FLOAT_EQ(Vector2i::Distance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(Vector2i(3, 4).magnitude(), 5);
    EXPECT_EQ(Vector2i(3, 4).sqrMagnitude(), 25);
    EXPECT_EQ(Vector2i::Scale({2, 3}, {-1, 4}), Vector2i(-2, 12));
    // The factor is held between 0 and 1, so 7 ends at the target and -2 at the start.
    EXPECT_EQ(Vector2i::Lerp({1, 1}, {5, 9}, 7), Vector2i(5, 9));
    EXPECT_EQ(Vector2i::Lerp({1, 1}, {5, 9}, -2), Vector2i(1, 1));
    EXPECT_FLOAT_EQ(Vector2i::Angle({1, 0}, {0, 3}), 90);
    EXPECT_EQ(Vector2i::ClampMagnitude({3, 4}, 5), Vector2(3, 4));
    // The result is a float vector, so the shortened length isn't cut to whole units.
    EXPECT_EQ(Vector2i::ClampMagnitude({0, 10}, 2), Vector2(0, 2));
    EXPECT_EQ(Vector2i(0, 0).normalized(), Vector2(0, 0));
}

TEST(Vector2i, MoveTowardsStepsInWholeUnits) {
    // The distance of 14.14 is cut to 14 before the division, so the point stays put and repeating
    // the call makes no progress. Along an axis the quotient is 10 / 10 = 1, and the next case
    // moves the full 3.
    EXPECT_EQ(Vector2i::MoveTowards({0, 0}, {10, 10}, 3), Vector2i(0, 0));  // 10/14 truncates to 0
    EXPECT_EQ(Vector2i::MoveTowards({0, 0}, {10, 0}, 3), Vector2i(3, 0));
    // A target closer than the step is reached exactly, not overshot.
    EXPECT_EQ(Vector2i::MoveTowards({0, 0}, {2, 0}, 3), Vector2i(2, 0));
    EXPECT_EQ(Vector2i::MoveTowards({4, 4}, {4, 4}, 0), Vector2i(4, 4));
}

TEST(Vector2i, OrderingAndExtremes) {
    EXPECT_EQ(Vector2i::Compare({5, 1}, {0, 2}), -1);  // y decides first
    EXPECT_EQ(Vector2i::Compare({5, 2}, {0, 2}), 1);
    EXPECT_EQ(Vector2i::Compare({5, 2}, {5, 2}), 0);
    Vector2i a(0, 3), b(9, 1);
    // Sorts by the same rule as Compare: y = 1 comes before y = 3, although its x is larger.
    Vector2i::Order(a, b);
    EXPECT_EQ(a, Vector2i(9, 1));
    EXPECT_EQ(b, Vector2i(0, 3));
    // The starting values take part in the result, since each call only widens the range. Here the
    // origin lies inside the final box; a caller with points far from it would have to start from
    // one of them.
    Vector2i lo(0, 0), hi(0, 0);
    for (Vector2i p : {Vector2i(3, -2), Vector2i(-1, 5)}) p.FindExtremes(lo, hi);
    EXPECT_EQ(lo, Vector2i(-1, -2));
    EXPECT_EQ(hi, Vector2i(3, 5));
    EXPECT_EQ(Vector2i::Min({1, 5}, {2, 4}), Vector2i(1, 4));
    EXPECT_EQ(Vector2i::Max({1, 5}, {2, 4}), Vector2i(2, 5));
}

TEST(Vector2i, ConversionsFromFloats) {
    // Plain conversion cuts towards zero, so -2.9 becomes -2 and not -3.
    EXPECT_EQ(Vector2i::FromVector2({2.9f, -2.9f}), Vector2i(2, -2));
    EXPECT_EQ(Vector2i::FromVector2Rounded({2.5f, -2.5f}), Vector2i(2, -2));
    EXPECT_EQ(Vector2i::FromVector2Rounded({3.5f, -3.5f}), Vector2i(4, -4));
    // In double precision 0.49999997 + 0.5 stays below 1.
    EXPECT_EQ(Vector2i::FromVector2Rounded({0.49999997f, 1.6f}), Vector2i(0, 2));
    EXPECT_EQ(Vector2i(Vector3(1.9f, -1.9f, 8)), Vector2i(1, -1));
    // The conversion to Vector3 is implicit and sets z to 0.
    Vector3 v = Vector2i(3, -4);
    EXPECT_EQ(v, Vector3(3, -4, 0));
    EXPECT_EQ(Vector2i::FromVector2({NAN, 1e20f}),
              Vector2i(INT_MIN, INT_MIN));  // no undefined conversion
}

TEST(Vector2i, HashMixesBothCoordinates) {
    EXPECT_EQ(Vector2i(1, 0).GetHashCode(), 1u);
    EXPECT_EQ(Vector2i(0, 1).GetHashCode(), 0x10000u);
    // Bit 16 of y comes round to bit 0, so no bits of y are lost. The price is that this vector
    // and (1, 0) share a hash, and equality has to tell them apart.
    EXPECT_EQ(Vector2i(0, 0x10000).GetHashCode(), 1u);  // rotated, not shifted
    std::unordered_set<Vector2i> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(MathAlgorithms, MazeWalksSquareRingsAroundTheCenter) {
    std::vector<std::pair<int, int>> got;
    MathAlgorithms::Maze(0, 0, 0, 1, [&](int x, int y, bool&) { got.emplace_back(x, y); });
    // Each ring is walked as four sides of 2r + 1 points, and a side starts on the corner where
    // the last one ended. Corners are therefore reported twice, which gives 4 · (2r + 1) = 12
    // calls for radius 1. The centre is reported just once. A callback that must see each cell
    // once has to skip the repeats.
    const std::vector<std::pair<int, int>> ring1{{0, 0},  {-1, -1}, {0, -1}, {1, -1}, {1, -1},
                                                 {1, 0},  {1, 1},   {1, 1},  {0, 1},  {-1, 1},
                                                 {-1, 1}, {-1, 0},  {-1, -1}};
    EXPECT_EQ(got, ring1);

    // A ring of radius r has 8r + 4 reports; rings below minRadius are skipped.
    int count = 0;
    MathAlgorithms::Maze(10, 20, 2, 3, [&](int, int, bool&) { ++count; });
    EXPECT_EQ(count, (8 * 2 + 4) + (8 * 3 + 4));

    got.clear();
    MathAlgorithms::Maze(5, 6, [&](int x, int y, bool& stop) {
        got.emplace_back(x, y);
        stop = true;
    });
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{5, 6}}));

    // The endless form runs until the callback stops it.
    count = 0;
    // This overload has no outer radius, so a callback that never sets stop would keep it running.
    MathAlgorithms::Maze(0, 0, [&](int, int, bool& stop) { stop = ++count == 100; });
    EXPECT_EQ(count, 100);

    count = 0;
    // A minimum above the maximum is an empty walk, not an error.
    MathAlgorithms::Maze(0, 0, 3, 2, [&](int, int, bool&) { ++count; });
    EXPECT_EQ(count, 0);
    EXPECT_THROW(MathAlgorithms::Maze(0, 0, 0, 1, nullptr), Engine::NullReferenceException);
}

TEST(MathAlgorithms, SegmentDistance) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_FLOAT_EQ(MathAlgorithms::SegmentDistance(a, b, {5, 3, 0}), 3);
    // The foot of the perpendicular falls before a, so the distance is measured to a itself: √(4²
    // + 3²) = 5. The next case does the same past b, with offsets 3 and 4.
    EXPECT_FLOAT_EQ(MathAlgorithms::SegmentDistance(a, b, {-4, 3, 0}), 5);
    EXPECT_FLOAT_EQ(MathAlgorithms::SegmentDistance(a, b, {13, 0, 4}), 5);
    // Without length there is no direction to project on, and the result is the distance to the
    // single point.
    EXPECT_FLOAT_EQ(MathAlgorithms::SegmentDistance(a, a, {3, 4, 0}), 5);
}

}  // namespace
