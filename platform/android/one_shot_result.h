#pragma once
// The pending result a proxy completes: the platform answers each callback
// once, on its own thread; a second answer is dropped with a log line
// rather than thrown back into the platform's thread.

#include <atomic>
#include <future>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/sdk/pending_result.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

template <class T>
class OneShotResult {
  public:
    explicit OneShotResult(std::string_view proxyName) : proxyName_(proxyName) {}

    PendingResult<T> Pending() const { return pending_; }

    // Any thread.
    void Complete(T value) {
        if (completed_.exchange(true)) {
            VxLog::Log(std::string(proxyName_) + " answered twice; the second answer is dropped");
            return;
        }
        promise_.set_value(std::move(value));
    }

  private:
    std::string_view proxyName_;
    std::promise<T> promise_;
    PendingResult<T> pending_ = promise_.get_future().share();
    std::atomic<bool> completed_{false};
};

// One request: a new proxy of the kind, handed to the Java call; its
// pending result comes back. A Java call that throws leaves no result.
template <class Proxy, class JavaCall>
auto Request(JavaCall&& call) {
    auto proxy = std::make_shared<Proxy>();
    auto pending = proxy->Pending();
    std::forward<JavaCall>(call)(std::move(proxy));
    return pending;
}

}  // namespace Vantor
