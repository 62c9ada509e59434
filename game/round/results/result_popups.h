#pragma once
// The results' questions and notices: the yes/no popup, or the one-button
// message popup, by its name, set up with the texts, as a root popup. Kept apart from the sound
// manager's headers: the popup factory's and the sound pools' collection
// helpers each declare a Tavrix::Pair of their own.

#include <string>

#include "engine/core/delegate.h"

namespace Tavrix {
class GameComponents;
}

namespace Charadix {

// False, with an error logged, when the registry has no factory or manager
// or the popup of that name is not a yes/no popup.
bool AskYesNo(Tavrix::GameComponents* registry, const std::string& popupName, const std::string& header,
              const std::string& question,
              const std::string& yes, const std::string& no, Engine::Delegate<void(bool)> answer);

// False, with an error logged, when the registry has no factory or manager
// or the popup of that name is not a message popup.
bool Tell(Tavrix::GameComponents* registry, const std::string& popupName, const std::string& header,
          const std::string& message, const std::string& button);

}  // namespace Charadix
