/*
 * Checks a small linear congruential generator and the helpers that turn its integers into floats,
 * doubles and ranges. SimpleRandom is tested both directly and through the IRandom interface,
 * where seeds travel as boxed values. The range helpers also run on a stub with a constant output,
 * so their arithmetic can be checked at chosen draws without hunting for a seed. Each draw
 * advances the generator it is given, so two sequences can be compared only when both start from
 * the same state.
 */
#include "framework/foundation/maths/random_sources.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace {

using Tavrix::IRandom;
using Tavrix::SimpleRandom;
namespace Ext = Tavrix::IRandomExtensions;

// Takes the generator by reference, so the caller's state moves on by count steps; the replay
// tests build on that.
std::vector<int> Take(IRandom& r, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(r.Next());
    return out;
}

// Hands out fixed values and counts the draws.
class FixedRandom : public IRandom {
  public:
    explicit FixedRandom(int value) : value_(value) {}
    int Next() override {
        ++draws;
        return value_;
    }
    // No test here seeds the stub, so an empty value and an ignored setter are enough.
    Engine::Value GetSeed() const override { return {}; }
    void SetSeed(const Engine::Value&) override {}
    // Public so that a test can prove that a call consumed no random number.
    int draws = 0;

  private:
    int value_;
};

TEST(SimpleRandom, SeedZeroFollowsTheCongruence) {
    SimpleRandom r(0);
    // state 49297 = 0·9301 + 49297; value 49297·2147483646 / 233279
    EXPECT_EQ(r.Next(), 453810678);
    // The seed read back is the current state, not the number just returned, and that is what
    // makes saving and resuming possible.
    EXPECT_EQ(r.GetIntSeed(), 49297);
    // state (49297·9301 + 49297) mod 233280
    EXPECT_EQ(r.Next(), 1523479003);
    EXPECT_EQ(r.GetIntSeed(), 165494);
}

TEST(SimpleRandom, NegativeSeedsActAsTheirMagnitude) {
    SimpleRandom negative(-5), positive(5);
    EXPECT_EQ(negative.GetIntSeed(), 5);
    EXPECT_EQ(Take(negative, 10), Take(positive, 10));
    negative.SetSeed(-77);
    EXPECT_EQ(negative.GetIntSeed(), 77);
}

TEST(SimpleRandom, LowestIntSeedCountsAsZeroAndNeverGoesNegative) {
    // The magnitude of INT_MIN, 2147483648, does not fit in an int, so it can't be negated like
    // other negative seeds and is mapped to 0. All three ways in, constructor, int setter and
    // boxed setter, have to apply this.
    SimpleRandom lowest(INT_MIN), zero(0);
    EXPECT_EQ(lowest.GetIntSeed(), 0);
    const auto values = Take(lowest, 50);
    EXPECT_EQ(values, Take(zero, 50));
    for (int v : values) EXPECT_GE(v, 0);
    lowest.SetSeed(INT_MIN);
    EXPECT_EQ(lowest.GetIntSeed(), 0);
    lowest.SetSeed(Engine::Value(INT_MIN));
    EXPECT_EQ(lowest.GetIntSeed(), 0);
}

TEST(SimpleRandom, SavedSeedReplaysTheSequence) {
    SimpleRandom a(1234), b(1234);
    EXPECT_EQ(Take(a, 20), Take(b, 20));

    // Moves away from the initial seed, so the replay below starts in mid-sequence.
    Take(a, 3);
    const int saved = a.GetIntSeed();
    const auto continued = Take(a, 15);
    a.SetSeed(saved);
    EXPECT_EQ(Take(a, 15), continued);

    IRandom& boxed = a;
    const Engine::Value seed = boxed.GetSeed();
    EXPECT_EQ(seed.kind(), Engine::Value::Kind::Int32);
    const auto next = Take(boxed, 15);
    boxed.SetSeed(seed);
    EXPECT_EQ(Take(boxed, 15), next);

    // A large explicit seed is valid before the first step.
    SimpleRandom big(INT_MAX);
    for (int v : Take(big, 5)) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, SimpleRandom::IntMaxMinusOne);
    }
    SimpleRandom clock;
    EXPECT_GE(clock.GetIntSeed(), 0);
}

TEST(SimpleRandom, BoxedSeedMustBeAnInt) {
    SimpleRandom r(99);
    IRandom& i = r;
    EXPECT_THROW(i.SetSeed(Engine::Value()), Engine::NullReferenceException);
    EXPECT_THROW(i.SetSeed(Engine::Value(std::string("5"))), Engine::InvalidCastException);
    // No numeric conversion takes place: even a 64-bit 5, which would fit, is refused.
    EXPECT_THROW(i.SetSeed(Engine::Value(std::int64_t{5})), Engine::InvalidCastException);
    EXPECT_THROW(i.SetSeed(Engine::Value(5.0f)), Engine::InvalidCastException);
    // The failed attempts must leave the earlier seed in place.
    EXPECT_EQ(r.GetIntSeed(), 99);
}

TEST(SimpleRandom, LargestStateGivesExactlyOne) {
    // As a float, 1 / 2147483646 rounds to exactly 2^-31. The largest draw rounds to 2^31, so
    // their product is exactly 1 and the unit interval includes its upper end.
    EXPECT_EQ(Ext::IntToNormalizedFloat, std::ldexp(1.f, -31));
    EXPECT_EQ(Ext::IntToNormalizedDouble, 1.0 / 2147483646.0);
    // 132022·9301 + 49297 ≡ 233279 (mod 233280), the largest state.
    SimpleRandom a(132022), b(132022);
    EXPECT_EQ(a.Next(), SimpleRandom::IntMaxMinusOne);
    EXPECT_EQ(Ext::NextFloat(b), 1.f);
    SimpleRandom c(132022);
    EXPECT_EQ(Ext::NextDouble(c), 1.0);
    FixedRandom zero(0);
    EXPECT_EQ(Ext::NextFloat(zero), 0.f);
    EXPECT_EQ(Ext::NextDouble(zero), 0.0);
}

TEST(RandomExtensions, IntRangeExcludesMax) {
    SimpleRandom r(3);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(Ext::Range(r, 0, 1), 0);
        const int v = Ext::Range(r, 3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    FixedRandom fixed(10);
    // The draw is reduced modulo the width and added to the minimum: -2 + 10 % 4 = 0.
    EXPECT_EQ(Ext::Range(fixed, -2, 2), -2 + 10 % 4);
    // The widest range does not overflow.
    FixedRandom top(SimpleRandom::IntMaxMinusOne);
    EXPECT_EQ(Ext::Range(top, INT_MIN, INT_MAX), INT_MIN + SimpleRandom::IntMaxMinusOne);
}

TEST(RandomExtensions, EmptyIntRangeGivesMinWithoutDrawing) {
    FixedRandom fixed(12345);
    EXPECT_EQ(Ext::Range(fixed, 7, 7), 7);
    EXPECT_EQ(Ext::Range(fixed, INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(fixed.draws, 0);
}

TEST(RandomExtensions, FloatAndDoubleRangesScaleTheUnitDraw) {
    FixedRandom top(SimpleRandom::IntMaxMinusOne), zero(0);
    // Unlike the int form, the upper bound can be reached: 2 + (6 - 2) · 1 = 6.
    EXPECT_EQ(Ext::Range(top, 2.f, 6.f), 6.f);
    EXPECT_EQ(Ext::Range(zero, 2.f, 6.f), 2.f);
    EXPECT_EQ(Ext::Range(top, -1.0, 3.0), 3.0);
    EXPECT_EQ(Ext::Range(zero, -1.0, 3.0), -1.0);
    // Exactly half of 2147483646, so the unit draw is 0.5.
    FixedRandom half(1073741823);
    EXPECT_DOUBLE_EQ(Ext::Range(half, 0.0, 10.0), 5.0);
}

}  // namespace
