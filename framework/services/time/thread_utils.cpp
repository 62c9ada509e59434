/*
 * Collects actions from any thread in one locked list and runs them on the thread that calls
 * Update. Initialize stores the id that IsMainThread compares against; until then
 * ExecuteOnMainThread queues its action even on the main thread.
 */
#include "framework/services/time/thread_utils.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/threading.h"

namespace Tavrix {

namespace {

struct Queue {
    std::mutex lock;
    std::vector<ThreadUtils::Action> actions;
    // Read from any thread, written on the main thread at set-up.
    std::atomic<int> mainThreadId{0};
    std::atomic<bool> mainThreadIdIsKnown{false};
};

// Built on first use, so a static initializer elsewhere may already queue work.
Queue& Q() {
    static Queue queue;
    return queue;
}

void Append(ThreadUtils::Action action) {
    auto& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    q.actions.push_back(std::move(action));
}

}  // namespace

void ThreadUtils::Initialize() {
    auto& q = Q();
    q.mainThreadId.store(Engine::Thread::CurrentThreadId());
    // Set after the id, so a thread that sees true also reads the stored id.
    q.mainThreadIdIsKnown.store(true);
}

bool ThreadUtils::IsMainThread() {
    auto& q = Q();
    return q.mainThreadIdIsKnown.load() &&
           q.mainThreadId.load() == Engine::Thread::CurrentThreadId();
}

void ThreadUtils::QueueOnMainThread(Action action) {
    if (action.IsNull()) throw Engine::ArgumentNullException("action");
    Append(std::move(action));
}

void ThreadUtils::ExecuteOnMainThread(Action action) {
    if (action.IsNull()) throw Engine::ArgumentNullException("action");
    if (IsMainThread()) {
        action();
        return;
    }
    Append(std::move(action));
}

void ThreadUtils::Update() {
    std::vector<Action> taken;
    {
        auto& q = Q();
        std::lock_guard<std::mutex> guard(q.lock);
        // The swap leaves the shared list empty, so actions queued while this batch runs cannot
        // extend the loop below.
        taken.swap(q.actions);
    }
    for (const Action& action : taken) {
        try {
            action();
        } catch (...) {
            Engine::Debug::LogCurrentException();
        }
    }
}

}  // namespace Tavrix
