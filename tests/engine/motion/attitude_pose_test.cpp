// The pose an attitude reads as, for attitudes as a phone's gyroscope gives
// them and for those the desktop's sources make.

#include "engine/motion/attitude_pose.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using P = DeviceOrientation;

namespace {

struct AttitudeCase {
    Quaternion attitude;
    P pose;
    const char* what;
};

// Euler angles in degrees, composed z, then x, then y.
Quaternion E(float x, float y, float z) {
    return Quaternion::Euler(x, y, z);
}
// The same held pose under another compass heading: a turn about the axis
// that the quarter turn carries onto the world's up.
Quaternion Heading(float degrees, Quaternion a) {
    return Quaternion::AngleAxis(-degrees, Vector3::forward()) * a;
}

}  // namespace

TEST(AttitudePoseTest, PhoneAttitudesReadAsTheirPoses) {
    const AttitudeCase cases[] = {
        {E(0, 0, 0), P::FaceUp, "lying on its back"},
        {E(180, 0, 0), P::FaceDown, "lying on its screen"},
        {E(-90, 0, 0), P::Unknown, "portrait, upright"},
        {E(-90, 0, -90), P::LandscapeLeft, "landscape left, upright"},
        {E(-90, 0, 90), P::Unknown, "landscape right"},
        {Heading(37, E(-90, 0, -90)), P::LandscapeLeft, "landscape left, facing another way"},
        {Heading(200, E(-150, 0, -90)), P::FaceDown, "tipped forward, facing another way"},
        {E(-40, 0, -90), P::LandscapeLeft, "tipped back 50 degrees: not yet a pass"},
        {E(-30, 0, -90), P::FaceUp, "tipped back 60 degrees"},
        {E(-140, 0, -90), P::LandscapeLeft, "tipped forward 50 degrees: not yet correct"},
        {E(-150, 0, -90), P::FaceDown, "tipped forward 60 degrees"},
        {E(-90, 0, -45), P::Unknown, "half way between portrait and landscape"},
        {E(-90, 0, -70), P::LandscapeLeft, "landscape left, rolled 20 degrees"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttitudePose::Of(c.attitude), c.pose) << c.what;
    }
}

TEST(AttitudePoseTest, ThresholdsAreInclusiveAndUprightBoundsExclusive) {
    // A 60-degree tip gives f of about -0.866 (back) and 0.866 (forward):
    // set the thresholds to exactly those heights.
    const Quaternion back = Quaternion::Euler(-30, 0, -90);
    const Quaternion forward = Quaternion::Euler(-150, 0, -90);
    const float fBack = AttitudePose::Heights(back).x;
    const float fForward = AttitudePose::Heights(forward).x;
    EXPECT_EQ(AttitudePose::Of(back, fBack, 0.99f), P::FaceUp);
    EXPECT_EQ(AttitudePose::Of(back, std::nextafter(fBack, -1.0f), 0.99f), P::LandscapeLeft);
    EXPECT_EQ(AttitudePose::Of(forward, -0.99f, fForward), P::FaceDown);
    EXPECT_EQ(AttitudePose::Of(forward, -0.99f, std::nextafter(fForward, 1.0f)),
              P::LandscapeLeft);

    // Rolled from landscape towards portrait: u reaches 0.5 at 30 degrees of roll.
    const float u30 = AttitudePose::Heights(Quaternion::Euler(-90, 0, -60)).z;
    EXPECT_NEAR(u30, 0.5f, 1e-5f);
    // r = 0 exactly: the right side level (portrait upright).
    EXPECT_EQ(AttitudePose::Heights(Quaternion::Euler(-90, 0, 0)).y, 0.0f);
    EXPECT_EQ(AttitudePose::Of(Quaternion::Euler(-90, 0, 0)), P::Unknown);
}

TEST(AttitudePoseTest, MadeAttitudesReadAsTheirPoses) {
    const struct {
        P pose;
        P reads;
    } poses[] = {
        {P::LandscapeLeft, P::LandscapeLeft}, {P::FaceUp, P::FaceUp},
        {P::FaceDown, P::FaceDown},           {P::Portrait, P::Unknown},
        {P::PortraitUpsideDown, P::Unknown},  {P::LandscapeRight, P::Unknown},
    };
    for (const auto& p : poses) {
        const Quaternion a = AttitudePose::For(p.pose);
        EXPECT_EQ(AttitudePose::Of(a), p.reads) << ToString(p.pose);
        EXPECT_FALSE(AttitudePose::IsMissing(a)) << ToString(p.pose);
        EXPECT_NEAR(Quaternion::Dot(a, a), 1.0f, 1e-5f);
    }

    const struct {
        float degrees;
        P pose;
    } tilts[] = {
        {0, P::LandscapeLeft}, {50, P::LandscapeLeft}, {54, P::FaceDown}, {90, P::FaceDown},
        {400, P::FaceDown},    {-50, P::LandscapeLeft}, {-54, P::FaceUp},  {-90, P::FaceUp},
    };
    for (const auto& t : tilts) {
        EXPECT_EQ(AttitudePose::Of(AttitudePose::Tilted(t.degrees)), t.pose) << t.degrees;
    }
    // The heights of a tilt are the sine and cosine of its angle.
    const Vector3 h = AttitudePose::Heights(AttitudePose::Tilted(30));
    EXPECT_NEAR(h.x, 0.5f, 1e-5f);
    EXPECT_NEAR(h.y, -0.8660254f, 1e-5f);
    EXPECT_NEAR(h.z, 0.0f, 1e-5f);
}

TEST(AttitudePoseTest, MissingAttitudeIsTheReferenceAngles) {
    EXPECT_TRUE(AttitudePose::IsMissing(Quaternion::identity()));
    EXPECT_TRUE(AttitudePose::IsMissing(Quaternion(0, 0, 0, 0)));
    EXPECT_FALSE(AttitudePose::IsMissing(Quaternion::Euler(0.01f, 0, 0)));
    EXPECT_FALSE(AttitudePose::IsMissing(Quaternion::Euler(-90, 0, -90)));
    const Quaternion reference = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(AttitudePose::IsMissing(Quaternion::Euler(10, 20, 30), reference));
    EXPECT_FALSE(AttitudePose::IsMissing(Quaternion::identity(), reference));
}

TEST(AttitudePoseTest, UpDirectionGivesTheHeights) {
    // Any length will do; the heights are the direction's share of each axis.
    const Vector3 up = Vector3(-3, 0, 4);
    const Vector3 h = AttitudePose::Heights(AttitudePose::FromUp(up));
    EXPECT_NEAR(h.x, 0.8f, 1e-5f);   // forward
    EXPECT_NEAR(h.y, -0.6f, 1e-5f);  // right
    EXPECT_NEAR(h.z, 0.0f, 1e-5f);   // up
}
