// The deck event hub's reminders of a refused permission. Apart from the
// hub's events: the popup framework and the sound manager cannot share a
// file (both bring their own Tavrix::Pair).

#include <string>

#include "engine/core/log.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/common/components_provider.h"
#include "game/common/ok_popup.h"
#include "game/common/popup_list.h"
#include "game/menu/deckbox/deck_details_animation_manager.h"

namespace Charadix {

using Self = DeckDetailsAnimationManager;

// --- permission reminders ---

void Self::OnCameraPermissionsDeclined() {
    ShowPermissionPopup(CameraPermissionMessage);
}

void Self::OnStoragePermissionsDeclined() {
    ShowPermissionPopup(StoragePermissionMessage);
}

void Self::ShowPermissionPopup(const std::string& message) {
    Tavrix::GameComponents* registry = components ? components->components() : nullptr;
    Tavrix::PopupFactory* factory = registry ? registry->TryGet<Tavrix::PopupFactory>() : nullptr;
    Tavrix::PopupManager* manager = registry ? registry->TryGet<Tavrix::PopupManager>() : nullptr;
    if (!factory || !manager) {
        Engine::Debug::LogError("No popups to remind of a refused permission", this);
        return;
    }
    Tavrix::Popup* popup = factory->Create(PopupList::GrantPermissionsReminderPopup);
    if (auto* ok = dynamic_cast<IOKPopup*>(popup))
        ok->Init(PermissionPopupHeader, message, PermissionPopupButton);
    else
        Engine::Debug::LogError("The permission reminder is no one-button popup", this);
    popup->Show(manager, nullptr);
}

}  // namespace Charadix
