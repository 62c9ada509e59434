#pragma once
// The main-thread queue: any thread hands work to the main thread, which
// runs it in its next scheduler tick, in the order it was queued.
//
// Initialize() runs on the main thread when the shared scene object is made
// (SharedSceneObject::Instance) and only records the main thread. The drain,
// Update(), runs first in every tick of the scheduler on the shared object.
//
// The list is only touched under a lock, held just long enough to append or
// to detach the whole list, so actions run without it and may queue more
// work (which then runs in the next tick). ExecuteOnMainThread on the main
// thread runs its action at once, also outside the lock, so the action may
// wait for another thread that is queueing work meanwhile.

#include "engine/core/delegate.h"

namespace Tavrix {

class ThreadUtils {
  public:
    using Action = Engine::Delegate<void()>;

    ThreadUtils() = delete;

    // Main thread only.
    static void Initialize();
    // False before Initialize; afterwards whether the caller is the main thread.
    static bool IsMainThread();

    // Any thread. A null action raises ArgumentNullException naming "action".
    static void QueueOnMainThread(Action action);
    // Any thread: on the main thread the action runs now (its error reaches
    // the caller), on any other it is queued as by QueueOnMainThread.
    static void ExecuteOnMainThread(Action action);

    // The drain: runs every action queued so far, in queue order. An action's
    // error is logged as an exception and the others still run.
    static void Update();
};

}  // namespace Tavrix
