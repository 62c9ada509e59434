/*
 * Lets the flow's tests read and close popups through the registry's manager; with no manager
 * registered, reading gives empty texts and closing does nothing.
 */
#include "tests/game/flow/play/popup_reading.h"

#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"
#include "game/ui/popups/look_popup.h"

namespace FlowTests {

PopupText CurrentPopupText(Tavrix::GameComponents& registry) {
    auto* manager = registry.TryGet<Tavrix::PopupManager>();
    // A popup that is no LookPopup also reads as none.
    auto* popup = manager ? dynamic_cast<Charadix::LookPopup*>(manager->CurrentPopup()) : nullptr;
    if (!popup) return {};
    return {popup->HeaderText(), popup->MessageText(), popup->ShownLanguage()};
}

void ClosePopups(Tavrix::GameComponents& registry) {
    if (auto* manager = registry.TryGet<Tavrix::PopupManager>()) manager->CloseAllPopups(true);
}

}  // namespace FlowTests
