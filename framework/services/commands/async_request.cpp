/*
 * Completes a request and runs its waiters. The flags are set before the waiters are told, so
 * inside a callback the request already reads as completed: a further success or failure is
 * ignored and a new Wait calls back at once.
 */
#include "framework/services/commands/async_request.h"

namespace Tavrix {

void AsyncRequest::NotifySucceed() {
    if (IsCompleted()) return;
    succeed = true;
    NotifyCompleted();
}

void AsyncRequest::NotifyFailed(std::string_view description) {
    if (IsCompleted()) return;
    failed = true;
    failDescription =
        description.empty() ? detail::kDefaultFailDescription : std::string(description);
    NotifyCompleted();
}

void AsyncRequest::Dispose() {
    // Tests only disposed, so a request that succeeded or failed can still become disposed, losing
    // its earlier outcome and description.
    if (disposed) return;
    failed = false;
    succeed = false;
    disposed = true;
    failDescription.clear();
    NotifyCompleted();
}

void AsyncRequest::NotifyCompleted() {
    if (onComplete.Empty()) return;
    std::shared_ptr<AsyncRequest> keep = weak_from_this().lock();
    // Taken first, so every waiter runs once and a later disposal finds none.
    Engine::CallbackList<AsyncRequest&> waiters = std::move(onComplete);
    onComplete.Clear();
    waiters.Raise(*this);
}

void AsyncRequest::Wait(const Callback& callback) {
    if (!callback) throw Engine::ArgumentNullException("callback");
    if (IsCompleted()) {
        callback(*this);
        return;
    }
    onComplete.Add(callback);
}

void AsyncRequest::CancelWait(const Callback& callback) {
    if (!callback) throw Engine::ArgumentNullException("callback");
    if (IsCompleted()) return;
    onComplete.Remove(callback);
}

void AsyncRequest::Redirect(const std::shared_ptr<AsyncRequest>& request) {
    if (!request) throw Engine::ArgumentNullException("request");
    // The captured shared pointer keeps the other request alive while this wait is pending.
    Wait([request](AsyncRequest& source) {
        if (source.IsSucceed()) {
            request->NotifySucceed();
        } else if (source.IsFailed()) {
            request->NotifyFailed(source.FailDescription());
        } else {
            // Completed but neither succeeded nor failed means disposed.
            request->Dispose();
        }
    });
}

}  // namespace Tavrix
