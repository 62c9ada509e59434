#pragma once
// Turns links into menu actions. Links come from the system (the link the
// application was launched with and links delivered while it runs) and
// from the game's own promotions ("EXECUTE_ACTION"). The start-up
// registers one for the whole run and hands it the "app" dispatcher it
// made in the same registration (none when a dispatcher was registered
// before: the manager then listens to nothing and never executes a link).
//
// System links are kept, the last one winning, until the menu is first
// shown ("SHOW_MAINMENU"); after that each is executed at once, or, while
// the menu is busy, at the next "MAINMENU_SHOWN". Only links of the own
// action scheme are taken from the system (DeepLinkGrammar); the web links
// promotions carry open only over https.

#include <optional>
#include <string>

#include "engine/core/system_object.h"

namespace Tavrix {
class Event;
class EventDispatcher;
class GameComponents;
}  // namespace Tavrix

namespace Charadix {

class IMainMenuBusy;

class DeepLinkActionManager : public Engine::SystemObject {
  public:
    static constexpr const char* UnknownAction = "Unknown promo action";
    static constexpr const char* ActiveWith = "deep link active with: ";

    DeepLinkActionManager(Tavrix::EventDispatcher* eventDispatcher,
                          Tavrix::GameComponents& gameComponents);
    ~DeepLinkActionManager() override;
    DeepLinkActionManager(const DeepLinkActionManager&) = delete;
    DeepLinkActionManager& operator=(const DeepLinkActionManager&) = delete;

    // Removes the listeners for "EXECUTE_ACTION", "LOCK_SELECTION" and
    // "UNLOCK_SELECTION".
    void Clean();

    Tavrix::EventDispatcher* eventDispatcher() const noexcept { return eventDispatcher_; }
    Tavrix::GameComponents& gameComponents() const noexcept { return *gameComponents_; }
    bool selectionLocked() const noexcept { return selectionLocked_; }
    // The system link waiting to be executed, if any.
    const std::optional<std::string>& deferredLink() const noexcept { return deferredLink_; }
    // The menu has been shown: system links are executed.
    bool isLive() const noexcept { return live_; }

  private:
    void OnSystemLink(const std::string& link);
    void HandleLive(const std::string& link);
    void OnShowMainMenu(Tavrix::Event& event);
    void OnMainMenuShown(Tavrix::Event& event);
    void OnExecuteAction(Tavrix::Event& event);
    void OnLockSelection(Tavrix::Event& event);
    void OnUnlockSelection(Tavrix::Event& event);
    void ListenForMenuShown(bool on);
    bool MenuBusy();

    Tavrix::EventDispatcher* eventDispatcher_ = nullptr;
    Tavrix::GameComponents* gameComponents_;
    bool selectionLocked_ = false;
    bool live_ = false;
    bool listeningForShown_ = false;
    bool subscribed_ = false;
    std::optional<std::string> deferredLink_;
};

}  // namespace Charadix
