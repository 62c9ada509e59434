#include "game/content/remote/network_monitor.h"

#include "engine/net/http/web_requests.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/events/game_events.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

std::string NetworkMonitor::URL() {
    return ContentSettings::Current().EffectiveProbeUrl();
}

void NetworkMonitor::Init(std::function<void()> callback) {
    initCallback = std::move(callback);
    StartCoroutine(Probe());
}

void NetworkMonitor::Start() {
    TakeDispatcher();
}

void NetworkMonitor::TakeDispatcher() {
    if (eventDispatcher) return;
    if (ComponentsProvider* provider = gameComponents.get()) {
        if (Tavrix::GameComponents* registry = provider->components())
            eventDispatcher = &registry->Get<Tavrix::EventDispatcher>();
    }
}

// The engine stops the routines of a disabled or destroyed component; the
// probe it was waiting on goes with them.
void NetworkMonitor::OnDisable() {
    DropRequest();
}
void NetworkMonitor::OnDestroy() {
    DropRequest();
}

void NetworkMonitor::DropRequest() {
    if (!request_) return;
    if (!request_->isDone()) Engine::WebRequests::Client().Abort(request_);
    request_->Dispose();
    request_.reset();
}

Engine::Routine NetworkMonitor::Probe() {
    for (;;) {
        auto request = std::make_shared<Engine::HttpRequest>(Engine::HttpMethod::Get, URL());
        request_ = request;
        Engine::WebRequests::Client().Send(request, [](Engine::HttpRequest&) {});
        // A named wait: the frame may be dropped at this point when the
        // component goes, and a named local is destroyed exactly once then.
        Engine::HttpRequest* sent = request.get();
        Engine::WaitUntil answer([sent] { return sent->isDone(); });
        co_await answer;
        const bool answered = request->result() != Engine::HttpResult::ConnectionError;
        ApplyStatus(answered ? ConnectionStatus::Connected : ConnectionStatus::Disconnected);
        co_await Engine::WaitForSeconds(answered ? CONNECTION_ON_TEST_TIME
                                                 : CONNECTION_OFF_TEST_TIME);
        request->Dispose();
        if (request_ == request) request_.reset();
    }
}

void NetworkMonitor::ApplyStatus(ConnectionStatus value) {
    if (value != status_) {
        status_ = value;
        TakeDispatcher();
        if (eventDispatcher)
            Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher,
                                                        value == ConnectionStatus::Connected
                                                            ? NetworkEvent::NETWORK_CONNECTED
                                                            : NetworkEvent::NETWORK_DISCONNECTED);
    }
    // The status is the process's, the callback this monitor's: a monitor
    // made after another one already answered still waits for its own
    // first probe, not for a change that may never come.
    if (initCallback) {
        std::function<void()> callback = std::move(initCallback);
        initCallback = nullptr;
        callback();
    }
}

}  // namespace Charadix
