#pragma once
// The asset commands of the configuration items: each fetches the images
// and sounds one kind of item names (paths under that kind's asset folder),
// stores them in the item's asset fields, reports progress and succeeds
// when its inner queue completes.

#include <memory>
#include <string>

#include "game/content/assets/assets_download_command.h"

namespace Charadix {

class BundleConfigItem;
class CarouselConfigItem;
class ContentItemsConfigItem;
class EventConfigItem;
class WelcomeEventConfigItem;

// Every special event the event configuration lists as active and that is
// time-valid now. A failed asset counts as done.
class DownloadEventAssetsCommand : public AssetsDownloadCommand {
  public:
    DownloadEventAssetsCommand(std::string url, GameDataPtr gameData);

    bool IsValid() override { return gameData != nullptr; }
    void Execute() override;
    std::string ToString() const override { return "DownloadEventAssetsCommand"; }

  private:
    void Push(const std::shared_ptr<EventConfigItem>& item);
};

// One given content item, or every content item the configuration lists as
// active. The single-item form has no game data and is run directly.
class DownloadContentItemsAssetsCommand : public AssetsDownloadCommand {
  public:
    DownloadContentItemsAssetsCommand(std::string url, GameDataPtr gameData);
    DownloadContentItemsAssetsCommand(std::string url,
                                      std::shared_ptr<ContentItemsConfigItem> configItem);

    std::shared_ptr<ContentItemsConfigItem> configItem;

    bool IsValid() override { return gameData != nullptr; }
    void Execute() override;
    std::string ToString() const override { return "DownloadContentItemsAssetsCommand"; }

  private:
    void Push(const std::shared_ptr<ContentItemsConfigItem>& item);
};

// One carousel entry or welcome offer: fails at once without a bundle
// configuration, fetches the item's assets only while it is active, and a
// successful run marks its assets loaded.
template <class Item>
class ItemAssetsDownloadCommand : public AssetsDownloadCommand {
  public:
    std::shared_ptr<Item> details;

    void Execute() override;

  protected:
    ItemAssetsDownloadCommand(std::string url, std::shared_ptr<Item> details, GameDataPtr gameData);

    // Queues the active item's assets.
    virtual void PushAssets() = 0;
    void NotifySuccess() override;
    // Stops the inner queue first.
    void NotifyFail() override;
};

class DownloadCarouselAssetsCommand : public ItemAssetsDownloadCommand<CarouselConfigItem> {
  public:
    DownloadCarouselAssetsCommand(std::string url, std::shared_ptr<CarouselConfigItem> details,
                                  GameDataPtr gameData);

    bool IsValid() override;
    std::string ToString() const override { return "DownloadCarouselAssetsCommand"; }

  protected:
    void PushAssets() override;
};

class DownloadWelcomeEventAssetsCommand : public ItemAssetsDownloadCommand<WelcomeEventConfigItem> {
  public:
    DownloadWelcomeEventAssetsCommand(std::string url,
                                      std::shared_ptr<WelcomeEventConfigItem> details,
                                      GameDataPtr gameData);

    bool IsValid() override { return gameData != nullptr && details != nullptr; }
    std::string ToString() const override { return "DownloadWelcomeEventAssetsCommand"; }

  protected:
    void PushAssets() override;
};

extern template class ItemAssetsDownloadCommand<CarouselConfigItem>;
extern template class ItemAssetsDownloadCommand<WelcomeEventConfigItem>;

// One bundle's grid artwork and appearance sound.
class DownloadBundleAssetsCommand : public AssetsDownloadCommand {
  public:
    DownloadBundleAssetsCommand(std::string url, std::shared_ptr<BundleConfigItem> bundleDetails,
                                GameDataPtr gameData);

    std::shared_ptr<BundleConfigItem> bundleDetails;

    bool IsValid() override;
    void Execute() override;
    std::string ToString() const override { return "DownloadBundleAssetsCommand"; }
};

// One bundle's card back, always asked for; two loads at a time.
class DownloadBundleDetailsAssetsCommand : public AssetsDownloadCommand {
  public:
    DownloadBundleDetailsAssetsCommand(std::string url,
                                       std::shared_ptr<BundleConfigItem> bundleDetails,
                                       GameDataPtr gameData);

    std::shared_ptr<BundleConfigItem> bundleDetails;

    bool IsValid() override;
    void Execute() override;
    std::string ToString() const override { return "DownloadBundleDetailsAssetsCommand"; }
};

}  // namespace Charadix
