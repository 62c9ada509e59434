// Bodies moving in fixed steps and the touches between their colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

// Notes the touches its object is told of, by the name of the other object. The full details are
// kept for the latest enter only; an exit leaves them alone.
class Recorder : public Behaviour, public ICollisionHandler {
  public:
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("enter " + c.sceneObject->name());
        last = c;
    }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("exit " + c.sceneObject->name());
    }
    std::vector<std::string> events;
    Collision last;
};

class Collisions : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The same length as the frames these tests run, so one Frame(0.02f) stands for one fixed
        // step.
        Time::setFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        // Gravity and automatic simulation are process-wide, so they go back to their usual values
        // for the next test.
        Physics::setGravity({0, -9.81f, 0});
        Physics::setAutoSimulation(true);
        SceneFixture::TearDown();
    }
    template <class C>
    static SceneObject* Body(const char* name, Vector3 at, Vector3 velocity, bool gravity = false) {
        // Makes an object with a body, a collider of the given kind and a recorder. Gravity is off
        // unless asked for, so bodies keep the velocity they are given and the times of contact
        // can be worked out by hand.
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        auto* body = o->AddComponent<Rigidbody>();
        body->setVelocity(velocity);
        body->setUseGravity(gravity);
        o->AddComponent<C>();
        o->AddComponent<Recorder>();
        return o;
    }
    static std::vector<std::string>& Events(SceneObject* o) {
        return o->GetComponent<Recorder>()->events;
    }
};

TEST_F(Collisions, SpheresThatMeetAndPartRaiseOneEnterAndOneExitEach) {
    // Radii 0.5: they touch when the centres are 1 apart, and pass through.
    SceneObject* a = Body<SphereCollider>("A", {-2, 0, 0}, {1, 0, 0});
    SceneObject* b = Body<SphereCollider>("B", {2, 0, 0}, {-1, 0, 0});
    Frames(50, 0.02f);  // 1 s: closing at 2 per second, 1 apart at 1.5 s
    EXPECT_TRUE(Events(a).empty());
    Frames(50, 0.02f);  // 2 s: passing through each other
    // The centres are level at 2 s and the spheres overlap fully, yet the enter is not repeated
    // while the touch lasts.
    EXPECT_EQ(Events(a), (std::vector<std::string>{"enter B"}));
    EXPECT_EQ(Events(b), (std::vector<std::string>{"enter A"}));

    const Collision& seenByA = a->GetComponent<Recorder>()->last;
    ASSERT_EQ(seenByA.contactCount(), 1);
    EXPECT_NEAR(seenByA.GetContact(0).normal.x, -1, 1e-5f);  // from B towards A
    EXPECT_EQ(seenByA.rigidbody, b->GetComponent<Rigidbody>());
    // The recorder's own velocity less the other's: 1 - (-1) = 2. Taken the other way round it
    // would be -2.
    EXPECT_NEAR(seenByA.relativeVelocity.x, 2, 1e-5f);

    Frames(100, 0.02f);  // 4 s: apart again since 2.5 s
    EXPECT_EQ(Events(a), (std::vector<std::string>{"enter B", "exit B"}));
    EXPECT_EQ(Events(b), (std::vector<std::string>{"enter A", "exit A"}));
}

// A handler that throws something that is no std::exception is logged and
// the fixed steps go on.
TEST_F(Collisions, AHandlerThrowingAnythingIsLoggedAndSimulationGoesOn) {
    class Thrower : public Behaviour, public ICollisionHandler {
      public:
        // A plain int can't be caught as std::exception, so the caller needs a catch-all as well.
        void OnCollisionEnter(const Collision&) override { throw 5; }
        void OnCollisionExit(const Collision&) override {}
    };
    TestSupport::LogCapture capture;
    SceneObject* a = Body<SphereCollider>("A", {-2, 0, 0}, {1, 0, 0});
    // Sits on A beside its recorder. B must still hear of the touch although a handler on A
    // throws.
    a->AddComponent<Thrower>();
    SceneObject* b = Body<SphereCollider>("B", {2, 0, 0}, {-1, 0, 0});
    EXPECT_NO_THROW(Frames(100, 0.02f));
    EXPECT_EQ(Events(b), (std::vector<std::string>{"enter A"}));
    // Once in all: the enter throws a single time and the exit handler does nothing.
    EXPECT_EQ(capture.Count(LogType::Exception, "unknown kind"), 1u);
    EXPECT_NO_THROW(Frames(100, 0.02f));
    EXPECT_EQ(Events(b), (std::vector<std::string>{"enter A", "exit A"}));
}

TEST_F(Collisions, AFallingSphereLandsOnABoxFromAbove) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->setSize({10, 1, 10});
    SceneObject* ball = Body<SphereCollider>("Ball", {0, 3, 0}, {0, 0, 0}, true);
    // Contact comes with the centre at 0.5 + 0.25 = 0.75, after a fall of 2.25. Following the 40
    // steps, 0.8 s, the centre is near -0.1 and still inside the floor, so there is no exit yet.
    ball->GetComponent<SphereCollider>()->setRadius(0.25f);
    Frames(40, 0.02f);  // touches the top (y 0.5) at about 0.68 s
    ASSERT_EQ(Events(ball), (std::vector<std::string>{"enter Floor"}));
    const Collision& c = ball->GetComponent<Recorder>()->last;
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-5f);
    // Touches are reported but don't push back: the ball keeps falling.
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().y, 0);
    EXPECT_EQ(c.rigidbody, nullptr);  // the floor has no body
}

TEST_F(Collisions, BoxesTouchAlongTheAxisOfLeastOverlap) {
    SceneObject* a = Body<BoxCollider>("A", {0, 0, 0}, {0, 0, 0});
    // For boxes of side 1 the overlap is 0.1 along x, 0.8 along y and 1 along z, so the normal
    // lies along x and points from the other box towards the one being told.
    SceneObject* b = Body<BoxCollider>("B", {0.9f, 0.2f, 0}, {0, 0, 0});
    Frame(0.02f);
    ASSERT_EQ(Events(a).size(), 1u);
    EXPECT_EQ(a->GetComponent<Recorder>()->last.GetContact(0).normal, (Vector3{-1, 0, 0}));
    EXPECT_EQ(b->GetComponent<Recorder>()->last.GetContact(0).normal, (Vector3{1, 0, 0}));
}

TEST_F(Collisions, ATouchEndsWhenAColliderGoesAway) {
    SceneObject* a = Body<SphereCollider>("A", {0, 0, 0}, {0, 0, 0});
    SceneObject* b = Body<SphereCollider>("B", {0.5f, 0, 0}, {0, 0, 0});
    Frame(0.02f);
    // Disabling the collider is enough to end the touch, with the object still alive.
    b->GetComponent<SphereCollider>()->setEnabled(false);
    Frame(0.02f);
    EXPECT_EQ(Events(a), (std::vector<std::string>{"enter B", "exit B"}));
    Object::DestroyImmediate(b);
    Frame(0.02f);
    // The exit was already raised, so destroying the object adds no second one.
    EXPECT_EQ(Events(a).size(), 2u);
}

TEST_F(Collisions, TheRadiusAndWorldScaleDecideAndCollidersWithoutBodiesIgnoreEachOther) {
    SceneObject* a = Body<SphereCollider>("A", {0, 0, 0}, {0, 0, 0});
    SceneObject* b = SceneObject::Create("B");
    b->transform()->setPosition({3, 0, 0});
    auto* sb = b->AddComponent<SphereCollider>();
    // Both radii are 0.5 here, 1 together, against a distance of 3.
    Frame(0.02f);
    EXPECT_TRUE(Events(a).empty());
    sb->setRadius(2.6f);  // 0.5 + 2.6 > 3
    Frame(0.02f);
    EXPECT_EQ(Events(a), (std::vector<std::string>{"enter B"}));

    // C sits at B's centre, so their spheres overlap; silence on C shows that a pair without any
    // body is skipped. A is still 3 away from it.
    SceneObject* c = SceneObject::Create("C");
    c->AddComponent<SphereCollider>();
    c->AddComponent<Recorder>();
    c->transform()->setPosition({3, 0, 0});             // inside B, but neither has a body
    b->transform()->setLocalScale({0.1f, 0.1f, 0.1f});  // worldRadius 0.26: away from A
    Frame(0.02f);
    // 0.5 + 0.26 = 0.76, far less than 3: a change of scale alone ends the touch.
    EXPECT_EQ(Events(a), (std::vector<std::string>{"enter B", "exit B"}));
    EXPECT_TRUE(Events(c).empty());
}

TEST_F(Collisions, BodiesMoveOnlyInFixedStepsAndWhileSimulated) {
    SceneObject* o = SceneObject::Create("o");
    auto* body = o->AddComponent<Rigidbody>();
    body->setVelocity({1, 0, 0});
    Frames(10, 0.02f);
    EXPECT_NEAR(body->position().x, 0.2f, 1e-4f);
    // Gravity is on by default, since this body isn't made by the helper above.
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 1e-3f);
    body->setIsKinematic(true);
    Frames(10, 0.02f);
    EXPECT_NEAR(body->position().x, 0.2f, 1e-4f);
    // The velocity along x outlasts the kinematic phase; the last step below relies on it.
    body->setIsKinematic(false);
    Physics::setAutoSimulation(false);
    Frames(10, 0.02f);
    EXPECT_NEAR(body->position().x, 0.2f, 1e-4f);
    Physics::Simulate(0.5f);
    // Simulate works while the automatic steps are off: 0.2 + 0.5 s x 1 = 0.7.
    EXPECT_NEAR(body->position().x, 0.7f, 1e-4f);
}

TEST_F(Collisions, BoxCollider2DKeepsSizeAndOffsetAndContainsPoints) {
    SceneObject* o = SceneObject::Create("o");
    o->transform()->setPosition({10, 0, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->setSize({4, 2});
    box->setOffset({1, 0});
    EXPECT_EQ(box->size(), (Vector2{4, 2}));
    // The offset moves the centre to x 11, so the box covers x 9 to 13 and y -1 to 1. Without the
    // offset it would cover x 8 to 12 and both answers would turn round.
    EXPECT_TRUE(box->OverlapPoint({12.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({8.9f, 0}));
    auto* body = o->AddComponent<Rigidbody2D>();
    // Without gravity the speed of 2 stays as it is, and five steps of 0.02 s move the object 0.2.
    body->setGravityScale(0);
    body->setVelocity({0, 2});
    Frames(5, 0.02f);
    EXPECT_NEAR(o->transform()->position().y, 0.2f, 1e-4f);
}

}  // namespace
