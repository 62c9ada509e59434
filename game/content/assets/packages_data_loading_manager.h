#pragma once
// Start-up and menu loaders of item assets that are not commands
// themselves.

#include <memory>

#include "engine/core/delegate.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/commands/parallel_command_queue.h"

namespace Tavrix {
class GameComponents;
class IEventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class ContentItemsConfigItem;
class GameData;

// Loads the special events' assets once per start, in the deferred part of
// loading. It always ends with onComplete or onFail: a failure while online
// is only a missing file and the queue goes on to its completion; offline,
// or without a bundle configuration to load against, it reports onFail.
class PackagesDataLoadingManager {
  public:
    // Takes the game data from the registry.
    explicit PackagesDataLoadingManager(Tavrix::GameComponents& gameComponents);

    GameData* gameData = nullptr;  // not owned
    Tavrix::CommandQueue commandQueue;
    Engine::CallbackList<> onComplete;
    Engine::CallbackList<> onFail;

    void LoadData();

  private:
    void OnFailure();
};

// Fetches one content item's images and sounds, three at a time. Nothing in
// the game uses it at present.
class ContentItemsConfigItemDownloader {
  public:
    ContentItemsConfigItemDownloader(std::shared_ptr<ContentItemsConfigItem> configItem,
                                     Tavrix::IEventDispatcher* eventDispatcher);
    ~ContentItemsConfigItemDownloader();
    ContentItemsConfigItemDownloader(const ContentItemsConfigItemDownloader&) = delete;
    ContentItemsConfigItemDownloader& operator=(const ContentItemsConfigItemDownloader&) = delete;

    std::shared_ptr<ContentItemsConfigItem> configItem;
    Tavrix::ParallelCommandQueue commandQueue{3};
    Engine::CallbackList<> OnContentLoaded;

    void Load();

  private:
    Tavrix::IEventDispatcher* eventDispatcher_;
};

}  // namespace Charadix
