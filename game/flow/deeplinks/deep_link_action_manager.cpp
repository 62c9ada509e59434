#include "game/flow/deeplinks/deep_link_action_manager.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/os/deep_links.h"
#include "engine/system/application.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/main_menu_busy.h"
#include "game/content/events/game_events.h"
#include "game/flow/deeplinks/deep_link_grammar.h"

namespace Charadix {

namespace {
using Listener = Tavrix::EventListener;
}

DeepLinkActionManager::DeepLinkActionManager(Tavrix::EventDispatcher* eventDispatcher,
                                             Tavrix::GameComponents& gameComponents)
    : gameComponents_(&gameComponents) {
    const std::string& launch = Engine::DeepLinks::launchLink();
    if (!launch.empty()) OnSystemLink(launch);
    Engine::DeepLinks::linkActivated().Add({this, &DeepLinkActionManager::OnSystemLink});
    subscribed_ = true;
    if (!eventDispatcher) return;
    eventDispatcher_ = eventDispatcher;
    eventDispatcher_->Register(UIEvent::SHOW_MAINMENU, Listener(this, &DeepLinkActionManager::OnShowMainMenu), 0);
    eventDispatcher_->Register(DeepLinkActionEvent::EXECUTE_ACTION,
                               Listener(this, &DeepLinkActionManager::OnExecuteAction), 0);
    eventDispatcher_->Register(DeckEvent::LOCK_SELECTION, Listener(this, &DeepLinkActionManager::OnLockSelection), 0);
    eventDispatcher_->Register(DeckEvent::UNLOCK_SELECTION,
                               Listener(this, &DeepLinkActionManager::OnUnlockSelection), 0);
}

DeepLinkActionManager::~DeepLinkActionManager() {
    if (subscribed_) Engine::DeepLinks::linkActivated().Remove({this, &DeepLinkActionManager::OnSystemLink});
    // The dispatcher may be gone at the end of the run; its listeners to a
    // dead receiver are skipped and dropped by it.
}

void DeepLinkActionManager::Clean() {
    if (!eventDispatcher_) return;
    eventDispatcher_->Unregister(DeepLinkActionEvent::EXECUTE_ACTION,
                                 Listener(this, &DeepLinkActionManager::OnExecuteAction));
    eventDispatcher_->Unregister(DeckEvent::LOCK_SELECTION, Listener(this, &DeepLinkActionManager::OnLockSelection));
    eventDispatcher_->Unregister(DeckEvent::UNLOCK_SELECTION,
                                 Listener(this, &DeepLinkActionManager::OnUnlockSelection));
}

void DeepLinkActionManager::OnSystemLink(const std::string& link) {
    // The link's text may be anything another program put on our command
    // line: it is not repeated in the log.
    if (!DeepLinkGrammar::IsAcceptedSystemLink(link)) {
        Engine::Debug::LogWarning("A link from the system that is not one of the game's actions was refused.");
        return;
    }
    if (live_)
        HandleLive(link);
    else
        deferredLink_ = link;
}

bool DeepLinkActionManager::MenuBusy() {
    // Looked up each time: the registry forgets a menu that was destroyed.
    IMainMenuBusy* menu = gameComponents_->TryGet<IMainMenuBusy>();
    return menu && menu->IsBusy();
}

void DeepLinkActionManager::HandleLive(const std::string& link) {
    if (!MenuBusy()) {
        if (eventDispatcher_)
            eventDispatcher_->Dispatch(std::make_shared<DeepLinkActionEvent>(
                DeepLinkActionEvent::EXECUTE_ACTION, DeepLinkGrammar::FromSystem(link)));
        return;
    }
    deferredLink_ = link;
    ListenForMenuShown(true);
}

void DeepLinkActionManager::ListenForMenuShown(bool on) {
    if (!eventDispatcher_ || on == listeningForShown_) return;
    listeningForShown_ = on;
    const Listener listener(this, &DeepLinkActionManager::OnMainMenuShown);
    if (on)
        eventDispatcher_->Register(UIEvent::MAINMENU_SHOWN, listener, 0);
    else
        eventDispatcher_->Unregister(UIEvent::MAINMENU_SHOWN, listener);
}

void DeepLinkActionManager::OnShowMainMenu(Tavrix::Event&) {
    live_ = true;
    eventDispatcher_->Unregister(UIEvent::SHOW_MAINMENU, Listener(this, &DeepLinkActionManager::OnShowMainMenu));
    // Taken out before it is handed on, so a busy menu keeps it as the one
    // deferred link and nothing runs it twice.
    if (std::optional<std::string> link = std::exchange(deferredLink_, std::nullopt)) HandleLive(*link);
}

void DeepLinkActionManager::OnMainMenuShown(Tavrix::Event&) {
    // Forgotten and unheard first: a menu that is busy again defers the
    // link anew and listens again, so it waits for the next showing.
    std::optional<std::string> link = std::exchange(deferredLink_, std::nullopt);
    ListenForMenuShown(false);
    if (link) HandleLive(*link);
}

void DeepLinkActionManager::OnLockSelection(Tavrix::Event&) { selectionLocked_ = true; }

void DeepLinkActionManager::OnUnlockSelection(Tavrix::Event&) { selectionLocked_ = false; }

void DeepLinkActionManager::OnExecuteAction(Tavrix::Event& event) {
    auto* action = dynamic_cast<DeepLinkActionEvent*>(&event);
    const std::string link = action ? action->parameter : std::string();
    Engine::Debug::Log(std::string(ActiveWith) + link);
    if (selectionLocked_) return;
    const DeepLinkAction matched = DeepLinkGrammar::Match(link);
    switch (matched.kind) {
        case DeepLinkAction::Kind::MenuEvent:
            eventDispatcher_->Dispatch(matched.parameter
                                           ? std::make_shared<DeepLinkActionEvent>(matched.eventName, *matched.parameter)
                                           : std::make_shared<DeepLinkActionEvent>(matched.eventName));
            break;
        case DeepLinkAction::Kind::WebLink:
            // Promotions come from the content server: plain http would go
            // out unprotected, so only https is opened.
            if (!link.starts_with("https://")) {
                Engine::Debug::LogWarning("A promotion's web link that is not https was not opened.");
                break;
            }
            Engine::Application::OpenURL(link);
            break;
        case DeepLinkAction::Kind::Unknown:
            Engine::Debug::LogError(UnknownAction);
            break;
    }
}

}  // namespace Charadix
