#pragma once
// The base component of every popup. The manager brings a popup through its
// hooks (queued, then any number of show/hide cycles, then closed); each
// hook sets the popup's state and raises the event of the same name. A
// derived popup overrides hooks and keeps the base behaviour by calling it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/core/type_registry.h"
#include "engine/scene/behaviour.h"
#include "framework/presentation/popups/popup_interfaces.h"

namespace Tavrix {

class PopupManager;

class Popup : public Engine::Behaviour {
  public:
    using PopupAction = Engine::Delegate<void(Popup*)>;
    using PopupEvent = Engine::CallbackList<Popup*>;

    Engine::NotCloned<PopupEvent> onQueued, onPrepareToShow, onShowed, onPrepareToHide, onHiden,
        onPrepareToClose, onClosed;

    // Class name -> provider class (null for a name no class answers), shared
    // by every popup so that each name is resolved once.
    static std::unordered_map<std::string, const Engine::Type*>& customTweenCache();

    // Full class name of a provider for this popup alone; empty: the manager's.
    std::string customTweenProviderClassName;
    // True whenever the popup is not fully shown.
    bool ignoreInput = false;

    PopupState popupState() const noexcept { return popupState_; }
    void setPopupState(PopupState state) noexcept { popupState_ = state; }
    const std::string& identifier() const noexcept { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    PopupManager* popupManager() const noexcept;
    void setPopupManager(PopupManager* manager);

    // A new provider on every read (each move gets a fresh one), none with
    // an empty class name; see the .cpp for the failure rules.
    std::shared_ptr<IPopupTweenProvider> customTweenProvider();

    virtual void Show(PopupManager* manager, Popup* parentPopup);
    virtual void Close();
    virtual void Setup(int layer);
    virtual void OnPrepareToShow();
    virtual void OnQueued();
    virtual void OnShowed();
    virtual void OnPrepareToHide();
    virtual void OnHiden();
    virtual void OnPrepareToClose();
    virtual void OnClosed();
    virtual void OnEscapeButton() {}
    virtual PopupPriority Priority() const { return PopupPriority::Normal; }
    virtual bool DeatachOnParentClose() const { return false; }
    virtual void RemoveSelf();
    virtual void AdjustDepth();
    virtual void ResetDepth();

    Popup* ParentPopup() const;
    std::vector<Popup*> GetChildPopups() const;

    void ResetIgnoreInput() noexcept { ignoreInput = false; }
    void ChangeState(PopupState newState) noexcept { popupState_ = newState; }
    void ChangeStateDebug(PopupState newState) const;
    void ChangeStateVerboseg(PopupState) const noexcept {}
    void CheckCurrentState(PopupState nextState,
                           std::initializer_list<PopupState> validStates) const;

  protected:
    void Awake() override {}
    void Start() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override;

  private:
    void EscapePressed() { OnEscapeButton(); }

    PopupState popupState_ = PopupState::New;
    Engine::NotCloned<std::shared_ptr<IPopupTweenProvider>> customTweenProvider_;
    std::string identifier_;
    Engine::NotCloned<Engine::Ref<PopupManager>> popupManager_;
    // Each adjusted panel's depth before adjustment, in first-met order; a
    // panel destroyed meanwhile is left alone.
    Engine::NotCloned<std::optional<std::vector<std::pair<Engine::Ref<IPanel>, int>>>>
        adjustedPanelDepths;
};

}  // namespace Tavrix
