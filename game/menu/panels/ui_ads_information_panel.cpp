/*
 * Ties two advertising switches to the stored choices. Awake connects the toggles to their
 * handlers, and Init fetches the services and shows the stored values without setting off those
 * handlers. From then on a change by the player is stored, moves the slider and is dispatched as
 * an event.
 */
#include "game/menu/panels/ui_ads_information_panel.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/ui/privacy/switch_slider.h"

namespace Charadix {

void UIAdsInformationPanel::Awake() {
    // A second call must not add the handlers again, or one click would be stored and announced
    // twice.
    if (hooked_) return;
    hooked_ = true;
    if (Engine::Toggle* t = tailoredAdsToggle.get())
        t->onValueChanged().Add(Engine::Delegate<void(bool)>(this, &UIAdsInformationPanel::OnTailoredAdsToggle));
    if (Engine::Toggle* t = affiliatesAdsInfoToggle.get())
        t->onValueChanged().Add(Engine::Delegate<void(bool)>(this, &UIAdsInformationPanel::OnAffiliatesAdsToggle));
}

void UIAdsInformationPanel::RemapReferences(const Engine::CloneMap& map) {
    tailoredAdsToggle = map.Remap(tailoredAdsToggle);
    affiliatesAdsInfoToggle = map.Remap(affiliatesAdsInfoToggle);
    tailoredAdsSlider = map.Remap(tailoredAdsSlider);
    affiliatesAdsInfoSlider = map.Remap(affiliatesAdsInfoSlider);
}

void UIAdsInformationPanel::Init() {
    sceneObject()->SetActive(false);
    // Without a registry both pointers keep what they held, null at first. The handlers then still
    // move the sliders but store and announce nothing.
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr) {
        eventDispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
        localData_ = registry->TryGet<CharadixLocalData>();
    }
    CharadixLocalData* data = localData_.value();
    // With no local data to ask, both choices show as on.
    const bool tailored = data ? data->GetTailoredAdsInfo() : true;
    const bool affiliates = data ? data->GetAffiliatesAdsInfo() : true;
    // Shown as stored: nothing is stored or announced by opening the panel.
    if (Engine::Toggle* t = tailoredAdsToggle.get()) t->SetIsOnWithoutNotify(tailored);
    // The silent set skips the handler that would otherwise move the slider, so it is placed by
    // hand: 1 for on, 0 for off.
    if (SwitchSlider* s = tailoredAdsSlider.get()) s->setValue(tailored ? 1.0f : 0.0f);
    if (Engine::Toggle* t = affiliatesAdsInfoToggle.get()) t->SetIsOnWithoutNotify(affiliates);
    if (SwitchSlider* s = affiliatesAdsInfoSlider.get()) s->setValue(affiliates ? 1.0f : 0.0f);
}

void UIAdsInformationPanel::Announce(const char* name, bool value) {
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
        dispatcher->Dispatch(std::make_shared<UIEvent>(name, value ? "True" : "False"));
}

void UIAdsInformationPanel::OnTailoredAdsToggle(bool value) {
    // Stored before it is announced, so a listener that reads the local data on this event finds
    // the new value.
    if (CharadixLocalData* data = localData_.value()) data->SetTailoredAdsInfo(value);
    if (SwitchSlider* s = tailoredAdsSlider.get()) s->setValue(value ? 1.0f : 0.0f);
    Announce(UIEvent::TAILORED_ADS_STATUS_CHANGED, value);
}

void UIAdsInformationPanel::OnAffiliatesAdsToggle(bool value) {
    if (CharadixLocalData* data = localData_.value()) data->SetAffiliatesAdsInfo(value);
    if (SwitchSlider* s = affiliatesAdsInfoSlider.get()) s->setValue(value ? 1.0f : 0.0f);
    Announce(UIEvent::AFFILIATES_ADS_STATUS_CHANGED, value);
}

}  // namespace Charadix
