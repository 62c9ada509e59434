#pragma once
// What this run of the application is, registered first at start-up.

#include "engine/core/system_object.h"

namespace Charadix {

enum class ApplicationType : int {
    SINGLE_SCENE = 0,  // the game's flow
    MULTI_SCENE = 1,   // the framework template's sample flow
};

class SessionData : public Engine::SystemObject {
  public:
    ApplicationType applicationType = ApplicationType::SINGLE_SCENE;
};

}  // namespace Charadix
