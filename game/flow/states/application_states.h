#pragma once
// The classes of the flow's states that later work builds. Each stand-in
// carries the fields the real state carries, so a real state takes its
// place on its line here.

#include "game/flow/menu/main_menu_state.h"
#include "game/flow/states/stand_in_states.h"

namespace Charadix {

using LoadingStateClass = StandInLoadingState;
// The menu state proper (MainMenuState) builds the menu through the menu
// controller it finds in the registry; until the game's scene registers
// one, the stand-in stays. The swap is this one line:
//     using MainMenuStateClass = MainMenuState;
using MainMenuStateClass = StandInMainMenuState;
using GameplayStateClass = StandInGameplayState;

}  // namespace Charadix
