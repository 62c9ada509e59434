#pragma once
// The framework template's sample flow over several scenes:
//
//   start -> initmainmenu -> mainMenu -> initlevelselector -> levelSelector
//         -> initgameplay -> gameplay -> initlevelselector -> ...
//
// with the level selector leading back to the main menu and the main menu
// out to applicationExit. Every "init..." state shows the loading scene
// while its scene loads beside it.

#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/flow/sample/load_next_scene_state.h"
#include "game/flow/sample/sample_states.h"
#include "game/flow/states/simple_states.h"

namespace Charadix::Sample {

class MultiSceneApplicationFlow : public Tavrix::StateMachine {
  public:
    // ArgumentNullException naming "gameComponents" for no registry.
    explicit MultiSceneApplicationFlow(Tavrix::GameComponents* gameComponents);

    // In the order built.
    InitState* start = nullptr;
    LoadNextSceneState* initMainMenu = nullptr;
    LoadNextSceneState* initLevelSelector = nullptr;
    LoadNextSceneState* initGameplay = nullptr;
    LevelSelectorState* levelSelector = nullptr;
    Charadix::ApplicationExitState* applicationExit = nullptr;
    MainMenuState* mainMenu = nullptr;
    GameplayState* gameplay = nullptr;

    // Attached to "gameplay" towards "initlevelselector"; nothing performs them.
    Tavrix::Transition* onGameplayWin = nullptr;
    Tavrix::Transition* onGameplayLose = nullptr;
};

}  // namespace Charadix::Sample
