#include "game/content/remote/remote_command.h"

#include "engine/net/http/web_requests.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/network_monitor.h"

namespace Charadix {

RemoteCommad::RemoteCommad(Tavrix::EventDispatcher* dispatcher, int retries, int delay)
    : retryCount(retries), retryDelay(delay), eventDispatcher(dispatcher) {}

RemoteCommad::~RemoteCommad() {
    CancelRetry();
}

bool RemoteCommad::IsValid() {
    return !url.empty();
}

std::string RemoteCommad::ToString() const {
    return "RemoteCommand [" + url + "]";
}

void RemoteCommad::Execute() {
    Engine::HttpBodyKind kind = Engine::HttpBodyKind::Bytes;
    if (url.find(".jpg") != std::string::npos || url.find(".png") != std::string::npos)
        kind = Engine::HttpBodyKind::Texture;
    else if (url.find(".mp3") != std::string::npos)
        kind = Engine::HttpBodyKind::AudioClip;
    Send(Engine::HttpMethod::Get, kind, &RemoteCommad::OnDownloadCompleted);
}

void RemoteCommad::Send(Engine::HttpMethod method, Engine::HttpBodyKind kind,
                        void (RemoteCommad::*step)(Engine::HttpRequest&)) {
    auto request = std::make_shared<Engine::HttpRequest>(method, url, kind);
    downloadRequest = request;
    // The completion keeps the command alive while its request is out, as
    // a queue may already have let go of it.
    auto self = std::static_pointer_cast<RemoteCommad>(shared_from_this());
    Engine::WebRequests::Client().Send(request, [self, step](Engine::HttpRequest& done) {
        if (self->reported() || self->downloadRequest.get() != &done) return;
        ((*self).*step)(done);
    });
}

bool RemoteCommad::IsFailedTry(const Engine::HttpRequest& operation) {
    return operation.result() == Engine::HttpResult::ConnectionError ||
           operation.result() == Engine::HttpResult::ProtocolError;
}

bool RemoteCommad::RetryAfterFailure(const Engine::HttpRequest& operation) {
    Engine::Debug::LogError("Could not make a remote connection " + operation.error() +
                            " url: " + url);
    // An address refused before any I/O would be refused again, and a
    // server that let a try run out of time would let the next one wait as
    // long: neither is tried again.
    if (operation.addressRefused() || operation.timedOut()) return false;
    if (currentTry++ >= retryCount) return false;
    auto self = std::static_pointer_cast<RemoteCommad>(shared_from_this());
    retry_ = Tavrix::Delayed::Call(static_cast<float>(retryDelay), [self] {
        self->retry_.reset();
        if (!self->reported()) self->Execute();
    });
    retryToken_ = retry_->token();
    return true;
}

void RemoteCommad::CancelRetry() {
    if (!retry_) return;
    std::shared_ptr<Tavrix::Sequence> pending = std::move(retry_);
    pending->Abort(retryToken_);
}

void RemoteCommad::OnDownloadCompleted(Engine::HttpRequest& operation) {
    if (IsFailedTry(operation)) {
        if (RetryAfterFailure(operation)) return;
        ReportBadConnection();
        FailWith(ErrorReason::DownloadError);
        return;
    }
    Guarded([this] { ProcessData(); });
}

void RemoteCommad::ProcessData() {
    NotifySuccess();
}

void RemoteCommad::FailWith(ErrorReason reason) {
    errorReason_ = reason;
    NotifyFail();
}

void RemoteCommad::ReportBadConnection() {
    if (eventDispatcher && NetworkMonitor::status() == ConnectionStatus::Connected)
        Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher, InitEvent::DOWNLOAD_FAILED);
}

void RemoteCommad::Abort() {
    CancelRetry();
    if (downloadRequest && !downloadRequest->isDone())
        Engine::WebRequests::Client().Abort(downloadRequest);
    BaseCommand::Abort();
}

void RemoteCommad::PreNotifyClean() {}

void RemoteCommad::PostNotifyClean() {
    if (downloadRequest) downloadRequest->Dispose();
}

}  // namespace Charadix
