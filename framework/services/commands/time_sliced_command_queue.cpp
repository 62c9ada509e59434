#include "framework/services/commands/time_sliced_command_queue.h"

#include "engine/system/time.h"

namespace Tavrix {

TimeSlicedCommandQueue::TimeSlicedCommandQueue(float budget) : maxFrameTime(budget) {}

TimeSlicedCommandQueue::~TimeSlicedCommandQueue() {
    EndRoutine();
    for (const auto& weak : attached_)
        if (auto command = weak.lock()) Detach(command.get());
}

void TimeSlicedCommandQueue::Remember(const CommandPtr& command) {
    // Keep the list to the commands still alive, so it does not grow with
    // every command a long-lived queue has ever run.
    if (attached_.size() >= 2 * liveAtLastPrune_ + 16) {
        std::erase_if(attached_, [](const std::weak_ptr<BaseCommand>& w) { return w.expired(); });
        liveAtLastPrune_ = attached_.size();
    }
    attached_.push_back(command);
}

void TimeSlicedCommandQueue::EndRoutine() {
    if (routine_.running()) {
        if (Engine::Behaviour* host = runnerHost.get()) host->StopCoroutine(routine_);
    }
    routine_ = {};
}

void TimeSlicedCommandQueue::StartProcessing() {
    if (isProcessing_) return;
    if (!runnerHost) {
        if (!defaultRunnerHost) {
            Engine::SceneObject* target = Engine::SceneObject::Create(kDefaultHostName);
            Engine::Object::DontDestroyOnLoad(target);
            defaultRunnerHost = target;
        }
        runnerHost = defaultRunnerHost->AddComponent<CommandQueueRunner>();
    }
    EndRoutine();
    isProcessing_ = true;
    routine_ = runnerHost->StartCoroutine(ProcessQueue(this));
}

bool TimeSlicedCommandQueue::OverBudget() const {
    return Engine::Time::realtimeSinceStartup() - lastFrameStartTime > maxFrameTime;
}

Engine::Routine TimeSlicedCommandQueue::ProcessQueue(TimeSlicedCommandQueue* q) {
    // A command or a listener may drop the queue while the routine is inside
    // one of their calls; the routine then ends without touching it again.
    const Engine::LifetimeStamp queueLife = q->lifetime();
    q->lastFrameStartTime = Engine::Time::realtimeSinceStartup();
    for (;;) {
        if (!q->isProcessing_ || q->commands.empty()) {
            q->isProcessing_ = false;
            // The routine is over for the queue before anyone hears of it, so
            // a listener that restarts or drops the queue does not reach back
            // into this frame.
            q->routine_ = {};
            q->onComplete.Raise();
            co_return;
        }
        CommandPtr command = q->TakeFirstCommand();
        const bool valid = command->IsValid();
        if (!queueLife.alive()) co_return;
        if (!valid) {
            LogInvalidCommand(*command);
        } else {
            // Finished commands keep the queue's handlers: a command that
            // had reported in an earlier run is not waited for, and its
            // new report still reaches the per-command lists when it comes.
            q->Attach(*command);
            q->Remember(command);
            command->Execute();
            if (!queueLife.alive()) co_return;
            if (command->result == BaseCommand::Result::NotSet) {
                WaitForCommandDone wait(*command);
                co_await wait;
            }
        }
        if (q->OverBudget()) {
            co_await Engine::WaitForEndOfFrame();
            q->lastFrameStartTime = Engine::Time::realtimeSinceStartup();
        }
    }
}

// The routine drives the queue; a report only tells the listeners.
void TimeSlicedCommandQueue::OnCommandSuccess(BaseCommand& command) {
    onCommandSuccess.Raise(command);
}
void TimeSlicedCommandQueue::OnCommandFail(BaseCommand& command) {
    onCommandFail.Raise(command);
}
void TimeSlicedCommandQueue::OnCommandAbort(BaseCommand& command) {
    onCommandAbort.Raise(command);
}

}  // namespace Tavrix
