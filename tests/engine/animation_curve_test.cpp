#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

// Hermite between the keys, the end values held beyond them.
TEST(AnimationCurves, FlatTangentsMeetHalfwayAndHoldTheirEnds) {
    AnimationCurve curve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
    struct Case {
        float t, value;
    };
    const Case cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
    // Flat tangents ease: slower than the line near the start.
    EXPECT_LT(curve.Evaluate(0.25f), 0.25f);

    AnimationCurve constant = AnimationCurve::Constant(0, 1, 0.7f);
    for (float t : {-5.f, 0.3f, 9.f}) EXPECT_FLOAT_EQ(constant.Evaluate(t), 0.7f) << t;
}

// The textbook cubic Hermite between two keys: what a curve must give
// however it stores its segments.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    const float dt = b.time - a.time, s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

// Keys out of order, unequal slopes on either side of a key, uneven gaps
// and two keys at one time (the later one starts the next segment).
const std::vector<Keyframe> kKeys = {
    {0.75f, -0.5f, 4, -2}, {0.1f, 0.2f, 0, 3}, {0.3f, 1.25f, 0.5f, -1},
    {0.75f, 2, 1, 1},      {1.5f, 0, -3, 0},
};

TEST(AnimationCurves, EverySegmentFollowsItsKeysHermite) {
    const AnimationCurve curve(kKeys);
    const auto& k = curve.keys();
    ASSERT_EQ(k.size(), kKeys.size());
    struct Case {
        float t;
        std::size_t from;  // the segment's first key, in time order
    };
    // In time order: 0.1, 0.3, 0.75 (-0.5), 0.75 (2), 1.5.
    const Case inside[] = {{0.1001f, 0}, {0.2f, 0},  {0.2999f, 0}, {0.3f, 1}, {0.5f, 1},
                           {0.7f, 1},    {0.75f, 3}, {1.1f, 3},    {1.49f, 3}};
    for (const auto& c : inside)
        EXPECT_NEAR(curve.Evaluate(c.t), Hermite(k[c.from], k[c.from + 1], c.t), 1e-5f) << c.t;
    // The ends hold, and a key's own time gives its value exactly.
    const std::pair<float, float> exact[] = {{-3, 0.2f}, {0.1f, 0.2f}, {0.3f, 1.25f},
                                             {0.75f, 2}, {1.5f, 0},    {7, 0}};
    for (const auto& [t, value] : exact) EXPECT_EQ(curve.Evaluate(t), value) << t;
    // Sampled densely, the curve never jumps inside a segment.
    for (float t = 0.1f; t < 1.5f; t += 0.001f) {
        const float step = std::abs(curve.Evaluate(t + 0.0005f) - curve.Evaluate(t));
        if (std::abs(t - 0.75f) > 0.001f) {
            EXPECT_LT(step, 0.01f) << t;
        }
    }
}

TEST(AnimationCurves, ChangedKeysChangeWhatIsEvaluated) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve before = curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    ASSERT_EQ(curve.AddKey(0.5f, 2), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
    EXPECT_NEAR(curve.Evaluate(0.25f), Hermite(curve.keys()[0], curve.keys()[1], 0.25f), 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.75f), Hermite(curve.keys()[1], curve.keys()[2], 0.75f), 1e-5f);
    curve.SmoothTangents(0, 0);  // an end key: both slopes flat
    EXPECT_NEAR(curve.Evaluate(0.25f), Hermite(curve.keys()[0], curve.keys()[1], 0.25f), 1e-5f);
    EXPECT_LT(curve.Evaluate(0.01f), 0.01f) << "a flat start rises slowly";
    EXPECT_FLOAT_EQ(before.Evaluate(0.5f), 0.5f) << "a copy keeps its own keys";
}

TEST(AnimationCurves, CurvesWithoutInsideHoldAValue) {
    struct Case {
        const char* name;
        std::vector<Keyframe> keys;
        float before, at, after;
    };
    const Case cases[] = {
        {"no keys", {}, 0, 0, 0},
        {"one key", {{0.5f, 3, 1, 1}}, 3, 3, 3},
        {"keys at one time", {{0.5f, 3, 1, 1}, {0.5f, 4, 1, 1}}, 3, 3, 4},
    };
    for (const auto& c : cases) {
        const AnimationCurve curve(c.keys);
        EXPECT_EQ(curve.Evaluate(0), c.before) << c.name;
        EXPECT_EQ(curve.Evaluate(0.5f), c.at) << c.name;
        EXPECT_EQ(curve.Evaluate(1), c.after) << c.name;
        // Not a number: the start, never a read outside the keys.
        EXPECT_EQ(curve.Evaluate(std::nanf("")), c.before) << c.name;
    }
    EXPECT_EQ(AnimationCurve::Linear(0, 1, 1, 2).Evaluate(std::nanf("")), 1);
}

// The shortcut a tween's step takes: it answers exactly for times inside
// both 0..1 and the first segment, and then with Evaluate's value.
TEST(AnimationCurves, TheUnitShortcutAnswersOnlyInsideZeroToOneAndTheFirstSegment) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float low, high;  // where it answers: strictly between
    };
    AnimationCurve changed = AnimationCurve::Linear(0, 0, 1, 1);
    changed.AddKey(0.4f, 2);
    const Case cases[] = {
        {"linear over 0..1", AnimationCurve::Linear(0, 0, 1, 1), 0, 1},
        {"first segment inside 0..1", AnimationCurve::Linear(0.25f, 0, 0.5f, 1), 0.25f, 0.5f},
        {"first segment around 0..1", AnimationCurve::Linear(-1, 0, 2, 1), 0, 1},
        {"first segment ending before the rest", changed, 0, 0.4f},
        {"first segment before 0", AnimationCurve::Linear(-2, 0, -1, 1), 0, 0},
        {"first segment after 1", AnimationCurve::Linear(1, 0, 2, 1), 0, 0},
        {"no keys", AnimationCurve(), 0, 0},
        {"one key", AnimationCurve({{0.5f, 3, 1, 1}}), 0, 0},
        {"keys at one time", AnimationCurve({{0.5f, 3, 1, 1}, {0.5f, 4, 1, 1}}), 0, 0},
    };
    const float times[] = {-1.f, 0.f,   1e-6f,  0.25f, 0.3f, 0.4f,
                           0.5f, 0.75f, 0.999f, 1.f,   1.5f, std::nanf("")};
    for (const Case& c : cases) {
        for (float t : times) {
            float value = -99;
            const bool answered = c.curve.EvaluateInsideUnit(t, value);
            EXPECT_EQ(answered, t > c.low && t < c.high) << c.name << " at " << t;
            if (answered) {
                EXPECT_EQ(value, c.curve.Evaluate(t)) << c.name << " at " << t;
            }
        }
    }
}

}  // namespace
