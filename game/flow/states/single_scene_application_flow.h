#pragma once
// The game's application state machine: the phases from the splash to the
// menu, the round and the exit, in the order they are built (the first is
// entered first):
//   "start", "firstLaunch" (only on a first launch, or where the privacy
//   notice is due and has not been shown), "loading", "login", "mainMenu",
//   "applicationExit", "initmainmenu" (the view "MainMenu"), "gameplay".
// Every transition is a plain one, performed by the state that owns it:
//   start -> firstLaunch (or loading) on "SPLASH_SCREEN_COMPLETE",
//   firstLaunch -> loading on "PLAY_CLICKED", loading -> login when loaded,
//   login -> mainMenu once signed in, mainMenu -> gameplay for a round,
//   mainMenu -> applicationExit on "QUIT_APPLICATION", gameplay ->
//   initmainmenu after a round, initmainmenu -> mainMenu once the view shows.

#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/flow/states/application_states.h"
#include "game/flow/states/simple_states.h"

namespace Charadix {

class SingleSceneApplicationFlow : public Tavrix::StateMachine {
  public:
    // Reads the stored first-launch and privacy-notice flags from the
    // registry's CharadixLocalData. ArgumentNullException naming
    // "gameComponents" for no registry.
    explicit SingleSceneApplicationFlow(Tavrix::GameComponents* gameComponents);

    // Whether a first launch's notice is shown in this run.
    static bool ShowsFirstLaunch(Tavrix::GameComponents& gameComponents);

    InitState* start = nullptr;
    FirstLaunchState* firstLaunchState = nullptr;  // none when not shown
    LoadingStateClass* loading = nullptr;
    LoginState* login = nullptr;
    MainMenuStateClass* mainmenu = nullptr;
    ApplicationExitState* applicationexit = nullptr;
    InitializeViewState* initmainmenu = nullptr;
    GameplayStateClass* gameplay = nullptr;

    Tavrix::Transition* loadingToLogin = nullptr;
    Tavrix::Transition* loginToMainMenu = nullptr;
    Tavrix::Transition* initMainMenuToMainMenu = nullptr;
    Tavrix::Transition* gameplayToInitMainMenu = nullptr;
    Tavrix::Transition* mainMenuToGameplay = nullptr;
    Tavrix::Transition* mainMenuToApplicationExit = nullptr;
    Tavrix::Transition* startToFirstLaunch = nullptr;  // when firstLaunch is shown
    Tavrix::Transition* firstLaunchToLoading = nullptr;
    Tavrix::Transition* startToLoading = nullptr;  // when it is not
};

}  // namespace Charadix
