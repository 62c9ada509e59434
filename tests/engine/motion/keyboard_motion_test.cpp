// The desk player's tilt: keys, the wheel and a right-button drag, read
// through the motion reader as the round reads it.

#include "engine/motion/keyboard_motion.h"

#include <gtest/gtest.h>

#include "engine/system/input.h"
#include "tests/engine/motion/motion_reading.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;
using P = DeviceOrientation;
using TestSupport::PoseReader;

namespace {

class KeyboardMotionTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Motion::ResetForTests();
        keyboard = std::make_shared<KeyboardMotion>();
        Motion::SetSource(keyboard);
        Motion::SetGyroEnabled(true);
        reader = PoseReader::Create();
    }
    void TearDown() override {
        Motion::ResetForTests();
        SceneFixture::TearDown();
    }
    // The pose read in the last frame's Update.
    DeviceOrientation RawPose() const { return reader->pose; }

    std::shared_ptr<KeyboardMotion> keyboard;
    PoseReader* reader = nullptr;
};

}  // namespace

TEST_F(KeyboardMotionTest, HeldKeysTipTheDeviceAndReleaseSetsItUpright) {
    const struct {
        std::vector<KeyCode> held;
        P pose;
    } cases[] = {
        {{}, P::LandscapeLeft},
        {{KeyCode::DownArrow}, P::FaceDown},
        {{KeyCode::S}, P::FaceDown},
        {{KeyCode::UpArrow}, P::FaceUp},
        {{KeyCode::W}, P::FaceUp},
        {{KeyCode::DownArrow, KeyCode::S}, P::FaceDown},
        {{KeyCode::DownArrow, KeyCode::UpArrow}, P::LandscapeLeft},
        {{KeyCode::S, KeyCode::W}, P::LandscapeLeft},
        {{KeyCode::LeftArrow}, P::LandscapeLeft},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.held) Input::PressKey(k);
        Frame();
        EXPECT_EQ(RawPose(), c.pose) << int(c.held.empty() ? KeyCode::None : c.held[0]);
        EXPECT_EQ(Motion::deviceOrientation(), c.pose);
        for (KeyCode k : c.held) Input::ReleaseKey(k);
        Frame();
        EXPECT_EQ(RawPose(), P::LandscapeLeft);
        EXPECT_FALSE(keyboard->active());
    }
}

TEST_F(KeyboardMotionTest, AWheelNotchTipsForAWhile) {
    Input::ScrollMouse({0, -1});  // towards the player
    Frame(0.1f);
    EXPECT_EQ(RawPose(), P::FaceDown);
    Frame(0.3f);
    EXPECT_EQ(RawPose(), P::FaceDown);
    Frame(0.3f);  // 0.6 s after the notch
    EXPECT_EQ(RawPose(), P::LandscapeLeft);

    Input::ScrollMouse({0, 2});
    Frame(0.1f);
    EXPECT_EQ(RawPose(), P::FaceUp);
    // A held key wins over the wheel.
    Input::PressKey(KeyCode::DownArrow);
    Frame(0.1f);
    EXPECT_EQ(RawPose(), P::FaceDown);
    Input::ReleaseKey(KeyCode::DownArrow);
    Frame(0.1f);
    EXPECT_EQ(RawPose(), P::FaceUp);
    Frame(0.3f);
    EXPECT_EQ(RawPose(), P::LandscapeLeft);
}

TEST_F(KeyboardMotionTest, ARightButtonDragTipsInProportion) {
    Input::SetMousePosition({300, 500});
    Input::PressMouseButton(1);
    Frame();
    EXPECT_EQ(keyboard->tilt(), 0.0f);
    const struct {
        float y;
        float tilt;
        P pose;
    } steps[] = {
        {400, 45, P::LandscapeLeft}, {300, 90, P::FaceDown},  {100, 90, P::FaceDown},
        {500, 0, P::LandscapeLeft},  {600, -45, P::LandscapeLeft}, {700, -90, P::FaceUp},
    };
    for (const auto& s : steps) {
        Input::SetMousePosition({300, s.y});
        Frame();
        EXPECT_NEAR(keyboard->tilt(), s.tilt, 1e-4f) << s.y;
        EXPECT_EQ(RawPose(), s.pose) << s.y;
    }
    // Between poses the system keeps the last one it reported.
    Input::SetMousePosition({300, 450});
    Frame();
    EXPECT_EQ(Motion::deviceOrientation(), P::LandscapeLeft);
    Input::ReleaseMouseButton(1);
    Frame();
    EXPECT_EQ(keyboard->tilt(), 0.0f);
    // A left-button drag is the interface's, not a tilt.
    Input::PressMouseButton(0);
    Input::SetMousePosition({300, 100});
    Frame();
    EXPECT_EQ(keyboard->tilt(), 0.0f);
}
