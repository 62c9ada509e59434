/*
 * Checks two number generators: the static Random, whose state is shared by all callers, and
 * SystemRandom, whose instances hold their own sequence. Each Random test seeds that shared state
 * before it draws, so the result does not depend on the order the tests run in. Reproducibility is
 * tested by replaying a seed or saved state, and bounds by drawing many values from a fixed seed.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/errors.h"

namespace {

using Engine::Random;
using Engine::SystemRandom;

// Advances the shared Random state as it draws, so what it returns depends on every draw made
// since the last seeding.
std::vector<int> Draw(int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(min, max));
    return out;
}

TEST(EngineRandom, SeedAndStateReplayTheSequence) {
    Random::InitState(42);
    const auto first = Draw(20, 0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Draw(20, 0, 1000), first);

    // The state is saved five draws into the sequence, so restoring it has to resume mid-stream
    // rather than restart from seed 7. The float drawn after the integers must replay too.
    Random::InitState(7);
    Draw(5, 0, 10);
    const Random::State saved = Random::state();
    const auto after = Draw(20, 0, 1000);
    const float v = Random::value();
    Random::state(saved);
    EXPECT_EQ(Draw(20, 0, 1000), after);
    EXPECT_EQ(Random::value(), v);

    Random::InitState(43);
    EXPECT_NE(Draw(20, 0, 1000), first);
}

TEST(EngineRandom, AllZeroStateIsTakenAsSeedZero) {
    Random::InitState(0);
    // The wide range makes it very unlikely that two different sequences would agree on all ten
    // values.
    const auto seeded = Draw(10, 0, 1 << 30);
    Random::state(Random::State{});
    EXPECT_EQ(Draw(10, 0, 1 << 30), seeded);
}

TEST(EngineRandom, IntRangeExcludesMaxAndReachesEveryValue) {
    Random::InitState(1);
    std::set<int> seen;
    for (int v : Draw(2000, 3, 7)) {
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // A range one wide with negative bounds leaves -5 as its single legal result.
    for (int v : Draw(50, -5, -4)) EXPECT_EQ(v, -5);
}

TEST(EngineRandom, EmptyIntRangeReturnsMinWithoutDrawing) {
    Random::InitState(3);
    const Random::State before = Random::state();
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed integer bounds give back the first argument, 5, not the smaller one. The unchanged
    // state shows that neither call used up a draw.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::state(), before);
}

TEST(EngineRandom, WidestIntRangeDoesNotOverflow) {
    Random::InitState(9);
    bool negative = false, positive = false;
    // The span INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int.
    for (int v : Draw(200, INT_MIN, INT_MAX)) {
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(EngineRandom, FloatDrawsStayWithinTheirBounds) {
    Random::InitState(5);
    // Both start at the opposite end of the interval, so the first draws pull them towards the
    // real extremes.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(-3.f, 3.f);
        ASSERT_GE(r, -3.f);
        ASSERT_LE(r, 3.f);
        // Unlike the integer overload, the float one accepts reversed bounds and draws between
        // them; its upper bound may also be returned.
        const float reversed = Random::Range(2.f, -2.f);
        ASSERT_GE(reversed, -2.f);
        ASSERT_LE(reversed, 2.f);
    }
    // Spread over the whole interval, not stuck in one part of it.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(EngineRandom, RotationsAreUnitAndCirclePointsInside) {
    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
        const Engine::Quaternion q = Random::rotationUniform();
        ASSERT_NEAR(Engine::Quaternion::Dot(q, q), 1.f, 1e-5f);
        const Engine::Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.f + 1e-6f);
    }
}

TEST(SystemRandom, SameSeedSameSequenceAndRangesHold) {
    SystemRandom a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        // Kept in a variable because a second call would advance a. Every draw from a is paired
        // with the same draw from b, and one extra call would put them out of step.
        const int va = a.Next();
        ASSERT_EQ(va, b.Next());
        differs |= va != c.Next();
        ASSERT_GE(va, 0);
        ASSERT_LT(va, INT_MAX);
        const int bounded = a.Next(10);
        ASSERT_EQ(bounded, b.Next(10));
        ASSERT_GE(bounded, 0);
        ASSERT_LT(bounded, 10);
        const int ranged = a.Next(-3, 3);
        ASSERT_EQ(ranged, b.Next(-3, 3));
        ASSERT_GE(ranged, -3);
        ASSERT_LT(ranged, 3);
        const double d = a.NextDouble();
        ASSERT_EQ(d, b.NextDouble());
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int wide = a.Next(INT_MIN, INT_MAX);
        ASSERT_EQ(wide, b.Next(INT_MIN, INT_MAX));
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_TRUE(differs);
    // Zero and equal bounds are valid empty ranges that return the lower bound; a negative maximum
    // or a minimum above the maximum throws.
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(4, 4), 4);
}

TEST(SystemRandom, InvalidBoundsThrowNamingTheParameter) {
    SystemRandom r(1);
    try {
        r.Next(-1);
        FAIL() << "expected an error";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "maxValue");
    }
    try {
        r.Next(5, 4);
        FAIL() << "expected an error";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "minValue");
    }
}

TEST(SystemRandom, NextBytesFillsEveryByteReproducibly) {
    SystemRandom a(77), b(77);
    // With 8-byte words, 37 bytes are four words and a 5-byte tail, so an unwritten tail would
    // give the five zeros that the limit below rejects.
    std::vector<std::uint8_t> x(37, 0), y(37, 0);
    a.NextBytes(x);
    b.NextBytes(y);
    EXPECT_EQ(x, y);
    // 37 bytes crosses word boundaries; a zero run across the tail would
    // mean part of the buffer was never written.
    int zeros = 0;
    for (auto v : x) zeros += v == 0;
    EXPECT_LT(zeros, 5);
    // Unseeded generators start apart.
    SystemRandom u1, u2;
    std::vector<int> s1, s2;
    for (int i = 0; i < 4; ++i) {
        s1.push_back(u1.Next());
        s2.push_back(u2.Next());
    }
    EXPECT_NE(s1, s2);
}

}  // namespace
