/*
 * Fetches one remote image through the shared download table, finishing at once when the entry is
 * already loaded and otherwise leaving a waiter on the entry that calls Finish later.
 */
#include "game/content/assets/load_remote_texture_command.h"

#include <utility>

#include "framework/presentation/images/advanced_texture.h"
#include "game/content/assets/asset_downloading_manager.h"

namespace Charadix {

LoadRemoteTextureCommand::LoadRemoteTextureCommand(std::string url, Ready onAssetReady)
    : url(std::move(url)), onAssetReady(std::move(onAssetReady)) {}

// The key is this command and 0, so the delegate Abort builds matches the one Execute added,
// although the two are separate objects.
Engine::Delegate<void(DownloadedAssetData&)> LoadRemoteTextureCommand::Waiter() {
    // The entry may outlive a command that a cleared queue dropped.
    return Engine::Delegate<void(DownloadedAssetData&)>::Keyed(
        this, 0, [weak = weak_from_this()](DownloadedAssetData&) {
            if (auto self = weak.lock()) static_cast<LoadRemoteTextureCommand&>(*self).Finish();
        });
}

void LoadRemoteTextureCommand::Execute() {
    assetData = AssetDownloadingManager::instance().GetAsset(url);
    if (assetData->isLoaded()) {
        Finish();
        return;
    }
    assetData->onDataLoaded.Add(Waiter());
}

void LoadRemoteTextureCommand::Abort() {
    // assetData is still null when the command is aborted before Execute, and then there is no
    // waiter to remove.
    if (assetData) assetData->onDataLoaded.Remove(Waiter());
    NotifyAbort();
}

void LoadRemoteTextureCommand::Finish() {
    auto texture = assetData->GetAdvancedTexture();
    if (onAssetReady) onAssetReady(texture);
    if (texture)
        NotifySuccess();
    else
        NotifyFail();
}

}  // namespace Charadix
