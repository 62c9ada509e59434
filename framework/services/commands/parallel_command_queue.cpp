#include "framework/services/commands/parallel_command_queue.h"

#include <algorithm>
#include <utility>

namespace Tavrix {

ParallelCommandQueue::ParallelCommandQueue(int count) : parallelCommandCount(count) {}

ParallelCommandQueue::~ParallelCommandQueue() {
    for (auto it = _currentCommands.rbegin(); it != _currentCommands.rend(); ++it)
        Detach(it->get());
}

void ParallelCommandQueue::PushCommand(CommandPtr command) {
    commands.push_back(std::move(command));
    if (isProcessing_) StartNextCommand();
}

void ParallelCommandQueue::StartProcessing() {
    if (!isProcessing_) {
        isProcessing_ = true;
        StartNextCommand();
    }
    const Engine::LifetimeStamp life = lifetime();
    while (life.alive() && CanStartNextCommand() && !commands.empty()) StartNextCommand();
}

// Running commands keep the queue's handlers: their reports still reach the
// per-command lists, but start nothing.
void ParallelCommandQueue::StopProcessing() {
    isProcessing_ = false;
}

void ParallelCommandQueue::Clear() {
    CommandQueue::Clear();
    for (auto it = _currentCommands.rbegin(); it != _currentCommands.rend(); ++it)
        Detach(it->get());
    _currentCommands.clear();
}

bool ParallelCommandQueue::CanStartNextCommand() const noexcept {
    return isProcessing_ && currentCommandExecutingCount() < EffectiveCount();
}

void ParallelCommandQueue::StartNextCommand() {
    while (CanStartNextCommand()) {
        if (commands.empty()) {
            if (_currentCommands.empty()) {
                isProcessing_ = false;
                onComplete.Raise();
            }
            return;
        }
        CommandPtr command = TakeFirstCommand();
        if (!command->IsValid()) {
            LogInvalidCommand(*command);
            continue;  // an invalid command takes no slot
        }
        _currentCommands.push_back(command);
        Attach(*command);
        command->Execute();
        return;
    }
}

void ParallelCommandQueue::RemoveFromCurrentCommands(BaseCommand& command) {
    Detach(&command);
    auto it = std::find_if(_currentCommands.begin(), _currentCommands.end(),
                           [&](const CommandPtr& c) { return c.get() == &command; });
    if (it != _currentCommands.end()) _currentCommands.erase(it);
}

void ParallelCommandQueue::OnCommandSuccess(BaseCommand& command) {
    RemoveFromCurrentCommands(command);
    CommandQueue::OnCommandSuccess(command);
}

void ParallelCommandQueue::OnCommandFail(BaseCommand& command) {
    RemoveFromCurrentCommands(command);
    CommandQueue::OnCommandFail(command);
}

void ParallelCommandQueue::OnCommandAbort(BaseCommand& command) {
    RemoveFromCurrentCommands(command);
    CommandQueue::OnCommandAbort(command);
}

}  // namespace Tavrix
