#pragma once
// The least the flow needs of the states other work builds: the loading
// ("loading"), the main menu ("mainMenu") and the round ("gameplay"). They
// carry the transition fields the real states carry, under names of their
// own, so the real states replace them in application_states.h alone.
//
// - loading: shows the loading view without its first-launch notice, says
//   "LOADING_STARTED", and on the next frame "LOADING_COMPLETE", then goes
//   to "login";
// - main menu: the launch has reached the menu, so the first-launch flag
//   is stored (false) on the first entry, and the loading view slides away
//   and is removed; "PLAY_DECK" goes to "gameplay", "QUIT_APPLICATION" to
//   "applicationExit";
// - gameplay: "BACK_TO_MAIN_MENU" goes back through "initmainmenu".

#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/flow/states/state_listener.h"

namespace Tavrix {
class Event;
}

namespace Charadix {

class StandInLoadingState : public Tavrix::State {
  public:
    StandInLoadingState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents);

    Tavrix::Transition* onLoadingComplete = nullptr;

  protected:
    void OnEnter() override;
    void OnUpdate() override;

  private:
    Tavrix::GameComponents* gameComponents_;
    bool completeNextFrame_ = false;
};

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

class StandInGameplayState : public Tavrix::State {
  public:
    StandInGameplayState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents);

    Tavrix::Transition* onGoToMainMenu = nullptr;

  protected:
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnBackToMainMenu(Tavrix::Event& event);

    Tavrix::GameComponents* gameComponents_;
    StateListener backToMainMenu_;
};

}  // namespace Charadix
