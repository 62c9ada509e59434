#pragma once
// What the results list needs of its row that asks for the recording
// permissions. The row's component (the permission screens' button, which
// asks when pressed) implements it; the results screen only hears the
// refusals it reports, to show the reminder popup, and watches the grant
// itself.

#include "engine/core/delegate.h"

namespace Charadix {

class IAskPermissionRow {
  public:
    virtual ~IAskPermissionRow() = default;
    // Raised when a request ended without all the permissions granted.
    virtual Engine::CallbackList<>& rightsDeclined() = 0;
};

}  // namespace Charadix
