#pragma once
// A batch waits for several requests and completes by fixed rules:
// - a sub-request disposed, with oneCanceledCancelAll: the batch is disposed;
// - a sub-request failed, with oneFailedCancelAll: the other pending
//   sub-requests are disposed and the batch fails;
// - otherwise, once every listed request has completed: with
//   requireAllToSuccess any failure fails the batch, else any disposal
//   disposes it, else it succeeds; without it any success makes it succeed,
//   else any failure fails it, else it is disposed.
// A failed batch reads "At least one of batched requests failed.". A request
// listed twice is waited on, and counted, twice. A batch built only from
// completed requests completes inside its constructor. A batch that goes
// away while pending is disposed first, which disposes its pending requests.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/system_object.h"
#include "framework/services/commands/async_request.h"

namespace Tavrix {

template <class Request>
class BasicAsyncRequestBatch : public Engine::SystemObject {
  public:
    using RequestPtr = std::shared_ptr<Request>;
    using Callback = Engine::Delegate<void()>;

    // ArgumentException "Requests contains null reference." for a null
    // element, "Empty requests collection." for no requests.
    explicit BasicAsyncRequestBatch(const std::vector<RequestPtr>& requests,
                                    bool requireAllToSuccess = true,
                                    bool oneCanceledCancelAll = true,
                                    bool oneFailedCancelAll = false)
        : oneCanceledCancelAll_(oneCanceledCancelAll),
          requireAllToSuccess_(requireAllToSuccess),
          oneFailedCancelAll_(oneFailedCancelAll) {
        for (const auto& r : requests) {
            if (!r) throw Engine::ArgumentException("Requests contains null reference.");
            pendingRequests_.push_back(r);
        }
        if (pendingRequests_.empty()) throw Engine::ArgumentException("Empty requests collection.");
        holdsRequests_ = true;
        const std::vector<RequestPtr> list = pendingRequests_;
        for (const auto& r : list) {
            if (!holdsRequests_) break;
            r->Wait(SubRequestHandler());
        }
    }
    BasicAsyncRequestBatch(const BasicAsyncRequestBatch&) = delete;
    BasicAsyncRequestBatch& operator=(const BasicAsyncRequestBatch&) = delete;
    ~BasicAsyncRequestBatch() override { Dispose(); }

    bool IsDisposed() const noexcept { return disposed_; }
    bool IsSucceed() const noexcept { return succeed_; }
    bool IsFailed() const noexcept { return failed_; }
    bool IsCompleted() const noexcept { return succeed_ || failed_ || disposed_; }
    const std::string& FailDescription() const noexcept { return failDescription_; }

    // ArgumentNullException naming "callback"; a complete batch calls back at once.
    void Wait(const Callback& callback) {
        if (!callback) throw Engine::ArgumentNullException("callback");
        if (IsCompleted()) {
            callback();
            return;
        }
        onCompleted_.Add(callback);
    }
    void CancelWait(const Callback& callback) {
        if (!callback) throw Engine::ArgumentNullException("callback");
        onCompleted_.Remove(callback);
    }

    // Cancels the batch and its pending requests; the requests' own waiters
    // hear of it before the batch's.
    void Dispose() {
        if (disposed_) return;
        succeed_ = false;
        failed_ = false;
        disposed_ = true;
        failDescription_.clear();
        DisposeSubRequests();
        NotifyCompleted();
    }

  private:
    typename Request::Callback SubRequestHandler() {
        return Request::Callback::Keyed(this, 0, [this](Request& r) { OnSubRequestComplete(r); });
    }

    void OnSubRequestComplete(Request& request) {
        if (!holdsRequests_) return;
        if (request.IsDisposed() && oneCanceledCancelAll_) {
            Dispose();
            return;
        }
        if (request.IsFailed() && oneFailedCancelAll_) {
            DisposeSubRequests();
            NotifyFailed();
            return;
        }
        ++completedRequests_;
        if (completedRequests_ != static_cast<int>(pendingRequests_.size()) || IsCompleted())
            return;
        int succeeded = 0, failedCount = 0, disposedCount = 0;
        for (const auto& r : pendingRequests_) {
            if (r->IsSucceed())
                ++succeeded;
            else if (r->IsFailed())
                ++failedCount;
            else if (r->IsDisposed())
                ++disposedCount;
        }
        if (requireAllToSuccess_) {
            if (failedCount > 0)
                NotifyFailed();
            else if (disposedCount > 0)
                Dispose();
            else
                NotifySuccedd();
        } else {
            if (succeeded > 0)
                NotifySuccedd();
            else if (failedCount > 0)
                NotifyFailed();
            else
                Dispose();
        }
    }

    void NotifySuccedd() {
        if (IsCompleted()) return;
        succeed_ = true;
        NotifyCompleted();
    }
    void NotifyFailed() {
        if (IsCompleted()) return;
        failed_ = true;
        failDescription_ = "At least one of batched requests failed.";
        NotifyCompleted();
    }
    void NotifyCompleted() {
        Engine::CallbackList<> waiters = std::move(onCompleted_);
        onCompleted_.Clear();
        waiters.Raise();
    }
    void DisposeSubRequests() {
        if (!holdsRequests_) return;
        holdsRequests_ = false;
        const std::vector<RequestPtr> list = std::move(pendingRequests_);
        pendingRequests_.clear();
        for (const auto& r : list) {
            r->CancelWait(SubRequestHandler());
            if (!r->IsCompleted()) r->Dispose();
        }
    }

    Engine::CallbackList<> onCompleted_;
    std::vector<RequestPtr> pendingRequests_;
    bool holdsRequests_ = false;
    bool succeed_ = false;
    bool failed_ = false;
    bool disposed_ = false;
    std::string failDescription_;
    bool oneCanceledCancelAll_;
    bool requireAllToSuccess_;
    bool oneFailedCancelAll_;
    int completedRequests_ = 0;
};

class AsyncRequestBatch final : public BasicAsyncRequestBatch<AsyncRequest> {
  public:
    using BasicAsyncRequestBatch::BasicAsyncRequestBatch;
};

// The same over typed requests.
template <class RequestType, class RequestResultType>
class AsyncRequestBatchT final : public BasicAsyncRequestBatch<RequestType> {
  public:
    using BasicAsyncRequestBatch<RequestType>::BasicAsyncRequestBatch;
};

}  // namespace Tavrix
