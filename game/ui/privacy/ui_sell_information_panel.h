#pragma once
// The privacy panel's switch with which a player under the US consumer
// privacy law refuses or allows the sale of personal information. It is
// shown only where the law applies (CCPAUtil): elsewhere its content is
// deactivated when it is created, and it stores and sends nothing.
//
// The knob follows the finger; a press shorter than CLICK_TIME is a tap
// and flips the choice wherever it touched, a longer press snaps the knob
// to the nearer end (the middle goes to "sell"). A choice that differs from
// the stored one is committed COMMIT_DELAY after the last release, unless
// a new press comes first: then the stored "SELL_INFORMATION" changes,
// "SELL_INFO_STATUS_CHANGED" goes out with "True" or "False", and the
// attribution service is switched on or off. After a commit, drags and
// releases are ignored until the next press.
//
// The sell end is the start of the track (left; right in a right-to-left
// language, where the switch is mirrored). The panel's texts follow the
// selected locale.

#include <string>

#include "engine/core/not_cloned.h"
#include "engine/graphics/camera.h"
#include "engine/localization/localization.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Tavrix {
class IEventDispatcher;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Charadix {

class CharadixLocalData;
class ComponentsProvider;
namespace Look {
class LookText;
}

class UISellInformationPanel : public Engine::Behaviour,
                               public Engine::IPointerDownHandler,
                               public Engine::IDragHandler,
                               public Engine::IPointerUpHandler {
  public:
    static constexpr float CLICK_TIME = 0.1f;
    static constexpr float COMMIT_DELAY = 1.0f;

    // Set by the panel's builder.
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<ComponentsProvider> componentsProvider;
    // The camera the menu's canvas is seen through; none: the toggle's own
    // canvas decides (an overlay canvas needs none).
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<Engine::RectTransform> toggle;
    Engine::Ref<Engine::RectTransform> button;
    Engine::Ref<Engine::RectTransform> slider;
    // Canvas units per second.
    float correctionSpeed = 900;
    Engine::Ref<Engine::Image> activeBackground;
    Engine::Ref<Look::LookText> title, message;

    // The state of the switch.
    float destinationPoitionX = 0;
    float delayLeft = 0;
    bool trackDelay = false;
    bool ignorePointerEvents = false;
    bool pendingState = true;
    bool initialPendingState = true;
    Engine::Vector2 sellPosition, dontSellPosition;
    float clickStartTime = 0;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    // A drag without the guard, for binding in a scene.
    void SetDestinationPosition(Engine::PointerEventData& eventData);
    // The pointer's x in the toggle's local space, clamped to the track's
    // ends; a position that cannot be converted keeps the current destination.
    float GetDestinationPosition(const Engine::PointerEventData& eventData);
    void SetButtonPosition(float posX);
    void SetSellInfo(bool value);

    // Whether the set-up found the law applying.
    bool shown() const noexcept { return shown_; }
    // Sets the texts in the selected locale's language, mirroring the switch
    // for a right-to-left one.
    void ApplyLanguage();

    UISellInformationPanel() = default;
    UISellInformationPanel(const UISellInformationPanel&) = default;
    UISellInformationPanel& operator=(const UISellInformationPanel&) = default;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    float EndOf(bool sell) const { return sell ? sellPosition.x : dontSellPosition.x; }
    void PlaySound(int id);
    void OnLocaleChanged(Engine::Localization::LocalePtr locale);
    void Layout(const std::string& language, bool rightToLeft);

    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<CharadixLocalData*> localData_ = nullptr;
    Engine::NotCloned<bool> shown_ = false;
    Engine::NotCloned<bool> listeningToLocale_ = false;
};

}  // namespace Charadix
