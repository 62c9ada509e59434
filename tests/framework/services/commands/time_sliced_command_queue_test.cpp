/*
 * Checks a queue that spreads its commands over frames: a routine on a scene component takes
 * commands until a time budget is used up, then goes on at the end of the frame. Probes move a
 * manual clock inside Execute(), so the slices do not depend on the machine's speed. A marker
 * component writes the frame phases into the same journal, which shows where in a frame the
 * routine ran. The first slice runs inside StartProcessing(), while later ones need the fixture to
 * step frames. The last test checks the wait object for a single command by itself.
 */
#include "framework/services/commands/time_sliced_command_queue.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"
#include "engine/system/time.h"
#include "tests/framework/services/commands/command_probe.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace CommandTesting;
using Engine::SceneObject;
using Engine::Time;
using Tavrix::BaseCommand;
using Tavrix::CommandQueueRunner;
using Tavrix::TimeSlicedCommandQueue;
using Tavrix::WaitForCommandDone;
using Mode = Probe::Mode;

// Writes the frame's update and late-update phases into the journal, so
// the phase in which the queue's routine ran shows between them.
class PhaseMarker : public Engine::Behaviour {
  public:
    // Not owned. It must be set before the first frame, since both phase methods use it without a
    // check.
    Journal* journal = nullptr;

  protected:
    // A routine resumed between the two phases writes between "update" and "late". One that waits
    // for the end of the frame writes after "late".
    void Update() override { journal->Add("update"); }
    void LateUpdate() override { journal->Add("late"); }
};

// Shows which runner drives the queue.
class InspectableQueue : public TimeSlicedCommandQueue {
  public:
    using TimeSlicedCommandQueue::TimeSlicedCommandQueue;
    // Hands out the inherited runnerHost as a plain pointer, so a test can compare it with the
    // components found in the scene.
    Engine::Behaviour* host() const { return runnerHost.get(); }
};

class TimeSlicedQueue : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The marker gets its journal before any frame runs. The lines of its starting frame are
        // cleared afterwards, so that a case begins with an empty journal.
        SceneObject::Create("marker")->AddComponent<PhaseMarker>()->journal = &j;
        Frame();  // the marker has started
        j.Clear();
    }
    // A command that takes this many seconds of real time and reports inside Execute().
    std::shared_ptr<Probe> Timed(const char* name, double seconds,
                                 Mode mode = Mode::SucceedAtOnce) {
        auto p = Probe::Make(name, j, mode);
        // The clock moves before the probe reports, so the full cost is visible when the queue
        // checks its budget after the command. No real time is spent.
        p->duringExecute = [seconds](Probe&) { Time::AdvanceManualClock(seconds); };
        return p;
    }
    // Counts matches among the root objects, each comparison adding zero or one. Find() returns a
    // single object and could not reveal a duplicate.
    static std::size_t ObjectsNamed(const std::string& name) {
        std::size_t n = 0;
        for (SceneObject* o : Engine::Scene::GetRootObjects()) n += o->name() == name;
        return n;
    }
    Journal j;
};

// The budget is checked between commands, so a slice can overrun by part of a command: C starts at
// 0.08, still under 0.1, and ends at 0.12. Seven commands therefore take slices of three, three
// and one.
TEST_F(TimeSlicedQueue, ThreeCommandsOfAFortiethFitABudgetOfATenthThenTheFrameEnds) {
    TimeSlicedCommandQueue queue(0.1f);
    ListenWithComplete(queue, j);
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G"}) queue.PushCommand(Timed(n, 0.04));

    queue.StartProcessing();
    // 0.04 and 0.08 are within the budget, 0.12 is past it.
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "post A", "exec B", "pre B", "ok B",
                              "post B", "exec C", "pre C", "ok C", "post C"}));
    EXPECT_TRUE(queue.isProcessing());
    EXPECT_EQ(queue.commandCount(), 4);

    j.Clear();
    Frame();  // the next slice runs at the end of the frame, after late update
    EXPECT_EQ(j.lines, (Lines{"update", "late", "exec D", "pre D", "ok D", "post D", "exec E",
                              "pre E", "ok E", "post E", "exec F", "pre F", "ok F", "post F"}));
    j.Clear();
    Frame();
    // "complete" comes after "post G" because the routine raises it once G's report has returned.
    // In the plain queue it is raised inside the last report.
    EXPECT_EQ(j.lines, (Lines{"update", "late", "exec G", "pre G", "ok G", "post G", "complete"}));
    EXPECT_FALSE(queue.isProcessing());
}

// The routine takes commands in a loop and does not start the next one from inside a report, so
// the call stack does not grow with the number of queued commands.
TEST_F(TimeSlicedQueue, CommandsTakingNoTimeAllRunInOneSliceWithoutNesting) {
    TestSupport::LogCapture log;
    TimeSlicedCommandQueue queue(0.1f);
    ListenWithComplete(queue, j);
    auto bad = Probe::Make("X", j);
    bad->valid = false;
    queue.PushCommand(Probe::Make("A", j));
    queue.PushCommand(bad);
    queue.PushCommand(Probe::Make("B", j, Mode::FailAtOnce));
    queue.StartProcessing();
    // Each command's report has returned before the next one starts.
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "post A", "exec B", "pre B", "fail B",
                              "post B", "complete"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Invalid command detected: Probe X"));
    EXPECT_EQ(bad->executions, 0);
    EXPECT_FALSE(queue.isProcessing());
}

TEST_F(TimeSlicedQueue, HostlessQueuesShareOneTargetObjectEachWithItsOwnRunner) {
    // Makes sure that the object found further down was made by these queues and not left over
    // from before.
    EXPECT_EQ(SceneObject::Find(TimeSlicedCommandQueue::kDefaultHostName), nullptr);
    InspectableQueue first(0.1f);
    InspectableQueue second(0.1f);
    first.PushCommand(Probe::Make("A", j, Mode::Later));
    // A does not report in this test, so the first queue stays parked in its routine. The second
    // has nothing to run.
    first.StartProcessing();
    second.StartProcessing();

    SceneObject* target = SceneObject::Find("Command Queue Target");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->dontDestroyOnLoad());
    EXPECT_EQ(ObjectsNamed("Command Queue Target"), 1u);
    auto runners = target->GetComponents<CommandQueueRunner>();
    ASSERT_EQ(runners.size(), 2u);
    // Runners sit on the target in the order in which the queues were first started.
    EXPECT_EQ(first.host(), runners[0]);
    EXPECT_EQ(second.host(), runners[1]);

    // A later start reuses the queue's own runner.
    second.StartProcessing();
    EXPECT_EQ(target->GetComponents<CommandQueueRunner>().size(), 2u);

    // The shared object survives a scene load, runners and routines with it.
    Engine::Scene::LoadEmptyScene();
    // Comparing pointers after this frame shows that the target is the same object and not a
    // replacement made after the load.
    Frame();
    EXPECT_EQ(SceneObject::Find("Command Queue Target"), target);
    EXPECT_TRUE(first.isProcessing());
}

TEST_F(TimeSlicedQueue, AGivenHostRunsTheQueueAndNoSharedObjectIsMade) {
    auto* host = SceneObject::Create("loader")->AddComponent<CommandQueueRunner>();
    InspectableQueue queue(0.1f);
    // The host has to be given before StartProcessing(), since a queue without one gets its runner
    // on the shared object there.
    queue.SetRunnerHost(host);
    queue.PushCommand(Probe::Make("A", j));
    queue.StartProcessing();
    EXPECT_EQ(queue.host(), host);
    EXPECT_EQ(SceneObject::Find("Command Queue Target"), nullptr);
    EXPECT_FALSE(queue.isProcessing());
}

// Time spent waiting counts against the budget. Two frames of 0.01 add up to 0.02, below 0.1, so B
// runs between update and late update. A frame of 0.5 is already past the budget, so B is put off
// to the end of the frame.
TEST_F(TimeSlicedQueue, AnAwaitedCommandEndsTheSliceAndALongWaitCostsAFrameEnd) {
    struct Case {
        float frameLength;
        Lines afterReport;
    };
    const Case cases[] = {
        // Shorter than the budget: the next command runs where the routine resumed.
        {0.01f, {"update", "exec B", "pre B", "ok B", "post B", "complete", "late"}},
        // Longer: the stamp from before the wait is past the budget, so the
        // routine first waits for the end of the frame.
        {0.5f, {"update", "late", "exec B", "pre B", "ok B", "post B", "complete"}},
    };
    for (const Case& k : cases) {
        j.Clear();
        TimeSlicedCommandQueue queue(0.1f);
        ListenWithComplete(queue, j);
        auto a = Probe::Make("A", j, Mode::Later);
        queue.PushCommand(a);
        queue.PushCommand(Probe::Make("B", j));
        queue.StartProcessing();
        Frame(k.frameLength);  // A has not reported: the routine keeps waiting
        EXPECT_EQ(j.lines, (Lines{"exec A", "update", "late"}));

        j.Clear();
        // The report does not start B: the routine sees A's result when it is next resumed, in the
        // frame that follows.
        a->Succeed();  // the per-command list hears it at once
        EXPECT_EQ(j.lines, (Lines{"pre A", "ok A", "post A"}));
        j.Clear();
        Frame(k.frameLength);
        EXPECT_EQ(j.lines, k.afterReport) << k.frameLength;
    }
}

TEST_F(TimeSlicedQueue, StopWhileWaitingDetachesTheCommandAndTheRoutineEndsWithComplete) {
    TimeSlicedCommandQueue queue(0.1f);
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j, Mode::Later);
    queue.PushCommand(a);
    queue.PushCommand(Probe::Make("B", j));
    queue.StartProcessing();
    queue.StopProcessing();
    EXPECT_FALSE(queue.isProcessing());
    EXPECT_EQ(queue.currentCommand(), nullptr);

    j.Clear();
    a->Succeed();
    EXPECT_EQ(j.lines, (Lines{"pre A", "post A"}));  // no "ok A"
    j.Clear();
    Frame();
    // The parked routine ends in this frame and raises completion although B is still waiting.
    // Here "complete" means that the run is over, not that the queue is empty.
    EXPECT_EQ(j.lines, (Lines{"update", "complete", "late"}));
    EXPECT_EQ(queue.commandCount(), 1);  // B stays for a later start

    j.Clear();
    queue.StartProcessing();
    EXPECT_EQ(j.lines, (Lines{"exec B", "pre B", "ok B", "post B", "complete"}));
}

// Two live routines would both take commands from the same queue and could both raise completion.
// The single "complete" and the bare frames after it show that the routine parked on A does not
// come back, even once A has a result.
TEST_F(TimeSlicedQueue, ClearAndRestartLeaveOnlyOneRoutineTakingCommands) {
    TimeSlicedCommandQueue queue(0.1f);
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j, Mode::Later);
    queue.PushCommand(a);
    queue.StartProcessing();
    queue.Clear();
    queue.PushCommand(Probe::Make("B", j));
    queue.StartProcessing();  // ends the parked routine of the earlier run
    a->Succeed();
    Frames(2);
    EXPECT_EQ(j.lines, (Lines{"exec A", "exec B", "pre B", "ok B", "post B", "complete", "pre A",
                              "post A", "update", "late", "update", "late"}));
}

// The routine decides whether to wait by the command's result, and the probe's Execute() does not
// reset it. The old Success makes A look finished, so B runs and the queue completes with A still
// in flight. The queue's handler stays on A, which is how the later failure is passed on.
TEST_F(TimeSlicedQueue, ACommandWithAnEarlierResultIsNotWaitedForButItsReportIsStillHeard) {
    TimeSlicedCommandQueue queue(0.1f);
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j, Mode::Later);
    a->Succeed();  // an earlier run left its result
    queue.PushCommand(a);
    queue.PushCommand(Probe::Make("B", j));
    j.Clear();
    queue.StartProcessing();
    EXPECT_EQ(j.lines, (Lines{"exec A", "exec B", "pre B", "ok B", "post B", "complete"}));
    j.Clear();
    a->Fail();
    EXPECT_EQ(j.lines, (Lines{"pre A", "fail A", "post A"}));
}

// The queue is destroyed with D finished, A running and B waiting. Neither D nor A may report into
// it afterwards, and its parked routine has to end without using it: the two frames show no "exec
// B" and no "complete".
TEST_F(TimeSlicedQueue, AQueueThatGoesAwayEndsItsRoutineAndLeavesItsCommands) {
    auto a = Probe::Make("A", j, Mode::Later);
    auto done = Probe::Make("D", j);
    {
        TimeSlicedCommandQueue queue(0.1f);
        ListenWithComplete(queue, j);
        queue.PushCommand(done);
        queue.PushCommand(a);
        queue.PushCommand(Probe::Make("B", j));
        queue.StartProcessing();
    }
    j.Clear();
    a->Succeed();
    done->Fail();
    Frames(2);
    EXPECT_EQ(j.lines,
              (Lines{"pre A", "post A", "pre D", "post D", "update", "late", "update", "late"}));
}

TEST_F(TimeSlicedQueue, AListenerMayDropTheQueueWhileItsRoutineRuns) {
    auto queue = std::make_unique<TimeSlicedCommandQueue>(0.1f);
    auto a = Probe::Make("A", j);
    auto b = Probe::Make("B", j, Mode::Later);
    a->onSuccess.Add([&](BaseCommand&) { queue.reset(); });
    // B goes first so that A runs from the routine in a later frame and not inside
    // StartProcessing(). The listener then destroys the queue while its own routine is in the
    // middle of A's Execute().
    queue->PushCommand(b);
    queue->PushCommand(a);
    queue->PushCommand(Probe::Make("C", j));
    queue->StartProcessing();
    b->Succeed();
    Frames(2);  // A runs in the routine phase and its listener drops the queue
    EXPECT_EQ(queue, nullptr);
    // C does not run and the frame goes on to "late". When A returns, the routine has to find out
    // that the queue is gone before it reads any of the queue's state.
    EXPECT_EQ(j.lines, (Lines{"exec B", "pre B", "post B", "update", "exec A", "pre A", "post A",
                              "late", "update", "late"}));
}

TEST(WaitForCommandDone, FinishesOnAnyOutcomeAfterTheCommandsOwnHandlers) {
    for (auto report : {&Probe::Succeed, &Probe::Fail, &Probe::Cancel}) {
        Journal j;
        auto command = Probe::Make("A", j, Mode::Later);
        WaitForCommandDone* current = nullptr;
        // The handler holds current by reference and so reads the wait's state at the moment of
        // the report. It is attached before the wait is built, runs ahead of the wait's handler
        // and therefore still sees it waiting.
        auto own = [&](BaseCommand&) {
            j.Add(!current                ? "own: no wait"
                  : current->isFinished() ? "own: finished"
                                          : "own: waiting");
        };
        command->onSuccess.Add(own);
        command->onFail.Add(own);
        command->onAbort.Add(own);
        auto wait = std::make_unique<WaitForCommandDone>(*command);
        current = wait.get();
        EXPECT_TRUE(wait->keepWaiting());
        ((*command).*report)();
        EXPECT_FALSE(wait->keepWaiting());
        EXPECT_TRUE(wait->isFinished());
        EXPECT_EQ(j.lines, (Lines{"pre A", "own: waiting", "post A"}));

        // Its handlers stay on the command, harmless once the wait is gone.
        EXPECT_EQ(command->onSuccess.Count(), 2u);
        wait.reset();
        // The own handler dereferences current whenever it is not null, so the pointer has to be
        // cleared along with the wait before the command reports again.
        current = nullptr;
        j.Clear();
        command->Succeed();
        EXPECT_EQ(j.lines, (Lines{"pre A", "own: no wait", "post A"}));
    }
}

}  // namespace
