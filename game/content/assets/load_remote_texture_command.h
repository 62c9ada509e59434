#pragma once
// Asks the image table for one image and reports when the entry has loaded:
// the image (or none) goes to onAssetReady first, then the command succeeds
// when there is an image and fails when there is none. Several commands for
// one address share one entry and one download, and finish in the order in
// which they asked.

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "framework/services/commands/command_queue.h"

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class DownloadedAssetData;

class LoadRemoteTextureCommand : public Tavrix::BaseCommand {
  public:
    using Ready = Engine::Delegate<void(std::shared_ptr<Tavrix::AdvancedTexture>)>;

    LoadRemoteTextureCommand(std::string url, Ready onAssetReady);

    std::string url;
    Ready onAssetReady;
    // The entry waited for; set by Execute.
    std::shared_ptr<DownloadedAssetData> assetData;

    bool IsValid() override { return !url.empty(); }
    void Execute() override;
    // Stops waiting for the entry (its load goes on for others).
    void Abort() override;

    std::string ToString() const override { return "LoadRemoteTextureCommand [" + url + "]"; }

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    Engine::Delegate<void(DownloadedAssetData&)> Waiter();
    void Finish();
};

}  // namespace Charadix
