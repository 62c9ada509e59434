#pragma once
// The deck step and the special-event assets of loading, as commands.
//
// LoadDeckDataCommand runs a pass of the deck loader over the decks it has
// not handled yet; it succeeds when the loader completes. The loading state
// makes two over one loader (the first pass and the lazy second one), so a
// completion reaches both: the first's repeated success then reaches no
// queue. Either brings the registry's custom-deck manager up to date first.
//
// LoadPackagesDataCommand loads the special events' assets. It ends with
// exactly one outcome: success when the loader completes (a failed file
// while online is only missing), failure when the loader fails (offline,
// or without a bundle configuration to load against).

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "framework/services/commands/command_queue.h"
#include "game/content/assets/packages_data_loading_manager.h"
#include "game/content/deckloading/deck_data_loading_manager.h"

namespace Tavrix {
class GameComponents;
}

namespace Charadix {

class LoadDeckDataCommand : public Tavrix::BaseCommand {
  public:
    using ProfilingData = DeckDataLoadingManager::ProfilingData;

    // The loader must outlive the command.
    LoadDeckDataCommand(Tavrix::GameComponents& gameComponents,
                        std::shared_ptr<ProfilingData> profilingData,
                        DeckDataLoadingManager& deckDataLoadingManager);
    ~LoadDeckDataCommand() override;

    // The loader's share of decks loaded, 0 to 1.
    Engine::CallbackList<float> onProgress;

    bool IsValid() override { return true; }
    // Listens to the loader from the first run on, then starts a pass.
    void Execute() override;
    std::string ToString() const override { return "LoadDeckDataCommand"; }

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    void OnLoaderComplete();

    Tavrix::GameComponents& gameComponents_;
    std::shared_ptr<ProfilingData> profilingData_;
    DeckDataLoadingManager& deckDataLoadingManager_;
    bool listening_ = false;
};

class LoadPackagesDataCommand : public Tavrix::BaseCommand {
  public:
    using ProfilingData = DeckDataLoadingManager::ProfilingData;

    // Makes its loader (which takes the game data from the registry).
    LoadPackagesDataCommand(Tavrix::GameComponents& gameComponents,
                            std::shared_ptr<ProfilingData> profilingData);
    ~LoadPackagesDataCommand() override;

    // The loader reports no share of its own; nothing raises it yet.
    Engine::CallbackList<float> onProgress;

    bool IsValid() override { return true; }
    void Execute() override;
    std::string ToString() const override { return "LoadPackagesDataCommand"; }

    PackagesDataLoadingManager& packagesDataLoadingManager() noexcept { return loader_; }

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    void End(bool succeeded);

    std::shared_ptr<ProfilingData> profilingData_;
    PackagesDataLoadingManager loader_;
    bool ended_ = false;
};

}  // namespace Charadix
