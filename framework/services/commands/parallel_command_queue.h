#pragma once
// A command queue that runs up to parallelCommandCount commands at once,
// starting them in the order they were pushed. Each report frees a slot and
// starts at most one waiting command; StartProcessing() fills every free
// slot. A count below 1 runs as 1, so such a queue still drains and
// completes.

#include <vector>

#include "framework/services/commands/command_queue.h"

namespace Tavrix {

class ParallelCommandQueue : public CommandQueue {
  public:
    explicit ParallelCommandQueue(int parallelCommandCount = 2);
    ~ParallelCommandQueue() override;

    // May be changed at any time; a change starts nothing by itself.
    int parallelCommandCount = 2;

    void PushCommand(CommandPtr command) override;
    void StartProcessing() override;
    void StopProcessing() override;
    void Clear() override;

    int currentCommandExecutingCount() const noexcept {
        return static_cast<int>(_currentCommands.size());
    }

  protected:
    void StartNextCommand() override;
    void OnCommandFail(BaseCommand& command) override;
    void OnCommandAbort(BaseCommand& command) override;
    void OnCommandSuccess(BaseCommand& command) override;
    // Processing and a slot free.
    bool CanStartNextCommand() const noexcept;

    // The running commands in the order they were started.
    std::vector<CommandPtr> _currentCommands;

  private:
    int EffectiveCount() const noexcept {
        return parallelCommandCount < 1 ? 1 : parallelCommandCount;
    }
    void RemoveFromCurrentCommands(BaseCommand& command);
};

}  // namespace Tavrix
