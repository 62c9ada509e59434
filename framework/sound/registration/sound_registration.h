#pragma once
// The sound framework's registrations by name: its components and the
// enumerations named in data (see framework/foundation/registration.h).

namespace Tavrix {

// The presentation's first; once.
void RegisterSound();

}  // namespace Tavrix
