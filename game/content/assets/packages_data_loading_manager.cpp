/*
 * Queues downloads of two kinds: the special events' assets, and the images and sound of one
 * content item. PackagesDataLoadingManager fills its queue in LoadData and turns the outcome into
 * onComplete or onFail, with the network status deciding whether a failed command ends the run.
 * ContentItemsConfigItemDownloader fills its queue in the constructor and starts it in Load.
 * Listeners belong on both before the start, because a texture command whose image is already
 * loaded finishes inside its own Execute.
 */
#include "game/content/assets/packages_data_loading_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/images/apng_texture.h"
#include "framework/services/registry/game_components.h"
#include "game/content/assets/asset_download_commands.h"
#include "game/content/assets/config_asset_commands.h"
#include "game/content/assets/load_remote_texture_command.h"
#include "game/content/config/content_items_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/remote/game_statics.h"
#include "game/content/remote/network_monitor.h"

namespace Charadix {

// ---------------------------------------------------------- PackagesDataLoadingManager

PackagesDataLoadingManager::PackagesDataLoadingManager(Tavrix::GameComponents& gameComponents)
    : gameData(&gameComponents.Get<GameData>()) {}

// Checks the configuration first, then queues the single event command, attaches the handlers and
// only then starts the queue, so that an early result is not missed.
void PackagesDataLoadingManager::LoadData() {
    if (!gameData || !gameData->bundleConfig) {
        Engine::Debug::LogError("Bundle config not ready when trying to load assets");
        // Nothing can be loaded against a missing configuration, online or
        // not: the deferred loading waiting for us must hear an end.
        commandQueue.Clear();
        onFail.Raise();
        return;
    }
    commandQueue.PushCommand(
        std::make_shared<DownloadEventAssetsCommand>(GameStatics::EVENT_ASSETS_URL(), gameData));
    // Both handlers capture this as a plain pointer, so the manager must stay alive and in place
    // while its queue runs. The numbers 1 and 2 keep their keys apart.
    commandQueue.onCommandFail.Add(Tavrix::BaseCommand::Callback::Keyed(
        this, 1, [this](Tavrix::BaseCommand&) { OnFailure(); }));
    commandQueue.onComplete.Add(
        Engine::Delegate<void()>::Keyed(this, 2, [this] { onComplete.Raise(); }));
    commandQueue.StartProcessing();
}

// Runs for a failed command. While connected it returns and leaves the queue to reach its own
// completion; otherwise it drops the remaining work.
void PackagesDataLoadingManager::OnFailure() {
    if (NetworkMonitor::status() == ConnectionStatus::Connected) return;
    // The completion handler goes before the queue is emptied, so that emptying it cannot raise
    // onComplete as well as onFail. LoadData adds the handler again on its next run.
    commandQueue.onComplete.Clear();
    commandQueue.Clear();
    onFail.Raise();
}

// ---------------------------------------------------- ContentItemsConfigItemDownloader

ContentItemsConfigItemDownloader::ContentItemsConfigItemDownloader(
    std::shared_ptr<ContentItemsConfigItem> item, Tavrix::IEventDispatcher* eventDispatcher)
    : configItem(std::move(item)), eventDispatcher_(eventDispatcher) {
    using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;
    const std::string prefix = GameStatics::CONTENT_ITEMS_ASSETS_URL();
    // The callbacks below copy this shared pointer, so the item outlives the downloader if a
    // command still holds its callback.
    const auto item_ = configItem;
    // Queues one image unless its path is empty. The outer captures are references, which is
    // enough because the helper runs only inside this constructor; the inner callback runs later
    // and so copies the item and the setter. A failed load also reaches the setter, with a null
    // texture, and overwrites what the field held.
    auto image = [&](const std::string& path, auto set) {
        if (path.empty()) return;
        commandQueue.PushCommand(std::make_shared<LoadRemoteTextureCommand>(
            prefix + path, LoadRemoteTextureCommand::Ready(
                               [item_, set](TexturePtr t) { set(*item_, std::move(t)); })));
    };
    using C = ContentItemsConfigItem;
    image(item_->bgImageURL(), [](C& c, TexturePtr t) { c.bgImage = std::move(t); });
    image(item_->headerImageURL(), [](C& c, TexturePtr t) { c.headerImage = std::move(t); });
    image(item_->bgOverlayHorizontalTileImageURL(),
          [](C& c, TexturePtr t) { c.bgOverlayHorizontalTileImage = std::move(t); });
    image(item_->bgOverlayTopLeftImageURL(),
          [](C& c, TexturePtr t) { c.bgOverlayTopLeftImage = std::move(t); });
    image(item_->bgOverlayTopRightImageURL(),
          [](C& c, TexturePtr t) { c.bgOverlayTopRightImage = std::move(t); });
    image(item_->topSeparatorImageURL(),
          [](C& c, TexturePtr t) { c.topSeparatorImage = std::move(t); });
    image(item_->countdownCardDescViewURL(),
          [](C& c, TexturePtr t) { c.countdownCardDescView(std::move(t)); });
    image(item_->countdownCardGridURL(),
          [](C& c, TexturePtr t) { c.countdownCardGrid(std::move(t)); });
    image(item_->decksGridCustomSectionBackgroundURL(),
          [](C& c, TexturePtr t) { c.decksGridCustomSectionBackground(std::move(t)); });
    image(item_->leftBorderImageURL(),
          [](C& c, TexturePtr t) { c.leftBorderImage = std::move(t); });
    image(item_->particleImageURL(), [](C& c, TexturePtr t) { c.particleImage = std::move(t); });
    image(item_->rightBorderImageURL(),
          [](C& c, TexturePtr t) { c.rightBorderImage = std::move(t); });
    // The tile is asked for whenever the item names one, even as an empty path.
    const auto& meta = item_->GetMetaData();
    if (meta && meta->is_object() && meta->contains("tile-bg")) {
        commandQueue.PushCommand(std::make_shared<LoadRemoteTextureCommand>(
            prefix + item_->tileBGURL(), LoadRemoteTextureCommand::Ready([item_](TexturePtr t) {
                item_->tileBG = std::move(t);
            })));
    }
    // Shown as they come, without a file of their own.
    auto plain = [&](const std::string& path, bool sliced, auto set) {
        if (path.empty()) return;
        commandQueue.PushCommand(std::make_shared<DownloadTextureAnimationCommand>(
            prefix + path, DownloadTextureAnimationCommand::Completed(
                               [item_, sliced, set](std::shared_ptr<Tavrix::APNGTexture> t) {
                                   // The setters take an AdvancedTexture, so the animation is
                                   // wrapped in a new one here instead of coming from the shared
                                   // table. Only the buy button asks for the sliced sprite, which
                                   // is made before the item receives the texture.
                                   auto texture = std::make_shared<Tavrix::AdvancedTexture>(t);
                                   if (sliced) texture->PreGenerateSprite(true);
                                   set(*item_, std::move(texture));
                               })));
    };
    plain(item_->buyButtonImageURL(), true,
          [](C& c, TexturePtr t) { c.buyButtonImage = std::move(t); });
    plain(item_->discountImageURL(), false,
          [](C& c, TexturePtr t) { c.discountImage = std::move(t); });
    if (const std::string path = item_->appearanceSoundEffectURL(); !path.empty()) {
        commandQueue.PushCommand(std::make_shared<DownloadAudioCommand>(
            prefix + path, DownloadAudioCommand::Completed([item_](Engine::AudioClipPtr clip) {
                // A missing clip leaves the item's present sound in place, whereas a missing image
                // is stored as null.
                if (clip) item_->appearanceSoundEffect(std::move(clip));
            })));
    }
}

ContentItemsConfigItemDownloader::~ContentItemsConfigItemDownloader() {
    // The handler added by Load captures this, so it must not stay on the queue while the members
    // are torn down.
    commandQueue.onComplete.Clear();
}

void ContentItemsConfigItemDownloader::Load() {
    // Added before the start, since a queue of already loaded images may have little left to wait
    // for.
    commandQueue.onComplete.Add(
        Engine::Delegate<void()>::Keyed(this, 1, [this] { OnContentLoaded.Raise(); }));
    commandQueue.StartProcessing();
}

}  // namespace Charadix
