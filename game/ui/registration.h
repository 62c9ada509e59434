#pragma once
// The game's look and shared popups register by name what the popup
// manager looks up: the promotion popup's tween provider class. Calls the
// entry points of the libraries below first.

namespace Charadix {

void RegisterUI();

}  // namespace Charadix
