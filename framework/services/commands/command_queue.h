#pragma once
// Commands and the sequential command queue.
//
// A command is one unit of work that reports exactly one outcome (success,
// failure or abort), either inside Execute() or later. A queue runs its
// commands one after another and reports each outcome and its own end
// through callback lists. Commands are shared objects (std::shared_ptr):
// a queue holds the ones it has taken, and a command keeps itself alive for
// the length of its own report, so a handler that drops the last outside
// reference does not pull the command away under its own feet.
//
// A command that reports inside Execute() makes its queue advance from
// within that report: a queue whose commands all finish at once has run to
// the end, onComplete included, when StartProcessing() returns, one call
// level deeper per command.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/system_object.h"
#include "engine/scene/routine.h"

namespace Tavrix {

class BaseCommand : public Engine::SystemObject, public std::enable_shared_from_this<BaseCommand> {
  public:
    enum class Result : std::int32_t { NotSet = 0, Success = 1, Failed = 2, Aborted = 3 };
    using Callback = Engine::Delegate<void(BaseCommand&)>;
    using CallbackList = Engine::CallbackList<BaseCommand&>;

    BaseCommand(const BaseCommand&) = delete;
    BaseCommand& operator=(const BaseCommand&) = delete;
    ~BaseCommand() override = default;

    CallbackList onSuccess;
    CallbackList onFail;
    CallbackList onAbort;
    // NotSet until the first report; the base never sets it back.
    Result result = Result::NotSet;

    // Asked by a queue just before it starts the command.
    virtual bool IsValid() = 0;
    // Starts the work; the command then reports once, now or later.
    virtual void Execute() = 0;
    // Commands that own running work stop it first; the base reports at once.
    virtual void Abort() { NotifyAbort(); }

  protected:
    BaseCommand() = default;

    // Each sets result, runs PreNotifyClean(), raises the matching list with
    // the command, then runs PostNotifyClean(). Overrides store their own
    // outcome first and then call these.
    virtual void NotifySuccess();
    virtual void NotifyFail();
    virtual void NotifyAbort();
    // Before any handler: stop inner work that must not outlive the outcome.
    virtual void PreNotifyClean() = 0;
    // After every handler: release what handlers may still have read.
    virtual void PostNotifyClean() = 0;

  private:
    void Report(Result outcome, const CallbackList& list);
};

// A queue has a Lifetime: its handlers on the commands go quiet when it goes,
// so a report that comes after never reaches it.
class CommandQueue : public Engine::SystemObject, public Engine::Lifetime {
  public:
    using CommandPtr = std::shared_ptr<BaseCommand>;

    CommandQueue() = default;
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;
    // A queue that goes away leaves the commands it listens to, so their
    // later reports do not reach a queue that no longer exists.
    ~CommandQueue() override;

    Engine::CallbackList<> onComplete;
    BaseCommand::CallbackList onCommandSuccess;
    BaseCommand::CallbackList onCommandFail;
    BaseCommand::CallbackList onCommandAbort;

    // The command is not none; the queue does not check.
    virtual void PushCommand(CommandPtr command);
    virtual void AddCommandAsFirst(CommandPtr command);
    virtual void StartProcessing();
    virtual void StopProcessing();
    virtual void Clear();

    const CommandPtr& currentCommand() const noexcept { return currentCommand_; }
    bool isProcessing() const noexcept { return isProcessing_; }
    // The waiting commands; the running one is not counted.
    int commandCount() const noexcept { return static_cast<int>(commands.size()); }

  protected:
    // Takes the queue's handlers off the command; nothing for none.
    virtual void CleanCommand(BaseCommand* command);
    virtual void StartNextCommand();
    virtual void OnCommandFail(BaseCommand& command);
    virtual void OnCommandAbort(BaseCommand& command);
    virtual void OnCommandSuccess(BaseCommand& command);

    // The queue's own handlers, equal each time they are made, so they can
    // be taken off a command again. A raise already under way still calls a
    // handler taken off during it; these then do nothing when the queue
    // has gone meanwhile.
    BaseCommand::Callback SuccessHandler() { return {this, &CommandQueue::OnCommandSuccess}; }
    BaseCommand::Callback FailHandler() { return {this, &CommandQueue::OnCommandFail}; }
    BaseCommand::Callback AbortHandler() { return {this, &CommandQueue::OnCommandAbort}; }
    // Adds the three handlers after the command's own.
    void Attach(BaseCommand& command);
    // Removes one of each; nothing for none.
    void Detach(BaseCommand* command);
    // Logs "Invalid command detected: <description>".
    static void LogInvalidCommand(const BaseCommand& command);
    // Takes the first waiting command; it becomes currentCommand.
    CommandPtr TakeFirstCommand();

    // Raises a per-command list; false when a listener dropped the queue.
    bool RaiseAndStillAlive(const BaseCommand::CallbackList& list, BaseCommand& command);

    std::vector<CommandPtr> commands;
    CommandPtr currentCommand_;
    bool isProcessing_ = false;
};

// A wait with which a routine waits for a command to report. The handlers it
// adds (after the command's own) stay on the command; they share a flag with
// the wait object rather than pointing at it, so they stay harmless once
// the wait object has gone.
class WaitForCommandDone : public Engine::CustomYieldInstruction {
  public:
    explicit WaitForCommandDone(BaseCommand& command);

    bool isFinished() const noexcept { return *finished_; }
    bool keepWaiting() override { return !*finished_; }

  private:
    std::shared_ptr<bool> finished_ = std::make_shared<bool>(false);
};

}  // namespace Tavrix
