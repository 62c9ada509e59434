#pragma once
// What `charadix` registers before anything looks a name up: the entry
// point of the highest game library it links, which registers those below
// it first. A program linked as `charadix` is and calling only this finds
// every name the game looks up (tests/app/registration).

#include "game/flow/registration.h"

namespace Charadix {

inline void RegisterApplication() {
    RegisterFlow();
}

}  // namespace Charadix
