/*
 * Drives the shared scheduler through simulated frames and checks when, how often and in what
 * order its callbacks run. Two clocks are in play: frames move game time, which delays count,
 * while deviceNow moves only when a test changes it and decides when precise tasks are due.
 * Callbacks leave their trace in counters or in a journal of names and frame numbers, which the
 * tests compare after a known number of frames. Several tests call the scheduler from inside its
 * own callback, where new tasks are still pending and the running tick has to cope with removals,
 * throws and even its own destruction.
 */
#include "framework/services/time/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/system/datetime.h"
#include "engine/system/time.h"
#include "framework/services/time/thread_utils.h"
#include "framework/services/time/time_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::DateTime;
using Engine::LogType;
using Engine::TimeSpan;
using Tavrix::Scheduler;
using Action = Scheduler::Action;

// Calls are counted before the throw, so a test can tell a callback that ran and failed from one
// that never ran.
struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
    void Boom() {
        ++calls;
        throw Engine::InvalidOperationException("boom");
    }
    void ThrowOdd() {
        ++calls;
        throw 42;  // not a std::exception
    }
};

class SchedulerTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Tavrix::TimeUtils::ResetForTests();
        deviceNow = DateTime(2024, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc);
        // The lambda reads deviceNow at each call, so a test moves the device clock just by
        // assigning to the member.
        Engine::SetUtcClockSource([this] { return deviceNow.Ticks(); });
        // A scheduler that has already started, so the next frame ticks it.
        Scheduler::Instance()->Required();
        // This frame has index 0 in FrameIndex(), so the first Frame() of a test body is noted as
        // "@1".
        Frame();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The clock source holds this fixture's address and would otherwise outlive it, leaving
        // the next reader of the clock with a dangling pointer.
        Engine::SetUtcClockSource({});
        Tavrix::TimeUtils::ResetForTests();
    }

    // Looks the instance up at each call instead of keeping a reference, so it also reaches the
    // new scheduler after the old one was destroyed.
    static Scheduler& S() { return *Scheduler::Instance(); }

    // A callback that notes "<name>@<frames since the test began>".
    Action Note(const std::string& name) {
        // The name is copied into the callback, but the frame number is read when the callback
        // runs, not when Note() is called.
        return [this, name] { journal.push_back(name + "@" + std::to_string(FrameIndex())); };
    }
    int FrameIndex() const { return Engine::Time::frameCount() - 1; }

    DateTime deviceNow;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(SchedulerTest, EveryTickFromTheNextOneUntilAnEqualCallbackUnschedulesIt) {
    Counter c;
    // A delay of 0 still waits for the next tick: the count stays 0 until Frame() is called.
    S().Schedule(Action(&c, &Counter::Hit), 0.0f, Scheduler::REPEATS_INFINITELY);
    EXPECT_EQ(c.calls, 0);
    Frame();
    EXPECT_EQ(c.calls, 1);
    Frames(3);
    EXPECT_EQ(c.calls, 4);

    // The same callback twice makes two tasks; one Unschedule ends both.
    S().Schedule(Action(&c, &Counter::Hit), 0.0f, Scheduler::REPEATS_INFINITELY);
    // Both tasks run in this frame, taking the count from 4 to 6.
    Frame();
    EXPECT_EQ(c.calls, 6);
    // A newly built Action with the same object and method equals the scheduled ones, so no handle
    // from Schedule() has to be kept.
    S().Unschedule(Action(&c, &Counter::Hit));
    Frames(2);
    EXPECT_EQ(c.calls, 6);
}

TEST_F(SchedulerTest, DelayWithRepeatsCallsOnceMoreThanTheRepeatsEachAfterTheDelay) {
    // Two repeats make three calls. At 0.25 s a frame, the 0.5 s delay is reached in frame 2 and
    // counted afresh after each call, giving frames 2, 4 and 6.
    S().Schedule(Note("t"), 0.5f, 2);
    Frames(10, 0.25f);
    EXPECT_EQ(journal, (Lines{"t@2", "t@4", "t@6"}));

    // Stopped game time stops every delay.
    journal.clear();
    S().Schedule(Note("u"), 0.5f);
    Engine::Time::setTimeScale(0.0f);
    // These are frames 11 to 15. They pass with no game time, so the whole 0.5 s is still to come
    // and is reached in the second frame after the restart, frame 17.
    Frames(5, 0.25f);
    EXPECT_TRUE(journal.empty());
    Engine::Time::setTimeScale(1.0f);
    Frames(2, 0.25f);
    EXPECT_EQ(journal, (Lines{"u@17"}));
}

TEST_F(SchedulerTest, MinimumFrameCountDelaysOnlyTheFirstCall) {
    // The third argument is the minimum frame count. With no delay the first call waits for frame
    // 3, and the repeats then follow in each frame without waiting three more.
    S().Schedule(Note("t"), 0.0f, 3u, Scheduler::REPEATS_INFINITELY, nullptr);
    Frames(5);
    EXPECT_EQ(journal, (Lines{"t@3", "t@4", "t@5"}));
}

TEST_F(SchedulerTest, TaskScheduledFromACallbackFirstRunsInTheNextFrame) {
    S().Schedule(
        [this] {
            journal.push_back("outer@" + std::to_string(FrameIndex()));
            // The new task has no delay, yet it must not join the tick that is running. Otherwise
            // a callback that keeps scheduling itself could hold one tick forever.
            S().Schedule(Note("inner"), 0.0f);
        },
        0.0f);
    Frame();
    EXPECT_EQ(journal, (Lines{"outer@1"}));
    Frame();
    EXPECT_EQ(journal, (Lines{"outer@1", "inner@2"}));
}

TEST_F(SchedulerTest, CancellingFromACallbackStopsLaterTasksOfTheSameTick) {
    Counter later, own, pendingOne, afterAll;
    // This task comes first in the tick, so the one scheduled after it is removed before its turn,
    // although it was already live when the tick began.
    S().Schedule([&] { S().Unschedule(Action(&later, &Counter::Hit)); }, 0.0f);
    S().Schedule(Action(&later, &Counter::Hit), 0.0f);
    // A repeating task that cancels itself is called no more.
    S().Schedule(Action::Keyed(&own, 1,
                               [&] {
                                   own.Hit();
                                   S().UnscheduleAllForTarget(&own);
                               }),
                 0.0f, Scheduler::REPEATS_INFINITELY);
    Frames(3);
    EXPECT_EQ(later.calls, 0);
    EXPECT_EQ(own.calls, 1);

    // UnscheduleAll from a callback: later live tasks and tasks scheduled
    // earlier in the same tick are dropped.
    S().Schedule(
        [&] {
            S().Schedule(Action(&pendingOne, &Counter::Hit), 0.0f);
            // At this point pendingOne is still waiting to join the task list and afterAll is live
            // but not yet reached, so both kinds of task have to be cleared.
            S().UnscheduleAll();
        },
        0.0f);
    S().Schedule(Action(&afterAll, &Counter::Hit), 0.0f, Scheduler::REPEATS_INFINITELY);
    Frames(3);
    EXPECT_EQ(pendingOne.calls, 0);
    EXPECT_EQ(afterAll.calls, 0);
}

TEST_F(SchedulerTest, ThrowingCallbackIsLoggedAndTheTickGoesOn) {
    TestSupport::LogCapture logs;
    Counter repeating, once, healthy;
    // A throw ends a repeating task: it would have been called in all three frames, but stays at
    // one call. The healthy task behind it loses no frame.
    S().Schedule(Action(&repeating, &Counter::Boom), 0.0f, Scheduler::REPEATS_INFINITELY);
    S().Schedule(Action(&once, &Counter::Boom), 0.0f);
    S().Schedule(Action(&healthy, &Counter::Hit), 0.0f, Scheduler::REPEATS_INFINITELY);
    Frames(3);
    EXPECT_EQ(repeating.calls, 1);
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(healthy.calls, 3);
    // One log entry comes from the repeating task and one from the single one.
    EXPECT_EQ(logs.Count(LogType::Exception, "boom"), 2u);
}

TEST_F(SchedulerTest, AThrowOfAnyKindIsLoggedAndLaterTicksStillRun) {
    TestSupport::LogCapture logs;
    Counter odd, healthy;
    // An int is not caught by a handler for std::exception, so the scheduler needs a catch for
    // other kinds as well.
    S().Schedule(Action(&odd, &Counter::ThrowOdd), 0.0f, Scheduler::REPEATS_INFINITELY);
    S().Schedule(Action(&healthy, &Counter::Hit), 0.0f, Scheduler::REPEATS_INFINITELY);
    Frames(3);
    EXPECT_EQ(odd.calls, 1);
    EXPECT_EQ(healthy.calls, 3);
    EXPECT_EQ(logs.Count(LogType::Exception, "unknown kind"), 1u);
    // If the throw left the tick marked as running, the following frames would be refused with
    // this text instead of calling the healthy task.
    EXPECT_EQ(logs.Count(LogType::Exception, "Other update in progress."), 0u);
}

TEST_F(SchedulerTest, TickInsideACallbackIsRefusedAndTheRunningTickIsUnaffected) {
    std::string refused;
    Counter after;
    S().Schedule(
        [&] {
            try {
                // A nested tick would walk the task list while the outer one is still using it.
                // The refusal is caught here, so it does not count as a failure of the callback.
                S().Tick();
            } catch (const Engine::InvalidOperationException& e) {
                refused = e.message();
            }
        },
        0.0f);
    S().Schedule(Action(&after, &Counter::Hit), 0.0f);
    Frame();
    EXPECT_EQ(refused, "Other update in progress.");
    EXPECT_EQ(after.calls, 1);
}

TEST_F(SchedulerTest, MissingArgumentsAreRefusedWithTheirTexts) {
    struct Case {
        const char* operation;
        std::function<void()> call;
        const char* message;
    };
    // The texts differ between operations, even between target and tag, so each one is compared in
    // full. The delays and repeats passed along are ordinary values; the null argument alone
    // causes the refusal.
    const std::vector<Case> cases = {
        {"Schedule", [] { S().Schedule(Action(), 1.0f); }, "Action argument can't be null."},
        {"Reschedule", [] { S().Reschedule(Action(), 1.0f, 0); }, "Action argument can't be null."},
        {"RescheduleForTarget", [] { S().RescheduleForTarget(nullptr, 1.0f, 0); },
         "Target object can't be null."},
        {"RescheduleForTag", [] { S().RescheduleForTag(nullptr, 1.0f, 0); },
         "Tag object can't be null."},
        {"Unschedule", [] { S().Unschedule(Action()); }, "Action argument can't be null."},
        {"UnscheduleAllForTarget", [] { S().UnscheduleAllForTarget(nullptr); },
         "Object argument can't be null."},
        {"UnscheduleAllForTag", [] { S().UnscheduleAllForTag(nullptr); },
         "Object tag can't be null."},
        {"PreciseSchedule", [] { S().PreciseSchedule(Action(), DateTime::UnixEpoch()); },
         "Action argument can't be null."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // The precise removals ignore a missing target or tag.
    EXPECT_NO_THROW(S().PreciseUnscheduleAllForTarget(nullptr));
    EXPECT_NO_THROW(S().PreciseUnscheduleAllForTag(nullptr));
}

TEST_F(SchedulerTest, RescheduleChangesDelayAndRepeatsOfLiveAndPendingTasks) {
    Counter byTarget;
    int tag = 0;
    S().Schedule(Action(&byTarget, &Counter::Hit), 100.0f);
    S().Schedule(Note("tagged"), 100.0f, &tag);
    // Both tasks would otherwise wait 100 s. One repeat gives the target's task two calls, and no
    // repeats give the tagged task one, in frame 1.
    S().RescheduleForTarget(&byTarget, 0.0f, 1);
    S().RescheduleForTag(&tag, 0.0f, 0);
    Frames(3);
    EXPECT_EQ(byTarget.calls, 2);
    EXPECT_EQ(journal, (Lines{"tagged@1"}));

    // From a callback, a task scheduled in the same tick is rescheduled too.
    journal.clear();
    Action late = Note("late");
    S().Schedule(
        [&] {
            S().Schedule(late, 100.0f);
            // The task is still pending here, so the lookup must cover pending tasks too. The
            // outer callback runs in frame 4 and the new delay of 0 lets the task run in frame 5,
            // not in the same tick.
            S().Reschedule(late, 0.0f, 0);
        },
        0.0f);
    Frames(2);
    EXPECT_EQ(journal, (Lines{"late@5"}));
}

TEST_F(SchedulerTest, TagsCancelOnlyTheirOwnTasks) {
    // Both ints hold 0, so it is their addresses, not their values, that tell the tags apart.
    int a = 0, b = 0;
    S().Schedule(Note("a"), 0.0f, &a);
    S().Schedule(Note("b"), 0.0f, &b);
    S().UnscheduleAllForTag(&a);
    Frame();
    EXPECT_EQ(journal, (Lines{"b@1"}));
}

TEST_F(SchedulerTest, PreciseTasksRunAtTheFirstTickAtOrAfterTheirTime) {
    const DateTime at = deviceNow + TimeSpan(0, 0, 10);
    S().PreciseSchedule(Note("first"), at);
    S().PreciseSchedule(Note("second"), at);
    // One second short of the due time: frames go by, but the device clock decides.
    deviceNow += TimeSpan(0, 0, 9);
    Frame();
    EXPECT_TRUE(journal.empty());
    deviceNow += TimeSpan(0, 0, 1);
    Frame();
    ASSERT_EQ(journal.size(), 2u);  // equal times: either order
    EXPECT_NE(journal[0], journal[1]);
    // A precise task runs once and is then gone, even though its time remains in the past.
    Frame();
    EXPECT_EQ(journal.size(), 2u);

    // A time already passed runs in the next tick; one added during a tick
    // is first considered in the next one.
    journal.clear();
    S().PreciseSchedule(
        [this] {
            journal.push_back("past@" + std::to_string(FrameIndex()));
            // The time is a minute ago, so the task is due at once. It still waits for frame 5,
            // because additions made during a tick are held back until the next.
            S().PreciseSchedule(Note("added"), deviceNow - TimeSpan(0, 1, 0));
        },
        deviceNow - TimeSpan(0, 1, 0));
    Frame();
    Frame();
    EXPECT_EQ(journal, (Lines{"past@4", "added@5"}));
}

TEST_F(SchedulerTest, DelayedTasksRunBeforePreciseTasksInATick) {
    // Scheduled first and already due, yet it runs second: the kind of task sets the order, not
    // the order of the calls.
    S().PreciseSchedule(Note("precise"), deviceNow);
    S().Schedule(Note("delayed"), 0.0f);
    Frame();
    EXPECT_EQ(journal, (Lines{"delayed@1", "precise@1"}));
}

TEST_F(SchedulerTest, PreciseRemovalByTagDuringATickTakesOutOnlyMatchingTasks) {
    int tagA = 0, tagB = 0;
    const DateTime soon = deviceNow + TimeSpan(0, 0, 5);
    S().PreciseSchedule(Note("liveA"), soon, &tagA);
    S().PreciseSchedule(Note("liveB"), soon, &tagB);
    S().Schedule(
        [&] {
            S().PreciseSchedule(Note("pendingA"), deviceNow, &tagA);
            S().PreciseSchedule(Note("pendingB"), deviceNow, &tagB);
            // The removal must reach both the live task and the pending one with this tag, and
            // leave tagB's two tasks alone.
            S().PreciseUnscheduleAllForTag(&tagA);
        },
        0.0f);
    Frame();
    EXPECT_TRUE(journal.empty());
    // pendingB was due when it was added in frame 1, but is first considered here, in frame 2.
    Frame();
    EXPECT_EQ(journal, (Lines{"pendingB@2"}));
    // Moves the clock to the live tasks' time. Of the two, only liveB is left to run, in frame 3.
    deviceNow = soon;
    Frames(2);
    EXPECT_EQ(journal, (Lines{"pendingB@2", "liveB@3"}));
}

TEST_F(SchedulerTest, PreciseRemovalByCallbackTargetAndAll) {
    Counter c, d;
    // The tasks are due at once, so a removal that failed to take effect would show in the very
    // next frame.
    S().PreciseSchedule(Action(&c, &Counter::Hit), deviceNow);
    S().PreciseSchedule(Action(&d, &Counter::Hit), deviceNow);
    S().PreciseUnschedule(Action(&c, &Counter::Hit));
    S().PreciseUnscheduleAllForTarget(&d);
    S().PreciseSchedule(Note("gone"), deviceNow);
    S().PreciseUnscheduleAll();
    Frame();
    EXPECT_EQ(c.calls + d.calls, 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SchedulerTest, DestroyedFromItsOwnCallbackTheTickStopsAndANewSchedulerComes) {
    TestSupport::LogCapture logs;
    Counter after;
    Scheduler* first = &S();
    // The pointer is captured so that the callback destroys the scheduler that is running it. The
    // tick must then stop without touching its task list again, and the task after this one is not
    // called.
    S().Schedule([first] { Engine::Object::DestroyImmediate(first); }, 0.0f);
    S().Schedule(Action(&after, &Counter::Hit), 0.0f, Scheduler::REPEATS_INFINITELY);
    Frame();
    EXPECT_EQ(after.calls, 0);
    EXPECT_EQ(logs.Count(LogType::Error, "Destroy can't be called when Tick was not finished."),
              1u);

    Scheduler* second = Scheduler::Instance();
    ASSERT_NE(second, nullptr);
    S().Schedule(Action(&after, &Counter::Hit), 0.0f);
    // The new scheduler drains the main-thread queue as the old one did.
    Tavrix::ThreadUtils::QueueOnMainThread(Note("queued"));
    Frames(2);
    // A single call shows that the repeating task scheduled on the old scheduler did not carry
    // over to the new one.
    EXPECT_EQ(after.calls, 1);
    EXPECT_EQ(journal, (Lines{"queued@2"}));
}

}  // namespace
