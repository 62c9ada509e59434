#pragma once
// Responses that other threads hand to the main thread: added from any
// thread, run in order by the provider's per-frame drain. A response added
// while the drain runs is run in the same drain.

#include <deque>
#include <memory>
#include <mutex>

namespace Vantor {

class ResponseDispatcher {
  public:
    virtual ~ResponseDispatcher() = default;
    virtual void DispatchResponse() = 0;
};

class ResponseManager {
  public:
    ResponseManager() = delete;

    static void AddNewResponseFromAnyThread(std::shared_ptr<ResponseDispatcher> response);
    // Main thread. The lock is not held while a response runs.
    static void DispatchResponseOnUiThread();
    static void ResetForTests();
};

}  // namespace Vantor
