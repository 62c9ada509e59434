#pragma once
// "mainMenu": the state in which the player browses the decks. Its first
// entry builds the menu through the menu controller and, once every
// section is ready, slides the loading view away and shows the menu. Every
// entry puts back the menu's own sounds, checks for a promotion popup (at
// once, or once the menu is shown and free on the first entry) and listens
// for a deck's "PLAY_DECK": the deck goes to the round in the flow's value
// cache, its replacement sounds, round overlay and (when missing) cards are
// loaded, and the flow moves to "gameplay" once both the loading and the
// deck box's start animation are over. "QUIT_APPLICATION" leaves for
// "applicationExit".
//
// One start at a time: a start begins with an empty command queue, an
// aborted start (the deck's cards cannot be had) empties it, and a start
// replaces one still waiting for its box's animation. So a deck never gets
// what an earlier deck had queued (its sound overrides above all), and no
// earlier box's animation takes the flow into a round meanwhile handed to
// another deck.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/actions/composite_actions.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/menu/deckbox/ui_deck_icon.h"

namespace Tavrix {
class Event;
class IEventDispatcher;
}  // namespace Tavrix

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class CharadixLocalData;
class GameData;
class RemoteConfigCachingManager;
class UIMainMenuManager;

class MainMenuState : public Tavrix::State {
  public:
    static constexpr float kPromoRetrySeconds = 2;

    MainMenuState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents);
    ~MainMenuState() override;

    Tavrix::Transition* onGoToGameplay = nullptr;
    Tavrix::Transition* onApplicationExit = nullptr;

    // The deck box of the last "PLAY_DECK".
    Engine::Ref<UIDeckIcon> deckToBeStarted;
    bool postponePromoCheck = false;

    const Tavrix::CommandQueue& commandQueue() const noexcept { return *commandQueue_; }
    bool promoRetryPending() const noexcept { return delayedCall_ != nullptr; }

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnMainMenuReady(Tavrix::Event& event);
    void OnLoaderHidden();
    void OnMainMenuShown(Tavrix::Event& event);
    void OnPromoAssetsReady(Tavrix::Event& event);
    void OnQuitApplication(Tavrix::Event& event);
    void OnPlayDeck(Tavrix::Event& event);
    void TryPromoCheck();
    void CancelPromoRetry();
    void DispatchName(const char* name);
    bool MenuBusy() const;
    // The start is given up: the menu lifts its overlay and takes the box back.
    void AbortStart();
    void OnCardsFailed(Tavrix::BaseCommand& command);
    void OnQueueComplete();
    void OnPlayAnimationComplete(UIDeckIcon* box);
    // Into the round once the queue and the box's animation are both over.
    void GoWhenBothDone();
    // Takes back what a start left behind: its queued commands and the
    // wait on its box's animation.
    void DropStart();

    Tavrix::GameComponents* gameComponents_;
    Tavrix::IEventDispatcher* eventDispatcher_ = nullptr;
    Tavrix::SFX::SoundManager* soundManager_ = nullptr;
    UIMainMenuManager* mainMenuManager_ = nullptr;
    GameData* gameData_ = nullptr;
    CharadixLocalData* localData_ = nullptr;
    RemoteConfigCachingManager* remoteConfigCachingManager_ = nullptr;
    std::unique_ptr<Tavrix::CommandQueue> commandQueue_;
    std::shared_ptr<Tavrix::Sequence> delayedCall_;
    // The deck of the start under way, and whether it waits for its box.
    std::string startingDeckId_;
    Engine::Ref<UIDeckIcon> waitingBox_;
    bool queueDone_ = false;
    bool animationDone_ = false;
    // A listener the state registered: the name it listens to, while it does.
    struct Listening {
        std::string name;
        Tavrix::EventListener listener;
        bool on = false;
    };
    void Listen(Listening& l, const char* name, void (MainMenuState::*handler)(Tavrix::Event&));
    void Drop(Listening& l);
    Listening mainMenuReady_;
    Listening playDeck_;
    Listening promoAssetsReady_;
    Listening quitApplication_;
    Listening mainMenuShown_;
    // Goes with the state: delayed calls that come after it do nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Charadix
