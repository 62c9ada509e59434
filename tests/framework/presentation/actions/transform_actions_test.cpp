/*
 * Exercises the actions that move, turn, scale and resize scene objects, and the instant ones that
 * place, show and hide them. Most tests take an action from Get, Start it on an object and pass
 * progress straight to Update, so an expected value follows from the start, the end and one
 * number, with no frames involved. Tests about timing, sequences and instant actions let the
 * fixture's Frame or Frames drive them instead. Several tests reuse one object for action after
 * action, so the pose left by one is the start of the next unless the test sets it again.
 */
#include "framework/presentation/actions/transform_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/renderers.h"
#include "engine/scene/rect_transform.h"
#include "engine/system/application.h"
#include "framework/presentation/actions/composite_actions.h"
#include "framework/presentation/actions/ease_actions.h"
#include "tests/framework/presentation/actions/action_fixture.h"
#include "tests/framework/presentation/actions/test_widgets.h"
#include "tests/support/log_capture.h"

namespace {

using ActionTests::ExpectVector;
using ActionTests::TestSprite;
using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;
using namespace Tavrix;

using TransformActions = ActionTests::ActionFixture;

TEST_F(TransformActions, ToAndByBlendsDoNotClampTheirProgress) {
    SceneObject* o = SceneObject::Create("o");
    auto move = MoveTo::Get({10, 0, 0}, 1.f);
    move->Start(o);
    // Progress outside 0 to 1 carries on along the same line: from 0 to 10, 1.1 gives 11 and -0.2
    // gives -2. The values go up and then down, so each update has to measure from the start taken
    // in Start, not from the last position.
    for (auto [t, x] : {std::pair{0.5f, 5.f}, {1.1f, 11.f}, {-0.2f, -2.f}}) {
        move->Update(t);
        ExpectVector(o->transform()->position(), {x, 0, 0});
    }
    move->Finish();

    o->transform()->setLocalPosition({1, 1, 1});
    auto local = MoveLocalTo::Get({3, 1, 1}, 1.f);
    local->Start(o);
    // x runs from 1 to 3, so 1.5 gives 1 + 2 * 1.5 = 4, while y and z start on their ends and stay
    // at 1.
    local->Update(1.5f);
    ExpectVector(o->transform()->localPosition(), {4, 1, 1});
    local->Finish();

    // Starts from the overshot {4, 1, 1} that Finish left in place, so y becomes 1 + 2 * 1.25 =
    // 3.5.
    auto by = MoveLocalBy::Get({0, 2, 0}, 1.f);
    by->Start(o);
    by->Update(1.25f);
    ExpectVector(o->transform()->localPosition(), {4, 3.5f, 1});
    by->Finish();

    // The same overshoot from an ease wrapper.
    SceneObject* eased = SceneObject::Create("eased");
    auto wrapper = EaseBackOut::Get(MoveTo::Get({10, 0, 0}, 1.f));
    wrapper->Start(eased);
    float furthest = 0;
    // Twenty steps of 0.05 fill the one second. The largest x is kept because the overshoot
    // happens on the way and the ease settles back on its end, so a look at the last position
    // alone would not show it.
    for (int i = 0; i < 20; ++i) {
        wrapper->Step(0.05f);
        furthest = std::max(furthest, eased->transform()->position().x);
    }
    EXPECT_GT(furthest, 10.f);
}

TEST_F(TransformActions, EulerRotationsBlendEachAngleWithoutWrapAround) {
    SceneObject* o = SceneObject::Create("o");
    o->transform()->setEulerAngles({0, 0, 350});
    auto rotate = RotateTo::Get({0, 0, 10}, 1.f);
    rotate->Start(o);
    EXPECT_NEAR(rotate->originalRotation().z, 350.f, 1e-3f);
    // The angles are blended as plain numbers: halfway from 350 to 10 is 180. A blend along the
    // shortest turn would pass through 0 instead.
    rotate->Update(0.5f);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 180.f, 1e-3f);
    rotate->Finish();

    SceneObject* parent = SceneObject::Create("parent");
    parent->transform()->setEulerAngles({0, 0, 90});
    SceneObject* child = SceneObject::Create("child");
    // With false the child keeps its local rotation of 0 and takes on the parent's turn, so its
    // world angle is 90. That tells the local blend, 0 to 40, apart from a world one.
    child->transform()->SetParent(parent->transform(), false);
    auto local = RotateLocalTo::Get({0, 0, 40}, 1.f);
    local->Start(child);
    local->Update(0.5f);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 20.f, 1e-3f);
    local->Finish();

    // Finish stops the local blend where it is, at 20, so the world angle is 90 + 20 = 110 and 30
    // more gives 140. A Finish that jumped to the end would make it 160.
    auto by = RotateBy::Get({0, 0, 30}, 1.f);
    by->Start(child);  // world start 110
    by->Update(1.f);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 140.f, 1e-3f);
}

TEST_F(TransformActions, SphericalRotationClampsItsProgress) {
    SceneObject* o = SceneObject::Create("o");
    const auto target = Engine::Quaternion::Euler(0, 0, 90);
    // The object has no parent, so local and world rotation agree and the same numbers serve both
    // settings. The rotation is set back on each pass because the one before ends at 90.
    for (bool local : {true, false}) {
        SCOPED_TRACE(local);
        o->transform()->setRotation(Engine::Quaternion::identity());
        auto rotate = RotateQuaternionSpherically::Get(target, 1.f, local);
        rotate->Start(o);
        rotate->Update(0.5f);
        EXPECT_NEAR(o->transform()->eulerAngles().z, 45.f, 1e-3f);
        // Progress above 1 counts as 1 here, unlike in the Euler rotations; carried on, 1.7 would
        // turn the object to 153.
        rotate->Update(1.7f);
        EXPECT_NEAR(o->transform()->eulerAngles().z, 90.f, 1e-3f);
        rotate->Finish();
    }
}

TEST_F(TransformActions, ScalesAddOrMultiplyAndSingleAxesLeaveTheOthersToOtherCode) {
    SceneObject* o = SceneObject::Create("o");
    // Starting from 2 with an offset of 3, the plain form adds, 2 + 3 = 5, and the mult form
    // multiplies, 2 * 3 = 6.
    for (auto [mult, expected] : {std::pair{false, 5.f}, {true, 6.f}}) {
        SCOPED_TRACE(mult);
        o->transform()->setLocalScale({2, 2, 2});
        auto scale = ScaleBy::Get({3, 3, 3}, 1.f, mult);
        scale->Start(o);
        scale->Update(1.f);
        ExpectVector(o->transform()->localScale(), {expected, expected, expected});
        scale->Finish();
    }

    o->transform()->setLocalScale({1, 1, 1});
    // The first flag asks for widgets to be marked and the next three pick x, y and z, so only x
    // is scaled and xyz is false.
    auto onlyX = ScaleTo::Get({3, 3, 3}, 1.f, false, true, false, false);
    EXPECT_FALSE(onlyX->xyz);
    onlyX->Start(o);
    onlyX->Update(0.5f);
    // Plays the part of other code that writes y during the run. The last update must bring x from
    // 2 to 3 and leave the 7 alone; writing back a whole vector taken at the start would return y
    // to 1.
    o->transform()->setLocalScale({o->transform()->localScale().x, 7, 1});
    onlyX->Update(1.f);
    ExpectVector(o->transform()->localScale(), {3, 7, 1});
    onlyX->Finish();

    auto all = ScaleTo::Get({0, 0, 0}, 1.f);
    EXPECT_TRUE(all->xyz);
    all->Start(o);
    // Every axis halves its own start, {3, 7, 1}, on the way to zero.
    all->Update(0.5f);
    ExpectVector(o->transform()->localScale(), {1.5f, 3.5f, 0.5f});
}

TEST_F(TransformActions, HeightRoundsHalvesToEvenAndStopsAtTheEnd) {
    struct Case {
        int from, to;
        float t;
        int expected;
    };
    // The first three cases land on a half, and only rounding to the even neighbour fits them all:
    // rounding up would turn 12.5 into 13, and cutting off would turn 13.5 into 13. The last two
    // show that progress is limited to 0 to 1, since 1.1 would otherwise give 21 and -0.5 would
    // give 5.
    const Case cases[] = {
        {10, 15, 0.5f, 12},  // 12.5
        {10, 17, 0.5f, 14},  // 13.5
        {10, 13, 0.5f, 12},  // 11.5
        {10, 20, 1.1f, 20}, {10, 20, -0.5f, 10},
    };
    SceneObject* o = SceneObject::Create("o");
    TestSprite* sprite = o->AddComponent<TestSprite>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " at " << c.t);
        // Must come before Start, which is when the action reads the height it blends from.
        sprite->h = c.from;
        auto height = HeightTo::Get(c.to, 1.f);
        height->Start(o);
        EXPECT_EQ(height->originalHeight(), c.from);
        height->Update(c.t);
        EXPECT_EQ(sprite->h, c.expected);
        height->Finish();
    }
}

TEST_F(TransformActions, HeightWithoutASpriteWidgetChangesNothing) {
    TestSupport::LogCapture logs;
    const bool wasDebug = Engine::Application::IsDebugBuild();
    // The debug switch is shared by the whole process, so the earlier value is kept and put back
    // at the end for the tests that follow.
    Engine::Application::SetDebugBuild(true);
    SceneObject* plain = SceneObject::Create("plain");
    auto height = HeightTo::Get(5, 1.f);
    height->Start(plain);
    height->Update(1.f);
    EXPECT_EQ(height->widget(), nullptr);
    EXPECT_TRUE(logs.Contains(LogType::Error,
                              "HeightTo require game object target with attached component "
                              "implementing ISprite interface."));
    height->Finish();

    // A widget destroyed during the run is no longer written.
    SceneObject* o = SceneObject::Create("o");
    TestSprite* sprite = o->AddComponent<TestSprite>();
    auto running = HeightTo::Get(50, 1.f);
    running->Start(o);
    // DestroyImmediate takes effect within the call, so the very next update already meets a
    // missing widget and widget() has to answer null rather than a stale pointer.
    Engine::Object::DestroyImmediate(sprite);
    running->Update(1.f);
    EXPECT_EQ(running->widget(), nullptr);
    Engine::Application::SetDebugBuild(wasDebug);
}

TEST_F(TransformActions, ThroughPointsGivesEverySegmentTheSameShare) {
    auto points = std::make_shared<Vector3Array>(Vector3Array{{0, 0, 0}, {10, 0, 0}, {10, 1, 0}});
    SceneObject* o = SceneObject::Create("o");
    o->transform()->setLocalPosition({50, 50, 50});
    auto move = MoveLocalThroughPoints::Get(points, 1.f);
    // Three points make two segments, which is what amount holds.
    EXPECT_FLOAT_EQ(move->amount, 2.f);
    move->Start(o);
    ExpectVector(o->transform()->localPosition(), {50, 50, 50});  // no jump before the first step
    // Progress times amount gives the segment and the place in it: 0.25 * 2 = 0.5 is halfway along
    // the first, x = 5, and 0.75 * 2 = 1.5 is halfway along the second, y = 0.5. Each segment
    // takes half the time although one is ten times as long. Progress past either end stays on the
    // last or first point.
    const std::pair<float, Vector3> steps[] = {
        {0.f, {0, 0, 0}},  {0.25f, {5, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {10, 0.5f, 0}},
        {1.f, {10, 1, 0}}, {1.4f, {10, 1, 0}}, {-0.3f, {0, 0, 0}}};
    for (const auto& [t, expected] : steps) {
        SCOPED_TRACE(t);
        move->Update(t);
        ExpectVector(o->transform()->localPosition(), expected);
    }
    move->Finish();

    // One point leaves no segment to blend, so any progress puts the object on that point.
    auto single =
        MoveLocalThroughPoints::Get(std::make_shared<Vector3Array>(Vector3Array{{3, 3, 3}}), 1.f);
    single->Start(o);
    for (float t : {0.f, 0.5f, 1.f}) {
        single->Update(t);
        ExpectVector(o->transform()->localPosition(), {3, 3, 3});
    }
    single->Finish();

    // With no points there is nothing to write, and the object stays where the single point left
    // it.
    auto none = MoveLocalThroughPoints::Get(std::make_shared<Vector3Array>(), 1.f);
    none->Start(o);
    none->Update(0.5f);
    ExpectVector(o->transform()->localPosition(), {3, 3, 3});
}

TEST_F(TransformActions, MagneticMoveMeasuresTheRestFromWhereTheObjectIs) {
    SceneObject* o = SceneObject::Create("o");
    auto move = MoveLocalMagnetic::Get({10, 0, 0}, 1.f, false, false);
    move->Start(o);
    move->Update(0.5f);
    ExpectVector(o->transform()->localPosition(), {5, 0, 0});
    // Pushes the object off its line after it has travelled 5. The way left is now {10, -5, 0},
    // about 11.18 long, so the whole path counts as 5 + 11.18 = 16.18. Progress 0.75 asks for
    // 12.14 of that, and the 7.14 not yet travelled is taken along the new direction, to about
    // {6.38, 1.81, 0}.
    o->transform()->setLocalPosition({0, 5, 0});
    move->Update(0.75f);
    const Vector3 rest = Vector3(10, -5, 0);
    const float travelled = 0.75f * (5 + rest.magnitude()) - 5;
    ExpectVector(o->transform()->localPosition(),
                 Vector3(0, 5, 0) + rest / rest.magnitude() * travelled);
    move->Update(1.f);
    ExpectVector(o->transform()->localPosition(), {10, 0, 0});
    move->Finish();

    // strict lands exactly on the end at progress 1.
    o->transform()->setLocalPosition({0.1f, 0.2f, 0.3f});
    auto strict = MoveLocalMagnetic::Get({1.f / 3, 2.f / 3, 0.7f}, 1.f, true, false);
    strict->Start(o);
    strict->Update(0.3f);
    strict->Update(1.f);
    // Compared without a tolerance: ends such as 1/3 have no exact float, so summed steps could
    // miss them in the last bits, and strict must not.
    EXPECT_EQ(o->transform()->localPosition().x, 1.f / 3);
    EXPECT_EQ(o->transform()->localPosition().y, 2.f / 3);
}

TEST_F(TransformActions, PositionStepsWithinTheToleranceWriteNothing) {
    SceneObject* o = SceneObject::Create("o");
    const Vector3 start{1, 2, 3};
    // The offset is far below the tolerance of the actions but still large enough to change a
    // float near 1, so a write would show up in the exact comparison below. ExpectVector, with its
    // 1e-4, would hide it.
    const Vector3 nearby{1 + 5e-6f, 2, 3};
    using Maker = std::function<std::shared_ptr<ActionInterval>()>;
    const std::pair<const char*, Maker> cases[] = {
        {"MoveTo", [&] { return MoveTo::Get(nearby, 1.f); }},
        {"MoveLocalTo", [&] { return MoveLocalTo::Get(nearby, 1.f); }},
        {"MoveBy", [&] { return MoveBy::Get(nearby - start, 1.f); }},
        {"MoveLocalBy", [&] { return MoveLocalBy::Get(nearby - start, 1.f); }},
        {"MoveLocalMagnetic", [&] { return MoveLocalMagnetic::Get(nearby, 1.f); }},
        {"MoveLocalThroughPoints",
         [&] {
             return MoveLocalThroughPoints::Get(
                 std::make_shared<Vector3Array>(Vector3Array{nearby}), 1.f);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Each case needs the exact start again; the By actions measure their end from it.
        o->transform()->setLocalPosition(start);
        auto move = make();
        move->Start(o);
        move->Update(1.f);
        EXPECT_EQ(o->transform()->localPosition().x, start.x);
        move->Finish();
    }
}

TEST_F(TransformActions, MoveByEasesOnlyTheAxesThatHaveADelegate) {
    SceneObject* o = SceneObject::Create("o");
    // The easing functions come in the order x, y, z, and one that is null or left out means a
    // linear axis. At 0.5 the squared y gives 10 * 0.25 = 2.5 while x and z give 5.
    auto move = MoveBy::Get({10, 10, 10}, 1.f, nullptr, [](float t) { return t * t; });
    EXPECT_TRUE(move->anyDelegate);
    move->Start(o);
    move->Update(0.5f);
    ExpectVector(o->transform()->position(), {5, 2.5f, 5});
    move->Finish();
    EXPECT_FALSE(MoveBy::Get({1, 1, 1}, 1.f)->anyDelegate);
}

TEST_F(TransformActions, AnchoredPositionMovesARectangleOnly) {
    SceneObject* ui = SceneObject::Create("ui");
    auto* rect = ui->AddComponent<Engine::RectTransform>();
    rect->setAnchoredPosition({10, 20});
    auto move = MoveAnchoredPositionTo::Get({30, 0}, 1.f);
    move->Start(ui);
    move->Update(0.5f);
    EXPECT_NEAR(rect->anchoredPosition().x, 20.f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, 10.f, 1e-4f);
    move->Finish();

    TestSupport::LogCapture logs;
    const bool wasDebug = Engine::Application::IsDebugBuild();
    Engine::Application::SetDebugBuild(true);
    // This object has a Transform but no RectTransform, so the action finds no target to move: it
    // reports the error, keeps a null target and leaves the position alone.
    SceneObject* plain = SceneObject::Create("plain");
    auto onPlain = MoveAnchoredPositionTo::Get({30, 0}, 1.f);
    onPlain->Start(plain);
    onPlain->Update(1.f);
    EXPECT_EQ(onPlain->targetTransform(), nullptr);
    EXPECT_TRUE(logs.Contains(LogType::Error, "RectTransform"));
    ExpectVector(plain->transform()->position(), {});
    Engine::Application::SetDebugBuild(wasDebug);
}

TEST_F(TransformActions, MarkingWidgetsReachesTheSpritesBelowEveryStep) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child");
    child->transform()->SetParent(root->transform());
    TestSprite* mine = root->AddComponent<TestSprite>();
    TestSprite* below = child->AddComponent<TestSprite>();
    auto move = MoveTo::Get({0, 0, 0}, 1.f, true);  // every write skipped: still marked
    move->Start(root);
    // Each update marks once, on the root and on the child below it, even though the goal equals
    // the start and no position is written. Two updates therefore give two marks each.
    move->Update(0.5f);
    move->Update(1.f);
    EXPECT_EQ(mine->marks, 2);
    EXPECT_EQ(below->marks, 2);
    move->Finish();
    auto scale = ScaleTo::Get({2, 2, 2}, 1.f, true);
    scale->Start(root);
    scale->Update(1.f);
    EXPECT_EQ(below->marks, 3);
    scale->Finish();
    // Without the marking flag the move does write a position, yet the count stays at the 3
    // reached after the scale.
    auto unmarked = MoveLocalTo::Get({1, 0, 0}, 1.f, false);
    unmarked->Start(root);
    unmarked->Update(1.f);
    EXPECT_EQ(below->marks, 3);
}

TEST_F(TransformActions, MoveToCanBeAimedAgainWhileItRuns) {
    SceneObject* o = SceneObject::Create("o");
    SceneObject* goal = SceneObject::Create("goal");
    goal->transform()->setPosition({0, 8, 0});
    auto move = MoveTo::Get({4, 0, 0}, 1.f);
    move->Start(o);
    move->Update(0.5f);
    // Replaces the end and keeps the original start: halfway from {0, 0, 0} to {0, 8, 0} is {0, 4,
    // 0}. Starting over from the current {2, 0, 0} would give {1, 4, 0}.
    move->SetTargetPosition(goal->transform());
    move->Update(0.5f);
    ExpectVector(o->transform()->position(), {0, 4, 0});
}

TEST_F(TransformActions, InstantActionsPlaceShowAndHide) {
    SceneObject* o = SceneObject::Create("o");
    auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
    auto place = Place::Get({1, 2, 3});
    place->Start(o);
    // One frame is enough for an instant action to do its work and become inactive.
    Frame();
    ExpectVector(o->transform()->position(), {1, 2, 3});
    EXPECT_FALSE(place->active());

    // The test holds no pointer to the action after this statement, so starting it must be enough
    // for it to take effect by the next frame.
    Hide::Get()->Start(o);
    Frame();
    EXPECT_FALSE(renderer->enabled());
    Show::Get()->Start(o);
    Frame();
    EXPECT_TRUE(renderer->enabled());

    // Nothing to change on a bare object or without a target.
    SceneObject* bare = SceneObject::Create("bare");
    Hide::Get()->Start(bare);
    Place::Get({5, 5, 5})->Start(nullptr);
    Frame();
    ExpectVector(bare->transform()->position(), {});
}

TEST_F(TransformActions, AMissingTargetIsReportedAndItsSequenceGoesOn) {
    using Maker = std::function<std::shared_ptr<ActionInterval>()>;
    // The texts are looked up in the log, so rewording a message in an action means changing it
    // here as well. Makers are stored instead of actions because each case needs a new action for
    // both debug settings.
    const std::pair<std::string, Maker> cases[] = {
        {"MoveTo action require game object target.",
         [] {
             return MoveTo::Get({1, 0, 0}, 0.2f);
         }},
        {"MoveLocalTo action require game object target.",
         [] {
             return MoveLocalTo::Get({1, 0, 0}, 0.2f);
         }},
        {"MoveBy require game object target.",
         [] {
             return MoveBy::Get({1, 0, 0}, 0.2f);
         }},
        {"MoveLocalBy require game object target.",
         [] {
             return MoveLocalBy::Get({1, 0, 0}, 0.2f);
         }},
        {"MoveAnchoredPositionTo action require game object target.",
         [] {
             return MoveAnchoredPositionTo::Get({1, 0}, 0.2f);
         }},
        {"MoveLocalMagnetic require game object target.",
         [] {
             return MoveLocalMagnetic::Get({1, 0, 0}, 0.2f);
         }},
        {"MoveLocalTroughPoints require game object target.",
         [] {
             return MoveLocalThroughPoints::Get(std::make_shared<Vector3Array>(Vector3Array{{}}),
                                                0.2f);
         }},
        {"RotateTo require game object target.", [] { return RotateTo::Get({}, 0.2f); }},
        {"RotateLocalTo require game object target.", [] { return RotateLocalTo::Get({}, 0.2f); }},
        {"RotateBy require game object target.", [] { return RotateBy::Get({}, 0.2f); }},
        {"RotateQuaternionSpherically require game object target.",
         [] { return RotateQuaternionSpherically::Get({}, 0.2f, false); }},
        {"ScaleTo action require game object target.", [] { return ScaleTo::Get({}, 0.2f); }},
        {"ScaleBy require game object target.", [] { return ScaleBy::Get({}, 0.2f); }},
        {"HeightTo require game object target.", [] { return HeightTo::Get(3, 0.2f); }},
    };
    const bool wasDebug = Engine::Application::IsDebugBuild();
    for (const auto& [text, make] : cases) {
        SCOPED_TRACE(text);
        for (bool debug : {true, false}) {
            // Has to be set before Start, since the error is logged there. A capture made anew in
            // each pass keeps the count to that pass: one error in a debug build, none otherwise.
            Engine::Application::SetDebugBuild(debug);
            TestSupport::LogCapture logs;
            bool after = false;
            auto sequence = Sequence::Get({make(), Call::Get([&after] { after = true; })});
            sequence->Start(nullptr);
            EXPECT_EQ(logs.Count(LogType::Error, text), debug ? 1u : 0u);
            // Five frames make 0.1 s, half of the action's 0.2 s, so the call behind it must still
            // wait. Fifteen more bring the total to 0.4 s. An action without a target thus uses up
            // its time and does not end at once or block the sequence.
            Frames(5, 0.02f);
            EXPECT_FALSE(after);
            Frames(15, 0.02f);
            EXPECT_TRUE(after);
        }
    }
    Engine::Application::SetDebugBuild(wasDebug);
}

TEST_F(TransformActions, APooledActionComesBackClean) {
    SceneObject* o = SceneObject::Create("o");
    auto scale = ScaleBy::Get({3, 3, 3}, 1.f, true);
    // Kept only to compare addresses once the shared pointer is gone; it is not used to reach the
    // action.
    ScaleBy* raw = scale.get();
    scale->Start(o);
    scale->Finish();
    ASSERT_TRUE(scale->GiveBack());
    // A second return is refused, so the same action cannot be in the pool twice and be handed to
    // two users.
    EXPECT_FALSE(scale->GiveBack());
    ExpectVector(scale->offsetScale(), {});
    EXPECT_FALSE(scale->mult);
    EXPECT_EQ(scale->targetTransform(), nullptr);
    scale.reset();
    // The same address shows that the action came out of the pool, so its duration must be the new
    // one and its interval back at zero.
    auto again = ScaleBy::Get({1, 1, 1}, 0.5f);
    EXPECT_EQ(again.get(), raw);
    EXPECT_FLOAT_EQ(again->duration(), 0.5f);
    EXPECT_FLOAT_EQ(again->interval(), 0.f);

    auto quaternion = RotateQuaternionSpherically::Get(Engine::Quaternion::Euler(0, 0, 9), 1, true);
    ASSERT_TRUE(quaternion->GiveBack());
    // The cleared rotation is the identity, whose w is 1, and not a quaternion of zeros, which is
    // no rotation at all.
    EXPECT_EQ(quaternion->targetRotation().w, 1.f);
    EXPECT_FALSE(quaternion->local);
}

}  // namespace

namespace {

using Engine::SceneObject;
using namespace Tavrix;
using TransformActionsLifetime = ActionTests::ActionFixture;

TEST_F(TransformActionsLifetime, ATargetDestroyedMidRunStopsTheWritesNotTheClock) {
    SceneObject* o = SceneObject::Create("o");
    auto move = MoveLocalMagnetic::Get({10, 0, 0}, 0.2f, true, true);
    auto scale = ScaleTo::Get({2, 2, 2}, 0.2f, true, true, false, true);
    move->Start(o);
    scale->Start(o);
    Frames(3, 0.02f);
    // Destroyed 0.06 s into a run of 0.2 s. At 0.12 s the move is still active with a null target,
    // and at 0.32 s both actions have ended by their own clock, without the object.
    Engine::Object::DestroyImmediate(o);
    Frames(3, 0.02f);
    EXPECT_TRUE(move->active());
    EXPECT_EQ(move->targetTransform(), nullptr);
    Frames(10, 0.02f);
    EXPECT_FALSE(move->active());
    EXPECT_FALSE(scale->active());
}

}  // namespace
