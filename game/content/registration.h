#pragma once
// The content's registrations by name: the game's sound ids and the
// components found by class (see framework/foundation/registration.h).

namespace Charadix {

// The framework's first; once.
void RegisterContent();

}  // namespace Charadix
