#pragma once
// The scheduler: callbacks run later on the main thread, from the frame's
// update phase.
//
// Delayed tasks run after a delay in scaled frame time (a stopped game time
// stops every delay), no earlier than a minimum number of ticks, once,
// `repeats` extra times or until cancelled (`REPEATS_INFINITELY`), optionally
// under a tag. Precise tasks run once at the first tick whose frame time
// (TimeUtils::CurrentFrameTime, the device's UTC clock) has reached a UTC
// date and time.
//
//     Scheduler::Instance()->Schedule({this, &Popup::Step}, 0.0f, Scheduler::REPEATS_INFINITELY);
//     Scheduler::Instance()->Unschedule({this, &Popup::Step});   // an equal callback cancels it
//
// Rules callers rely on:
// - A task scheduled outside a tick is first examined by the next tick; one
//   scheduled from a callback (during a tick) first in the next frame. A
//   delay of 0 without minimum frame count fires at the first examination.
// - Each task fires at most once per tick; the time that ran over past a
//   call is dropped. Delayed tasks run before precise tasks.
// - Cancelling a task from inside a callback, its own included, prevents any
//   further call of it.
// - A callback's error is logged as an exception and the tick goes on; a
//   repeating task whose callback threw is dropped.
// - A callback is identified by its receiver and operation (Engine::Delegate),
//   its target is the receiver address it was made with, and a tag is an
//   address compared as such.
//
// The scheduler lives on the shared scene object and is created on first
// use. Task records are pooled, so scheduling in steady state allocates no
// record of its own.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/scene.h"
#include "engine/system/datetime.h"

namespace Tavrix {

class Scheduler final : public Engine::Behaviour {
  public:
    using Action = Engine::Delegate<void()>;

    static constexpr std::int32_t CALL_ONLY_ONCE = 0;
    static constexpr std::int32_t REPEATS_INFINITELY = -1;

    class Task {
      public:
        Action action;  // null once cancelled or finished
        float totalTime = 0;
        float timeLeft = 0;
        std::uint32_t framesCount = 0;
        std::uint32_t minFramesCount = 0;
        std::int32_t repeats = 0;
        const void* tag = nullptr;

      private:
        friend class Scheduler;
        // While the callback of a repeating task runs it is held outside the
        // record; the record keeps its identity so that cancelling it from
        // inside the call still finds it. Cleared by that cancel.
        Engine::DelegateIdentity runningId;
        bool running = false;
    };

    class PreciseTask {
      public:
        Action action;
        Engine::DateTime fireTime;
        const void* tag = nullptr;

        void Invalidate() {
            action = nullptr;
            tag = nullptr;
            fireTime = Engine::DateTime::MinValue();
        }
    };

    Scheduler() = default;
    // A clone is a scheduler without tasks.
    Scheduler(const Scheduler& other) : Behaviour(other) {}
    Scheduler& operator=(const Scheduler&) { return *this; }

    // The scheduler on the shared scene object, added there on first use;
    // null while the application quits and none is held, or when the shared
    // object cannot be had.
    static Scheduler* Instance();
    // Does nothing: calling it on Instance() makes sure the scheduler exists.
    void Required() {}

    // A null action raises ArgumentNullException "Action argument can't be null.".
    void Schedule(Action action, float delay);
    void Schedule(Action action, float delay, std::int32_t repeats);
    void Schedule(Action action, float delay, const void* tag);
    void Schedule(Action action, float delay, std::int32_t repeats, const void* tag);
    void Schedule(Action action, float delay, std::uint32_t minFramesCount, std::int32_t repeats,
                  const void* tag);

    // Set delay and repeats of every matching task, live or pending, at once
    // (also during a tick); the frame counts stay.
    void Reschedule(const Action& action, float delay, std::int32_t repeats);
    void RescheduleForTarget(const void* target, float delay, std::int32_t repeats);
    void RescheduleForTag(const void* tag, float delay, std::int32_t repeats);

    void Unschedule(const Action& action);
    void UnscheduleAllForTarget(const void* obj);
    void UnscheduleAllForTag(const void* tag);
    void UnscheduleAll();

    // A null action raises ArgumentNullException "Action argument can't be null.".
    void PreciseSchedule(Action action, Engine::DateTime utcDateTime, const void* tag = nullptr);
    // Remove at once, also during a tick. A null target or tag removes nothing.
    void PreciseUnschedule(const Action& action);
    void PreciseUnscheduleAllForTarget(const void* target);
    void PreciseUnscheduleAllForTag(const void* tag);
    void PreciseUnscheduleAll();

    // Negative, zero or positive as a fires before, with or after b.
    static int SortPreciseTaskByFireTime(const PreciseTask& a, const PreciseTask& b);

    // A quit that was called off: Instance() creates again.
    void OnApplicationQuitInterrupt() { appQuits_ = false; }

    // The per-frame step, run from Update. Calling it while it runs raises
    // InvalidOperationException "Other update in progress." and changes
    // nothing.
    void Tick();

  private:
    void Update() override { Tick(); }
    void OnDestroy() override;
    void OnApplicationQuit() override { appQuits_ = true; }

    using TaskList = std::vector<std::unique_ptr<Task>>;
    using PreciseList = std::deque<std::unique_ptr<PreciseTask>>;

    static const Engine::DelegateIdentity* CallbackOf(const Task& task);
    static bool HasCallback(const Task& task) { return CallbackOf(task) != nullptr; }
    static void TakeCallback(Task& task);
    void Recycle(std::unique_ptr<Task> task);
    // Calls the action; false when it threw (the error is logged).
    bool Call(const Action& action);

    // The steps of a tick. The scheduler on the shared object drains the
    // main-thread queue; the runs answer false when a callback destroyed
    // this scheduler, and the tick then touches nothing more.
    bool DrainsMainThreadQueue() const;
    bool RunDelayedTasks(float delta);
    bool RunDuePreciseTasks();
    // Tasks scheduled during the tick join the live lists.
    void AdoptPendingTasks();

    template <class Match>
    void RescheduleWhere(Match match, float delay, std::int32_t repeats);
    template <class Match>
    void CancelWhere(Match match, bool sweepEmptyPending);
    template <class Match>
    void PreciseRemoveWhere(Match match);

    TaskList tasks_;
    TaskList tasksPool_;
    TaskList tasksToAdd_;
    PreciseList preciseTasks_;
    PreciseList preciseTasksToAdd_;
    std::vector<std::unique_ptr<PreciseTask>> preciseTasksPool_;
    bool isUpdated_ = false;
    bool preciseTaskQueueIsDirty_ = false;
    // Set when the component is destroyed from inside one of its callbacks:
    // the running tick stops touching its lists.
    bool tornDown_ = false;

    static inline Engine::Ref<Scheduler> instance_;
    static inline bool appQuits_ = false;
};

}  // namespace Tavrix
