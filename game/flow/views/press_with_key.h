#pragma once
// Presses the button on its object when one of its keys goes down, for a
// player at a keyboard. The screen shows the key beside the button.

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/system/input.h"

namespace Charadix {

class PressWithKey : public Engine::Behaviour {
  public:
    std::vector<Engine::KeyCode> keys{Engine::KeyCode::Return, Engine::KeyCode::Space};

  protected:
    void Update() override;
};

}  // namespace Charadix
