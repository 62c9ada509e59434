#pragma once
// The offline platform's worker thread: it completes the pending results
// the offline operations hand out, in the order they were posted. Started
// on first use; its destruction completes what is still queued, then
// joins it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/sdk/pending_result.h"

namespace Vantor {

class CompletionWorker {
  public:
    CompletionWorker() = default;
    ~CompletionWorker();
    CompletionWorker(const CompletionWorker&) = delete;
    CompletionWorker& operator=(const CompletionWorker&) = delete;

    void Post(std::function<void()> work);

    // A pending result this worker completes with the value.
    template <class T>
    PendingResult<T> Complete(T value) {
        auto promise = std::make_shared<std::promise<T>>();
        PendingResult<T> result = promise->get_future().share();
        Post([promise, value = std::move(value)]() mutable { promise->set_value(std::move(value)); });
        return result;
    }

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Vantor
