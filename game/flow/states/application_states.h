#pragma once
// The classes of the flow's states that later work builds. Each stand-in
// carries the fields the real state carries, so a real state takes its
// place on its line here.

#include "game/flow/states/stand_in_states.h"

namespace Charadix {

using LoadingStateClass = StandInLoadingState;
using MainMenuStateClass = StandInMainMenuState;
using GameplayStateClass = StandInGameplayState;

}  // namespace Charadix
