/*
 * Wraps the standard mutex, condition variable, sleep and atomic counter. Waiters test set_ under
 * the mutex that Set and Reset take, so a Set cannot slip in between a waiter's test and its
 * sleep.
 */
#include "engine/system/threading.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/system/application.h"

namespace Engine {

void ManualResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    // Notified after the lock is released, so a woken thread need not wait for this one to let go.
    changed_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

bool ManualResetEvent::WaitOne(int millisecondsTimeout) {
    std::unique_lock lock(mutex_);
    if (millisecondsTimeout < 0) {
        changed_.wait(lock, [this] { return set_; });
        return true;
    }
    return changed_.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout),
                             [this] { return set_; });
}

bool ManualResetEvent::WaitOne(TimeSpan timeout) {
    if (timeout.Ticks() < 0) return WaitOne(-1);
    std::unique_lock lock(mutex_);
    // A tick is 100 nanoseconds; counting in ticks keeps a wait shorter than a millisecond from
    // becoming zero.
    const auto duration =
        std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(timeout.Ticks());
    return changed_.wait_for(lock, duration, [this] { return set_; });
}

void Thread::Sleep(int milliseconds) {
    if (milliseconds <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int Thread::CurrentThreadId() {
    static std::atomic<int> next{1};
    // Initialised on a thread's first call, so the shared counter moves once per thread.
    thread_local const int id = next.fetch_add(1);
    return id;
}

int Thread::ProcessorCount() {
    return Application::ProcessorCount();
}

}  // namespace Engine
