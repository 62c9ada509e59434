#pragma once
// Groups: several requests completed together from one outcome given to the
// group. A request that completes on its own (disposed by its holder) leaves
// the group. A request added to a completed group gets the group's outcome
// at once. A group that goes away while pending is disposed first, which
// disposes the requests still in it.
//
// AsyncMasterSlaveRequestGroup shares one running master request among
// slave requests: only the master completes the group (every slave gets the
// master's outcome), and by default the last slave leaving cancels the master.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/system_object.h"
#include "framework/services/commands/async_request.h"

namespace Tavrix {

// What the plain and the typed groups share; success is their own.
template <class Request>
class BasicAsyncRequestGroup : public Engine::SystemObject {
  public:
    using RequestPtr = std::shared_ptr<Request>;
    using Callback = Engine::Delegate<void()>;

    BasicAsyncRequestGroup(const BasicAsyncRequestGroup&) = delete;
    BasicAsyncRequestGroup& operator=(const BasicAsyncRequestGroup&) = delete;
    ~BasicAsyncRequestGroup() override {
        if (!IsCompleted()) BasicAsyncRequestGroup::Dispose();
    }

    bool IsDisposed() const noexcept { return _disposed; }
    bool IsSucceed() const noexcept { return _succeed; }
    bool IsFailed() const noexcept { return _failed; }
    bool IsCompleted() const noexcept { return _succeed || _failed || _disposed; }
    const std::string& FailDescription() const noexcept { return _failDescription; }

    // ArgumentNullException naming "callback"; a complete group calls back at once.
    virtual void Wait(const Callback& callback) {
        if (!callback) throw Engine::ArgumentNullException("callback");
        if (IsCompleted()) {
            callback();
            return;
        }
        _onCompleted.Add(callback);
    }
    void CancelWait(const Callback& callback) {
        if (!callback) throw Engine::ArgumentNullException("callback");
        _onCompleted.Remove(callback);
    }

    // ArgumentNullException (no parameter name) for none.
    virtual void AddRequest(const RequestPtr& request) {
        if (!request) throw Engine::ArgumentNullException();
        if (_disposed) {
            request->Dispose();
        } else if (_succeed) {
            SucceedRequest(*request);
        } else if (_failed) {
            request->NotifyFailed(_failDescription);
        } else {
            _pendingRequests.push_back(request);
            request->Wait(LeaveHandler());
        }
    }
    // Takes the request out of the group (one listing); the group stops
    // waiting on it. The last one out calls OnLastRequestDisposed().
    // ArgumentNullException naming "request".
    virtual void RemoveRequest(Request* request) {
        if (!request) throw Engine::ArgumentNullException("request");
        if (!_holdsRequests) return;
        auto it = std::find_if(_pendingRequests.begin(), _pendingRequests.end(),
                               [&](const RequestPtr& r) { return r.get() == request; });
        if (it == _pendingRequests.end()) return;
        RequestPtr keep = *it;
        _pendingRequests.erase(it);
        keep->CancelWait(LeaveHandler());
        if (_pendingRequests.empty()) OnLastRequestDisposed();
    }
    void RemoveRequest(const RequestPtr& request) { RemoveRequest(request.get()); }

    // Ignored once completed; each request fails with the same description
    // (each applies its own default to an empty one).
    virtual void NotifyFailed(std::string_view description = {}) {
        if (IsCompleted()) return;
        _failed = true;
        _failDescription = std::string(description);
        for (const auto& r : TakeRequests()) r->NotifyFailed(description);
        NotifyCompleted();
    }
    virtual void Dispose() {
        if (_disposed) return;
        _succeed = false;
        _failed = false;
        _disposed = true;
        _failDescription.clear();
        ResetResult();
        if (_holdsRequests) {
            for (const auto& r : TakeRequests()) r->Dispose();
            OnLastRequestDisposed();
        }
        NotifyCompleted();
    }

  protected:
    BasicAsyncRequestGroup() = default;

    virtual void NotifyCompleted() {
        Engine::CallbackList<> waiters = std::move(_onCompleted);
        _onCompleted.Clear();
        waiters.Raise();
    }
    virtual void OnLastRequestDisposed() {}

    // How one request is told of the group's success.
    virtual void SucceedRequest(Request& request) = 0;
    virtual void ResetResult() {}
    // The shared success path: every request in order, then the waiters.
    void SucceedAll() {
        if (IsCompleted()) return;
        _succeed = true;
        for (const auto& r : TakeRequests()) SucceedRequest(*r);
        NotifyCompleted();
    }

    Engine::CallbackList<> _onCompleted;
    std::vector<RequestPtr> _pendingRequests;
    bool _holdsRequests = true;  // false once the group has let go of its list
    bool _succeed = false;
    bool _failed = false;
    bool _disposed = false;
    std::string _failDescription;

  private:
    typename Request::Callback LeaveHandler() {
        return Request::Callback::Keyed(this, 0, [this](Request& r) { RemoveRequest(&r); });
    }
    std::vector<RequestPtr> TakeRequests() {
        _holdsRequests = false;
        std::vector<RequestPtr> list = std::move(_pendingRequests);
        _pendingRequests.clear();
        return list;
    }
};

class AsyncRequestGroup : public BasicAsyncRequestGroup<AsyncRequest> {
  public:
    AsyncRequestGroup() = default;
    ~AsyncRequestGroup() override {
        if (!IsCompleted()) Dispose();
    }
    virtual void NotifySucceed() { SucceedAll(); }

  protected:
    void SucceedRequest(AsyncRequest& request) override { request.NotifySucceed(); }
};

template <class RequestType, class RequestResultType>
class AsyncRequestGroupT : public BasicAsyncRequestGroup<RequestType> {
  public:
    AsyncRequestGroupT() = default;
    ~AsyncRequestGroupT() override {
        if (!this->IsCompleted()) this->Dispose();
    }

    const RequestResultType& Result() const noexcept { return _result; }
    virtual void NotifySucceed(RequestResultType value) {
        if (this->IsCompleted()) return;
        _result = std::move(value);
        this->SucceedAll();
    }

  protected:
    void SucceedRequest(RequestType& request) override { request.NotifySucceed(_result); }
    void ResetResult() override { _result = RequestResultType{}; }

    RequestResultType _result{};
};

template <class MasterRequestType, class SlaveRequestType, class ResultType>
class AsyncMasterSlaveRequestGroup : public AsyncRequestGroupT<SlaveRequestType, ResultType> {
    using Base = AsyncRequestGroupT<SlaveRequestType, ResultType>;
    using Core = BasicAsyncRequestGroup<SlaveRequestType>;

  public:
    AsyncMasterSlaveRequestGroup() : AsyncMasterSlaveRequestGroup(true, true) {}
    AsyncMasterSlaveRequestGroup(bool autoDisposeWhenAllSlavesDisposedAndMasterIsSet,
                                 bool autoDisposeWhenAllSlavesDisposedAndMasterIsNotSet)
        : disposeIfAllSlavesDisposedAndMasterIsSet_(autoDisposeWhenAllSlavesDisposedAndMasterIsSet),
          disposeIfAllSlavesDisposedAndMasterIsNotSet_(
              autoDisposeWhenAllSlavesDisposedAndMasterIsNotSet) {}
    ~AsyncMasterSlaveRequestGroup() override {
        if (!this->IsCompleted()) Dispose();
    }

    // On a disposed group the request is disposed; a second master raises
    // InvalidOperationException "Master is set.".
    void SetMasterRequest(const std::shared_ptr<MasterRequestType>& request) {
        if (!request) throw Engine::ArgumentNullException("request");
        if (this->IsDisposed()) {
            request->Dispose();
            return;
        }
        if (masterRequest_) throw Engine::InvalidOperationException("Master is set.");
        masterRequest_ = request;
        request->Wait(MasterHandler());
    }

    // Only the master completes the group.
    void NotifySucceed(ResultType) override {
        throw Engine::InvalidOperationException("Not allowed.");
    }
    void NotifyFailed(std::string_view = {}) override {
        throw Engine::InvalidOperationException("Not allowed.");
    }

    // The slaves first, then the master.
    void Dispose() override {
        if (this->IsDisposed()) return;
        std::shared_ptr<MasterRequestType> master = std::move(masterRequest_);
        masterRequest_ = nullptr;
        Base::Dispose();
        if (master) {
            master->CancelWait(MasterHandler());
            master->Dispose();
        }
    }

  protected:
    void OnLastRequestDisposed() override {
        if ((disposeIfAllSlavesDisposedAndMasterIsSet_ && masterRequest_) ||
            (disposeIfAllSlavesDisposedAndMasterIsNotSet_ && !masterRequest_)) {
            Dispose();
        }
    }

  private:
    typename MasterRequestType::Callback MasterHandler() {
        return MasterRequestType::Callback::Keyed(
            this, 1, [this](MasterRequestType& m) { OnMasterRequestCompleted(m); });
    }
    void OnMasterRequestCompleted(MasterRequestType& request) {
        if (&request != masterRequest_.get()) return;
        if (request.IsSucceed()) {
            Base::NotifySucceed(request.Result());
        } else if (request.IsFailed()) {
            Core::NotifyFailed(request.FailDescription());
        } else {
            Dispose();
        }
    }

    std::shared_ptr<MasterRequestType> masterRequest_;
    bool disposeIfAllSlavesDisposedAndMasterIsSet_;
    bool disposeIfAllSlavesDisposedAndMasterIsNotSet_;
};

}  // namespace Tavrix
