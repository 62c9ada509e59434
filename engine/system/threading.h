#pragma once
// The few threading tools the framework names, as thin wrappers over the
// standard library: a manual-reset event, a re-entrant lock, a short sleep,
// small thread ids and the processor count.

#include <condition_variable>
#include <mutex>

#include "engine/system/datetime.h"

namespace Engine {

// Stays set until Reset; while set every wait returns at once, and Set
// releases every waiting thread.
class ManualResetEvent {
  public:
    explicit ManualResetEvent(bool initialState) : set_(initialState) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // Waits until set; true when it was set, false when the timeout passed
    // first. A negative timeout waits without limit, 0 only tests.
    bool WaitOne(int millisecondsTimeout = -1);
    bool WaitOne(TimeSpan timeout);

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

// A lock that the holding thread may take again; use with std::lock_guard.
using ReentrantLock = std::recursive_mutex;

class Thread {
  public:
    Thread() = delete;
    // Gives up the processor for about the given time (0 yields).
    static void Sleep(int milliseconds);
    // A small positive number per thread, given out in the order threads
    // first ask; never reused while the process runs.
    static int CurrentThreadId();
    static int ProcessorCount();  // at least 1
};

}  // namespace Engine
