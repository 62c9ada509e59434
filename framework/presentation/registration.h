#pragma once
// The presentation's registrations by name, the popup tween providers among
// them (see framework/foundation/registration.h).

namespace Tavrix {

// The services' first; once.
void RegisterPresentation();

}  // namespace Tavrix
