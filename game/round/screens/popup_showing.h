#pragma once
// Shows a popup by its name through the registry's popup factory and popup
// manager, as a root popup. Kept apart from the sound manager's headers:
// the popup factory's and the sound pools' collection helpers each declare
// a Tavrix::Pair of their own.

#include <string>

namespace Tavrix {
class GameComponents;
}

namespace Charadix {

// False, with an error logged, when the registry has no factory or manager
// or the factory knows no such popup.
bool ShowPopupByName(Tavrix::GameComponents* registry, const std::string& name);

}  // namespace Charadix
