/*
 * Fetches the popup factory and manager from the registry, has the factory create the named popup
 * and shows it through the manager.
 */
#include "game/round/screens/popup_showing.h"

#include "engine/core/log.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"

namespace Charadix {

bool ShowPopupByName(Tavrix::GameComponents* registry, const std::string& name) {
    auto* factory = registry ? registry->TryGet<Tavrix::PopupFactory>() : nullptr;
    auto* manager = registry ? registry->TryGet<Tavrix::PopupManager>() : nullptr;
    if (!factory || !manager || !factory->CheckPopup(name)) {
        Engine::Debug::LogError("No popup to show: " + name);
        return false;
    }
    Tavrix::Popup* popup = factory->Create(name);
    // Creation can still yield null after CheckPopup accepted the name; the caller then gets
    // false, without an error logged here.
    if (!popup) return false;
    popup->Show(manager, nullptr);
    return true;
}

}  // namespace Charadix
