#include "framework/services/time/scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/time.h"
#include "framework/services/time/shared_scene_object.h"
#include "framework/services/time/thread_utils.h"
#include "framework/services/time/time_utils.h"

namespace Tavrix {

namespace {

constexpr const char* kNullAction = "Action argument can't be null.";

void RequireAction(const Scheduler::Action& action) {
    if (action.IsNull()) throw Engine::ArgumentNullException("action", kNullAction);
}
// Finding tasks by their action: one whose receiver died still names its
// tasks (a destructor may cancel them), only a null one is refused.
void RequireActionToFind(const Scheduler::Action& action) {
    if (action.IsNull() && !action.ReceiverDied())
        throw Engine::ArgumentNullException("action", kNullAction);
}

}  // namespace

Scheduler* Scheduler::Instance() {
    if (Scheduler* live = instance_.get()) return live;
    // The shared object brings its scheduler along without asking for it
    // here, so the one already there is found; none is made while quitting.
    Engine::SceneObject* shared = appQuits_
                                      ? Engine::SceneObject::Find(SharedSceneObject::INSTANCE_NAME)
                                      : SharedSceneObject::Instance();
    if (!shared) return nullptr;
    // Making the shared object may already have added the scheduler.
    Scheduler* scheduler = shared->GetComponent<Scheduler>();
    if (scheduler) {
        instance_ = scheduler;
        return scheduler;
    }
    if (appQuits_) return nullptr;
    scheduler = shared->AddComponent<Scheduler>();
    instance_ = scheduler;
    return scheduler;
}

// Delayed tasks.

void Scheduler::Schedule(Action action, float delay) {
    Schedule(std::move(action), delay, 0u, CALL_ONLY_ONCE, nullptr);
}
void Scheduler::Schedule(Action action, float delay, std::int32_t repeats) {
    Schedule(std::move(action), delay, 0u, repeats, nullptr);
}
void Scheduler::Schedule(Action action, float delay, const void* tag) {
    Schedule(std::move(action), delay, 0u, CALL_ONLY_ONCE, tag);
}
void Scheduler::Schedule(Action action, float delay, std::int32_t repeats, const void* tag) {
    Schedule(std::move(action), delay, 0u, repeats, tag);
}

void Scheduler::Schedule(Action action, float delay, std::uint32_t minFramesCount,
                         std::int32_t repeats, const void* tag) {
    RequireAction(action);
    std::unique_ptr<Task> task;
    if (!tasksPool_.empty()) {
        task = std::move(tasksPool_.back());
        tasksPool_.pop_back();
    } else {
        task = std::make_unique<Task>();
    }
    task->action = std::move(action);
    task->tag = tag;
    task->totalTime = task->timeLeft = delay;
    task->framesCount = 0;
    task->minFramesCount = minFramesCount;
    task->repeats = repeats;
    task->running = false;
    (isUpdated_ ? tasksToAdd_ : tasks_).push_back(std::move(task));
}

const Engine::DelegateIdentity* Scheduler::CallbackOf(const Task& task) {
    if (task.action) return &task.action.Identity();
    if (task.running) return &task.runningId;
    return nullptr;
}

void Scheduler::TakeCallback(Task& task) {
    task.action = nullptr;
    task.running = false;
}

void Scheduler::Recycle(std::unique_ptr<Task> task) {
    TakeCallback(*task);
    task->tag = nullptr;
    tasksPool_.push_back(std::move(task));
}

template <class Match>
void Scheduler::RescheduleWhere(Match match, float delay, std::int32_t repeats) {
    auto apply = [&](TaskList& list) {
        for (auto& task : list) {
            // During a tick the walk leaves empty slots behind it.
            if (!task || !match(*task)) continue;
            task->totalTime = task->timeLeft = delay;
            task->repeats = repeats;
        }
    };
    apply(tasks_);
    apply(tasksToAdd_);
}

void Scheduler::Reschedule(const Action& action, float delay, std::int32_t repeats) {
    RequireActionToFind(action);
    RescheduleWhere(
        [&](const Task& t) {
            const auto* id = CallbackOf(t);
            return id && *id == action.Identity();
        },
        delay, repeats);
}

void Scheduler::RescheduleForTarget(const void* target, float delay, std::int32_t repeats) {
    if (!target) throw Engine::ArgumentNullException("target", "Target object can't be null.");
    RescheduleWhere(
        [&](const Task& t) {
            const auto* id = CallbackOf(t);
            return id && id->receiver == target;
        },
        delay, repeats);
}

void Scheduler::RescheduleForTag(const void* tag, float delay, std::int32_t repeats) {
    if (!tag) throw Engine::ArgumentNullException("tag", "Tag object can't be null.");
    RescheduleWhere([&](const Task& t) { return t.tag == tag; }, delay, repeats);
}

// Outside a tick matching tasks (and tasks left without callback) go back
// to the pool at once. During a tick the live list is never shortened, as
// the walk is going over it: live matches only lose their callback and the
// walk drops them; pending matches leave the pending list.
template <class Match>
void Scheduler::CancelWhere(Match match, bool sweepEmptyPending) {
    if (!isUpdated_) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < tasks_.size(); ++i) {
            auto& task = tasks_[i];
            if (!task) continue;
            if (match(*task) || !HasCallback(*task)) {
                Recycle(std::move(task));
            } else {
                if (kept != i) tasks_[kept] = std::move(task);
                ++kept;
            }
        }
        tasks_.resize(kept);
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasksToAdd_.size(); ++i) {
        auto& task = tasksToAdd_[i];
        if (match(*task) || (sweepEmptyPending && !HasCallback(*task))) {
            Recycle(std::move(task));
        } else {
            if (kept != i) tasksToAdd_[kept] = std::move(task);
            ++kept;
        }
    }
    tasksToAdd_.resize(kept);
    for (auto& task : tasks_)
        if (task && match(*task)) TakeCallback(*task);
}

void Scheduler::Unschedule(const Action& action) {
    RequireActionToFind(action);
    CancelWhere(
        [&](const Task& t) {
            const auto* id = CallbackOf(t);
            return id && *id == action.Identity();
        },
        true);
}

void Scheduler::UnscheduleAllForTarget(const void* obj) {
    if (!obj) throw Engine::ArgumentNullException("obj", "Object argument can't be null.");
    CancelWhere(
        [&](const Task& t) {
            const auto* id = CallbackOf(t);
            return id && id->receiver == obj;
        },
        true);
}

void Scheduler::UnscheduleAllForTag(const void* tag) {
    if (!tag) throw Engine::ArgumentNullException("tag", "Object tag can't be null.");
    CancelWhere([&](const Task& t) { return t.tag == tag; }, false);
}

void Scheduler::UnscheduleAll() {
    if (!isUpdated_) {
        for (auto& task : tasks_)
            if (task) Recycle(std::move(task));
        tasks_.clear();
        return;
    }
    for (auto& task : tasksToAdd_) Recycle(std::move(task));
    tasksToAdd_.clear();
    for (auto& task : tasks_)
        if (task) TakeCallback(*task);
}

// Precise tasks.

void Scheduler::PreciseSchedule(Action action, Engine::DateTime utcDateTime, const void* tag) {
    RequireAction(action);
    std::unique_ptr<PreciseTask> task;
    if (!preciseTasksPool_.empty()) {
        task = std::move(preciseTasksPool_.back());
        preciseTasksPool_.pop_back();
    } else {
        task = std::make_unique<PreciseTask>();
    }
    task->action = std::move(action);
    task->tag = tag;
    task->fireTime = utcDateTime;
    (isUpdated_ ? preciseTasksToAdd_ : preciseTasks_).push_back(std::move(task));
    preciseTaskQueueIsDirty_ = true;
}

template <class Match>
void Scheduler::PreciseRemoveWhere(Match match) {
    auto sweep = [&](PreciseList& list) {
        auto keep = std::stable_partition(list.begin(), list.end(),
                                          [&](const auto& task) { return !match(*task); });
        for (auto it = keep; it != list.end(); ++it) {
            (*it)->Invalidate();
            preciseTasksPool_.push_back(std::move(*it));
        }
        list.erase(keep, list.end());
    };
    sweep(preciseTasks_);
    sweep(preciseTasksToAdd_);
}

void Scheduler::PreciseUnschedule(const Action& action) {
    PreciseRemoveWhere([&](const PreciseTask& t) { return t.action == action; });
}

void Scheduler::PreciseUnscheduleAllForTarget(const void* target) {
    if (!target) return;
    PreciseRemoveWhere(
        [&](const PreciseTask& t) { return t.action && t.action.Target() == target; });
}

void Scheduler::PreciseUnscheduleAllForTag(const void* tag) {
    if (!tag) return;
    PreciseRemoveWhere([&](const PreciseTask& t) { return t.tag == tag; });
}

void Scheduler::PreciseUnscheduleAll() {
    for (auto& task : preciseTasks_) {
        task->Invalidate();
        preciseTasksPool_.push_back(std::move(task));
    }
    preciseTasks_.clear();
    // Pending ones are dropped rather than pooled.
    preciseTasksToAdd_.clear();
}

int Scheduler::SortPreciseTaskByFireTime(const PreciseTask& a, const PreciseTask& b) {
    if (a.fireTime < b.fireTime) return -1;
    if (b.fireTime < a.fireTime) return 1;
    return 0;
}

// The tick.

bool Scheduler::Call(const Action& action) {
    try {
        action();
        return true;
    } catch (...) {
        Engine::Debug::LogCurrentException(this);
        return false;
    }
}

void Scheduler::Tick() {
    if (isUpdated_) throw Engine::InvalidOperationException("Other update in progress.");
    isUpdated_ = true;
    // Callbacks cannot throw out of Call; should anything else (memory)
    // escape, the next tick must still be able to run.
    struct ClearedOnThrow {
        bool& flag;
        int before = std::uncaught_exceptions();
        ~ClearedOnThrow() {
            if (std::uncaught_exceptions() > before) flag = false;
        }
    } clearedOnThrow{isUpdated_};
    tornDown_ = false;

    // Work handed over from other threads runs first, inside the tick, so
    // what it schedules waits for the next one like any callback's.
    if (DrainsMainThreadQueue()) {
        ThreadUtils::Update();
        if (tornDown_) return;
    }
    if (!RunDelayedTasks(Engine::Time::deltaTime())) return;
    if (!RunDuePreciseTasks()) return;

    isUpdated_ = false;
    AdoptPendingTasks();
}

bool Scheduler::DrainsMainThreadQueue() const {
    Engine::SceneObject* shared = SharedSceneObject::instance_.get();
    return shared && shared == sceneObject();
}

bool Scheduler::RunDelayedTasks(float delta) {
    // The walk compacts the list as it goes: [0, kept) are the tasks that
    // stay, [kept, i) empty slots, [i, end) tasks still to examine. Nothing
    // else shortens or extends the live list during a tick, so this keeps
    // the order and visits every task once.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        std::unique_ptr<Task>& slot = tasks_[i];
        Task& task = *slot;
        task.timeLeft -= delta;
        ++task.framesCount;

        if (!HasCallback(task)) {
            task.timeLeft = task.totalTime;
            Recycle(std::move(slot));
            continue;
        }
        if (task.timeLeft > 0 || task.framesCount < task.minFramesCount) {
            if (kept != i) tasks_[kept] = std::move(slot);
            ++kept;
            continue;
        }

        task.timeLeft = task.totalTime;
        if (task.repeats == 0) {
            // The last call: the record is free again before the call, so the
            // callback may schedule anew into it.
            Action call = std::move(task.action);
            Recycle(std::move(slot));
            Call(call);
            if (tornDown_) return false;
            continue;
        }

        if (task.repeats > 0) --task.repeats;
        if (kept != i) tasks_[kept] = std::move(slot);
        ++kept;
        task.runningId = task.action.Identity();
        task.running = true;
        Action call = std::move(task.action);
        task.action = nullptr;
        const bool ok = Call(call);
        if (tornDown_) return false;
        if (!ok) {
            // A repeating task whose callback threw never runs again.
            --kept;
            Recycle(std::move(tasks_[kept]));
        } else if (task.running) {
            task.running = false;
            task.action = std::move(call);
        }
    }
    tasks_.resize(kept);
    return true;
}

bool Scheduler::RunDuePreciseTasks() {
    if (preciseTasks_.empty()) return true;
    if (preciseTaskQueueIsDirty_) {
        preciseTaskQueueIsDirty_ = false;
        std::stable_sort(
            preciseTasks_.begin(), preciseTasks_.end(),
            [](const auto& a, const auto& b) { return SortPreciseTaskByFireTime(*a, *b) < 0; });
    }
    const Engine::DateTime now = TimeUtils::CurrentFrameTime();
    while (!preciseTasks_.empty()) {
        PreciseTask& first = *preciseTasks_.front();
        if (first.action && first.fireTime > now) break;
        Action call = std::move(first.action);
        first.Invalidate();
        preciseTasksPool_.push_back(std::move(preciseTasks_.front()));
        preciseTasks_.pop_front();
        if (call) {
            Call(call);
            if (tornDown_) return false;
        }
    }
    return true;
}

void Scheduler::AdoptPendingTasks() {
    for (auto& task : tasksToAdd_) tasks_.push_back(std::move(task));
    tasksToAdd_.clear();
    if (!preciseTasksToAdd_.empty()) {
        for (auto& task : preciseTasksToAdd_) preciseTasks_.push_back(std::move(task));
        preciseTasksToAdd_.clear();
        preciseTaskQueueIsDirty_ = true;
    }
}

void Scheduler::OnDestroy() {
    if (isUpdated_) {
        Engine::Debug::LogError(
            "Internal error. This never should happend. Destroy can't be called when Tick was not "
            "finished.",
            this);
        isUpdated_ = false;
        tornDown_ = true;
    }
    UnscheduleAll();
    tasksPool_.clear();
}

}  // namespace Tavrix
