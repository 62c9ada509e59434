/*
 * Queues promotion popups and shows them strictly from the front, one per pass. A triggered
 * message enters through the listener and AddPopup, which wires the popup's callbacks back to the
 * manager; once its images are in, an event announces it, and showing waits for the check event.
 * CheckPopupQueue then discards what can't be shown, reports and shows the next good popup, and
 * stops listening. From there OnChosen and OnDismissed call it again, so the player's answer to
 * one popup brings on the next. Popups in the queue are discarded with the manager, while one
 * already shown has left it.
 */
#include "game/menu/panels/beckon_popup_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/common/popup_list.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/settings/content_settings.h"
#include "game/ui/popups/promotion_popup.h"

namespace Charadix {

using Engine::Telemetry::EngagementMessagePtr;

// ValidatePopup appends the tail of a link straight to this, with no separator added. With a
// deckIdPrefix of "p.", a link ending in "open-deck/.Cats" looks up "p.Deck.Cats".
std::string BeckonPopupManager::DECK_ID_PREFIX() {
    return ContentSettings::Current().deckIdPrefix + "Deck";
}

void BeckonPopupManager::Awake() {
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr) {
        popupManager_ = registry->TryGet<Tavrix::PopupManager>();
        popupFactory_ = registry->TryGet<Tavrix::PopupFactory>();
        eventDispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
    }
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value()) {
        dispatcher->Register(UIEvent::CHECK_PROMO_POPUP,
                             Tavrix::EventListener(this, &BeckonPopupManager::OnCheckPromoPopup), 0);
        // Set only after a real registration, so without a dispatcher StopListening has nothing to
        // undo.
        listening_ = true;
    } else {
        Engine::Debug::LogError("BeckonPopupManager: no event dispatcher in the registry", this);
    }
}

void BeckonPopupManager::OnDestroy() {
    // Comes first so that no check can reach the queue while its popups are being discarded.
    StopListening();
    for (const Engine::Ref<PromotionPopup>& queued : popupQueue_.value())
        if (PromotionPopup* popup = queued.get()) popup->Discard();
    popupQueue_.value().clear();
}

// Only the provider needs remapping: the services, the queue and the listening flag are not
// cloned, and a clone's own Awake looks its services up.
void BeckonPopupManager::RemapReferences(const Engine::CloneMap& map) {
    componentsProvider = map.Remap(componentsProvider);
}

void BeckonPopupManager::StopListening() {
    // Makes repeated calls harmless: this runs after each popup shown and again on destruction.
    if (!listening_) return;
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
        dispatcher->Unregister(UIEvent::CHECK_PROMO_POPUP,
                               Tavrix::EventListener(this, &BeckonPopupManager::OnCheckPromoPopup));
    listening_ = false;
}

void BeckonPopupManager::OnCheckPromoPopup(Tavrix::Event&) { CheckPopupQueue(); }

// Gives an empty name for a null popup or one without a message, so the events can still be sent.
std::string BeckonPopupManager::MessageName(PromotionPopup* popup) const {
    return popup && popup->message() ? popup->message()->name : std::string();
}

void BeckonPopupManager::AddPopup(EngagementMessagePtr message) {
    Tavrix::PopupFactory* factory = popupFactory_.value().get();
    if (!factory || !message) return;
    auto* popup = dynamic_cast<PromotionPopup*>(factory->Create(PopupList::PromotionPopup));
    if (!popup) {
        Engine::Debug::LogError("BeckonPopupManager: the promotion popup's template is no PromotionPopup", this);
        return;
    }
    // The callbacks and the queue entry are in place before Init starts the work. Should Init
    // report a failure at once, OnAssetsLoaded must find the popup in the queue to remove it.
    popup->onAssetsLoaded = PromotionPopup::Handler(this, &BeckonPopupManager::OnAssetsLoaded);
    popup->onChosen = PromotionPopup::Chosen(this, &BeckonPopupManager::OnChosen);
    popup->onDismissed = PromotionPopup::Handler(this, &BeckonPopupManager::OnDismissed);
    popupQueue_.value().push_back(Engine::Ref<PromotionPopup>(popup));
    popup->Init(std::move(message));
}

// Sweeps out dead references along with the given popup, which leaves the queue before it is
// discarded.
void BeckonPopupManager::Drop(PromotionPopup* popup) {
    auto& queue = popupQueue_.value();
    std::erase_if(queue, [popup](const Engine::Ref<PromotionPopup>& q) { return !q || q.get() == popup; });
    if (popup) popup->Discard();
}

// One call can clear several entries. With a destroyed popup, a failed one, one naming an unknown
// deck and a good one queued in that order, the first three go and the fourth is shown. A popup
// still loading at the front ends the pass, even if those behind it are ready.
void BeckonPopupManager::CheckPopupQueue() {
    auto& queue = popupQueue_.value();
    while (!queue.empty()) {
        PromotionPopup* popup = queue.front().get();
        if (!popup) {
            queue.erase(queue.begin());
            continue;
        }
        if (!popup->IsReady()) {
            // Still loading: the queue waits for it. Every load ended but one
            // failed: it will never be ready, so it makes way.
            if (!popup->isReady) return;
            Drop(popup);
            continue;
        }
        // Checked at showing time, not when queued, so the deck data available now decides.
        if (!ValidatePopup(popup)) {
            Drop(popup);
            continue;
        }
        const Engine::Telemetry::EngagementMessagePtr message = popup->message();
        // Reached only by popups that passed every check, so dropped ones are not counted as
        // shown.
        if (message)
            if (const auto* format = message->PortraitFormat())
                Engine::Telemetry::Engagement::Service().ReportFormatShown(*message, *format);
        // Taken out before Show, so a dismissal that leads back here finds the next popup at the
        // front, not this one.
        queue.erase(queue.begin());
        popup->Show(popupManager_.value().get(), nullptr);
        if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
            dispatcher->Dispatch(std::make_shared<UIEvent>(UIEvent::BECKON_POPUP_SHOWN, MessageName(popup)));
        // Keeps a later check event from opening a second popup over this one.
        StopListening();
        return;
    }
}

// Judges the portrait format's buttons only; without a message or that format there is nothing to
// reject. One bad button rejects the whole popup, and actions with other prefixes pass.
bool BeckonPopupManager::ValidatePopup(PromotionPopup* popup) {
    if (!popup || !popup->message()) return true;
    const auto* format = popup->message()->PortraitFormat();
    if (!format) return true;
    GameData* gameData = nullptr;
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr)
        gameData = registry->TryGet<GameData>();
    const std::string prefix = DECK_ID_PREFIX();
    auto deckKnown = [&](std::string_view rest) {
        // Without game data no deck counts as known, so any popup with a deck link is rejected.
        return gameData && gameData->GetDeckData(prefix + std::string(rest)) != nullptr;
    };
    for (const auto& button : format->buttons) {
        const std::string_view action = button.actionText;
        if (action.starts_with(OPEN_DECK_PREFIX)) {
            if (!deckKnown(action.substr(std::string_view(OPEN_DECK_PREFIX).size()))) return false;
        } else if (action.starts_with(SCROLL_TO_DECK_PREFIX)) {
            if (!deckKnown(action.substr(std::string_view(SCROLL_TO_DECK_PREFIX).size()))) return false;
        } else if (action.starts_with(OPEN_BUNDLE_PREFIX)) {
            return false;
        }
    }
    return true;
}

void BeckonPopupManager::OnAssetsLoaded(PromotionPopup* popup) {
    if (popup && popup->IsReady()) {
        if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
            dispatcher->Dispatch(std::make_shared<UIEvent>(UIEvent::PROMO_ASSETS_READY));
        return;
    }
    // A popup whose images failed never becomes ready: it leaves the queue
    // at once, and when it held ready ones back they are announced now.
    Drop(popup);
    const auto& queue = popupQueue_.value();
    // Only the front matters, since the queue is shown in order. If a popup further back fails
    // while the front is ready, the event goes out again for that same front popup.
    if (!queue.empty() && queue.front() && queue.front()->IsReady())
        if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
            dispatcher->Dispatch(std::make_shared<UIEvent>(UIEvent::PROMO_ASSETS_READY));
}

void BeckonPopupManager::OnChosen(PromotionPopup* popup, const std::string& action) {
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value()) {
        // The chosen action goes out before the next popup is considered.
        dispatcher->Dispatch(std::make_shared<DeepLinkActionEvent>(DeepLinkActionEvent::EXECUTE_ACTION, action));
        dispatcher->Dispatch(
            std::make_shared<UIEvent>(UIEvent::BECKON_POPUP_OPTION_CHOSEN, MessageName(popup)));
    }
    CheckPopupQueue();
}

// Sends the same event as a choice, so listeners tell the two apart only by the action event,
// which a dismissal lacks.
void BeckonPopupManager::OnDismissed(PromotionPopup* popup) {
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
        dispatcher->Dispatch(
            std::make_shared<UIEvent>(UIEvent::BECKON_POPUP_OPTION_CHOSEN, MessageName(popup)));
    CheckPopupQueue();
}

std::shared_ptr<InAppMessageListener> BeckonPopupManager::AttachListener() {
    auto listener = std::make_shared<InAppMessageListener>(this);
    Engine::Telemetry::Engagement::Service().SetListener(listener);
    return listener;
}

// --- listener ---

void InAppMessageListener::OnMessageTriggered(const EngagementMessagePtr& message) {
    if (!message) return;
    // Logged ahead of the campaign test, so messages of deleted campaigns leave a trace too.
    Engine::Debug::Log("OnMessageTriggered " + message->name);
    if (message->campaign.status == Engine::Telemetry::CampaignStatus::Deleted) return;
    if (BeckonPopupManager* manager = beckonPopupManager_.get()) manager->AddPopup(message);
}

// Runs nothing: a popup button's action travels through OnChosen instead.
void InAppMessageListener::OnAction(const std::string& customAction) {
    Engine::Debug::Log("OnAction " + customAction);
}

void InAppMessageListener::OnDismiss(const Engine::Telemetry::EngagementFormat& format) {
    Engine::Debug::Log("OnDismiss " + format.name);
}

void InAppMessageListener::OnShow(const Engine::Telemetry::EngagementFormat& format) {
    Engine::Debug::Log("OnShow " + format.name);
    for (const auto& button : format.buttons)
        Engine::Debug::Log("OnShow button: " + button.name + " " + button.actionText);
}

void InAppMessageListener::OnShowing(const Engine::Telemetry::EngagementFormat&) {}

void InAppMessageListener::DismissCurrentMessage() { Engine::Debug::Log("DismissCurrentMessage"); }

}  // namespace Charadix
