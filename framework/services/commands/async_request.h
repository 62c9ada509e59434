#pragma once
// Completion objects for operations that finish later. The caller waits on
// a request; the operation's owner completes it once, as succeeded or
// failed, or any holder disposes it (cancels). Waiters are one-shot: each
// runs at most once, synchronously inside the call that completes the
// request, and waiting on a completed request calls back at once.
//
// Requests are shared objects (std::shared_ptr); a request keeps itself
// alive while it tells its waiters, so a waiter may drop the last reference.
//
// AsyncRequest is the plain form. AsyncRequestT<D, R> is the typed form: D
// is the concrete request class itself (class Load : public
// AsyncRequestT<Load, int>), waiters receive a D&, and success carries an R.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/system_object.h"

namespace Tavrix {

namespace detail {
// The text of a failure reported without one.
inline constexpr const char* kDefaultFailDescription = "Some error occur.";
}  // namespace detail

class AsyncRequest : public Engine::SystemObject,
                     public std::enable_shared_from_this<AsyncRequest> {
  public:
    using Callback = Engine::Delegate<void(AsyncRequest&)>;

    AsyncRequest() = default;
    AsyncRequest(const AsyncRequest&) = delete;
    AsyncRequest& operator=(const AsyncRequest&) = delete;
    ~AsyncRequest() override = default;

    bool IsDisposed() const noexcept { return disposed; }
    bool IsSucceed() const noexcept { return succeed; }
    bool IsFailed() const noexcept { return failed; }
    bool IsCompleted() const noexcept { return succeed || failed || disposed; }
    // Empty unless the request failed.
    const std::string& FailDescription() const noexcept { return failDescription; }

    // Ignored once completed. An empty description becomes "Some error occur.".
    virtual void NotifyFailed(std::string_view description = {});
    virtual void NotifySucceed();
    // Cancels, also after success or failure (without calling waiters again).
    virtual void Dispose();

    // ArgumentNullException naming "callback" for a null callback.
    void Wait(const Callback& callback);
    void CancelWait(const Callback& callback);
    // Passes this request's outcome on to the other one when it comes (at
    // once when it has come). ArgumentNullException naming "request".
    void Redirect(const std::shared_ptr<AsyncRequest>& request);

  protected:
    std::string failDescription;
    bool succeed = false;
    bool disposed = false;
    bool failed = false;

  private:
    void NotifyCompleted();

    Engine::CallbackList<AsyncRequest&> onComplete;
};

template <class D, class R>
class AsyncRequestT : public Engine::SystemObject, public std::enable_shared_from_this<D> {
  public:
    using DerivedType = D;
    using ResultType = R;
    using Callback = Engine::Delegate<void(D&)>;

    AsyncRequestT(const AsyncRequestT&) = delete;
    AsyncRequestT& operator=(const AsyncRequestT&) = delete;
    ~AsyncRequestT() override = default;

    bool IsDisposed() const noexcept { return disposed; }
    bool IsSucceed() const noexcept { return succeed; }
    bool IsFailed() const noexcept { return failed; }
    bool IsCompleted() const noexcept { return succeed || failed || disposed; }
    const std::string& FailDescription() const noexcept { return failDescription; }
    const R& Result() const noexcept { return result; }

    virtual void NotifyFailed(std::string_view description = {}) {
        if (IsCompleted()) return;
        failed = true;
        failDescription =
            description.empty() ? detail::kDefaultFailDescription : std::string(description);
        NotifyCompleted();
    }
    virtual void NotifySucceed(R value) {
        if (IsCompleted()) return;
        succeed = true;
        result = std::move(value);
        NotifyCompleted();
    }
    virtual void Dispose() {
        if (disposed) return;
        failed = false;
        succeed = false;
        disposed = true;
        failDescription.clear();
        result = R{};
        NotifyCompleted();
    }

    void Wait(const Callback& callback) {
        if (!callback) throw Engine::ArgumentNullException("callback");
        if (IsCompleted()) {
            callback(Self());
            return;
        }
        onComplete.Add(callback);
    }
    void CancelWait(const Callback& callback) {
        if (!callback) throw Engine::ArgumentNullException("callback");
        if (IsCompleted()) return;
        onComplete.Remove(callback);
    }
    void Redirect(const std::shared_ptr<D>& request) {
        if (!request) throw Engine::ArgumentNullException("request");
        Wait([request](D& source) {
            if (source.IsSucceed()) {
                request->NotifySucceed(source.Result());
            } else if (source.IsFailed()) {
                request->NotifyFailed(source.FailDescription());
            } else {
                request->Dispose();
            }
        });
    }

  protected:
    AsyncRequestT() = default;

    R result{};
    std::string failDescription;
    bool succeed = false;
    bool disposed = false;
    bool failed = false;

  private:
    D& Self() { return static_cast<D&>(*this); }
    void NotifyCompleted() {
        if (onComplete.Empty()) return;
        std::shared_ptr<D> keep = this->weak_from_this().lock();
        Engine::CallbackList<D&> waiters = std::move(onComplete);
        onComplete.Clear();
        waiters.Raise(Self());
    }

    Engine::CallbackList<D&> onComplete;
};

// Requests made already complete.
class AsyncRequestExtensions {
  public:
    template <class AsyncRequestType, class ResultType = typename AsyncRequestType::ResultType>
    static std::shared_ptr<AsyncRequestType> CreateSucceedRequest(ResultType result) {
        auto request = std::make_shared<AsyncRequestType>();
        request->NotifySucceed(std::move(result));
        return request;
    }
    template <class AsyncRequestType, class ResultType = typename AsyncRequestType::ResultType>
    static std::shared_ptr<AsyncRequestType> CreateFailedRequest(std::string_view failDescription) {
        auto request = std::make_shared<AsyncRequestType>();
        request->NotifyFailed(failDescription);
        return request;
    }
};

}  // namespace Tavrix
