#pragma once
// Commands that run a whole inner queue, so that a queue can stand as one
// step inside another queue. The command succeeds when its inner queue
// completes, whatever the inner outcomes were, unless it was made with
// stopProcessingOnFail: then the first inner failure is forwarded, the inner
// queue stops with the failed command put back, and the command fails.
// A queue command is single-use: after its first report it no longer hears
// its inner queue.

#include <memory>
#include <vector>

#include "framework/services/commands/command_queue.h"
#include "framework/services/commands/parallel_command_queue.h"

namespace Tavrix {

namespace detail {

// What the sequential and the parallel queue commands share; Queue is the
// inner queue's class.
template <class Queue>
class QueueCommand : public BaseCommand {
  public:
    using CommandList = std::vector<std::shared_ptr<BaseCommand>>;

    BaseCommand::CallbackList onCommandSuccess;
    BaseCommand::CallbackList onCommandFail;
    BaseCommand::CallbackList onCommandAbort;
    Engine::CallbackList<> onExecutionStart;

    bool IsValid() override { return true; }

    void Execute() override {
        onExecutionStart.Raise();
        commandQueue.StartProcessing();
    }

    // The running inner command is left alone.
    void Abort() override {
        commandQueue.StopProcessing();
        NotifyAbort();
    }

    // Pushes into the inner queue, also while it runs.
    void PushCommand(std::shared_ptr<BaseCommand> command) {
        commandQueue.PushCommand(std::move(command));
    }

  protected:
    template <class... QueueArgs>
    QueueCommand(bool stopProcessingOnFail, const CommandList& commands, QueueArgs&&... queueArgs)
        : commandQueue(std::forward<QueueArgs>(queueArgs)...) {
        for (const auto& command : commands) commandQueue.PushCommand(command);
        commandQueue.onComplete.Add(
            Engine::Delegate<void()>::Keyed(this, 0, [this] { NotifySuccess(); }));
        commandQueue.onCommandSuccess.Add(
            Forwarder(1, [this](BaseCommand& inner) { onCommandSuccess.Raise(inner); }));
        commandQueue.onCommandFail.Add(
            Forwarder(2, [this](BaseCommand& inner) { onCommandFail.Raise(inner); }));
        commandQueue.onCommandAbort.Add(
            Forwarder(3, [this](BaseCommand& inner) { onCommandAbort.Raise(inner); }));
        if (stopProcessingOnFail) {
            commandQueue.onCommandFail.Add(Forwarder(4, [this](BaseCommand& inner) {
                commandQueue.StopProcessing();
                PutBack(inner.shared_from_this());
                NotifyFail();
            }));
        }
    }

    // Once the command has reported it hears nothing more from its queue.
    void PreNotifyClean() override {
        commandQueue.onComplete.Clear();
        commandQueue.onCommandSuccess.Clear();
        commandQueue.onCommandFail.Clear();
        commandQueue.onCommandAbort.Clear();
    }
    void PostNotifyClean() override {}

    // Where a failed inner command goes back in the stopped queue.
    virtual void PutBack(std::shared_ptr<BaseCommand> failed) = 0;

    Queue commandQueue;

  private:
    template <class F>
    BaseCommand::Callback Forwarder(std::uintptr_t key, F&& f) {
        return BaseCommand::Callback::Keyed(this, key, std::forward<F>(f));
    }
};

}  // namespace detail

class ExecuteCommandQueueCommand : public detail::QueueCommand<CommandQueue> {
  public:
    explicit ExecuteCommandQueueCommand(bool stopProcessingOnFail = false,
                                        const CommandList& commands = {})
        : QueueCommand(stopProcessingOnFail, commands) {}

  protected:
    // Back at the head, so a restart would try it first.
    void PutBack(std::shared_ptr<BaseCommand> failed) override {
        commandQueue.AddCommandAsFirst(std::move(failed));
    }
};

class ExecuteParallelCommandQueueCommand : public detail::QueueCommand<ParallelCommandQueue> {
  public:
    explicit ExecuteParallelCommandQueueCommand(int parallelCommandCount = 2,
                                                bool stopProcessingOnFail = false,
                                                const CommandList& commands = {})
        : QueueCommand(stopProcessingOnFail, commands, 2) {
        commandQueue.parallelCommandCount = parallelCommandCount;
    }

  protected:
    // The other running inner commands run on; the failed one waits at the end.
    void PutBack(std::shared_ptr<BaseCommand> failed) override {
        commandQueue.PushCommand(std::move(failed));
    }
};

}  // namespace Tavrix
