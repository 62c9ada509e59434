#include "engine/ui/animation_curve.h"

#include <gtest/gtest.h>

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

}  // namespace
