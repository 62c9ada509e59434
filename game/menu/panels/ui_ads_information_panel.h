#pragma once
// The advertising choices: two switches, ads tailored to the player and
// ads from partners, kept in "TAILORED_ADS" and "AFFILIATES_ADS" (both on
// by default) and announced with "TAILORED_ADS_STATUS_CHANGED" and
// "AFFILIATES_ADS_STATUS_CHANGED" ("True" or "False"). Init hides the
// panel's own object; nothing in the game shows it yet (the developers'
// tools can), and nothing listens to its events.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"

namespace Tavrix {
class IEventDispatcher;
}

namespace Charadix {

class CharadixLocalData;
class ComponentsProvider;
class SwitchSlider;

class UIAdsInformationPanel : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::Toggle> tailoredAdsToggle, affiliatesAdsInfoToggle;
    Engine::Ref<SwitchSlider> tailoredAdsSlider, affiliatesAdsInfoSlider;

    void Init();
    void OnTailoredAdsToggle(bool value);
    void OnAffiliatesAdsToggle(bool value);

    UIAdsInformationPanel() = default;
    UIAdsInformationPanel(const UIAdsInformationPanel&) = default;
    UIAdsInformationPanel& operator=(const UIAdsInformationPanel&) = default;

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void Announce(const char* name, bool value);

    Engine::NotCloned<CharadixLocalData*> localData_ = nullptr;
    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> hooked_ = false;
};

}  // namespace Charadix
