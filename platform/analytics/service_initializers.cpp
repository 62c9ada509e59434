/*
 * Prepares two services by different routes: attribution by waking a copy of a scene template,
 * audience measurement by subscribing to dispatcher events. The stored dispatcher pointer doubles
 * as the "already subscribed" flag, which guards both subscribing and removal.
 */
#include "platform/analytics/service_initializers.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/telemetry/attribution.h"
#include "framework/services/registry/game_components.h"
#include "game/content/events/game_events.h"

namespace Charadix {

void AttributionInitializer::Initialize() {
    Engine::SceneObject* templ = attributionTemplate.get();
    auto* starter = templ ? templ->GetComponent<Engine::Telemetry::AttributionStarter>() : nullptr;
    // Null both for an empty template reference and for a template lacking the component, so the
    // instantiation below always has a template.
    if (!starter) {
        Engine::Debug::LogError("AttributionInitializer: the template has no attribution starter.",
                                this);
        return;
    }
    // Set on the template before it is copied, so the instance already carries the value when it
    // wakes. The template keeps it as well.
    starter->environment = Engine::Telemetry::AttributionEnvironment::Production;
    // Templates wait inactive in the scene; the instance wakes at once.
    Engine::SceneObject::Instantiate(templ)->SetActive(true);
}

void AudienceMeasurementInitializer::Initialize() {
    // A second call returns here, so the listeners are not registered twice. If the check below
    // throws, the pointer is still null and a later call can try again.
    if (eventDispatcher_) return;
    Tavrix::GameComponents* registry = gameComponentsProvider->components();
    if (!registry)
        throw Engine::NullReferenceException("The components provider holds no registry.");
    eventDispatcher_ = &registry->Get<Tavrix::EventDispatcher>();
    Tavrix::EventDispatcherExtensions::Register(
        *eventDispatcher_, LoadingEvent::LOADING_STARTED,
        Tavrix::EventListener(this, &AudienceMeasurementInitializer::OnLoadingStarted));
    Tavrix::EventDispatcherExtensions::Register(
        *eventDispatcher_, UIEvent::SELL_INFO_STATUS_CHANGED,
        Tavrix::EventListener(this, &AudienceMeasurementInitializer::OnSellInfoStatusChanged));
}

void AudienceMeasurementInitializer::OnDestroy() {
    if (!eventDispatcher_) return;
    // Name, object and method must match the registration above.
    eventDispatcher_->Unregister(
        LoadingEvent::LOADING_STARTED,
        Tavrix::EventListener(this, &AudienceMeasurementInitializer::OnLoadingStarted));
    eventDispatcher_->Unregister(
        UIEvent::SELL_INFO_STATUS_CHANGED,
        Tavrix::EventListener(this, &AudienceMeasurementInitializer::OnSellInfoStatusChanged));
    eventDispatcher_ = nullptr;
}

}  // namespace Charadix
