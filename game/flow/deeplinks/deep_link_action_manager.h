#pragma once
// Turns links into menu actions. The start-up registers one for the whole
// run and hands it the "app" dispatcher it made in the same registration
// (none when a dispatcher was registered before: the manager then listens
// to nothing). What it does with links comes with the deep links
// themselves; until then it only keeps what the start-up gave it.

#include "engine/core/system_object.h"

namespace Tavrix {
class EventDispatcher;
class GameComponents;
}  // namespace Tavrix

namespace Charadix {

class DeepLinkActionManager : public Engine::SystemObject {
  public:
    DeepLinkActionManager(Tavrix::EventDispatcher* eventDispatcher,
                          Tavrix::GameComponents& gameComponents)
        : eventDispatcher_(eventDispatcher), gameComponents_(&gameComponents) {}

    // Removes the listeners; nothing listens yet.
    void Clean() {}

    Tavrix::EventDispatcher* eventDispatcher() const noexcept { return eventDispatcher_; }
    Tavrix::GameComponents& gameComponents() const noexcept { return *gameComponents_; }

  private:
    Tavrix::EventDispatcher* eventDispatcher_;
    Tavrix::GameComponents* gameComponents_;
};

}  // namespace Charadix
