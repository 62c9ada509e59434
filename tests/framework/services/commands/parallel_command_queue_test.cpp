/*
 * Checks a queue that keeps several commands running at once, then two commands that wrap a whole
 * queue so that it can be queued itself. Probes in Later mode hold their slots until the test
 * makes them report, so the journal shows which report freed a slot and what was started in it.
 * The first group varies the width and the moment of pushing, stopping and clearing. The second
 * follows an inner failure or abort outward: the wrapping command passes on inner reports, then
 * reports its own outcome, on which an outer queue moves ahead.
 */
#include "framework/services/commands/parallel_command_queue.h"

#include <gtest/gtest.h>

#include "framework/services/commands/queue_commands.h"
#include "tests/framework/services/commands/command_probe.h"
#include "tests/support/log_capture.h"

namespace {

using namespace CommandTesting;
using Tavrix::BaseCommand;
using Tavrix::CommandQueue;
using Tavrix::ExecuteCommandQueueCommand;
using Tavrix::ExecuteParallelCommandQueueCommand;
using Tavrix::ParallelCommandQueue;
using Mode = Probe::Mode;
using ProbeList = std::vector<std::shared_ptr<Probe>>;

// Returns the probes in push order, so p[0] is the first one to be started. They do not report
// until the test tells them to. If the queue is already processing and has a free slot, a push in
// here starts its command before this function returns.
ProbeList PushLater(ParallelCommandQueue& queue, Journal& j,
                    std::initializer_list<const char*> names) {
    ProbeList out;
    for (const char* n : names) {
        out.push_back(Probe::Make(n, j, Mode::Later));
        queue.PushCommand(out.back());
    }
    return out;
}

TEST(ParallelCommandQueue, WidthThreeStartsThreeAndEachReportStartsOneMore) {
    Journal j;
    ParallelCommandQueue queue(3);
    ListenWithComplete(queue, j);
    auto p = PushLater(queue, j, {"A", "B", "C", "D", "E"});

    queue.StartProcessing();
    EXPECT_EQ(j.lines, (Lines{"exec A", "exec B", "exec C"}));
    EXPECT_EQ(queue.currentCommandExecutingCount(), 3);
    EXPECT_EQ(queue.commandCount(), 2);
    // The current command is the one started last, here C, and not the oldest one still running.
    EXPECT_EQ(queue.currentCommand(), p[2]);

    j.Clear();
    // B's report frees one of the three slots, and D is started inside that report, ahead of "post
    // B".
    p[1]->Succeed();
    EXPECT_EQ(j.lines, (Lines{"pre B", "ok B", "exec D", "post B"}));
    j.Clear();
    p[0]->Fail();  // a failure does not stop the queue
    EXPECT_EQ(j.lines, (Lines{"pre A", "fail A", "exec E", "post A"}));
    EXPECT_EQ(queue.currentCommandExecutingCount(), 3);

    j.Clear();
    p[2]->Succeed();
    p[3]->Succeed();
    EXPECT_EQ(j.lines, (Lines{"pre C", "ok C", "post C", "pre D", "ok D", "post D"}));
    // Nothing waits any more, but E is still running. Completion needs both the waiting commands
    // and the running ones to be used up.
    EXPECT_TRUE(queue.isProcessing());
    j.Clear();
    p[4]->Succeed();
    EXPECT_EQ(j.lines, (Lines{"pre E", "ok E", "complete", "post E"}));
    EXPECT_FALSE(queue.isProcessing());
}

TEST(ParallelCommandQueue, RaisingTheWidthStartsNothingUntilStartProcessing) {
    Journal j;
    ParallelCommandQueue queue(2);
    ListenWithComplete(queue, j);
    auto p = PushLater(queue, j, {"A", "B", "C", "D", "E"});
    queue.StartProcessing();
    j.Clear();

    // The width is looked at when the queue decides whether to start something. Assigning it
    // triggers nothing.
    queue.parallelCommandCount = 4;
    EXPECT_EQ(queue.currentCommandExecutingCount(), 2);
    p[0]->Succeed();  // a report only replaces the one that finished
    EXPECT_EQ(j.lines, (Lines{"pre A", "ok A", "exec C", "post A"}));
    EXPECT_EQ(queue.currentCommandExecutingCount(), 2);

    j.Clear();
    // A repeated start is not a no-op here as it is for CommandQueue: two are running and four are
    // allowed, so D and E start in this one call.
    queue.StartProcessing();  // fills every free slot at once
    EXPECT_EQ(j.lines, (Lines{"exec D", "exec E"}));
    EXPECT_EQ(queue.currentCommandExecutingCount(), 4);
}

// With three running and the width lowered to one, A's report leaves two running and B's leaves
// one, neither below the width, so D keeps waiting. C's report leaves none, and D starts.
TEST(ParallelCommandQueue, LoweringTheWidthHoldsNewStartsUntilEnoughReported) {
    Journal j;
    ParallelCommandQueue queue(3);
    auto p = PushLater(queue, j, {"A", "B", "C", "D"});
    queue.StartProcessing();
    queue.parallelCommandCount = 1;
    j.Clear();
    p[0]->Succeed();
    p[1]->Succeed();
    EXPECT_EQ(j.lines, (Lines{"pre A", "post A", "pre B", "post B"}));
    p[2]->Succeed();
    EXPECT_EQ(p[3]->executions, 1);
}

TEST(ParallelCommandQueue, PushIntoARunningQueueStartsAtOnceOnlyWithAFreeSlot) {
    Journal j;
    ParallelCommandQueue queue(2);
    auto p = PushLater(queue, j, {"A"});
    queue.StartProcessing();
    // One slot is free beside A, so B starts during its push, while C has to wait for A's report.
    auto more = PushLater(queue, j, {"B", "C"});
    EXPECT_EQ(j.lines, (Lines{"exec A", "exec B"}));
    EXPECT_EQ(queue.commandCount(), 1);
    p[0]->Succeed();
    EXPECT_EQ(more[1]->executions, 1);
}

// Taken literally, a width of zero or less would leave no room for any start, and the queue would
// hang with A and B waiting. It is handled as one: A runs alone and B follows on A's report.
TEST(ParallelCommandQueue, CountBelowOneRunsOneAtATimeAndCompletes) {
    for (int count : {0, -3}) {
        Journal j;
        ParallelCommandQueue queue(count);
        ListenWithComplete(queue, j);
        auto p = PushLater(queue, j, {"A", "B"});
        queue.StartProcessing();
        EXPECT_EQ(j.lines, (Lines{"exec A"})) << count;
        p[0]->Succeed();
        p[1]->Succeed();
        EXPECT_EQ(j.lines.back(), "post B") << count;
        // Completion is raised inside B's report, which puts it just before "post B".
        EXPECT_EQ(j.lines[j.lines.size() - 2], "complete") << count;
        EXPECT_FALSE(queue.isProcessing()) << count;
        EXPECT_EQ(queue.parallelCommandCount, count);  // the setting itself stays as given
    }
}

// Unlike CommandQueue, stopping leaves the handlers on the commands in flight, so their outcomes
// still reach the queue's listeners and the running count falls to zero. No "complete" is written,
// with the queue stopped and C still waiting.
TEST(ParallelCommandQueue, StopLetsRunningCommandsReportButStartsNothingNew) {
    Journal j;
    ParallelCommandQueue queue(2);
    ListenWithComplete(queue, j);
    auto p = PushLater(queue, j, {"A", "B", "C"});
    queue.StartProcessing();
    queue.StopProcessing();
    j.Clear();
    p[0]->Succeed();
    p[1]->Fail();
    EXPECT_EQ(j.lines, (Lines{"pre A", "ok A", "post A", "pre B", "fail B", "post B"}));
    EXPECT_EQ(queue.currentCommandExecutingCount(), 0);
    EXPECT_EQ(queue.commandCount(), 1);

    j.Clear();
    queue.StartProcessing();
    p[2]->Succeed();
    EXPECT_EQ(j.lines, (Lines{"exec C", "pre C", "ok C", "complete", "post C"}));
}

// Clear() detaches the running commands, where StopProcessing() goes on listening to them. The
// reports now give no "ok" lines, and the running count is zero although A and B have yet to
// report.
TEST(ParallelCommandQueue, ClearLeavesEveryRunningCommandUnheard) {
    Journal j;
    ParallelCommandQueue queue(2);
    ListenWithComplete(queue, j);
    auto p = PushLater(queue, j, {"A", "B", "C"});
    queue.StartProcessing();
    queue.Clear();
    EXPECT_EQ(queue.currentCommandExecutingCount(), 0);
    EXPECT_EQ(queue.commandCount(), 0);
    j.Clear();
    p[0]->Succeed();
    p[1]->Succeed();
    EXPECT_EQ(j.lines, (Lines{"pre A", "post A", "pre B", "post B"}));
    EXPECT_EQ(p[0]->onSuccess.Count(), 0u);
}

// A probe that reports inside Execute() gives its slot back before another command can run beside
// it, so the width of three has no visible effect: A's report skips X and starts B. Completion has
// to be raised once, in B's report, and not again while the outer calls unwind.
TEST(ParallelCommandQueue, CommandsFinishingInsideExecuteRunNestedAndCompleteBeforeStartReturns) {
    TestSupport::LogCapture log;
    Journal j;
    ParallelCommandQueue queue(3);
    ListenWithComplete(queue, j);
    auto bad = Probe::Make("X", j);
    bad->valid = false;
    queue.PushCommand(Probe::Make("A", j));
    queue.PushCommand(bad);
    queue.PushCommand(Probe::Make("B", j));
    queue.StartProcessing();
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "exec B", "pre B", "ok B", "complete",
                              "post B", "post A"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Invalid command detected: Probe X"));
    EXPECT_FALSE(queue.isProcessing());
}

// ---- queue commands ----

TEST(ExecuteCommandQueueCommand, StopOnFailReportsTheInnerFailureThenFailsAndLeavesTheRest) {
    Journal j;
    auto a = Probe::Make("A", j, Mode::FailAtOnce);
    auto b = Probe::Make("B", j);
    // The true argument makes the first inner failure end the run. The command passes on the inner
    // report, then fails itself, both before A's "post" line, and B is not started.
    auto command = std::make_shared<ExecuteCommandQueueCommand>(
        true, ExecuteCommandQueueCommand::CommandList{a, b});
    Listen(*command, j, "q ");
    command->onExecutionStart.Add([&] { j.Add("q start"); });
    command->onSuccess.Add([&](BaseCommand&) { j.Add("q succeeded"); });
    command->onFail.Add([&](BaseCommand&) { j.Add("q failed"); });

    command->Execute();

    EXPECT_EQ(j.lines, (Lines{"q start", "exec A", "pre A", "q fail A", "q failed", "post A"}));
    EXPECT_EQ(command->result, BaseCommand::Result::Failed);
    EXPECT_EQ(b->executions, 0);

    // A went back to the head of the inner queue; running the used command
    // again tries it first but reports nothing any more.
    j.Clear();
    command->Execute();
    // A fails again, yet B runs and no "q" outcome is written: after its first outcome the command
    // no longer reacts to its inner queue. A further run that reports needs a new command.
    EXPECT_EQ(j.lines,
              (Lines{"q start", "exec A", "pre A", "exec B", "pre B", "post B", "post A"}));
}

// With false, the inner failure is passed on as "q fail A" but does not affect the outcome: the
// command succeeds when the inner queue completes, even though one of its commands failed.
TEST(ExecuteCommandQueueCommand, WithoutStopOnFailTheRestRunsAndTheCommandSucceeds) {
    Journal j;
    auto a = Probe::Make("A", j, Mode::FailAtOnce);
    auto b = Probe::Make("B", j);
    auto command = std::make_shared<ExecuteCommandQueueCommand>(
        false, ExecuteCommandQueueCommand::CommandList{a, b});
    Listen(*command, j, "q ");
    command->onSuccess.Add([&](BaseCommand&) { j.Add("q succeeded"); });
    command->onFail.Add([&](BaseCommand&) { j.Add("q failed"); });
    command->Execute();
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "q fail A", "exec B", "pre B", "q ok B",
                              "q succeeded", "post B", "post A"}));
    EXPECT_EQ(command->result, BaseCommand::Result::Success);
}

TEST(ExecuteCommandQueueCommand, InAnOuterQueueAFailureMovesTheOuterQueueOnInsideTheInnerReport) {
    Journal j;
    CommandQueue outer;
    ListenWithComplete(outer, j, "outer ");
    auto inner = std::make_shared<ExecuteCommandQueueCommand>(true);
    auto a = Probe::Make("A", j, Mode::Later);
    inner->PushCommand(a);
    outer.PushCommand(inner);
    outer.PushCommand(Probe::Make("N", j));
    outer.StartProcessing();
    j.Clear();

    a->Fail();

    const std::string innerName = inner->ToString();
    // The inner command is not a probe, so it is named by ToString() and writes no "pre" or "post"
    // lines. N runs to its end and the outer queue completes while A's Fail() is still on the
    // stack, which is why "post A" comes last.
    EXPECT_EQ(j.lines, (Lines{"pre A", "outer fail " + innerName, "exec N", "pre N", "outer ok N",
                              "outer complete", "post N", "post A"}));
}

TEST(ExecuteCommandQueueCommand, PushWhileRunningAndAbortLeavesTheRunningInnerCommand) {
    Journal j;
    auto command = std::make_shared<ExecuteCommandQueueCommand>();
    Listen(*command, j, "q ");
    command->onAbort.Add([&](BaseCommand&) { j.Add("q aborted"); });
    auto a = Probe::Make("A", j, Mode::Later);
    command->PushCommand(a);
    command->Execute();
    auto b = Probe::Make("B", j, Mode::Later);
    command->PushCommand(b);  // joins the running inner queue
    a->Succeed();
    EXPECT_EQ(b->executions, 1);

    j.Clear();
    // Aborting the wrapper does not abort B. B keeps running with no result set, and its later
    // success is not passed on.
    command->Abort();
    EXPECT_EQ(command->result, BaseCommand::Result::Aborted);
    EXPECT_EQ(b->result, BaseCommand::Result::NotSet);
    b->Succeed();
    EXPECT_EQ(j.lines, (Lines{"q aborted", "pre B", "post B"}));
}

// An empty inner queue completes during its start, so the outcome arrives before Execute() returns
// and handlers have to be attached beforehand.
TEST(ExecuteParallelCommandQueueCommand, EmptySucceedsInsideExecute) {
    auto command = std::make_shared<ExecuteParallelCommandQueueCommand>();
    bool succeeded = false;
    command->onSuccess.Add([&](BaseCommand&) { succeeded = true; });
    command->Execute();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(command->result, BaseCommand::Result::Success);
}

TEST(ExecuteParallelCommandQueueCommand, RunsItsWidthAndStopOnFailPutsTheFailedOneAtTheEnd) {
    Journal j;
    auto a = Probe::Make("A", j, Mode::Later);
    auto b = Probe::Make("B", j, Mode::Later);
    auto c = Probe::Make("C", j, Mode::Later);
    auto command = std::make_shared<ExecuteParallelCommandQueueCommand>(
        2, true, ExecuteParallelCommandQueueCommand::CommandList{a, b, c});
    Listen(*command, j, "q ");
    command->onFail.Add([&](BaseCommand&) { j.Add("q failed"); });
    command->Execute();
    EXPECT_EQ(j.lines, (Lines{"exec A", "exec B"}));

    j.Clear();
    // A's slot must not go to C: the failure ends the run before anything new is started.
    a->Fail();
    EXPECT_EQ(j.lines, (Lines{"pre A", "q fail A", "q failed", "post A"}));
    EXPECT_EQ(c->executions, 0);
    // B runs on, unheard.
    j.Clear();
    b->Succeed();
    EXPECT_EQ(j.lines, (Lines{"pre B", "post B"}));

    // Run again: C first, then A from the end.
    j.Clear();
    command->Execute();
    // The failed A was put back behind C, so the waiting commands are C and A, and both fit the
    // width of two. B is not among them because it had already been started. The one-at-a-time
    // command puts the failed one back at the head instead.
    EXPECT_EQ(j.lines, (Lines{"exec C", "exec A"}));
}

}  // namespace
