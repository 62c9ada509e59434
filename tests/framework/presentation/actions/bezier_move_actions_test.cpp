/*
 * Checks moves along single Bezier segments and along splines, cubic and quadratic: where the
 * target stands, which way it faces, and what happens without a target, without a spline and after
 * pooling. A move is started on a fresh object and then given a chosen progress through Update, so
 * positions can be compared with the curve formula or worked out by hand without waiting for
 * frames. Headings are turns around z in which up is 0 and right is -90. Frames run only where a
 * move has to use up its time.
 */
#include "framework/presentation/actions/bezier_move_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "framework/foundation/maths/bezier.h"
#include "framework/presentation/actions/ease_actions.h"
#include "tests/framework/presentation/actions/action_fixture.h"
#include "tests/framework/presentation/actions/test_widgets.h"
#include "tests/support/log_capture.h"

namespace {

using ActionTests::ExpectTurnZ;
using ActionTests::ExpectVector;
using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;
using namespace Tavrix;

using BezierMoves = ActionTests::ActionFixture;

// Builds a shared spline from its segments. The lengths are computed last because they derive from
// the points just stored.
std::shared_ptr<BezierSplineCubic> CubicSpline(std::vector<BezierDataCubic> segments) {
    auto spline = std::make_shared<BezierSplineCubic>();
    spline->spline = std::move(segments);
    MathUtils::FastUpdateBezierSplineLength(*spline);
    return spline;
}

// On entry there is no previous position to take a heading from, so the control points supply it.
// The same table serves both curve types, the quadratic one simply having no c2.
TEST_F(BezierMoves, EntryHeadingOfASegmentTakesTheFirstPointThatIsNotTheStart) {
    struct Case {
        const char* name;
        Vector3 a, c1, c2, b;
        float expectedZ;  // NaN: the rotation stays as it was
    };
    // NaN marks the case without a usable direction. It has to be tested with isnan because NaN
    // does not compare equal to itself.
    const float keep = std::numeric_limits<float>::quiet_NaN();
    // The c2 values are chosen to expose a wrong pick. In the second case a heading towards c2 at
    // (5, 5) would be -45, while b at (1, 0) gives -90. In the last case only c2 differs from the
    // start, and it still must not turn the object.
    const Case cases[] = {
        {"towards c1", {0, 0, 0}, {0, 1, 0}, {5, 5, 0}, {1, 0, 0}, 0.f},
        {"c1 on a: towards b", {0, 0, 0}, {0, 0, 0}, {5, 5, 0}, {1, 0, 0}, -90.f},
        {"c1 on a, b left", {2, 2, 0}, {2, 2, 0}, {0, 0, 0}, {0, 2, 0}, -270.f},
        {"all on one point", {1, 1, 0}, {1, 1, 0}, {9, 9, 0}, {1, 1, 0}, keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create("mover");
        // The odd angle of 33 equals none of the expected headings, so a rotation that was left
        // alone can be told from one that was set.
        o->transform()->setLocalRotation(Engine::Quaternion::Euler(0, 0, 33));
        auto cubic = BezierLocalMoveCubic::Get(c.a, c.c1, c.c2, c.b, 1.f, true);
        cubic->Start(o);
        ExpectVector(o->transform()->localPosition(), c.a);
        ExpectTurnZ(o->transform(), std::isnan(c.expectedZ) ? 33.f : c.expectedZ);
        // Finished before the quadratic move starts, so that two moves do not share the object.
        cubic->Finish();

        o->transform()->setLocalRotation(Engine::Quaternion::Euler(0, 0, 33));
        auto quadratic = BezierLocalMoveQuadratic::Get(c.a, c.c1, c.b, 1.f, true);
        quadratic->Start(o);
        ExpectTurnZ(o->transform(), std::isnan(c.expectedZ) ? 33.f : c.expectedZ);
        quadratic->Finish();
    }
}

// The heading comes from the step between two positions, not from the slope of the curve. On this
// curve x is 8t(1 - t), which gives 1.5 at 0.25 and again at 0.75, so an update can advance in
// time without moving the object.
TEST_F(BezierMoves, HeadingFollowsTheLastMoveThatCounted) {
    SceneObject* o = SceneObject::Create("mover");
    // A segment that heads right and comes back left.
    auto move = BezierLocalMoveQuadratic::Get({0, 0, 0}, {4, 0, 0}, {0, 0, 0}, 1.f, true);
    move->Start(o);
    move->Update(0.25f);
    ExpectTurnZ(o->transform(), -90.f);
    const Vector3 there = o->transform()->localPosition();
    move->Update(0.25f);  // the same point again: no move, no turn
    ExpectTurnZ(o->transform(), -90.f);
    ExpectVector(move->prevPosition, there);
    move->Update(0.75f);  // the mirror point of 0.25 on this curve: the same place
    ExpectTurnZ(o->transform(), -90.f);
    // Here x is 0.72, to the left of the 1.5 remembered from before, so the object turns to face
    // left.
    move->Update(0.9f);
    ExpectTurnZ(o->transform(), -270.f);
    ExpectVector(o->transform()->localPosition(),
                 MathUtils::BezierQuadratic({0, 0, 0}, {4, 0, 0}, {0, 0, 0}, 0.9f));
}

// Both moves follow the same four points but treat progress outside 0 to 1 differently. At 1.2 the
// segment continues past b by the formula while the spline stays at b; at -0.3 the spline stays at
// a.
TEST_F(BezierMoves, OvershootExtrapolatesASegmentButHoldsASplineAtItsEnd) {
    SceneObject* segment = SceneObject::Create("segment");
    SceneObject* spline = SceneObject::Create("spline");
    const Vector3 a{0, 0, 0}, c1{1, 2, 0}, c2{3, 2, 0}, b{4, 0, 0};
    auto single = BezierLocalMoveCubic::Get(a, c1, c2, b, 1.f, false);
    auto path = BezierSplineLocalMoveCubic::Get(CubicSpline({{a, c1, c2, b}}), 1.f, false, 0.f);
    single->Start(segment);
    path->Start(spline);
    for (float t : {1.2f, -0.3f}) {
        SCOPED_TRACE(t);
        single->Update(t);
        path->Update(t);
        ExpectVector(segment->transform()->localPosition(),
                     MathUtils::BezierCubic(a, c1, c2, b, t));
        ExpectVector(spline->transform()->localPosition(), t > 1 ? b : a);
    }
    // Under an ease that overshoots, the segment passes its end too.
    single->Finish();
    auto eased = EaseBackOut::Get(BezierLocalMoveCubic::Get(a, c1, c2, b, 1.f, false));
    eased->Start(segment);
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 0.05 cover the whole second. The largest x is kept because the ease
        // comes back after its overshoot, so the final position alone would not show it.
        eased->Step(0.05f);
        furthest = std::max(furthest, segment->transform()->localPosition().x);
    }
    EXPECT_GT(furthest, b.x);
}

// With a total length of zero, progress cannot be spread over the segments by length. The move
// then has two places only: the first start below 0.5 and the last end from 0.5 on. The inner
// points (2, 0, 0) and (5, 0, 0) are not visited.
TEST_F(BezierMoves, ASplineOfZeroLengthSegmentsJumpsFromFirstStartToLastEnd) {
    auto spline = std::make_shared<BezierSplineQuadratic>();
    spline->spline = {{{1, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0.f},
                      {{5, 0, 0}, {5, 1, 0}, {7, 7, 0}, 0.f}};
    // The lengths are set to zero by hand, although the points lie apart, to force this case.
    spline->length = 0;
    SceneObject* o = SceneObject::Create("mover");
    auto move = BezierSplineLocalMoveQuadratic::Get(spline, 1.f, false);
    move->Start(o);
    ExpectVector(o->transform()->localPosition(), {1, 0, 0});
    const std::pair<float, Vector3> steps[] = {
        {0.f, {1, 0, 0}}, {0.49f, {1, 0, 0}}, {0.5f, {7, 7, 0}}, {1.f, {7, 7, 0}}};
    for (const auto& [t, expected] : steps) {
        SCOPED_TRACE(t);
        move->Update(t);
        ExpectVector(o->transform()->localPosition(), expected);
    }
}

TEST_F(BezierMoves, TheWorldSplineMoveIgnoresTheParentTheLocalOnesFollowIt) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform()->setPosition({100, 0, 0});
    SceneObject* worldChild = SceneObject::Create("world");
    SceneObject* localChild = SceneObject::Create("local");
    // Passing false keeps the local pose, so the child sits at the parent's place, 100 to the
    // right, before the move begins.
    worldChild->transform()->SetParent(parent->transform(), false);
    localChild->transform()->SetParent(parent->transform(), false);
    auto spline = CubicSpline({{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}});

    auto world = BezierSplineMoveCubic::Get(spline, 1.f, false, 0.f);
    auto local = BezierSplineLocalMoveCubic::Get(spline, 1.f, false, 0.f);
    world->Start(worldChild);
    local->Start(localChild);
    // The same spline point (0, 0, 0) means the world origin for one child and the parent's
    // position for the other.
    ExpectVector(worldChild->transform()->position(), {0, 0, 0});
    ExpectVector(localChild->transform()->position(), {100, 0, 0});
    world->Update(1.f);
    local->Update(1.f);
    ExpectVector(worldChild->transform()->position(), {0, 3, 0});
    ExpectVector(localChild->transform()->localPosition(), {0, 3, 0});
    ExpectVector(localChild->transform()->position(), {100, 3, 0});
}

TEST_F(BezierMoves, SplineMovesFaceAlongThePathPlusTheirOffset) {
    // Straight to the right: the path angle is -90 degrees.
    auto spline = CubicSpline({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
    SceneObject* o = SceneObject::Create("mover");
    auto move = BezierSplineLocalMoveCubic::Get(spline, 1.f, true, 10.f);
    // The starting rotation can be asked for before Start and already includes the offset: -90 for
    // the path plus 10 gives -80.
    EXPECT_LT(Engine::Quaternion::Angle(move->GetStartingRotation(),
                                        Engine::Quaternion::Euler(0, 0, -80)),
              0.01f);
    move->Start(o);
    ExpectTurnZ(o->transform(), -80.f);
    // The rotation set on entry is wiped so that the next check proves Update sets it too.
    o->transform()->setLocalRotation(Engine::Quaternion::identity());
    move->Update(0.5f);
    ExpectTurnZ(o->transform(), -80.f);
    // Half way along a straight path of length 3 is 1.5.
    ExpectVector(o->transform()->localPosition(), {1.5f, 0, 0}, 0.05f);

    SceneObject* q = SceneObject::Create("quadratic");
    auto up = std::make_shared<BezierSplineQuadratic>();
    up->spline = {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}};
    MathUtils::FastUpdateBezierSplineLength(*up);
    auto quadratic = BezierSplineLocalMoveQuadratic::Get(up, 1.f, true);
    // Tilted beforehand, since an upward path expects 0 and an untouched object would pass by
    // accident.
    q->transform()->setLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    quadratic->Start(q);
    ExpectTurnZ(q->transform(), 0.f);
}

// A move without a target reports the mistake in debug builds only, yet stays active for its full
// duration, so a sequence around it keeps its timing.
TEST_F(BezierMoves, AMissingTargetIsReportedAndTheMoveRunsOutItsTime) {
    using Maker = std::function<std::shared_ptr<ActionInterval>()>;
    // The factories are called inside the loop, so that every move is made and started under the
    // debug setting being tried.
    auto cubic = CubicSpline({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
    auto quadratic = std::make_shared<BezierSplineQuadratic>();
    const std::pair<std::string, Maker> cases[] = {
        {"BezierLocalMoveCubic",
         [] {
             return BezierLocalMoveCubic::Get({}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f, true);
         }},
        {"BezierLocalMoveQuadratic",
         [] {
             return BezierLocalMoveQuadratic::Get({}, {1, 0, 0}, {3, 0, 0}, 0.5f, true);
         }},
        {"BezierSplineLocalMoveCubic",
         [&] { return BezierSplineLocalMoveCubic::Get(cubic, 0.5f, true, 0.f); }},
        {"BezierSplineLocalMoveQuadratic",
         [&] { return BezierSplineLocalMoveQuadratic::Get(quadratic, 0.5f, true); }},
        {"BezierSplineMoveCubic",
         [&] { return BezierSplineMoveCubic::Get(cubic, 0.5f, true, 0.f); }},
    };
    const bool wasDebug = Engine::Application::IsDebugBuild();
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        for (bool debug : {true, false}) {
            Engine::Application::SetDebugBuild(debug);
            // A new capture for each round keeps errors of earlier rounds out of the count.
            TestSupport::LogCapture logs;
            std::shared_ptr<ActionInterval> move = make();
            move->Start(nullptr);
            EXPECT_EQ(logs.Count(LogType::Error, name + " require game object target."),
                      debug ? 1u : 0u);
            // Twenty frames of 0.02 make 0.4 of the 0.5 seconds, so the move is still active; ten
            // more bring it to 0.6, past its end.
            Frames(20, 0.02f);
            EXPECT_TRUE(move->active());
            Frames(10, 0.02f);
            EXPECT_FALSE(move->active());
        }
    }
    // The debug flag is global to the application, so it is put back for the tests that follow.
    Engine::Application::SetDebugBuild(wasDebug);
}

TEST_F(BezierMoves, ASplineMoveWithoutASplineFailsOnEntry) {
    SceneObject* o = SceneObject::Create("mover");
    // OnEnter is called directly with a valid target, which leaves the null spline as the cause of
    // the exception.
    EXPECT_THROW(BezierSplineLocalMoveCubic::Get(nullptr, 1.f, false, 0.f)->OnEnter(o),
                 Engine::NullReferenceException);
    EXPECT_THROW(BezierSplineLocalMoveQuadratic::Get(nullptr, 1.f, false)->OnEnter(o),
                 Engine::NullReferenceException);
    EXPECT_THROW(BezierSplineMoveCubic::Get(nullptr, 1.f, false, 0.f)->OnEnter(o),
                 Engine::NullReferenceException);
}

TEST_F(BezierMoves, APooledMoveForgetsItsPathAndTarget) {
    SceneObject* o = SceneObject::Create("mover");
    auto first = BezierLocalMoveCubic::Get({1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, 1.f, true);
    BezierLocalMoveCubic* raw = first.get();
    first->Start(o);
    first->Finish();
    // GiveBack returns the finished move at once, without the passes the manager would take. The
    // fields are read straight afterwards, while the test still holds the object.
    ASSERT_TRUE(first->GiveBack());
    EXPECT_EQ(first->targetTransform(), nullptr);
    ExpectVector(first->a, {});
    ExpectVector(first->b, {});
    ExpectVector(first->prevPosition, {});
    EXPECT_FALSE(first->rotateToPath);
    // The test lets go of its own reference before asking the pool again; the raw pointer then
    // shows that the same object came back with new values.
    first.reset();
    auto again = BezierLocalMoveCubic::Get({}, {}, {}, {9, 0, 0}, 2.f, false);
    EXPECT_EQ(again.get(), raw);
    EXPECT_FLOAT_EQ(again->duration(), 2.f);
    ExpectVector(again->b, {9, 0, 0});

    auto spline = CubicSpline({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
    auto path = BezierSplineMoveCubic::Get(spline, 1.f, true, 5.f);
    EXPECT_EQ(path->spline, spline);  // shared, not copied
    ASSERT_TRUE(path->GiveBack());
    // The move drops its hold on the shared spline when it is pooled, so an idle move does not
    // keep the path alive.
    EXPECT_EQ(path->spline, nullptr);
    EXPECT_FALSE(path->rotateToPath);
}

}  // namespace
