/*
 * Drives the input state through simulated frames and compares what a behaviour sees inside Update
 * with what the static Input calls report between frames. The tests inject presses, mouse state or
 * touches, run Frame() from the fixture, then check the values the reader stored. Down and up
 * edges last for one frame while held state persists, so the place of a check relative to Frame()
 * decides what it proves.
 */
#include "engine/system/input.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// Reads the input during Update, as game code does.
class Reader : public Behaviour {
  public:
    // Overwritten in each Update, so they hold the answers of the latest frame.
    bool escapeDown = false, escapeUp = false, mouseDown = false;
    int touches = 0;

  protected:
    void Update() override {
        escapeDown = Input::GetKeyDown(KeyCode::Escape);
        escapeUp = Input::GetKeyUp(KeyCode::Escape);
        mouseDown = Input::GetMouseButtonDown(0);
        touches = Input::touchCount();
    }
};

using InputState = TestSupport::SceneFixture;

TEST_F(InputState, DownAndUpHoldForTheFrameThatSeesThem) {
    auto* r = SceneObject::Create("r")->AddComponent<Reader>();
    Input::PressKey(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(r->escapeDown);
    EXPECT_FALSE(r->escapeUp);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // The key is still held, but its down edge was used up by the previous frame.
    Frame();
    EXPECT_FALSE(r->escapeDown);
    Input::ReleaseKey(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(r->escapeUp);
    Frame();
    EXPECT_FALSE(r->escapeUp);
    // Pressed and released between two frames: both are seen.
    Input::TapKey(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(r->escapeDown);
    EXPECT_TRUE(r->escapeUp);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputState, MouseAndTouches) {
    auto* r = SceneObject::Create("r")->AddComponent<Reader>();
    Input::SetMousePosition({10, 20});
    Input::PressMouseButton(0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame();
    EXPECT_TRUE(r->mouseDown);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Input::ReleaseMouseButton(0);
    // Read before the next Frame(): the up edge shows as soon as the release is injected.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A button nobody pressed reads as not held; it does not throw.
    EXPECT_FALSE(Input::GetMouseButton(7));

    // Keeps its default phase, so the Stationary seen after the frame has to come from the frame's
    // end.
    Touch t;
    t.position = {5, 6};
    t.deltaPosition = {1, 1};
    Touch ended;
    ended.fingerId = 1;
    ended.phase = TouchPhase::Ended;
    Input::SetTouches({t, ended});
    Frame();
    EXPECT_EQ(r->touches, 2);
    // After the frame, the ended touch is gone and the other stands still.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // One touch is left, so index 1 is the first one out of range.
    EXPECT_THROW(Input::GetTouch(1), ArgumentOutOfRangeException);
}

}  // namespace
