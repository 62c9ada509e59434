#pragma once
// The starters of the attribution, audience-measurement and crash-report
// services. Nothing in the game calls the first two; the third's start is
// empty (the platform implementation sets the crash reporter up).

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"

namespace Charadix {

class AttributionInitializer : public Engine::Behaviour {
  public:
    // The template carrying the attribution service's starter
    // (Engine::Telemetry::AttributionStarter).
    Engine::Ref<Engine::SceneObject> attributionTemplate;
    Engine::Ref<ComponentsProvider> gameComponentsProvider;

    // Sets the template's environment to production and instantiates it,
    // which starts the service. A template without a starter logs an error.
    void Initialize();
};

class AudienceMeasurementInitializer : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> gameComponentsProvider;

    // Listens to "LOADING_STARTED" and "SELL_INFO_STATUS_CHANGED" on the
    // registry's dispatcher, with handlers that do nothing yet.
    void Initialize();

  protected:
    void OnDestroy() override;

  private:
    void OnLoadingStarted(Tavrix::Event&) {}
    void OnSellInfoStatusChanged(Tavrix::Event&) {}
    Tavrix::EventDispatcher* eventDispatcher_ = nullptr;
};

class CrashReportingInitializer : public Engine::Behaviour {
  public:
    // Nothing sets it.
    static bool IsInitialized() noexcept { return isInitialized_; }
    void Init() {}

  private:
    static inline bool isInitialized_ = false;
};

}  // namespace Charadix
