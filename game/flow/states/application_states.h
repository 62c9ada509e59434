#pragma once
// The classes of the flow's states that other work builds. The main menu's
// is still a stand-in carrying the fields the real state carries, so the
// real state takes its place on its line here.

#include "game/flow/loading/loading_state.h"
#include "game/flow/menu/main_menu_state.h"
#include "game/flow/states/stand_in_states.h"
#include "game/round/state/gameplay_state.h"

namespace Charadix {

using LoadingStateClass = LoadingState;
// The menu state proper (MainMenuState) builds the menu through the menu
// controller it finds in the registry; until the game's scene registers
// one, the stand-in stays. The swap is this one line:
//     using MainMenuStateClass = MainMenuState;
using MainMenuStateClass = StandInMainMenuState;
using GameplayStateClass = GameplayState;

}  // namespace Charadix
