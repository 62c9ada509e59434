#include "game/content/remote/remote_config_caching_manager.h"

#include "framework/services/commands/command_queue.h"

namespace Charadix {

RemoteConfigCachingManager::RemoteConfigCachingManager(Tavrix::GameComponents* components)
    : gameComponents(components), commandQueue(std::make_unique<Tavrix::CommandQueue>()) {}

RemoteConfigCachingManager::~RemoteConfigCachingManager() = default;

void RemoteConfigCachingManager::Cache() {}

}  // namespace Charadix
