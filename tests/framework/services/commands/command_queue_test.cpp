/*
 * Drives a one-at-a-time command queue with probe commands and compares the exact order of what
 * they write to a journal. Probes write their own "exec", "pre" and "post" lines while listeners
 * on the queue write outcomes and completion, so one list of strings shows how the calls nest. A
 * probe in Later mode stays running until the test makes it report, which lets a case stop, clear,
 * extend or destroy the queue in between. Listeners hold the journal by reference, so cases that
 * use one declare it before the queue. One case uses a parallel queue to have two commands running
 * when the queue is destroyed.
 */
#include "framework/services/commands/command_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/services/commands/parallel_command_queue.h"
#include "tests/framework/services/commands/command_probe.h"
#include "tests/support/log_capture.h"

namespace {

using namespace CommandTesting;
using Tavrix::BaseCommand;
using Tavrix::CommandQueue;
using Mode = Probe::Mode;

// The queue starts the next command from inside its handler for the finished one, so with probes
// that report at once the earlier reports are still on the stack when the next command runs. The
// "pre" lines therefore come in queue order and the "post" lines in reverse: C, then B, then A.
TEST(CommandQueue, CommandsReportingInsideExecuteRunTheWholeQueueBeforeStartReturns) {
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j);
    auto b = Probe::Make("B", j);
    auto c = Probe::Make("C", j);
    // Added before the queue has seen A, so it runs ahead of the queue's handler and "A own" comes
    // before "ok A".
    a->onSuccess.Add([&](BaseCommand&) { j.Add("A own"); });
    // Added during A's Execute, so after the queue's handler: it runs only
    // once everything the queue did inside A's report has returned.
    a->duringExecute = [&](Probe& p) { p.onSuccess.Add([&](BaseCommand&) { j.Add("A late"); }); };
    queue.PushCommand(a);
    queue.PushCommand(b);
    queue.PushCommand(c);

    queue.StartProcessing();

    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "A own", "ok A",     //
                              "exec B", "pre B", "ok B",              //
                              "exec C", "pre C", "ok C", "complete",  //
                              "post C", "post B", "A late", "post A"}));
    EXPECT_FALSE(queue.isProcessing());
    EXPECT_EQ(queue.currentCommand(), c);  // kept after completion
    for (auto& p : {a, b, c}) EXPECT_EQ(p->result, BaseCommand::Result::Success);
    // The queue's handlers are off every finished command.
    EXPECT_EQ(a->onSuccess.Count(), 2u);
    // B got no handlers from the test, so zero shows that the queue took off the one it had added.
    // A's two are the test's own.
    EXPECT_EQ(b->onSuccess.Count(), 0u);
}

// The temporaries passed to PushCommand leave the queue as sole owner. "post A" is written through
// A's own members after the queue has gone on to B and completed, so A has to be kept until its
// report returns. Releasing it as soon as B becomes current would destroy it in the middle of its
// own call.
TEST(CommandQueue, CommandsKeptOnlyByTheQueueOutliveTheirOwnReports) {
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    queue.PushCommand(Probe::Make("A", j));
    queue.PushCommand(Probe::Make("B", j));
    queue.StartProcessing();
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "exec B", "pre B", "ok B", "complete",
                              "post B", "post A"}));
}

TEST(CommandQueue, InvalidCommandIsLoggedAndSkippedUntouched) {
    TestSupport::LogCapture log;
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    auto bad = Probe::Make("X", j);
    bad->valid = false;
    int ownCalls = 0;
    bad->onSuccess.Add([&](BaseCommand&) { ++ownCalls; });
    queue.PushCommand(Probe::Make("A", j));
    queue.PushCommand(bad);
    queue.PushCommand(Probe::Make("B", j));

    queue.StartProcessing();

    // X is passed over while the queue looks for a successor to A, so B starts inside A's report
    // just as if it had been next in line.
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "exec B", "pre B", "ok B", "complete",
                              "post B", "post A"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Invalid command detected: Probe X"));
    EXPECT_EQ(bad->executions, 0);
    EXPECT_EQ(bad->result, BaseCommand::Result::NotSet);
    // The one handler is the test's: the queue leaves no subscription on a command it skips.
    EXPECT_EQ(bad->onSuccess.Count(), 1u);
    EXPECT_EQ(ownCalls, 0);
}

TEST(CommandQueue, InvalidCommandWithoutOwnDescriptionIsNamedByItsClass) {
    struct Nameless : BaseCommand {
        bool IsValid() override { return false; }
        void Execute() override {}
        void PreNotifyClean() override {}
        void PostNotifyClean() override {}
    };
    TestSupport::LogCapture log;
    CommandQueue queue;
    auto command = std::make_shared<Nameless>();
    queue.PushCommand(command);
    queue.StartProcessing();
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "Invalid command detected: " + command->ToString()));
    // Nameless does not override ToString(), so the text comes from BaseCommand. The class name is
    // searched for as a part of it, which leaves the rest of the text free to vary.
    EXPECT_NE(command->ToString().find("Nameless"), std::string::npos);
}

TEST(CommandQueue, FailedOrAbortedCommandIsReportedAndTheQueueMovesOn) {
    struct Case {
        Mode mode;
        const char* line;
        BaseCommand::Result result;
    };
    // M sits between two succeeding commands, so B's lines show that the queue went on, and the
    // "post" lines unwind in the same order as after a success.
    for (const Case& k : {Case{Mode::FailAtOnce, "fail M", BaseCommand::Result::Failed},
                          Case{Mode::AbortAtOnce, "abort M", BaseCommand::Result::Aborted}}) {
        Journal j;
        CommandQueue queue;
        ListenWithComplete(queue, j);
        auto middle = Probe::Make("M", j, k.mode);
        queue.PushCommand(Probe::Make("A", j));
        queue.PushCommand(middle);
        queue.PushCommand(Probe::Make("B", j));
        queue.StartProcessing();
        EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "exec M", "pre M", k.line, "exec B",
                                  "pre B", "ok B", "complete", "post B", "post M", "post A"}));
        EXPECT_EQ(middle->result, k.result);
    }
}

TEST(CommandQueue, WaitingCountExcludesTheRunningCommandAndStartsAreIdempotent) {
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j, Mode::Later);
    queue.PushCommand(a);
    queue.PushCommand(Probe::Make("B", j, Mode::Later));
    queue.PushCommand(Probe::Make("C", j, Mode::Later));
    EXPECT_TRUE(j.lines.empty());  // pushing into an idle queue starts nothing

    queue.StartProcessing();
    queue.StartProcessing();  // already processing: nothing
    EXPECT_EQ(j.lines, (Lines{"exec A"}));
    // Three were pushed and A is running, which leaves B and C.
    EXPECT_EQ(queue.commandCount(), 2);
    EXPECT_TRUE(queue.isProcessing());
    EXPECT_EQ(queue.currentCommand(), a);

    // Put first while A runs: it goes next.
    queue.AddCommandAsFirst(Probe::Make("F", j, Mode::Later));
    a->Succeed();
    // F is started inside A's report, hence "exec F" before "post A". F does not report by itself,
    // so the chain ends there.
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "exec F", "post A"}));
}

// With nothing to run, completion is raised before StartProcessing() returns, so a completion
// listener has to be attached before the start.
TEST(CommandQueue, EmptyQueueCompletesAtOnce) {
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    queue.StartProcessing();
    EXPECT_EQ(j.lines, (Lines{"complete"}));
    EXPECT_FALSE(queue.isProcessing());
    EXPECT_EQ(queue.currentCommand(), nullptr);
}

TEST(CommandQueue, StopDuringARunDetachesTheRunningCommandAndStartsNothing) {
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j, Mode::Later);
    a->onSuccess.Add([&](BaseCommand&) { j.Add("A own"); });
    queue.PushCommand(a);
    queue.PushCommand(Probe::Make("B", j));
    queue.StartProcessing();

    queue.StopProcessing();
    EXPECT_FALSE(queue.isProcessing());
    EXPECT_EQ(queue.currentCommand(), nullptr);
    EXPECT_EQ(a->result, BaseCommand::Result::NotSet);  // not aborted
    a->Succeed();
    // Neither "ok A" nor "exec B" appears: with the queue's handler gone, A's report reaches just
    // its own listener, and B stays queued for the next start.
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "A own", "post A"}));
    EXPECT_EQ(queue.commandCount(), 1);

    j.Clear();
    queue.StartProcessing();  // resumes with the waiting command
    EXPECT_EQ(j.lines, (Lines{"exec B", "pre B", "ok B", "complete", "post B"}));
}

// Clear() goes further than StopProcessing(): besides detaching the running command it drops B and
// C, so the next start finds an empty queue.
TEST(CommandQueue, ClearForgetsTheWaitingCommandsAndLeavesTheRunningOneUnheard) {
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j, Mode::Later);
    a->onFail.Add([&](BaseCommand&) { j.Add("A own"); });
    queue.PushCommand(a);
    queue.PushCommand(Probe::Make("B", j));
    queue.PushCommand(Probe::Make("C", j));
    queue.StartProcessing();

    queue.Clear();
    EXPECT_EQ(queue.commandCount(), 0);
    EXPECT_FALSE(queue.isProcessing());
    EXPECT_EQ(queue.currentCommand(), nullptr);
    a->Fail();
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "A own", "post A"}));

    j.Clear();
    queue.StartProcessing();  // nothing left to run
    EXPECT_EQ(j.lines, (Lines{"complete"}));
}

TEST(CommandQueue, ACommandReportingTwiceAdvancesTheQueueOnce) {
    Journal j;
    CommandQueue queue;
    ListenWithComplete(queue, j);
    auto a = Probe::Make("A", j, Mode::Later);
    auto b = Probe::Make("B", j, Mode::Later);
    queue.PushCommand(a);
    queue.PushCommand(b);
    queue.PushCommand(Probe::Make("C", j, Mode::Later));
    queue.StartProcessing();
    a->Succeed();
    // The first report took the queue's handler off A, so this one finds no listener. With the
    // handler still attached, the queue would move on again while B is running.
    a->Succeed();
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "ok A", "exec B", "post A", "pre A", "post A"}));
    EXPECT_EQ(queue.currentCommand(), b);
    EXPECT_EQ(queue.commandCount(), 1);
}

// The queue does not catch what Execute() throws. It stays marked as processing with the thrower
// as its current command, a state in which another start does nothing, and Clear() is used here to
// bring it back to idle.
TEST(CommandQueue, ErrorFromExecuteReachesTheCallerAndTheQueueKeepsItsState) {
    struct Throwing : BaseCommand {
        bool IsValid() override { return true; }
        void Execute() override { throw std::runtime_error("disk gone"); }
        void PreNotifyClean() override {}
        void PostNotifyClean() override {}
    };
    CommandQueue queue;
    auto command = std::make_shared<Throwing>();
    queue.PushCommand(command);
    EXPECT_THROW(queue.StartProcessing(), std::runtime_error);
    EXPECT_TRUE(queue.isProcessing());
    EXPECT_EQ(queue.currentCommand(), command);
    queue.Clear();
    EXPECT_FALSE(queue.isProcessing());
    // The command threw without reporting, so its handler was still attached until Clear() removed
    // it.
    EXPECT_EQ(command->onSuccess.Count(), 0u);
}

TEST(CommandQueue, AQueueThatGoesAwayLeavesItsRunningCommand) {
    Journal j;
    auto a = Probe::Make("A", j, Mode::Later);
    {
        CommandQueue queue;
        ListenWithComplete(queue, j);
        queue.PushCommand(a);
        queue.StartProcessing();
        // This handler is the queue's. The test's listeners are on the queue's lists, not on A.
        EXPECT_EQ(a->onSuccess.Count(), 1u);
    }
    // The test still owns A, so without this removal A's next report would call into a destroyed
    // queue.
    EXPECT_EQ(a->onSuccess.Count(), 0u);
    a->Succeed();
    EXPECT_EQ(j.lines, (Lines{"exec A", "pre A", "post A"}));
}

// A and B fill both slots and C waits, so the destruction meets a reporting command, a running one
// and a queued one.
TEST(CommandQueue, AListenerMayDropTheQueueInsideAReport) {
    // Before the queue's own handler (the command's handler runs first) and
    // in the queue's per-command list.
    for (bool fromQueueList : {false, true}) {
        Journal j;
        auto queue = std::make_unique<Tavrix::ParallelCommandQueue>(2);
        auto a = Probe::Make("A", j, Mode::Later);
        auto b = Probe::Make("B", j, Mode::Later);
        // This destroys the queue while a report to it is under way, so once the listener has
        // returned, nothing further in that report may use the queue's members.
        auto drop = [&](BaseCommand&) { queue.reset(); };
        if (fromQueueList)
            queue->onCommandSuccess.Add(drop);
        else
            a->onSuccess.Add(drop);
        queue->PushCommand(a);
        queue->PushCommand(b);
        queue->PushCommand(Probe::Make("C", j));
        queue->StartProcessing();
        a->Succeed();
        EXPECT_EQ(queue, nullptr);
        // C is not started, yet A still finishes its report with "post A".
        EXPECT_EQ(j.lines, (Lines{"exec A", "exec B", "pre A", "post A"}));
        b->Succeed();  // the queue left B when it went
        EXPECT_EQ(b->onSuccess.Count(), 0u);
    }
}

// Abort() works without a queue and goes through the same order of "pre", listeners and "post" as
// the other outcomes.
TEST(BaseCommand, DirectAbortReportsThroughTheAbortList) {
    Journal j;
    auto a = Probe::Make("A", j, Mode::Later);
    a->onAbort.Add([&](BaseCommand& c) { j.Add("aborted " + NameOf(c)); });
    a->Abort();
    EXPECT_EQ(a->result, BaseCommand::Result::Aborted);
    EXPECT_EQ(j.lines, (Lines{"pre A", "aborted A", "post A"}));
}

}  // namespace
