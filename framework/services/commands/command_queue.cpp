#include "framework/services/commands/command_queue.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace Tavrix {

// ---- BaseCommand ----

void BaseCommand::Report(Result outcome, const CallbackList& list) {
    // A handler may drop the last reference held elsewhere (a queue moving
    // on, an owner letting go); the report still has to finish.
    std::shared_ptr<BaseCommand> self = weak_from_this().lock();
    result = outcome;
    PreNotifyClean();
    list.Raise(*this);
    PostNotifyClean();
}

void BaseCommand::NotifySuccess() {
    Report(Result::Success, onSuccess);
}
void BaseCommand::NotifyFail() {
    Report(Result::Failed, onFail);
}
void BaseCommand::NotifyAbort() {
    Report(Result::Aborted, onAbort);
}

// ---- CommandQueue ----

CommandQueue::~CommandQueue() {
    Detach(currentCommand_.get());
}

void CommandQueue::PushCommand(CommandPtr command) {
    commands.push_back(std::move(command));
}

void CommandQueue::AddCommandAsFirst(CommandPtr command) {
    commands.insert(commands.begin(), std::move(command));
}

void CommandQueue::StartProcessing() {
    if (isProcessing_) return;
    isProcessing_ = true;
    StartNextCommand();
}

void CommandQueue::StopProcessing() {
    isProcessing_ = false;
    if (currentCommand_) {
        CleanCommand(currentCommand_.get());
        currentCommand_ = nullptr;
    }
}

void CommandQueue::Clear() {
    if (isProcessing_) StopProcessing();
    CleanCommand(currentCommand_.get());
    currentCommand_ = nullptr;
    commands.clear();
}

void CommandQueue::CleanCommand(BaseCommand* command) {
    Detach(command);
}

void CommandQueue::StartNextCommand() {
    // A loop rather than a call per invalid command, so a long run of
    // invalid ones does not deepen the stack.
    while (isProcessing_) {
        if (commands.empty()) {
            isProcessing_ = false;
            onComplete.Raise();
            return;
        }
        CommandPtr command = TakeFirstCommand();
        if (!command->IsValid()) {
            LogInvalidCommand(*command);
            continue;
        }
        Attach(*command);
        command->Execute();
        return;
    }
}

void CommandQueue::OnCommandSuccess(BaseCommand& command) {
    CleanCommand(&command);
    if (RaiseAndStillAlive(onCommandSuccess, command)) StartNextCommand();
}

void CommandQueue::OnCommandFail(BaseCommand& command) {
    CleanCommand(&command);
    if (RaiseAndStillAlive(onCommandFail, command)) StartNextCommand();
}

void CommandQueue::OnCommandAbort(BaseCommand& command) {
    CleanCommand(&command);
    if (RaiseAndStillAlive(onCommandAbort, command)) StartNextCommand();
}

bool CommandQueue::RaiseAndStillAlive(const BaseCommand::CallbackList& list, BaseCommand& command) {
    const Engine::LifetimeStamp life = lifetime();
    list.Raise(command);
    return life.alive();
}

void CommandQueue::Attach(BaseCommand& command) {
    command.onSuccess.Add(SuccessHandler());
    command.onFail.Add(FailHandler());
    command.onAbort.Add(AbortHandler());
}

void CommandQueue::Detach(BaseCommand* command) {
    if (!command) return;
    command->onSuccess.Remove(SuccessHandler());
    command->onFail.Remove(FailHandler());
    command->onAbort.Remove(AbortHandler());
}

void CommandQueue::LogInvalidCommand(const BaseCommand& command) {
    Engine::Debug::LogError("Invalid command detected: " + command.ToString());
}

CommandQueue::CommandPtr CommandQueue::TakeFirstCommand() {
    CommandPtr command = std::move(commands.front());
    commands.erase(commands.begin());
    currentCommand_ = command;
    return command;
}

// ---- WaitForCommandDone ----

WaitForCommandDone::WaitForCommandDone(BaseCommand& command) {
    auto finish = [flag = finished_](BaseCommand&) { *flag = true; };
    command.onSuccess.Add(finish);
    command.onFail.Add(finish);
    command.onAbort.Add(finish);
}

}  // namespace Tavrix
