// The up direction from an accelerometer and a gyroscope.

#include "engine/motion/gravity_tracker.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
constexpr float g = 9.80665f;
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
}  // namespace

TEST(GravityTrackerTest, AtRestUpIsTheAccelerometersDirection) {
    GravityTracker t;
    EXPECT_FALSE(t.hasEstimate());
    t.Update({0, 0, 0}, {0, 0, 0}, 0.01f);  // no reading yet
    EXPECT_FALSE(t.hasEstimate());
    t.Update({0, g, 0}, {0, 0, 0}, 0.01f);
    ASSERT_TRUE(t.hasEstimate());
    ExpectNear(t.up(), {0, 1, 0}, 1e-5f, "first reading");

    // Turned over and left there: the estimate follows.
    for (int i = 0; i < 30; ++i) t.Update({0, 0, -g}, {0, 0, 0}, 0.01f);
    EXPECT_LT(t.up().z, -0.5f) << "a third of a second later";
    for (int i = 0; i < 170; ++i) t.Update({0, 0, -g}, {0, 0, 0}, 0.01f);
    ExpectNear(t.up(), {0, 0, -1}, 1e-3f, "after two seconds at rest");
}

TEST(GravityTrackerTest, TheGyroscopeTurnsItAndShakesAreIgnored) {
    GravityTracker t;
    t.timeConstant = 1e9f;  // the gyroscope alone
    t.Update({0, g, 0}, {}, 0.01f);
    // A quarter turn about x, counter-clockwise, in 100 steps: the device's
    // top tips towards the player, so up moves towards -z in its axes.
    const float rate = 3.14159265f / 2.0f;
    for (int i = 0; i < 100; ++i) t.Update({0, g, 0}, {rate, 0, 0}, 0.01f);
    ExpectNear(t.up(), {0, 0, -1}, 0.02f, "gyroscope only");

    GravityTracker shaken;
    shaken.Update({g, 0, 0}, {}, 0.01f);
    // Readings of three g or of almost nothing are a throw, not a pose.
    for (int i = 0; i < 50; ++i) {
        shaken.Update({0, 3 * g, 0}, {}, 0.01f);
        shaken.Update({0, 0.1f, 0}, {}, 0.01f);
    }
    ExpectNear(shaken.up(), {1, 0, 0}, 1e-5f, "shaken");
    shaken.Reset();
    EXPECT_FALSE(shaken.hasEstimate());
}
