// A script played through the motion reader, frame by frame, and the
// script texts of the settings.

#include "engine/motion/scripted_motion.h"

#include <gtest/gtest.h>

#include "engine/motion/attitude_pose.h"
#include "tests/engine/motion/motion_reading.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;
using P = DeviceOrientation;
using TestSupport::RawPose;

namespace {

class ScriptedMotionTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Motion::ResetForTests();
    }
    void TearDown() override {
        Motion::ResetForTests();
        SceneFixture::TearDown();
    }
};

}  // namespace

TEST_F(ScriptedMotionTest, EachFramePlaysOneEntryAndTheLastHolds) {
    auto script = std::make_shared<ScriptedMotion>();
    script->Pose(P::LandscapeLeft, 2).Pose(P::FaceDown, 3).Pose(P::FaceUp);
    Motion::SetSource(script);
    Motion::SetGyroEnabled(true);

    const P expected[] = {P::LandscapeLeft, P::LandscapeLeft, P::FaceDown, P::FaceDown,
                          P::FaceDown,      P::FaceUp,        P::FaceUp,   P::FaceUp};
    for (P want : expected) {
        Frame();
        // Several reads in one frame see the same entry.
        EXPECT_EQ(RawPose(), want) << "frame " << Time::frameCount();
        EXPECT_EQ(RawPose(), want);
        EXPECT_EQ(Motion::deviceOrientation(), want);
    }
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(script->framesPlayed(), 8);
}

TEST_F(ScriptedMotionTest, WithoutGyroscopeOrDisabledTheSystemOrientationPlays) {
    auto script = std::make_shared<ScriptedMotion>(false);
    script->Attitude(AttitudePose::For(P::FaceDown), 1, P::FaceUp);
    Motion::SetSource(script);
    Motion::SetGyroEnabled(true);
    Frame();
    EXPECT_FALSE(Motion::gyroSupported());
    EXPECT_EQ(Motion::attitude(), Quaternion::identity());
    EXPECT_EQ(RawPose(), P::FaceUp);

    script->SetGyroSupported(true);
    EXPECT_EQ(RawPose(), P::FaceDown);
    Motion::SetGyroEnabled(false);
    EXPECT_TRUE(AttitudePose::IsMissing(Motion::attitude()));
    EXPECT_EQ(RawPose(), P::FaceUp);
}

TEST_F(ScriptedMotionTest, AnIdentityAttitudeCountsAsNoneForThatFrame) {
    auto script = std::make_shared<ScriptedMotion>();
    script->Attitude(AttitudePose::For(P::FaceDown), 1, P::LandscapeLeft)
        .Attitude(Quaternion::identity(), 1, P::LandscapeLeft)
        .Attitude(AttitudePose::For(P::FaceDown), 1, P::LandscapeLeft);
    Motion::SetSource(script);
    Motion::SetGyroEnabled(true);
    const P expected[] = {P::FaceDown, P::LandscapeLeft, P::FaceDown};
    for (P want : expected) {
        Frame();
        EXPECT_EQ(RawPose(), want);
    }
}

TEST_F(ScriptedMotionTest, TheDefaultSourceHasNoGyroscopeAndNoOrientation) {
    Motion::SetGyroEnabled(true);
    Frame();
    EXPECT_FALSE(Motion::gyroSupported());
    EXPECT_EQ(RawPose(), P::Unknown);
}

TEST(ScriptedMotionParseTest, ScriptTexts) {
    const struct {
        const char* text;
        std::vector<P> poses;  // empty: refused
    } cases[] = {
        {"FaceDown", {P::FaceDown}},
        {"LandscapeLeft*2, FaceDown * 3 ,FaceUp",
         {P::LandscapeLeft, P::LandscapeLeft, P::FaceDown, P::FaceDown, P::FaceDown, P::FaceUp}},
        {"Unknown*1", {P::Unknown}},
        {"", {}},
        {"FaceDown,", {}},
        {",FaceDown", {}},
        {"facedown", {}},
        {"FaceDown*0", {}},
        {"FaceDown*-1", {}},
        {"FaceDown*2x", {}},
        {"FaceDown*", {}},
        {"FaceDown*100001", {}},
        {"FaceDown*99999999999999999999", {}},
        {"FaceDown*100000,FaceUp*100000,FaceDown*100000,FaceUp*100000,FaceDown*100000,"
         "FaceUp*100000,FaceDown*100000,FaceUp*100000,FaceDown*100000,FaceUp*100000,FaceUp",
         {}},
    };
    for (const auto& c : cases) {
        std::string reason;
        auto entries = ScriptedMotion::Parse(c.text, &reason);
        if (c.poses.empty()) {
            EXPECT_FALSE(entries) << c.text;
            EXPECT_FALSE(reason.empty()) << c.text;
            continue;
        }
        ASSERT_TRUE(entries) << c.text << ": " << reason;
        ASSERT_EQ(entries->size(), c.poses.size()) << c.text;
        for (std::size_t i = 0; i < c.poses.size(); ++i) {
            EXPECT_EQ((*entries)[i].orientation, c.poses[i]) << c.text;
            EXPECT_EQ(AttitudePose::Of((*entries)[i].attitude),
                      c.poses[i] == P::Unknown ? P::FaceUp : c.poses[i])
                << c.text;
        }
    }
}
