#pragma once
// The flow's registrations by name (see framework/foundation/registration.h):
// the template sample's enumerations and scene builders (and its flow as
// the start-up's MULTI_SCENE), after those of the libraries below.

namespace Charadix {

// Once; the content's and the game UI's first.
void RegisterFlow();

}  // namespace Charadix
