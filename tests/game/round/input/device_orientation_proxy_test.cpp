// The filtered device pose: what an attitude reads as, the fallback on the
// system's orientation, and the hold a new pose needs before it counts,
// driven frame by frame through the engine's motion reader.

#include "game/round/input/device_orientation_proxy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/motion/attitude_pose.h"
#include "engine/motion/keyboard_motion.h"
#include "engine/motion/motion.h"
#include "engine/motion/scripted_motion.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace Charadix {
namespace {

using Engine::AttitudePose;
using Engine::Quaternion;
using Engine::Vector3;
using P = DevicePose;

// An attitude whose turned forward, right and up axes have the heights
// (f, r, u): the one that finds up along (r, u, f). Where one height must
// be exact, the attitude is turned about the world's up axis (after the
// quarter turn the pose reading applies) until the rounding gives it
// exactly: such a turn changes no height, only the rounding.
enum class Exact { None, Forward, Right, Up };
Quaternion WithHeights(float f, float r, float u, Exact exact = Exact::None) {
    const Quaternion attitude = AttitudePose::FromUp(Vector3(r, u, f));
    if (exact == Exact::None) return attitude;
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::right());
    for (int tenths = 0; tenths < 3600; ++tenths) {
        const Quaternion q = Quaternion::Inverse(quarter) *
                             Quaternion::AngleAxis(tenths * 0.1f, Vector3::up()) * quarter *
                             attitude;
        const Vector3 h = AttitudePose::Heights(q);
        if ((exact == Exact::Forward && h.x == f) || (exact == Exact::Right && h.y == r) ||
            (exact == Exact::Up && h.z == u))
            return q;
    }
    ADD_FAILURE() << "no attitude with that exact height";
    return Quaternion::identity();
}

class DeviceOrientationProxyTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Debug::SetConsoleEcho(false);
        Engine::Motion::ResetForTests();
        script = std::make_shared<Engine::ScriptedMotion>();
        Engine::Motion::SetSource(script);
    }
    void TearDown() override {
        Engine::Motion::ResetForTests();
        SceneFixture::TearDown();
    }

    // The proxy on a new object; the system reports `system` at creation.
    DeviceOrientationProxy* Make(P system = P::LandscapeLeft) {
        script->Pose(system);
        auto* p = Engine::SceneObject::Create("Orientation")->AddComponent<DeviceOrientationProxy>();
        p->onOrientationChange = [this](P pose) { changes.push_back(pose); };
        return p;
    }
    // One frame of that length in which the device is squarely in the pose.
    void Hold(P pose, float seconds) {
        script->Pose(pose);
        Frame(seconds);
    }
    void HoldAttitude(Quaternion attitude, float seconds, P system = P::Unknown) {
        script->Attitude(attitude, 1, system);
        Frame(seconds);
    }

    std::shared_ptr<Engine::ScriptedMotion> script;
    std::vector<P> changes;
};

}  // namespace

TEST_F(DeviceOrientationProxyTest, AttitudesReadThroughThePoseFormula) {
    const float root = std::sqrt(0.75f);
    const struct {
        const char* what;
        Quaternion attitude;
        float pass, correct;  // thresholds of the proxy
        P pose;
    } cases[] = {
        {"forward -0.8: face up", WithHeights(-0.8f, -0.6f, 0, Exact::Forward), -0.8f, 0.8f,
         P::FaceUp},
        {"forward 0.8: face down", WithHeights(0.8f, -0.6f, 0, Exact::Forward), -0.8f, 0.8f,
         P::FaceDown},
        {"forward -0.79: not yet a pass", WithHeights(-0.79f, -0.6131f, 0), -0.8f,
         0.8f, P::LandscapeLeft},
        {"forward 0.79: not yet correct", WithHeights(0.79f, -0.6131f, 0), -0.8f,
         0.8f, P::LandscapeLeft},
        {"landscape left, upright", WithHeights(0, -1, 0), -0.8f, 0.8f,
         P::LandscapeLeft},
        {"up 0.5: unknown", WithHeights(0, -root, 0.5f, Exact::Up), -0.8f, 0.8f, P::Unknown},
        {"up -0.5: unknown", WithHeights(0, -root, -0.5f, Exact::Up), -0.8f, 0.8f, P::Unknown},
        {"up 0.49: upright", WithHeights(0, -0.8717f, 0.49f), -0.8f, 0.8f,
         P::LandscapeLeft},
        // Level right side with the up axis in range needs a forward height
        // beyond 0.8, so the thresholds move out of the way.
        {"right 0: unknown", WithHeights(0.954f, 0, 0.3f, Exact::Right), -0.99f, 0.99f,
         P::Unknown},
        {"right just below 0: upright",
         WithHeights(0.954f, -0.001f, 0.3f), -0.99f,
         0.99f, P::LandscapeLeft},
        {"portrait reads unknown", AttitudePose::For(P::Portrait), -0.8f, 0.8f, P::Unknown},
    };
    for (const auto& c : cases) {
        Engine::Scene::ResetForTests();
        changes.clear();
        script = std::make_shared<Engine::ScriptedMotion>();
        Engine::Motion::SetSource(script);
        // The system says portrait throughout, which no attitude here reads
        // as: only the attitude counts.
        DeviceOrientationProxy* proxy = Make(P::Portrait);
        proxy->gameplayPassValueThreshold = c.pass;
        proxy->gameplayCorrectValueThreshold = c.correct;
        HoldAttitude(c.attitude, 0.1f, P::Portrait);
        HoldAttitude(c.attitude, 0.3f, P::Portrait);
        EXPECT_EQ(proxy->orientation(), c.pose) << c.what;
        EXPECT_EQ(changes, std::vector<P>{c.pose}) << c.what;
    }
}

TEST_F(DeviceOrientationProxyTest, WithoutAnAttitudeTheSystemOrientationCounts) {
    const struct {
        const char* what;
        bool gyro;
        Quaternion attitude;
    } cases[] = {
        {"no gyroscope", false, AttitudePose::For(P::FaceUp)},
        {"identity attitude", true, Quaternion::identity()},
        {"all-zero attitude", true, Quaternion(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        Engine::Scene::ResetForTests();
        changes.clear();
        script = std::make_shared<Engine::ScriptedMotion>(c.gyro);
        Engine::Motion::SetSource(script);
        DeviceOrientationProxy* proxy = Make(P::LandscapeLeft);
        EXPECT_EQ(proxy->orientation(), P::LandscapeLeft) << c.what;
        // The system's value passes through as it is, portrait included.
        HoldAttitude(c.attitude, 0.1f, P::Portrait);
        HoldAttitude(c.attitude, 0.5f, P::Portrait);
        EXPECT_EQ(proxy->orientation(), P::Portrait) << c.what;
    }

    // Another reference rotation moves what counts as "no attitude".
    Engine::Scene::ResetForTests();
    script = std::make_shared<Engine::ScriptedMotion>();
    Engine::Motion::SetSource(script);
    DeviceOrientationProxy* proxy = Make(P::LandscapeLeft);
    proxy->defaultGyroRotation = AttitudePose::For(P::FaceUp);
    HoldAttitude(AttitudePose::For(P::FaceUp), 0.1f, P::FaceDown);
    HoldAttitude(AttitudePose::For(P::FaceUp), 0.5f, P::FaceDown);
    EXPECT_EQ(proxy->orientation(), P::FaceDown);
}

TEST_F(DeviceOrientationProxyTest, StartLogsTheGyroscopeAndSwitchesItOn) {
    for (const bool gyro : {true, false}) {
        Engine::Scene::ResetForTests();
        Engine::Motion::ResetForTests();
        script = std::make_shared<Engine::ScriptedMotion>(gyro);
        Engine::Motion::SetSource(script);
        TestSupport::LogCapture log;
        Make();
        EXPECT_FALSE(Engine::Motion::gyroEnabled());
        Frame();
        EXPECT_TRUE(log.Contains(Engine::LogType::Log,
                                 std::string("System supports gyroscope: ") +
                                     (gyro ? "True" : "False")));
        EXPECT_TRUE(Engine::Motion::gyroEnabled());
    }
}

TEST_F(DeviceOrientationProxyTest, ANewPoseCountsAfterMoreThanTheDelay) {
    DeviceOrientationProxy* proxy = Make();
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);
    // The frame that makes the candidate does not count, however long.
    Hold(P::FaceDown, 1.0f);
    EXPECT_EQ(proxy->pendingOrientation(), P::FaceDown);
    EXPECT_EQ(proxy->timePassed(), 0.0f);
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);
    // 0.2 s exactly is not more than the delay.
    Hold(P::FaceDown, 0.2f);
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);
    Hold(P::FaceDown, 0.001f);
    EXPECT_EQ(proxy->orientation(), P::FaceDown);
    EXPECT_EQ(changes, std::vector<P>{P::FaceDown});
    // Held on: no further change.
    Hold(P::FaceDown, 1.0f);
    EXPECT_EQ(changes, std::vector<P>{P::FaceDown});
}

TEST_F(DeviceOrientationProxyTest, AReturnToTheCurrentPoseKeepsTheHeldTime) {
    DeviceOrientationProxy* proxy = Make();
    Hold(P::FaceDown, 1.0f / 60);  // the candidate
    Hold(P::FaceDown, 0.1f);
    for (int i = 0; i < 5; ++i) Hold(P::LandscapeLeft, 0.1f);
    EXPECT_EQ(proxy->pendingOrientation(), P::FaceDown);
    EXPECT_EQ(proxy->timePassed(), 0.1f);
    // 0.1 s more gives exactly 0.2: still not more.
    Hold(P::FaceDown, 0.1f);
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);
    Hold(P::FaceDown, 0.05f);
    EXPECT_EQ(proxy->orientation(), P::FaceDown);
    EXPECT_EQ(changes, std::vector<P>{P::FaceDown});
}

TEST_F(DeviceOrientationProxyTest, AnotherPoseStartsTheCandidateAgain) {
    DeviceOrientationProxy* proxy = Make();
    Hold(P::FaceDown, 0.1f);
    Hold(P::FaceDown, 0.15f);
    Hold(P::FaceUp, 0.1f);  // a new candidate: time back to 0
    EXPECT_EQ(proxy->pendingOrientation(), P::FaceUp);
    EXPECT_EQ(proxy->timePassed(), 0.0f);
    Hold(P::FaceDown, 0.1f);
    Hold(P::FaceDown, 0.15f);
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);
    Hold(P::FaceDown, 0.1f);
    EXPECT_EQ(proxy->orientation(), P::FaceDown);
    // Less than the delay face down, then upright: never face down.
    Hold(P::LandscapeLeft, 0.1f);
    Hold(P::LandscapeLeft, 0.3f);
    Hold(P::FaceUp, 0.1f);
    Hold(P::FaceUp, 0.15f);
    Hold(P::LandscapeLeft, 0.1f);
    Hold(P::LandscapeLeft, 0.5f);
    EXPECT_EQ(changes, (std::vector<P>{P::FaceDown, P::LandscapeLeft}));
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);
}

TEST_F(DeviceOrientationProxyTest, TheKeyboardTipsThroughTheFilter) {
    Engine::Motion::SetSource(std::make_shared<Engine::KeyboardMotion>());
    auto* proxy = Engine::SceneObject::Create("Orientation")->AddComponent<DeviceOrientationProxy>();
    int faceDown = 0;
    proxy->onOrientationChange = [&faceDown](P pose) { faceDown += pose == P::FaceDown; };
    Frames(3);
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);

    // A tap of 0.1 s: no judgement.
    Engine::Input::PressKey(Engine::KeyCode::DownArrow);
    Frames(6);
    Engine::Input::ReleaseKey(Engine::KeyCode::DownArrow);
    Frames(30);
    EXPECT_EQ(faceDown, 0);
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);

    // Held for 0.3 s: one.
    Engine::Input::PressKey(Engine::KeyCode::DownArrow);
    Frames(18);
    Engine::Input::ReleaseKey(Engine::KeyCode::DownArrow);
    EXPECT_EQ(faceDown, 1);
    EXPECT_EQ(proxy->orientation(), P::FaceDown);
    Frames(30);
    EXPECT_EQ(faceDown, 1);
    EXPECT_EQ(proxy->orientation(), P::LandscapeLeft);
}

}  // namespace Charadix
