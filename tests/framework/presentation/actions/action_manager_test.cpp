/*
 * Follows actions from Start through stepping, finish or abort, and back into their pools, frame
 * by frame on the scene that ActionFixture sets up. The suite names are aliases of that one
 * fixture, so they group the reports and add no setup. Actions start either from the test body,
 * outside a pass, or from a zero-delay Delayed::Call, whose callback runs in the middle of one;
 * several rules differ between the two. Two numbers identify an action: its unique key names the
 * object and its token names the current use, which is how a late abort is told apart from a valid
 * one.
 */
#include "framework/presentation/actions/action_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/system/application.h"
#include "framework/foundation/scene/sprite_interfaces.h"
#include "framework/presentation/actions/action_holder.h"
#include "tests/framework/presentation/actions/action_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/sprite_stub.h"

namespace {

using ActionTests::ActionFixture;
using ActionTests::Probe;
using Engine::LogType;
using Engine::SceneObject;
using namespace Tavrix;

// Two empty components of distinct types, so that pausing by component type has something to tell
// apart.
class Marker : public Engine::Behaviour {};
class OtherMarker : public Engine::Behaviour {};

using DelayedCall = ActionFixture;

TEST_F(DelayedCall, ZeroDelayRunsInTheNextPassNotBefore) {
    int calls = 0;
    std::shared_ptr<Sequence> s = Delayed::Call(0.f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(s->active());
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s->active());
    // These passes also cover the sequence's return to the pool, so a second run at that stage
    // would show here as well.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCall, AbortWithTheTokenReadAfterTheCallCancelsIt) {
    int calls = 0;
    std::shared_ptr<Sequence> s = Delayed::Call(0.5f, [&] { ++calls; });
    // The token is read once the call has returned, so it names the use that is now waiting. A
    // quarter second into a half-second delay the abort still comes in time.
    const std::uint64_t token = s->token();
    Frame(0.25f);
    s->Abort(token);
    EXPECT_FALSE(s->active());
    EXPECT_TRUE(s->aborted());
    // Another full second passes, well beyond the 0.5 delay, so a callback that was still pending
    // would have run.
    Frames(4, 0.25f);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCall, AnOldTokenLeavesTheReusedSequenceToItsNewUser) {
    // With the pool emptied, the sequence used below is the one that comes back, which makes the
    // identity check further down certain.
    PooledQueue<Sequence>::Clear();
    int first = 0, second = 0;
    std::shared_ptr<Sequence> s = Delayed::Call(0.f, [&] { ++first; });
    const std::uint64_t oldToken = s->token();
    Frames(3);  // done in pass 1, pooled in pass 3
    EXPECT_TRUE(s->unused());

    std::shared_ptr<Sequence> again = Delayed::Call(1.f, [&] { ++second; });
    ASSERT_EQ(again, s) << "the pooled sequence is reused";
    EXPECT_NE(again->token(), oldToken);
    // The object is the same but its token has moved on, so an abort carrying the old number is
    // ignored. Without that check a late cancel from the first user would kill the second user's
    // call.
    again->Abort(oldToken);
    EXPECT_TRUE(again->active());
    Frame(1.f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(DelayedCall, WithoutAManagerTheCallbackNeverRuns) {
    // Start still marks the sequence active when there is no manager, but nothing steps it, so its
    // zero delay does not run out.
    Engine::Object::DestroyImmediate(manager);
    int calls = 0;
    std::shared_ptr<Sequence> s = Delayed::Call(0.f, [&] { ++calls; });
    EXPECT_TRUE(s->active());
    Frames(3);
    EXPECT_EQ(calls, 0);
    // Token 0 matches whichever use is current, so no token has to be known here.
    s->Abort(0);  // unregistered: nothing to report
    EXPECT_FALSE(s->active());
}

TEST_F(DelayedCall, PauseFlagStopsTheClockUntilCleared) {
    int calls = 0;
    std::shared_ptr<Sequence> s = Delayed::Call(1.f, [&] { ++calls; });
    Frame(0.5f);
    s->setPause(true);
    // Two seconds go by while paused. The clock resumes from 0.5, and the last half second
    // completes the delay of 1; counting paused time would have fired the callback inside this
    // loop.
    Frames(4, 0.5f);
    EXPECT_EQ(calls, 0);
    s->setPause(false);
    Frame(0.5f);
    EXPECT_EQ(calls, 1);
}

using ActionPools = ActionFixture;

// Pins the delay between the end of an action and its reuse. Removal in pass n is followed by the
// return in pass n+2, so code that still holds the action can read its state and its old token for
// a while.
TEST_F(ActionPools, RemovedInPassNBackInPoolAfterPassNPlus2WithNewTokenFirstInFirstOut) {
    PooledQueue<DelayTime>::Clear();
    std::shared_ptr<DelayTime> a = DelayTime::Get(0.f);
    std::shared_ptr<DelayTime> b = DelayTime::Get(0.f);
    const std::uint64_t keyA = a->uniqueKey(), tokenA = a->token();
    a->Start();
    Frame();  // pass n: a done and removed
    // Starting b one frame after a puts their returns in different passes, which fixes the order
    // in the pool.
    b->Start();
    Frame();  // pass n+1: b removed
    EXPECT_FALSE(a->unused());
    EXPECT_EQ(a->token(), tokenA) << "until its return the finished use keeps its token";
    Frame();  // pass n+2: a back
    EXPECT_TRUE(a->unused());
    EXPECT_FALSE(b->unused());
    EXPECT_NE(a->token(), tokenA);
    // The key belongs to the object and survives the return; only the token is renewed.
    EXPECT_EQ(a->uniqueKey(), keyA);
    Frame();
    EXPECT_TRUE(b->unused());
    // The new token is drawn at the return, and b returned one pass after a, so its number is
    // higher.
    EXPECT_GT(b->token(), a->token());

    // The pool hands objects out in the order they came back, and two takes leave it empty.
    EXPECT_EQ(DelayTime::Get(1.f), a);
    EXPECT_EQ(DelayTime::Get(1.f), b);
    EXPECT_EQ(PooledQueue<DelayTime>().Count(), 0);
}

TEST_F(ActionPools, KeysAndTokensShareOneIncreasingCounter) {
    const std::uint64_t before = BaseAction::currentKey();
    // Built directly instead of taken from a pool, because a reused object would carry an older
    // key and the arithmetic below would not hold.
    std::shared_ptr<Wait> w = std::make_shared<Wait>(1.f);
    EXPECT_EQ(w->uniqueKey(), before + 1);
    EXPECT_EQ(w->token(), w->uniqueKey());
    w->Start();
    w->Finish();
    // Construction used one number for both key and token. Finish and two passes lead to the
    // return, which draws the second number for the token alone.
    Frames(2);
    EXPECT_EQ(w->token(), before + 2);
    EXPECT_EQ(w->uniqueKey(), before + 1);
}

TEST_F(ActionPools, ManagerPauseHoldsStepsAndReturns) {
    PooledQueue<DelayTime>::Clear();
    std::shared_ptr<DelayTime> done = DelayTime::Get(0.f);
    done->Start();
    Frame();  // removed
    manager->pause = true;
    std::shared_ptr<Probe> p = Probe::Get(1.f);
    p->Start();
    // Five paused passes would be more than enough for a return, yet they neither step the probe
    // nor age the finished delay.
    Frames(5);
    EXPECT_TRUE(p->rates.empty());
    EXPECT_FALSE(done->unused());
    manager->pause = false;
    Frame();
    EXPECT_EQ(p->rates.size(), 1u);
    EXPECT_FALSE(done->unused()) << "paused passes do not count";
    // Counting only unpaused passes, this is the second after the removal, so the delay goes back
    // now.
    Frame();
    EXPECT_TRUE(done->unused());
}

using AbortCallbacks = ActionFixture;

// One counter is shared by five probes in different states. Only the first may raise it, so the
// final value of 1 covers the other four cases together.
TEST_F(AbortCallbacks, RunAtMostOnceAndOnlyForARegisteredUnfinishedAction) {
    int aborts = 0;
    auto counting = [&] { ++aborts; };

    std::shared_ptr<Probe> running = Probe::Get(1.f);
    running->SetOnAbort(counting);
    running->Start();
    running->Abort(0);
    // The first abort left the action inactive, so this one finds nothing to end and does not call
    // back again.
    running->Abort(0);
    EXPECT_EQ(aborts, 1);

    std::shared_ptr<Probe> neverStarted = Probe::Get(1.f);
    neverStarted->SetOnAbort(counting);
    neverStarted->Abort(0);
    EXPECT_FALSE(neverStarted->aborted()) << "an inactive action ignores aborts";

    std::shared_ptr<Probe> finished = Probe::Get(0.5f);
    finished->SetOnAbort(counting);
    finished->Start();
    // One second exceeds the 0.5 duration, so the probe has finished by the time it is aborted.
    Frame(1.f);
    finished->Abort(0);

    // Entered but registered only at the end of the pass that started it.
    std::shared_ptr<Probe> deferred = Probe::Get(1.f);
    deferred->SetOnAbort(counting);
    Delayed::Call(0.f, [&] {
        deferred->Start();
        deferred->Abort(0);
    });
    Frame();
    EXPECT_TRUE(deferred->aborted());
    EXPECT_EQ(manager->amountActions(), 0) << "started and aborted in one pass: never registered";

    // A child inside a composite is never registered.
    std::shared_ptr<Probe> child = Probe::Get(1.f);
    child->SetOnAbort(counting);
    Sequence::Perform(nullptr, {child});
    child->Abort(0);
    EXPECT_TRUE(child->aborted());

    EXPECT_EQ(aborts, 1);
}

// Contrast with the deferred probe above: this target was started outside the pass, so it is
// already registered when the callback aborts it, and its abort callback does run.
TEST_F(AbortCallbacks, AbortDuringThePassRunsCallbacksOfARegisteredAction) {
    int aborts = 0;
    std::shared_ptr<Probe> target = Probe::Get(5.f);
    target->SetOnAbort([&] { ++aborts; });
    target->Start();
    Delayed::Call(0.f, [&] { target->Abort(target->token()); });
    Frame();
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(target->active());
    // The aborted target is gone from the manager's list after one more pass.
    Frame();
    EXPECT_EQ(manager->amountActions(), 0);
}

using ActionStart = ActionFixture;

// A second Start on a running interval rewinds it. Without the rewind the two frames would add up
// to 1.5 and end the one-second probe.
TEST_F(ActionStart, StartingARunningIntervalRestartsItsClockWithoutASecondRegistration) {
    std::shared_ptr<Probe> p = Probe::Get(1.f);
    p->Start();
    Frame(0.75f);
    p->Start();
    EXPECT_EQ(p->interval(), 0.f);
    Frame(0.75f);
    EXPECT_TRUE(p->active());
    // One rate per frame shows that the second Start did not enter the action twice; a double
    // entry would give it two steps in the second frame.
    EXPECT_EQ(p->rates.size(), 2u);
    EXPECT_EQ(manager->amountActions(), 1);
}

// Covers a restart in the very pass in which the action ended. The pending removal must be
// dropped, or a running action would leave the list and later be handed to another user.
TEST_F(ActionStart, AnActionFinishedAndRestartedInOnePassStaysRegisteredAndOutOfItsPool) {
    std::shared_ptr<Probe> p = Probe::Get(0.5f);
    p->Start();
    Delayed::Call(0.5f, [&] { p->Start(); });
    Frame(0.5f);  // both end in this pass; the callback restarts p
    EXPECT_TRUE(p->active());
    EXPECT_EQ(manager->amountActions(), 1);
    Frames(3, 0.1f);
    EXPECT_FALSE(p->unused()) << "a running action is never handed back";
    EXPECT_TRUE(p->active());
    // Five frames of 0.1 since the restart complete the 0.5 duration. Two further passes then
    // bring the ordinary return to the pool.
    Frames(2, 0.1f);
    EXPECT_FALSE(p->active());
    Frames(2, 0.1f);
    EXPECT_TRUE(p->unused());
}

TEST_F(ActionStart, AFinishedActionRestartedBeforeItsReturnIsNotRecycledWhileRunning) {
    std::shared_ptr<Probe> p = Probe::Get(1.f);
    p->Start();
    Frame(1.f);
    EXPECT_FALSE(p->active());
    p->Start();
    // Three passes are enough to return a finished action, but the restart happened within that
    // wait, so the pending return must not take effect. Only 0.3 of the second has elapsed.
    Frames(3, 0.1f);
    EXPECT_TRUE(p->active());
    EXPECT_FALSE(p->unused());
}

TEST_F(ActionStart, AnActionStartedOutsideThePassIsSteppedInThisFramesPass) {
    std::shared_ptr<Probe> p = Probe::Get(1.f);
    p->Start();
    EXPECT_EQ(manager->amountActions(), 0) << "written at the end of a pass";
    // The action is not counted yet, but it is stepped in this frame all the same: 0.25 of a
    // one-second duration gives the rate 0.25.
    Frame(0.25f);
    EXPECT_EQ(p->rates, (std::vector<float>{0.25f}));
}

// The check for being done comes into play even while paused. A zero-length delay is done without
// any step, so it is removed; a call becomes done by running, so the pause holds it back.
TEST_F(ActionStart, APausedActionThatIsDoneIsRemovedWithoutActing) {
    int calls = 0;
    std::shared_ptr<DelayTime> zero = DelayTime::Get(0.f);
    zero->setPause(true);
    zero->Start();
    std::shared_ptr<Call> call = Call::Get([&] { ++calls; });
    call->setPause(true);
    call->Start();
    Frame();
    EXPECT_FALSE(zero->active());
    EXPECT_TRUE(call->active()) << "a paused call is not done until it runs";
    EXPECT_EQ(calls, 0);
    call->setPause(false);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionStart, LocksCountAndBlockStartOnTheirObject) {
    SceneObject* box = SceneObject::Create("box");
    ActionManager::LockTarget(box);
    ActionManager::LockTarget(box);
    // Two locks minus one unlock leave one, so the object is still blocked.
    ActionManager::UnlockTarget(box);

    PooledQueue<Probe>::Clear();
    std::shared_ptr<Probe> blocked = Probe::Get(1.f);
    // A refused Start returns the action as usual, so the caller has to look at active() to learn
    // whether it began.
    EXPECT_EQ(blocked->Start(box), blocked);
    EXPECT_FALSE(blocked->active());
    Frames(3);
    EXPECT_FALSE(blocked->unused()) << "never started, never pooled";
    EXPECT_TRUE(blocked->rates.empty());

    ActionManager::UnlockTarget(box);
    // The surplus unlock must leave nothing behind that affects the Start that follows.
    ActionManager::UnlockTarget(box);  // no entry: nothing
    blocked->Start(box);
    EXPECT_TRUE(blocked->active());
    EXPECT_EQ(blocked->target(), box);
}

TEST_F(ActionStart, PauseByComponentTypeTouchesOnlyTargetsCarryingIt) {
    SceneObject* marked = SceneObject::Create("marked");
    marked->AddComponent<Marker>();
    SceneObject* other = SceneObject::Create("other");
    other->AddComponent<OtherMarker>();
    std::shared_ptr<Probe> onMarked = Probe::Get(10.f);
    std::shared_ptr<Probe> onOther = Probe::Get(10.f);
    std::shared_ptr<Probe> free = Probe::Get(10.f);
    onMarked->Start(marked);
    onOther->Start(other);
    free->Start();

    // Pausing sets the flag on the actions running at this moment. It is not a lasting rule for
    // the type, which is why the probe started later on the same object runs unpaused.
    ActionManager::Pause<Marker>();
    EXPECT_TRUE(onMarked->pause());
    EXPECT_FALSE(onOther->pause());
    EXPECT_FALSE(free->pause());

    ActionManager::PauseTypes<Marker, OtherMarker>();
    EXPECT_TRUE(onOther->pause());
    EXPECT_FALSE(free->pause()) << "actions without a target are never touched";
    std::shared_ptr<Probe> later = Probe::Get(10.f);
    later->Start(marked);
    EXPECT_FALSE(later->pause());

    Frame();
    EXPECT_TRUE(onMarked->rates.empty());
    EXPECT_EQ(free->rates.size(), 1u);

    ActionManager::ResumeTypes<Marker, OtherMarker>();
    EXPECT_FALSE(onMarked->pause());
    EXPECT_FALSE(onOther->pause());
}

using AbortByTarget = ActionFixture;

TEST_F(AbortByTarget, MatchesTargetAndTagInsideAndOutsideThePass) {
    SceneObject* box = SceneObject::Create("box");
    // Starts a long probe on the box with the given tag; ten seconds keep it from finishing on its
    // own during the test.
    auto started = [&](const char* tag) {
        std::shared_ptr<Probe> p = Probe::Get(10.f);
        p->tag = tag;
        p->Start(box);
        return p;
    };
    std::shared_ptr<Probe> a = started("a"), b = started("b"), untagged = started("");
    std::shared_ptr<Probe> elsewhere = Probe::Get(10.f);
    elsewhere->Start();

    ActionManager::AbortTarget(box, "a");
    EXPECT_TRUE(a->aborted());
    EXPECT_FALSE(b->aborted());

    // Leaving out the tag matches every action on the box, including the untagged one. Calling it
    // from the callback exercises the same search while the manager is in its pass.
    Delayed::Call(0.f, [&] { ActionManager::AbortTarget(box); });
    Frame();
    EXPECT_TRUE(b->aborted());
    EXPECT_TRUE(untagged->aborted());
    EXPECT_FALSE(elsewhere->aborted());
    Frame();
    // What remains is the probe without a target.
    EXPECT_EQ(manager->amountActions(), 1);
}

TEST_F(AbortByTarget, ANullOrDestroyedTargetIsRefused) {
    SceneObject* gone = SceneObject::Create("gone");
    for (SceneObject* target : {static_cast<SceneObject*>(nullptr), gone}) {
        // The object is destroyed just before its turn, so the pointer is not null yet refers to a
        // destroyed object. It must be refused just like nullptr.
        if (target) Engine::Object::DestroyImmediate(gone);
        try {
            manager->Abort(target);
            FAIL() << "no error";
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.paramName(), "target can't be null");
        }
    }
}

TEST_F(AbortByTarget, AbortAllActionsAbortsEveryRegisteredAction) {
    std::shared_ptr<Probe> a = Probe::Get(10.f), b = Probe::Get(10.f);
    a->Start();
    b->Start();
    ActionManager::AbortAllActions();
    EXPECT_TRUE(a->aborted());
    EXPECT_TRUE(b->aborted());
    EXPECT_TRUE(manager->CloneActionsCollection().empty());
}

using FailingActions = ActionFixture;

TEST_F(FailingActions, AThrowingCallbackIsLoggedEndedAndThePassGoesOn) {
    TestSupport::LogCapture logs;
    int throws = 0;
    std::shared_ptr<Sequence> failing = Delayed::Call(0.f, [&] {
        ++throws;
        throw std::runtime_error("bad callback");
    });
    std::shared_ptr<Probe> next = Probe::Get(10.f);
    // Started after the failing sequence, so its one recorded step shows that the exception did
    // not cut the pass short.
    next->Start();
    Frame();
    // The flag that marks a running pass has to be cleared even though a callback threw.
    EXPECT_FALSE(manager->isUnderUpdate());
    EXPECT_EQ(next->rates.size(), 1u);
    // The log names the registered sequence as the source, followed by the text of the exception.
    EXPECT_EQ(logs.Count(LogType::Error, "[Sequence]: bad callback"), 1u);
    EXPECT_FALSE(failing->active());
    Frames(3);
    EXPECT_EQ(throws, 1) << "the failed action is not stepped again";
    EXPECT_EQ(next->rates.size(), 4u);
    EXPECT_TRUE(failing->unused());
}

TEST_F(FailingActions, ACallWithoutCallbackRaisesANullReference) {
    std::shared_ptr<Call> empty = Call::Get(nullptr);
    // Step is called directly because the manager would catch the exception and log it.
    EXPECT_THROW(empty->Step(0.f), Engine::NullReferenceException);
}

using ActionLog = ActionFixture;

// Checks the exact text, which ties a message to one action and one frame. The class name is
// written with dots between its namespaces and its name.
TEST_F(ActionLog, InstanceFormsNameTheClassKeyAndFrame) {
    TestSupport::LogCapture logs;
    std::shared_ptr<Probe> p = Probe::Get(1.f);
    Frame();
    p->LogWarning("Careful.");
    const std::string expected = "Careful. Object type ActionTests.Probe. Unique key " +
                                 std::to_string(p->uniqueKey()) + ". Current frame " +
                                 std::to_string(Engine::Time::frameCount()) + ".";
    EXPECT_EQ(logs.Count(LogType::Warning, expected), 1u);
    BaseAction::LogError("quiet", p.get());
    EXPECT_EQ(logs.Count(LogType::Error), 0u);
}

using Holders = ActionFixture;

TEST_F(Holders, CancelUsesTheRememberedToken) {
    ActionHolder h;
    EXPECT_FALSE(h.IsSet());
    std::shared_ptr<Probe> p = Probe::Get(10.f);
    h.StartAction(p, nullptr);
    EXPECT_TRUE(h.IsActive());
    p->setToken(p->token() + 1000);  // as if the object served another use now
    EXPECT_FALSE(h.IsActive());
    // The remembered token no longer matches, so cancelling empties the holder and does not abort
    // the action.
    h.CancelAction();
    EXPECT_FALSE(h.IsSet());
    EXPECT_TRUE(p->active()) << "the new use is left alone";

    ActionHolder fresh;
    fresh.SetAction(p);
    // Cleanup forgets the action without aborting it, even though the token is current here.
    fresh.Cleanup();
    EXPECT_FALSE(fresh.IsSet());
    EXPECT_TRUE(p->active());
    EXPECT_THROW(ActionHolder::SetActionDebug(nullptr), Engine::ArgumentNullException);
}

// The same action sits in the list twice with different tokens. The first holder remembers the
// token as it was, the second the one raised by 7.
TEST_F(Holders, CancelActionOfATwiceHeldActionUsesTheFirstHolder) {
    std::vector<ActionHolder> list;
    std::shared_ptr<Probe> p = Probe::Get(10.f);
    ActionHolderExtensions::AddAction(list, p);
    p->setToken(p->token() + 7);
    ActionHolderExtensions::StartAction(list, p, nullptr);
    ASSERT_EQ(list.size(), 2u);

    // The search stops at the first holder of p. Its token is out of date, so that entry is
    // removed while the action keeps running.
    ActionHolderExtensions::CancelAction(list, p.get());
    EXPECT_TRUE(p->active()) << "the first holder's token is stale";
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].actionToken, p->token());

    // The remaining holder has the current token, so this cancel does reach the action.
    ActionHolderExtensions::CancelAllActions(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(p->active());

    std::shared_ptr<Probe> q = Probe::Get(10.f);
    ActionHolderExtensions::StartAction(list, q, nullptr);
    ActionHolderExtensions::CleanupAction(list, q.get());
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(q->active());
}

}  // namespace

namespace {

using MarkedSprite = TestSupport::SpriteStub;

using Targets = ActionTests::ActionFixture;

TEST_F(Targets, MarkAsChangedReachesEverySpriteBelowTheObject) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child");
    SceneObject* plain = SceneObject::Create("plain");
    SceneObject* grandChild = SceneObject::Create("grandChild");
    child->transform()->SetParent(root->transform());
    // This object has no sprite of its own, so the walk has to pass through it to reach the
    // grandchild.
    plain->transform()->SetParent(root->transform());
    grandChild->transform()->SetParent(plain->transform());
    MarkedSprite* onRoot = root->AddComponent<MarkedSprite>();
    MarkedSprite* onChild = child->AddComponent<MarkedSprite>();
    MarkedSprite* deep = grandChild->AddComponent<MarkedSprite>();
    Tavrix::ActionInterval::MarkAsChangedRecursive(root);
    EXPECT_EQ(onRoot->marks, 1);
    EXPECT_EQ(onChild->marks, 1);
    EXPECT_EQ(deep->marks, 1);
    // Starting lower down marks only what lies below: the root keeps its single mark and the deep
    // sprite gets a second.
    Tavrix::ActionInterval::MarkAsChangedRecursive(plain);
    EXPECT_EQ(onRoot->marks, 1);
    EXPECT_EQ(deep->marks, 2);
}

TEST_F(Targets, ChildrenRunOnTheirCompositesTarget) {
    SceneObject* box = SceneObject::Create("box");
    std::shared_ptr<ActionTests::Probe> first = ActionTests::Probe::Get(0.5f);
    std::shared_ptr<ActionTests::Probe> second = ActionTests::Probe::Get(0.5f);
    std::shared_ptr<Tavrix::Sequence> s = Tavrix::Sequence::Perform(box, {first, second});
    EXPECT_EQ(s->target(), box);
    EXPECT_EQ(first->target(), box);
    EXPECT_FALSE(second->active()) << "entered when its turn comes";
    // The first child ends in this pass and the second is entered in the same pass, taking over
    // the target that the first gives up.
    Frame(0.5f);
    EXPECT_EQ(second->target(), box);
    EXPECT_EQ(first->target(), nullptr);
    // Children are not registered with the manager, so the second one is reached through its
    // sequence, which ends it on abort.
    ActionManager::AbortTarget(box);
    EXPECT_EQ(s->target(), nullptr);
    EXPECT_FALSE(second->active());
}

}  // namespace
