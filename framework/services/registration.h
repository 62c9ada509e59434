#pragma once
// The services' registrations by name (see framework/foundation/registration.h).

namespace Tavrix {

// The foundation's first; once.
void RegisterServices();

}  // namespace Tavrix
