#pragma once
// The deck event hub: turns the game's deck events into moves of the one
// deck box that is open or taking part in a round (the current deck). Its
// own rect is the animation layer, spread over the whole menu: an opened
// box moves onto it so that it zooms over every section. It owns the click
// blocker, which swallows taps on the menu while a box is out of its slot
// (a tap on it closes an open box), and it drives the cover editor of a
// user-built deck with the popups for a refused permission.
//
// A deck opens only here: "DECK_SELECTED" (unless selection is locked)
// asks the platform to check the player, stores the tap time, loads the
// deck's menu sounds and opens the box.
//
// Main thread only; everything runs inside the dispatcher's dispatch.

#include <string>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "framework/services/events/event_dispatcher.h"

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class CharadixLocalData;
class ComponentsProvider;
class ICoverEditor;
class UIDeckIcon;

class DeckDetailsAnimationManager : public Engine::Behaviour {
  public:
    // The reminder shown when the cover editor reports a refused permission.
    static constexpr const char* PermissionPopupHeader = "Uh-oh! We are missing something...";
    static constexpr const char* CameraPermissionMessage =
        "Charadix! requires camera access to create a deck cover. This permission can be granted "
        "and revoked anytime in device settings.";
    static constexpr const char* StoragePermissionMessage =
        "Charadix! requires storage access to create a deck cover. This permission can be "
        "granted and revoked anytime in device settings.";
    static constexpr const char* PermissionPopupButton = "OK";

    // Set by the prefab.
    Engine::Ref<ComponentsProvider> components;
    Engine::Ref<Engine::Image> clickBlocker;
    Engine::Ref<ICoverEditor> customizeCovermanager;

    UIDeckIcon* currentDeck() const noexcept { return currentDeck_.get(); }
    bool selectionLocked() const noexcept { return selectionLocked_; }
    bool clickBlockerOn() const;
    Engine::RectTransform* rectTransform() const;

    // Called by the box as its zoom starts.
    void MoveDeckToContainer();
    // The click blocker's tap: closes the current deck when it is open.
    void OnClickBlockerClicked();
    void SetAllowClicks(bool value);

    DeckDetailsAnimationManager() = default;
    DeckDetailsAnimationManager(const DeckDetailsAnimationManager&) = default;
    DeckDetailsAnimationManager& operator=(const DeckDetailsAnimationManager&) = delete;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void SetBlocker(bool on);
    static UIDeckIcon* BoxOf(Tavrix::Event& event);

    void OnDeckSelected(Tavrix::Event& event);
    void OnDeckDeselected(Tavrix::Event& event);
    void OnDeckDragStarted(Tavrix::Event& event);
    void OnDeckDragFinished(Tavrix::Event& event);
    void OnLockSelection(Tavrix::Event& event);
    void OnUnlockSelection(Tavrix::Event& event);
    void OnHideCurrentDeck(Tavrix::Event& event);
    void OnShowCurrentDeck(Tavrix::Event& event);
    void OnStartHideCardsHint(Tavrix::Event& event);
    void OnEndHideCardsHint(Tavrix::Event& event);
    void OnHideCards(Tavrix::Event& event);
    void OnReturnDeck(Tavrix::Event& event);
    void OnReturnDeckImmediately(Tavrix::Event& event);
    void OnShowForResultScreen(Tavrix::Event& event);
    void OnHideForResultScreen(Tavrix::Event& event);
    void OnStartCoverCustomization(Tavrix::Event& event);
    void OnEndCoverCustomization(Tavrix::Event& event);
    void OnMoveDeckIconToAnimationLayer(Tavrix::Event& event);
    void OnRestartLevel(Tavrix::Event& event);

    void MoveToAnimationLayer(UIDeckIcon* box);
    void OnShowForResultComplete();
    void OnCoverCustomizationEnded();
    void OnCameraPermissionsDeclined();
    void OnStoragePermissionsDeclined();
    void ShowPermissionPopup(const std::string& message);

    struct Listener {
        const char* name;
        void (DeckDetailsAnimationManager::*handler)(Tavrix::Event&);
    };
    static const Listener kListeners[19];

    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<CharadixLocalData*> localData_ = nullptr;
    Engine::NotCloned<Engine::Ref<UIDeckIcon>> currentDeck_;
    Engine::NotCloned<bool> selectionLocked_ = false;
    Engine::NotCloned<bool> listening_ = false;
    Engine::NotCloned<Engine::Ref<ICoverEditor>> hookedEditor_;
};

}  // namespace Charadix
