#pragma once
// Whether the device can reach the internet: from Init on, a routine of
// this component probes one address over and over (every 5 s while it
// answers, every 1 s while it does not) for as long as the component is
// enabled. The answer is a process-wide status any code may read; each
// change is dispatched as "NETWORK_CONNECTED" or "NETWORK_DISCONNECTED",
// once, whichever monitor saw it.
//
// A probe is a plain GET with the HTTP client's own time-outs: an answer of
// any kind (an HTTP error status, a body that cannot be processed) means
// connected, no answer (refused, unreachable, timed out) disconnected, so a
// stalled probe never holds the start-up. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "game/common/components_provider.h"

namespace Engine {
class HttpRequest;
}
namespace Tavrix {
class EventDispatcher;
}

namespace Charadix {

enum class ConnectionStatus : std::int32_t { Unset = 0, Connected = 1, Disconnected = 2 };

class NetworkMonitor : public Engine::Behaviour {
  public:
    static constexpr float CONNECTION_ON_TEST_TIME = 5.0f;
    static constexpr float CONNECTION_OFF_TEST_TIME = 1.0f;

    // The probe address: the probe-address setting (the content server's
    // base address unless set).
    static std::string URL();

    // The last probe's answer; Unset until the first probe ends.
    static ConnectionStatus status() noexcept { return status_; }
    // Tests start from a known status; the game never sets it.
    static void SetStatusForTests(ConnectionStatus value) noexcept { status_ = value; }

    // Stores the callback (run once, when this monitor's first probe ends,
    // whatever status an earlier monitor left) and starts the probe
    // routine. The game calls it once.
    void Init(std::function<void()> callback);

    // Set by the scene's builder; the dispatcher is taken from its registry.
    Engine::Ref<ComponentsProvider> gameComponents;
    Tavrix::EventDispatcher* eventDispatcher = nullptr;

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Engine::Routine Probe();
    void ApplyStatus(ConnectionStatus value);
    void TakeDispatcher();
    void DropRequest();

    static inline ConnectionStatus status_ = ConnectionStatus::Unset;
    std::function<void()> initCallback;
    std::shared_ptr<Engine::HttpRequest> request_;
};

}  // namespace Charadix
