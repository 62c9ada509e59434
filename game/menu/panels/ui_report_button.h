#pragma once
// The help button: opens the platform firm's help page in the browser (the
// address is the "help-page-url" setting, LinkSettings).

#include "engine/scene/behaviour.h"

namespace Charadix {

class UIReportButton : public Engine::Behaviour {
  public:
    void Report();
};

}  // namespace Charadix
