#pragma once
// The campaign popup queue of the main menu. Each campaign message the
// engagement service triggers becomes a promotion popup that downloads its
// images and waits in the queue; "CHECK_PROMO_POPUP" (sent by the main-menu
// state once the menu is not busy) shows the first ready one whose buttons
// point at decks the catalogue holds. A popup whose deck buttons name an
// unknown deck, or that has an open-bundle button, or whose images failed,
// is dropped without being shown or reported. After the first popup has
// been shown the queue no longer hears the check: the next popup follows
// the choice or dismissal of the one shown.
//
// Messages arrive only through an InAppMessageListener attached to the
// engagement service (AttachListener); the game attaches none, so the
// queue stays empty unless a test or the developers' tools trigger one.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/telemetry/engagement.h"

namespace Tavrix {
class Event;
class IEventDispatcher;
class PopupFactory;
class PopupManager;
}  // namespace Tavrix

namespace Charadix {

class ComponentsProvider;
class InAppMessageListener;
class PromotionPopup;

class BeckonPopupManager : public Engine::Behaviour {
  public:
    static constexpr const char* OPEN_DECK_PREFIX = "charadix://action/open-deck/";
    static constexpr const char* SCROLL_TO_DECK_PREFIX = "charadix://action/scroll-to-deck/";
    static constexpr const char* OPEN_BUNDLE_PREFIX = "charadix://action/open-bundle/";
    // The catalogue's deck-id prefix followed by "Deck", without a final ".".
    static std::string DECK_ID_PREFIX();

    Engine::Ref<ComponentsProvider> componentsProvider;

    const std::vector<Engine::Ref<PromotionPopup>>& popupQueue() const noexcept { return popupQueue_; }
    bool listening() const noexcept { return listening_; }

    void AddPopup(Engine::Telemetry::EngagementMessagePtr message);
    void CheckPopupQueue();
    bool ValidatePopup(PromotionPopup* popup);

    void OnAssetsLoaded(PromotionPopup* popup);
    void OnChosen(PromotionPopup* popup, const std::string& action);
    void OnDismissed(PromotionPopup* popup);

    // Makes a listener feeding this queue the engagement service's one
    // listener, and hands it back. The developers' tools' way in.
    std::shared_ptr<InAppMessageListener> AttachListener();

    BeckonPopupManager() = default;
    BeckonPopupManager(const BeckonPopupManager&) = default;
    BeckonPopupManager& operator=(const BeckonPopupManager&) = default;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnCheckPromoPopup(Tavrix::Event& event);
    void StopListening();
    void Drop(PromotionPopup* popup);
    std::string MessageName(PromotionPopup* popup) const;

    Engine::NotCloned<std::vector<Engine::Ref<PromotionPopup>>> popupQueue_;
    Engine::NotCloned<Engine::Ref<Tavrix::PopupManager>> popupManager_;
    Engine::NotCloned<Engine::Ref<Tavrix::PopupFactory>> popupFactory_;
    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> listening_ = false;
};

// The engagement service's listener: every triggered message of a campaign
// that is not deleted goes to the queue; the other calls are logged.
class InAppMessageListener : public Engine::Telemetry::IEngagementListener {
  public:
    explicit InAppMessageListener(BeckonPopupManager* beckonPopupManager)
        : beckonPopupManager_(beckonPopupManager) {}

    void OnMessageTriggered(const Engine::Telemetry::EngagementMessagePtr& message) override;
    void OnAction(const std::string& customAction) override;
    void OnDismiss(const Engine::Telemetry::EngagementFormat& format) override;
    void OnShow(const Engine::Telemetry::EngagementFormat& format) override;
    void OnShowing(const Engine::Telemetry::EngagementFormat& format) override;
    void DismissCurrentMessage() override;

    // The queue it feeds; null once that is gone.
    BeckonPopupManager* beckonPopupManager() const noexcept { return beckonPopupManager_.get(); }

  private:
    Engine::Ref<BeckonPopupManager> beckonPopupManager_;
};

}  // namespace Charadix
