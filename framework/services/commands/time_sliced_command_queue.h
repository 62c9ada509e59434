#pragma once
// A command queue that runs its commands one at a time from a routine and
// gives up the rest of the frame once a real-time budget is used, so a long
// series of short commands does not freeze the screen.
//
// The routine runs on a CommandQueueRunner component. Without a host of its
// own, each queue gets a runner of its own on one shared object, "Command
// Queue Target", made on first need and kept across scene loads.
//
// Per slice: the slice's start is stamped; then commands are taken one by
// one. A command that has not reported when Execute() returns is waited for
// (the routine resumes at the first per-frame check after its report). After
// every command taken (run, waited for or skipped as invalid) the real time
// since the stamp is compared with the budget: past it, the routine waits for
// the end of the frame and starts a new slice. So every slice takes at least
// one command, and one long command can still exceed the budget.

#include <memory>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "framework/services/commands/command_queue.h"

namespace Tavrix {

// Exists only to host routines.
class CommandQueueRunner : public Engine::Behaviour {};

class TimeSlicedCommandQueue : public CommandQueue {
  public:
    static constexpr const char* kDefaultHostName = "Command Queue Target";

    // The budget in seconds of real time per slice.
    explicit TimeSlicedCommandQueue(float maxFrameTime);
    // Ends the queue's routine and takes the queue's handlers off every
    // command still alive that it ran, so nothing reaches a queue that is gone.
    ~TimeSlicedCommandQueue() override;

    // The component whose routines drive this queue; a destroyed or absent
    // host is replaced by a runner on the shared object at the next start.
    void SetRunnerHost(Engine::Behaviour* host) { runnerHost = host; }

    // Starting again while an earlier run's routine is still parked (after
    // StopProcessing or Clear) ends that routine first, so only one routine
    // ever takes commands from the list.
    void StartProcessing() override;

  protected:
    void OnCommandFail(BaseCommand& command) override;
    void OnCommandAbort(BaseCommand& command) override;
    void OnCommandSuccess(BaseCommand& command) override;

    float maxFrameTime = 0;
    // Real time since start-up when the current slice began.
    float lastFrameStartTime = 0;
    Engine::Ref<Engine::Behaviour> runnerHost;
    static inline Engine::Ref<Engine::SceneObject> defaultRunnerHost;

  private:
    static Engine::Routine ProcessQueue(TimeSlicedCommandQueue* queue);
    bool OverBudget() const;
    void EndRoutine();
    void Remember(const CommandPtr& command);

    Engine::Coroutine routine_;
    std::vector<std::weak_ptr<BaseCommand>> attached_;
    std::size_t liveAtLastPrune_ = 0;
};

}  // namespace Tavrix
