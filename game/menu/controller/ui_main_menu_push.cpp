// The push-notification question of the menu controller (apart: the popup
// headers and the sound manager's do not meet in one file).

#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/components_provider.h"
#include "game/common/popup_list.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/ui/popups/yes_no_popup.h"

namespace Charadix {

// --- Push notifications ----------------------------------------------------------

void UIMainMenuManager::ShowPushNotificationPopup() {
    Tavrix::Event shown(UIEvent::PUSH_NOTIFICATION_POPUP_SHOWN);
    eventDispatcher_->Dispatch(shown);
    Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr;
    auto* factory = registry ? registry->TryGet<Tavrix::PopupFactory>() : nullptr;
    auto* manager = registry ? registry->TryGet<Tavrix::PopupManager>() : nullptr;
    // With no provider or no registry both pointers are already null, so this one check covers
    // every missing service.
    if (!factory || !manager) return;
    Tavrix::Popup* popup = factory->Create(PopupList::PushNotificationsPopup);
    // The factory hands back the base type, and the texts and the answer signal belong to
    // YesNoPopup. A null popup also casts to null, so the next check covers both cases.
    auto* question = dynamic_cast<YesNoPopup*>(popup);
    if (!question) return;
    question->Init(pushTitle, pushContent, pushYes, pushNo);
    // The choice is stored before the answer event goes out, so a listener that reads the local
    // data finds the new value. Without local data the event is still sent.
    question->onChosen().Add(Engine::Delegate<void(bool)>::Keyed(this, 1, [this](bool yes) {
        if (localData_) localData_->SetPushNotificationsAllowed(yes);
        Tavrix::Event answer(yes ? UIEvent::PUSH_NOTIFICATIONS_ACCEPTED : UIEvent::PUSH_NOTIFICATIONS_REJECTED);
        eventDispatcher_->Dispatch(answer);
    }));
    // Shown last, once the texts and the answer handler are in place.
    manager->ShowPopup(popup, nullptr);
}

}  // namespace Charadix
