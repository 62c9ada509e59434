/*
 * Looks up the popup factory and manager in the registry, creates a popup by name, checks its
 * type, fills in the texts and shows it. Both functions return as soon as the popup is shown,
 * without waiting for the player; a yes/no answer arrives later through the delegate.
 */
#include "game/round/results/result_popups.h"

#include "engine/core/log.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"
#include "game/ui/popups/ok_popup.h"
#include "game/ui/popups/yes_no_popup.h"

namespace Charadix {

bool AskYesNo(Tavrix::GameComponents* registry, const std::string& popupName, const std::string& header,
              const std::string& question,
              const std::string& yes, const std::string& no, Engine::Delegate<void(bool)> answer) {
    auto* factory = registry ? registry->TryGet<Tavrix::PopupFactory>() : nullptr;
    auto* manager = registry ? registry->TryGet<Tavrix::PopupManager>() : nullptr;
    // The name is checked before Create is called, and a null registry ends up here too, since
    // both lookups then give null.
    if (!factory || !manager || !factory->CheckPopup(popupName)) {
        Engine::Debug::LogError("No popup to show: " + popupName);
        return false;
    }
    Tavrix::Popup* popup = factory->Create(popupName);
    auto* yesNo = dynamic_cast<YesNoPopup*>(popup);
    if (!yesNo) {
        Engine::Debug::LogError("Not a yes/no popup: " + popupName);
        return false;
    }
    yesNo->Init(header, question, yes, no);
    // The answer is attached before the popup is shown, so no choice can come before its listener.
    yesNo->onChosen().Add(std::move(answer));
    yesNo->Show(manager, nullptr);
    return true;
}

bool Tell(Tavrix::GameComponents* registry, const std::string& popupName, const std::string& header,
          const std::string& message, const std::string& button) {
    auto* factory = registry ? registry->TryGet<Tavrix::PopupFactory>() : nullptr;
    auto* manager = registry ? registry->TryGet<Tavrix::PopupManager>() : nullptr;
    if (!factory || !manager || !factory->CheckPopup(popupName)) {
        Engine::Debug::LogError("No popup to show: " + popupName);
        return false;
    }
    // The cast also covers a null result from Create, so both cases take the error path below.
    auto* ok = dynamic_cast<OKPopup*>(factory->Create(popupName));
    if (!ok) {
        Engine::Debug::LogError("Not a message popup: " + popupName);
        return false;
    }
    ok->Init(header, message, button);
    ok->Show(manager, nullptr);
    return true;
}

}  // namespace Charadix
