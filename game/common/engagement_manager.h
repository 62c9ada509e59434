#pragma once
// The engagement service's per-player resources, registered at start-up.
// This game runs without such a service, so every resource reads as the
// empty text.

#include <string>
#include <string_view>

#include "engine/core/system_object.h"

namespace Tavrix {
class GameComponents;
}

namespace Charadix {

class EngagementManager : public Engine::SystemObject {
  public:
    explicit EngagementManager(Tavrix::GameComponents& gameComponents)
        : gameComponents_(&gameComponents) {}

    // Nothing to start or stop without a service.
    void Init() {}
    void Clean() {}

    // The empty text, whatever is asked (the default is not handed back:
    // callers rely on "no answer" being empty).
    static std::string GetResource(std::string_view resourceId, std::string_view attributeName,
                                   std::string_view defaultValue);

    Tavrix::GameComponents& gameComponents() const noexcept { return *gameComponents_; }

  private:
    Tavrix::GameComponents* gameComponents_;
};

}  // namespace Charadix
