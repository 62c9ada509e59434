#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/errors.h"
#include "framework/foundation/maths/math_utils.h"

namespace {

namespace MU = Tavrix::MathUtils;

TEST(Easing, ElasticOutHitsItsExactWobblePoints) {
    // Exact in single precision: each is a short sum of powers of two.
    EXPECT_EQ(MU::EaseElasticOut(0.25f), 1.140625f);
    EXPECT_EQ(MU::EaseElasticOut(0.5f), 0.875f);
    EXPECT_EQ(MU::EaseElasticOut(0.75f), 0.921875f);
    EXPECT_EQ(MU::EaseElasticIn(0.75f), -0.140625f);
    EXPECT_EQ(MU::EaseElasticOut(0.f), 0.f);
    EXPECT_EQ(MU::EaseElasticOut(1.f), 1.f);
    EXPECT_EQ(MU::EaseElasticInOut(0.5f), 0.5f);
    EXPECT_EQ(MU::EaseElasticInOut(0.625f), MU::EaseElasticOut(0.25f) * 0.5f + 0.5f);
}

TEST(Easing, QuadraticCurvesAndTheirSplitAtOneHalf) {
    EXPECT_EQ(MU::EaseInOut(0.25f), 0.125f);
    EXPECT_EQ(MU::EaseInOut(0.75f), 0.875f);
    EXPECT_EQ(MU::EaseInOut(0.5f), 0.5f);
    // Not clamped outside [0, 1].
    EXPECT_EQ(MU::EaseIn(2.f), 4.f);
    EXPECT_EQ(MU::EaseOut(2.f), 0.f);
    EXPECT_EQ(MU::EaseIn(-1.f), 1.f);
    EXPECT_EQ(MU::EaseOut(0.5f), 0.75f);
}

TEST(Easing, BackCurvesOvershootYetMeetTheirEnds) {
    EXPECT_EQ(MU::EaseBackIn(0.f), 0.f);
    EXPECT_EQ(MU::EaseBackIn(1.f), 1.f);
    EXPECT_EQ(MU::EaseBackOut(0.f), 0.f);
    EXPECT_EQ(MU::EaseBackOut(1.f), 1.f);
    EXPECT_NEAR(MU::EaseBackOut(0.5f), 1.0877f, 1e-4f);
    EXPECT_NEAR(MU::EaseBackIn(0.5f), -0.0877f, 1e-4f);
    EXPECT_NEAR(MU::EaseBackOut(0.58f), 1.1f, 1e-3f);
    // Written out with the same order of steps and rounding.
    const float u = 0.3f - 1.f;
    EXPECT_EQ(MU::EaseBackOut(0.3f), u * u * (u * 2.70158f + 1.70158f) + 1.f);
    const float inner = (1.f - 0.3f) - 1.f;
    EXPECT_EQ(MU::EaseBackIn(0.3f), 1.f - (inner * inner * (inner * 2.70158f + 1.70158f) + 1.f));
    EXPECT_EQ(MU::EaseBackInOut(0.25f), MU::EaseBackIn(0.5f) * 0.5f);
    EXPECT_EQ(MU::EaseBackInOut(0.5f), 0.5f);
}

TEST(Easing, ExponentialCurvesFollowTheMagnitude) {
    EXPECT_NEAR(MU::EaseExponentialIn(0.5f), 9.f / 99.f, 1e-6f);
    EXPECT_NEAR(MU::EaseExponentialOut(0.5f), 1.f - 9.f / 99.f, 1e-6f);
    const float tenth = (std::sqrt(10.f) - 1.f) / 9.f;
    EXPECT_NEAR(MU::EaseExponentialIn(0.5f, 10.f), tenth, 1e-6f);
    EXPECT_NEAR(MU::EaseExponentialOut(0.5f, 10.f), 1.f - tenth, 1e-6f);
    EXPECT_NEAR(MU::EaseExponentialIn(0.f), 0.f, 1e-6f);
    EXPECT_NEAR(MU::EaseExponentialIn(1.f), 1.f, 1e-6f);
    EXPECT_NEAR(MU::EaseExponentialInOut(0.25f), MU::EaseExponentialIn(0.5f) * 0.5f, 1e-7f);
    EXPECT_TRUE(std::isnan(MU::EaseExponentialIn(0.3f, 1.f)));
}

TEST(Easing, CombinedCallsOnlyTheHalfItNeeds) {
    int inCalls = 0, outCalls = 0;
    std::function<float(float)> in = [&](float t) {
        ++inCalls;
        return t * 10.f;
    };
    std::function<float(float)> out = [&](float t) {
        ++outCalls;
        return t + 0.25f;
    };
    EXPECT_EQ(MU::EaseCombined(in, out, 0.25f), 2.5f);   // in(0.5)·0.5
    EXPECT_EQ(MU::EaseCombined(in, out, 0.5f), 0.625f);  // out(0)·0.5 + 0.5
    EXPECT_EQ(inCalls, 1);
    EXPECT_EQ(outCalls, 1);
    // The missing half only matters when it is reached.
    EXPECT_EQ(MU::EaseCombined(in, nullptr, 0.1f), 1.f);
    EXPECT_EQ(MU::EaseCombined(nullptr, out, 0.9f), MU::EaseCombined(in, out, 0.9f));
    EXPECT_THROW(MU::EaseCombined(nullptr, out, 0.1f), Engine::NullReferenceException);
    EXPECT_THROW(MU::EaseCombined(in, nullptr, 0.5f), Engine::NullReferenceException);
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    using Curve = float (*)(float);
    const Curve curves[] = {MU::EaseIn,        MU::EaseOut,        MU::EaseInOut,
                            MU::EaseBackIn,    MU::EaseBackOut,    MU::EaseBackInOut,
                            MU::EaseElasticIn, MU::EaseElasticOut, MU::EaseElasticInOut};
    for (Curve c : curves) {
        EXPECT_NEAR(c(0.f), 0.f, 1e-6f);
        EXPECT_NEAR(c(1.f), 1.f, 1e-6f);
    }
}

}  // namespace
