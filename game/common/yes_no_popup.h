#pragma once
// What lower layers need of the yes/no popup; the popup itself is built by
// the application flow on top of the popup framework.

#include "engine/core/delegate.h"

namespace Charadix {

class IYesNoPopup {
  public:
    virtual ~IYesNoPopup() = default;

    // Raised with true by the yes button and with false by the no button.
    virtual Engine::CallbackList<bool>& onChosen() = 0;

    // Whether the popup closes itself after the button.
    bool closeOnYes = true;
    bool closeOnNo = true;
};

}  // namespace Charadix
