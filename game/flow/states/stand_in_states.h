#pragma once
// The least the flow needs of the main menu's state ("mainMenu") until the
// menus build theirs. It carries the transition fields the real state
// carries, under a name of its own, so the real state replaces it in
// application_states.h alone: the launch has reached the menu, so the
// first-launch flag is stored (false) on the first entry, and the loading
// view slides away and is removed; "PLAY_DECK" goes to "gameplay" (with no
// deck handed over, so the round goes straight back), "QUIT_APPLICATION"
// to "applicationExit".

#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/flow/states/state_listener.h"

namespace Tavrix {
class Event;
}

namespace Charadix {

class StandInMainMenuState : public Tavrix::State {
  public:
    StandInMainMenuState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents);

    Tavrix::Transition* onGoToGameplay = nullptr;
    Tavrix::Transition* onApplicationExit = nullptr;

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnPlayDeck(Tavrix::Event& event);
    void OnQuitApplication(Tavrix::Event& event);
    void OnLoaderHidden();

    Tavrix::GameComponents* gameComponents_;
    StateListener playDeck_;
    StateListener quitApplication_;
};

}  // namespace Charadix
