/*
 * Builds the list of loads for each kind of configuration item and hands it to the shared inner
 * queue. Execute checks what it needs, pushes loads for the paths an item names and starts the
 * queue; the callbacks then write the results into the item as they arrive. They hold the item by
 * shared pointer, so it stays alive until its loads are done even if the configuration lets it go.
 * The commands differ in how they treat an empty queue, an inactive item and a failed load.
 */
#include "game/content/assets/config_asset_commands.h"

#include <utility>

#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/game_data.h"

namespace Charadix {

namespace {

using TexturePtr = AssetsDownloadCommand::TexturePtr;
using Engine::AudioClipPtr;

}  // namespace

// ------------------------------------------------------------------ events

DownloadEventAssetsCommand::DownloadEventAssetsCommand(std::string url, GameDataPtr gameData)
    : AssetsDownloadCommand(std::move(url), std::move(gameData)) {}

void DownloadEventAssetsCommand::Execute() {
    if (!gameData || !gameData->eventConfig) {
        NotifyFail();
        return;
    }
    const auto active = gameData->eventConfig->GetActiveDetails(std::string_view());
    for (const auto& item : *active)
        if (item && item->IsTimeValid()) Push(item);
    // Reached with nothing queued when no listed event is valid now, or when the valid ones name
    // no paths.
    if (SucceedIfNothingQueued()) return;
    // With true, a failed load moves the progress on even while offline, so one lost picture does
    // not stop the others.
    RunQueue(true);
}

// One event can queue up to 13 loads. Three full events make 39, more than the default queue width
// of 30, so the last ones wait for a free slot.
void DownloadEventAssetsCommand::Push(const std::shared_ptr<EventConfigItem>& item) {
    using E = EventConfigItem;
    // The helper captures by reference because it runs only inside this call. The callback it
    // pushes outlives the call, so that one copies the item pointer and the member pointer. The
    // member pointer lets one helper fill any plain texture field.
    auto image = [&](const std::string& path, TexturePtr E::*field) {
        if (!path.empty())
            PushImage(path,
                      [item, field](TexturePtr texture) { (*item).*field = std::move(texture); });
    };
    auto sound = [&](const std::string& path, AudioClipPtr E::*field) {
        if (!path.empty())
            PushSound(path, [item, field](AudioClipPtr clip) { (*item).*field = std::move(clip); });
    };
    image(item->AndroidBannerURL(), &E::banner);
    image(item->BundlesSectionHeaderURL(), &E::bundleSectionHeader);
    image(item->StoreSectionBackgroundURL(), &E::storeSectionBackground);
    // This background is stored through a method, not a plain field, so the member pointer helper
    // cannot take it.
    if (const std::string path = item->DecksGridCustomSectionBackgroundURL(); !path.empty()) {
        PushImage(path, [item](TexturePtr texture) {
            item->decksGridCustomSectionBackground(std::move(texture));
        });
    }
    image(item->BundleBannerOverlayURL(), &E::bundleBannerOverlay);
    if (const std::string path = item->jumpscareAnimationURL(); !path.empty()) {
        // Kept only when it arrived; a jump-scare plays once.
        PushImage(path, [item](TexturePtr texture) {
            if (!texture) return;
            // Must come before the move below, which leaves the local pointer null.
            texture->setLoopCount(1);
            item->jumpscareAnimation = std::move(texture);
        });
    }
    sound(item->jumpscareSoundURL(), &E::jumpscareSound);
    image(item->InstructionImageURL(), &E::instructionImage);
    sound(item->exportVideoMusicURL(), &E::exportVideoMusic);
    image(item->exportVideoEndCardURL(), &E::exportVideoEndCard);
    image(item->videoOverlayURL(), &E::videoOverlay);
    image(item->scorecardVideoPreviewBezelURL(), &E::scorecardVideoPreviewBezel);
    image(item->exportProgressAnimationURL(), &E::exportProgressAnimation);
}

// ----------------------------------------------------------- content items

DownloadContentItemsAssetsCommand::DownloadContentItemsAssetsCommand(std::string url,
                                                                     GameDataPtr gameData)
    : AssetsDownloadCommand(std::move(url), std::move(gameData)) {}

// With gameData null, IsValid returns false for this form although Execute works, so a runner that
// tests IsValid first would not run it.
DownloadContentItemsAssetsCommand::DownloadContentItemsAssetsCommand(
    std::string url, std::shared_ptr<ContentItemsConfigItem> configItem)
    : AssetsDownloadCommand(std::move(url), nullptr), configItem(std::move(configItem)) {}

void DownloadContentItemsAssetsCommand::Execute() {
    // A given item wins: the configuration is consulted only when configItem is null.
    const bool fromConfig = !configItem && gameData && gameData->contentItemsConfig;
    if (!configItem && !fromConfig) {
        NotifyFail();
        return;
    }
    // Drops loads left in the queue by an earlier run, so that they are not fetched a second time.
    commandQueue.Clear();
    if (configItem) {
        Push(configItem);
    } else {
        // Held here: the range-for would not keep a temporary list alive.
        const auto active = gameData->contentItemsConfig->GetActiveDetails(std::string_view());
        for (const auto& item : *active)
            if (item) Push(item);
    }
    // There is no early success here: with no paths at all the empty queue is still started, and
    // success comes from its completion. An offline failure stops the remaining loads of every
    // item, not just those of the item it belongs to.
    RunQueue(false);
}

// Queues up to twelve images and one sound, skipping empty paths. A skipped path leaves its field
// untouched, while a failed image load can overwrite the field with null.
void DownloadContentItemsAssetsCommand::Push(const std::shared_ptr<ContentItemsConfigItem>& item) {
    using C = ContentItemsConfigItem;
    auto image = [&](const std::string& path, TexturePtr C::*field) {
        if (!path.empty())
            PushImage(path,
                      [item, field](TexturePtr texture) { (*item).*field = std::move(texture); });
    };
    image(item->bgImageURL(), &C::bgImage);
    image(item->headerImageURL(), &C::headerImage);
    image(item->bgOverlayTopLeftImageURL(), &C::bgOverlayTopLeftImage);
    image(item->bgOverlayTopRightImageURL(), &C::bgOverlayTopRightImage);
    image(item->bgOverlayHorizontalTileImageURL(), &C::bgOverlayHorizontalTileImage);
    image(item->topSeparatorImageURL(), &C::topSeparatorImage);
    image(item->buyButtonImageURL(), &C::buyButtonImage);
    image(item->discountImageURL(), &C::discountImage);
    image(item->tileBGURL(), &C::tileBG);
    image(item->particleImageURL(), &C::particleImage);
    image(item->leftBorderImageURL(), &C::leftBorderImage);
    image(item->rightBorderImageURL(), &C::rightBorderImage);
    if (const std::string path = item->musicURL(); !path.empty())
        PushSound(path, [item](AudioClipPtr clip) { item->music = std::move(clip); });
}

// ------------------------------------------------- carousel, welcome offers

template <class Item>
ItemAssetsDownloadCommand<Item>::ItemAssetsDownloadCommand(std::string url,
                                                           std::shared_ptr<Item> details,
                                                           GameDataPtr gameData)
    : AssetsDownloadCommand(std::move(url), std::move(gameData)), details(std::move(details)) {}

// Reads details without a null test, so IsValid must hold before this is called. The bundle
// configuration is only tested for presence; nothing is read from it here.
template <class Item>
void ItemAssetsDownloadCommand<Item>::Execute() {
    if (!gameData || !gameData->bundleConfig) {
        NotifyFail();
        return;
    }
    commandQueue.Clear();
    // An inactive item queues nothing, so the next line ends the run in success, and NotifySuccess
    // marks its assets loaded as well.
    if (details->active()) PushAssets();
    if (SucceedIfNothingQueued()) return;
    RunQueue(false);
}

// The flag is set before the base class reports, so listeners already see it. It says that the run
// succeeded, not that every picture arrived: a load that fails online leaves its field empty and
// the run still succeeds.
template <class Item>
void ItemAssetsDownloadCommand<Item>::NotifySuccess() {
    details->assetsLoaded = true;
    AssetsDownloadCommand::NotifySuccess();
}

// After a failed load the queue has already been stopped by the base class, and the second stop
// finds nothing left to do. The early failure in Execute also passes through here.
template <class Item>
void ItemAssetsDownloadCommand<Item>::NotifyFail() {
    StopInnerQueue();
    AssetsDownloadCommand::NotifyFail();
}

// The template bodies live in this file only, so a further item type needs its own instantiation
// here and a matching extern declaration in the header.
template class ItemAssetsDownloadCommand<CarouselConfigItem>;
template class ItemAssetsDownloadCommand<WelcomeEventConfigItem>;

DownloadCarouselAssetsCommand::DownloadCarouselAssetsCommand(
    std::string url, std::shared_ptr<CarouselConfigItem> details, GameDataPtr gameData)
    : ItemAssetsDownloadCommand(std::move(url), std::move(details), std::move(gameData)) {}

// An empty folder address is refused because each asset address is built from it.
bool DownloadCarouselAssetsCommand::IsValid() {
    return details != nullptr && gameData != nullptr && !url.empty();
}

void DownloadCarouselAssetsCommand::PushAssets() {
    // The local copy lets the callbacks own the item. Using details inside them would capture the
    // command's this pointer instead.
    const auto item = details;
    if (const std::string path = item->backgroundImageURL(); !path.empty())
        PushImage(path, [item](TexturePtr t) { item->backgroundImage(std::move(t)); });
    if (const std::string path = item->countdownCardDescViewURL(); !path.empty())
        PushImage(path, [item](TexturePtr t) { item->countdownCardDescView(std::move(t)); });
    if (const std::string path = item->countdownCardGridURL(); !path.empty())
        PushImage(path, [item](TexturePtr t) { item->countdownCardGrid(std::move(t)); });
    if (const std::string path = item->decksGridCustomSectionBackgroundURL(); !path.empty()) {
        PushImage(path,
                  [item](TexturePtr t) { item->decksGridCustomSectionBackground(std::move(t)); });
    }
    if (const std::string path = item->appearanceSoundEffectURL(); !path.empty())
        PushSound(path, [item](AudioClipPtr c) { item->appearanceSoundEffect(std::move(c)); });
}

DownloadWelcomeEventAssetsCommand::DownloadWelcomeEventAssetsCommand(
    std::string url, std::shared_ptr<WelcomeEventConfigItem> details, GameDataPtr gameData)
    : ItemAssetsDownloadCommand(std::move(url), std::move(details), std::move(gameData)) {}

// With both paths set the progress moves in steps of 0.5; with neither, Execute succeeds at once
// and reports no progress.
void DownloadWelcomeEventAssetsCommand::PushAssets() {
    const auto item = details;
    if (const std::string path = item->backgroundImageURL(); !path.empty())
        PushImage(path, [item](TexturePtr t) { item->backgroundImage(std::move(t)); });
    if (const std::string path = item->countdownCardGridURL(); !path.empty())
        PushImage(path, [item](TexturePtr t) { item->countdownCardGrid(std::move(t)); });
}

// ----------------------------------------------------------------- bundles

DownloadBundleAssetsCommand::DownloadBundleAssetsCommand(
    std::string url, std::shared_ptr<BundleConfigItem> bundleDetails, GameDataPtr gameData)
    : AssetsDownloadCommand(std::move(url), std::move(gameData)),
      bundleDetails(std::move(bundleDetails)) {}

// Execute reads bundleDetails without a test of its own, so this must hold first.
bool DownloadBundleAssetsCommand::IsValid() {
    return bundleDetails != nullptr && gameData != nullptr && !url.empty();
}

// An active bundle queues two to four loads, so a finished load adds between 0.5 and 0.25 to the
// progress. An inactive one starts an empty queue and, unlike a carousel entry, has no early
// success.
void DownloadBundleAssetsCommand::Execute() {
    commandQueue.Clear();
    if (bundleDetails->active()) {
        // The grid background and the card front are asked for even without
        // a path: the folder address itself then fails like a missing file.
        const auto item = bundleDetails;
        PushImage(item->decksGridBackgroundURL(),
                  [item](TexturePtr t) { item->decksGridBackground = std::move(t); });
        PushImage(item->cardFrontURL(), [item](TexturePtr t) { item->cardFront = std::move(t); });
        if (const std::string path = item->decksGridCustomSectionBackgroundURL(); !path.empty()) {
            PushImage(path, [item](TexturePtr t) {
                item->decksGridCustomSectionBackground(std::move(t));
            });
        }
        if (const std::string path = item->appearanceSoundEffectURL(); !path.empty())
            PushSound(path, [item](AudioClipPtr c) { item->appearanceSoundEffect(std::move(c)); });
    }
    // With false, a load that fails online is counted as done, so a bundle without a card front
    // can still succeed; offline, the first failure ends the command.
    RunQueue(false);
}

DownloadBundleDetailsAssetsCommand::DownloadBundleDetailsAssetsCommand(
    std::string url, std::shared_ptr<BundleConfigItem> bundleDetails, GameDataPtr gameData)
    : AssetsDownloadCommand(std::move(url), std::move(gameData), 2),
      bundleDetails(std::move(bundleDetails)) {}

bool DownloadBundleDetailsAssetsCommand::IsValid() {
    return bundleDetails != nullptr && gameData != nullptr && !url.empty();
}

// Does not look at whether the bundle is active. As the queue runs without outcome hooks, a failed
// load neither counts nor fails the command, even offline: once the queue completes the command
// succeeds, and cardBack may be null.
void DownloadBundleDetailsAssetsCommand::Execute() {
    commandQueue.Clear();
    const auto item = bundleDetails;
    PushImage(item->cardBackURL(), [item](TexturePtr t) { item->cardBack = std::move(t); });
    RunQueueUnhooked();
}

}  // namespace Charadix
