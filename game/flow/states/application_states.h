#pragma once
// The classes of the flow's states that other work builds, one line each.

#include "game/flow/loading/loading_state.h"
#include "game/flow/menu/main_menu_state.h"
#include "game/round/state/gameplay_state.h"

namespace Charadix {

using LoadingStateClass = LoadingState;
// It builds the menu through the menu controller the game's scene registers.
using MainMenuStateClass = MainMenuState;
using GameplayStateClass = GameplayState;

}  // namespace Charadix
