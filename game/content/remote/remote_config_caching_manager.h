#pragma once
// A registered service kept for the main menu's one call; it caches
// nothing itself (the download commands keep their own caches).

#include <memory>

#include "engine/core/system_object.h"

namespace Tavrix {
class CommandQueue;
class GameComponents;
}  // namespace Tavrix

namespace Charadix {

class RemoteConfigCachingManager : public Engine::SystemObject {
  public:
    explicit RemoteConfigCachingManager(Tavrix::GameComponents* gameComponents);
    ~RemoteConfigCachingManager() override;

    // Does nothing.
    void Cache();

    bool cacheDeckList = false;
    Tavrix::GameComponents* gameComponents;
    std::unique_ptr<Tavrix::CommandQueue> commandQueue;
};

}  // namespace Charadix
