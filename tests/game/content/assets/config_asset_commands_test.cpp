/*
 * Tests the commands that fetch the artwork and sounds named in configuration items and put them
 * into the items' fields. A command collects one sub-command per asset, runs them through its
 * commandQueue, reports progress as they end, and then sets its own result. The tests build items
 * from small JSON texts, serve matching files from the loopback server and check fields, counts
 * and results. They also cover how a failed asset is treated, which for some commands depends on
 * the state that NetworkMonitor reports. The later tests drive the same work through
 * PackagesDataLoadingManager at start-up and through the downloader for a single content item.
 */
#include "game/content/assets/config_asset_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/images/apng_texture.h"
#include "framework/services/registry/game_components.h"
#include "game/content/assets/packages_data_loading_manager.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/game_data.h"
#include "tests/game/content/assets/asset_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Charadix;
using Tavrix::BaseCommand;

// Builds a configuration item of the given type from a JSON text, the way the tests describe what
// an item names. A malformed text makes the parser throw, which fails the test at that point.
template <class T>
std::shared_ptr<T> Item(const std::string& json, std::string name = "item") {
    return std::make_shared<T>(
        std::move(name), std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::parse(json)));
}

// Fixture for the asset commands. It supplies the game data they read and a Run helper that waits
// for a command and records its progress.
class AssetCommandsTest : public AssetTest::AssetFixture {
  protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // An empty bundle configuration is enough: the carousel and welcome-offer commands fail at
        // once when there is none, whatever assets their item names.
        gameData_.bundleConfig = std::make_shared<BundleConfig>(GenericConfig<BundleConfigItem>());
    }

    // Runs the command until it reports; records its progress reports.
    BaseCommand::Result Run(AssetsDownloadCommand& command) {
        // Reports are appended to progress_, which is not cleared here. A test that runs two
        // commands and looks at the second one's reports must clear it in between.
        command.onProgress = [this](float p) { progress_.push_back(p); };
        command.Execute();
        // Also right for a command that ends inside Execute, since the condition then already
        // holds.
        EXPECT_TRUE(RunUntil([&] { return command.result != BaseCommand::Result::NotSet; }));
        return command.result;
    }

    // Commands are given a plain pointer to this object, so it has to outlive them. Tests change
    // its members to choose which configurations exist.
    GameData gameData_;
    std::vector<float> progress_;
};

// ---------------------------------------------------------------- carousel

TEST_F(AssetCommandsTest, ACarouselItemWithoutPathsSucceedsAtOnceAndIsMarkedLoaded) {
    auto item = Item<CarouselConfigItem>(R"({"content-id": "x"})");
    DownloadCarouselAssetsCommand command(GameStatics::CAROUSEL_ASSETS_URL(), item, &gameData_);
    ASSERT_TRUE(command.IsValid());
    // Execute is called directly, without Run and its pumping, so the result below must have been
    // set before the call returned.
    command.Execute();
    EXPECT_EQ(command.result, BaseCommand::Result::Success);
    EXPECT_TRUE(item->assetsLoaded);
    // With nothing to load the total is zero. The command has to finish without dividing by it or
    // waiting for a sub-command to end.
    EXPECT_EQ(command.totalCommands, 0.f);
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

TEST_F(AssetCommandsTest, CarouselAssetsFillTheirFieldsAndReportProgressInQuarters) {
    Serve("charadix-weekly-specials/c/bg.png", AssetTest::Png(4, 2, 1));
    Serve("charadix-weekly-specials/c/grid.png", AssetTest::Png(3, 2, 2));
    Serve("charadix-weekly-specials/c/desc.png", AssetTest::Png(2, 2, 3));
    Serve("charadix-weekly-specials/c/section.png", AssetTest::Png(1, 2, 4));
    auto item = Item<CarouselConfigItem>(R"({"background-image": "c/bg.png",
        "countdown-card-grid": "c/grid.png", "countdown-card-desc-view": "c/desc.png",
        "decks-grid-custom-section-background": "c/section.png"})");
    DownloadCarouselAssetsCommand command(GameStatics::CAROUSEL_ASSETS_URL(), item, &gameData_);
    EXPECT_EQ(Run(command), BaseCommand::Result::Success);
    EXPECT_EQ(command.totalCommands, 4.f);
    // Four assets give 1/4, 2/4, 3/4 and 4/4 as they end, in whatever order that happens, and the
    // command reports 1 once more when it completes.
    EXPECT_EQ(progress_, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 1.f}));
    ASSERT_TRUE(item->backgroundImage());
    // The images have different widths (4, 3, 2 and 1), so an image put into the wrong field would
    // show here.
    EXPECT_EQ(item->backgroundImage()->activeTexture2D()->width(), 4);
    ASSERT_TRUE(item->countdownCardGrid());
    EXPECT_EQ(item->countdownCardGrid()->activeTexture2D()->width(), 3);
    ASSERT_TRUE(item->countdownCardDescView());
    ASSERT_TRUE(item->decksGridCustomSectionBackground());
    EXPECT_TRUE(item->assetsLoaded);
}

TEST_F(AssetCommandsTest, AMissingFileOnlineStillSucceedsButOfflineStopsAndFails) {
    Serve("charadix-weekly-specials/bg.png", AssetTest::Png(2, 2, 1));
    Serve("charadix-weekly-specials/pop.mp3", AssetTest::Mp3());
    const std::string json = R"({"background-image": "bg.png", "countdown-card-grid": "none.png",
        "appearance-sound-effect": "pop.mp3"})";
    {
        auto item = Item<CarouselConfigItem>(json);
        DownloadCarouselAssetsCommand command(GameStatics::CAROUSEL_ASSETS_URL(), item, &gameData_);
        // Online, an asset that cannot be had is counted as done and its field stays empty, so one
        // missing picture does not hold back the rest of the item.
        EXPECT_EQ(Run(command), BaseCommand::Result::Success);
        EXPECT_TRUE(item->backgroundImage());
        EXPECT_FALSE(item->countdownCardGrid());
        EXPECT_TRUE(item->appearanceSoundEffect());
        EXPECT_TRUE(item->assetsLoaded);
        // Progress still reaches 1 although one of the three assets failed, because it counts
        // ended sub-commands and not successful ones.
        EXPECT_EQ(progress_.back(), 1.f);
    }
    // Offline: the first failure stops the queue; the command fails and the
    // item is not marked.
    NewRun();
    // The reports of the first command are still in the list and would spoil the check that the
    // second one makes none.
    progress_.clear();
    // Only the reported connection state changes. The server still runs, so the difference in
    // outcome comes from how the command treats a failure while offline.
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    auto item = Item<CarouselConfigItem>(R"({"background-image": "none.png",
        "countdown-card-grid": "bg.png", "countdown-card-desc-view": "bg.png"})");
    DownloadCarouselAssetsCommand command(GameStatics::CAROUSEL_ASSETS_URL(), item, &gameData_);
    // One at a time, so that the missing first image ends before the others start. With more in
    // parallel, bg.png could already have been requested when the failure stops the queue. It has
    // to be set before Execute.
    command.commandQueue.parallelCommandCount = 1;
    EXPECT_EQ(Run(command), BaseCommand::Result::Failed);
    EXPECT_FALSE(item->assetsLoaded);
    // The failing asset is not counted as progress here, unlike online, and the closing report of
    // 1 is left out as well.
    EXPECT_TRUE(progress_.empty());
    EXPECT_FALSE(command.commandQueue.isProcessing());
    // The two waiting sub-commands were removed, not just paused, so nothing can start later and
    // write into the item.
    EXPECT_EQ(command.commandQueue.commandCount(), 0);
    // The later assets were never asked for.
    EXPECT_EQ(server_.RequestCount("/charadix-weekly-specials/bg.png"), 0u);
    // bg.png is still on disk from the first part, so the empty field shows that the load was
    // never started, not that it failed.
    EXPECT_FALSE(item->countdownCardGrid());
}

TEST_F(AssetCommandsTest, CarouselAndWelcomeOffersNeedABundleConfiguration) {
    // Taken away before the commands are made, so neither of them can have picked it up from the
    // fixture.
    gameData_.bundleConfig.reset();
    auto carousel = Item<CarouselConfigItem>(R"({"background-image": "bg.png"})");
    DownloadCarouselAssetsCommand c(GameStatics::CAROUSEL_ASSETS_URL(), carousel, &gameData_);
    c.Execute();
    // The connection was not set to offline, so this failure comes from the missing configuration
    // and not from the rule about failed assets.
    EXPECT_EQ(c.result, BaseCommand::Result::Failed);
    EXPECT_FALSE(carousel->assetsLoaded);
    auto offer = Item<WelcomeEventConfigItem>(R"({"background-image": "bg.png"})");
    DownloadWelcomeEventAssetsCommand w(GameStatics::WELCOME_EVENT_ASSETS_URL(), offer, &gameData_);
    w.Execute();
    EXPECT_EQ(w.result, BaseCommand::Result::Failed);
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

TEST_F(AssetCommandsTest, ValidityAsksForWhatEachCommandNeeds) {
    auto carousel = Item<CarouselConfigItem>("{}");
    auto offer = Item<WelcomeEventConfigItem>("{}");
    auto bundle = Item<BundleConfigItem>("{}");
    const std::string u = GameStatics::BUNDLE_ASSETS_URL();
    EXPECT_TRUE(DownloadCarouselAssetsCommand(u, carousel, &gameData_).IsValid());
    // An empty address, a missing item and missing game data each make the carousel command
    // invalid on their own.
    EXPECT_FALSE(DownloadCarouselAssetsCommand("", carousel, &gameData_).IsValid());
    EXPECT_FALSE(DownloadCarouselAssetsCommand(u, nullptr, &gameData_).IsValid());
    EXPECT_FALSE(DownloadCarouselAssetsCommand(u, carousel, nullptr).IsValid());
    // The welcome-offer command accepts an empty address, which the carousel command refuses, but
    // like it requires the game data.
    EXPECT_TRUE(DownloadWelcomeEventAssetsCommand("", offer, &gameData_).IsValid());
    EXPECT_FALSE(DownloadWelcomeEventAssetsCommand(u, offer, nullptr).IsValid());
    EXPECT_TRUE(DownloadBundleAssetsCommand(u, bundle, &gameData_).IsValid());
    EXPECT_FALSE(DownloadBundleAssetsCommand("", bundle, &gameData_).IsValid());
    EXPECT_FALSE(DownloadBundleDetailsAssetsCommand(u, nullptr, &gameData_).IsValid());
    // The event command takes no item. It finds its events through the game data, so that pointer
    // is what it requires, and an empty address passes.
    EXPECT_TRUE(DownloadEventAssetsCommand("", &gameData_).IsValid());
    EXPECT_FALSE(DownloadEventAssetsCommand(u, nullptr).IsValid());
    EXPECT_TRUE(DownloadContentItemsAssetsCommand(u, &gameData_).IsValid());
    // The form made for one item is given no game data and answers false here. The content item
    // test below calls Execute on that form directly.
    EXPECT_FALSE(
        DownloadContentItemsAssetsCommand(u, Item<ContentItemsConfigItem>("{}")).IsValid());
}

// ----------------------------------------------------------- welcome offers

TEST_F(AssetCommandsTest, AWelcomeOfferLoadsItsTwoImages) {
    Serve("charadix-welcome-offers/w/bg.png", AssetTest::Png(2, 3, 1));
    Serve("charadix-welcome-offers/w/grid.png", AssetTest::Png(3, 3, 1));
    auto offer = Item<WelcomeEventConfigItem>(
        R"({"background-image": "w/bg.png", "countdown-card-grid": "w/grid.png"})");
    // The address given is the folder; the paths from the item are appended to it to form the
    // address of an image.
    DownloadWelcomeEventAssetsCommand command(GameStatics::WELCOME_EVENT_ASSETS_URL(), offer,
                                              &gameData_);
    EXPECT_EQ(Run(command), BaseCommand::Result::Success);
    EXPECT_TRUE(offer->backgroundImage());
    EXPECT_TRUE(offer->countdownCardGrid());
    EXPECT_TRUE(offer->assetsLoaded);
    // Stored under the flattened path inside the welcome-offers folder.
    EXPECT_TRUE(Engine::File::Exists(DataFile("w_bg.png")));
}

// ----------------------------------------------------------------- bundles

TEST_F(AssetCommandsTest, AnInactiveBundleSucceedsAtOnceWithoutDownloading) {
    auto bundle = Item<BundleConfigItem>(
        R"({"active": false, "card-front": "f.png", "decks-grid-background": "g.png"})");
    DownloadBundleAssetsCommand command(GameStatics::BUNDLE_ASSETS_URL(), bundle, &gameData_);
    // The item names two images, so the immediate success and the zero requests come from "active"
    // being false and not from a lack of work.
    command.Execute();
    EXPECT_EQ(command.result, BaseCommand::Result::Success);
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

TEST_F(AssetCommandsTest, ABundleAsksForItsGridArtEvenWithoutPaths) {
    Serve("charadix-bundles/b/section.png", AssetTest::Png(2, 2, 1));
    Serve("charadix-bundles/b/pop.mp3", AssetTest::Mp3());
    auto bundle =
        Item<BundleConfigItem>(R"({"decks-grid-custom-section-background": "b/section.png",
        "appearance-sound-effect": "b/pop.mp3"})");
    DownloadBundleAssetsCommand command(GameStatics::BUNDLE_ASSETS_URL(), bundle, &gameData_);
    EXPECT_EQ(Run(command), BaseCommand::Result::Success);
    // The two named assets, plus the card front and the grid background, which are queued although
    // the item gives no path for them.
    EXPECT_EQ(command.totalCommands, 4.f);
    // Both ask for the folder address itself, which shares one entry: one
    // try and its three retries.
    EXPECT_EQ(Gets("charadix-bundles/"), 4u);
    // The two assets without a path failed and left their fields empty, yet the bundle succeeded,
    // as online a failure only counts as done.
    EXPECT_FALSE(bundle->cardFront);
    EXPECT_FALSE(bundle->decksGridBackground);
    EXPECT_TRUE(bundle->decksGridCustomSectionBackground());
    EXPECT_TRUE(bundle->appearanceSoundEffect());

    Serve("charadix-bundles/b/back.png", AssetTest::Png(5, 7, 1));
    // The card back is loaded by a command of its own, separate from the grid art, so the picture
    // for the details need not be fetched with the grid.
    auto details = Item<BundleConfigItem>(R"({"card-back": "b/back.png"})");
    DownloadBundleDetailsAssetsCommand back(GameStatics::BUNDLE_ASSETS_URL(), details, &gameData_);
    EXPECT_EQ(back.commandQueue.parallelCommandCount, 2);
    EXPECT_EQ(Run(back), BaseCommand::Result::Success);
    ASSERT_TRUE(details->cardBack);
    // The image is 5 wide and 7 high, so the height cannot be mistaken for the width.
    EXPECT_EQ(details->cardBack->activeTexture2D()->height(), 7);
}

// ------------------------------------------------------------------ events

TEST_F(AssetCommandsTest, EventAssetsGoToTheirFieldsAndAJumpScarePlaysOnce) {
    Serve("charadix-special-events/e/banner.png", AssetTest::Png(2, 2, 1));
    Serve("charadix-special-events/e/scare.png", AssetTest::Apng(2, 2));
    Serve("charadix-special-events/e/scare.mp3", AssetTest::Mp3());
    // Four events cover the cases: one with all its files, one whose files do not exist, one that
    // ended in 2001 and one that is switched off. The last two name an existing banner, so a
    // missing file is not the reason for skipping them.
    gameData_.eventConfig =
        JSONConfigDeserializer::DeserializeEventConfig(JSONConfigDeserializer::ParseDocument(R"({
        "index": {"events": [{"id": "live", "type": "static"}, {"id": "missing", "type": "static"},
                             {"id": "over", "type": "static"}, {"id": "off", "type": "static"}]},
        "items": {
          "live": {"asset-android-banner": "e/banner.png", "asset-jumpscare-animation": "e/scare.png",
                   "asset-jumpscare-sound": "e/scare.mp3"},
          "missing": {"asset-jumpscare-animation": "e/none.png", "asset-instructions-image": "e/none2.png"},
          "over": {"end-date": "2001-01-01T00:00:00", "asset-android-banner": "e/banner.png"},
          "off": {"active": false, "asset-android-banner": "e/banner.png"}}})"));
    ASSERT_TRUE(gameData_.eventConfig);
    // Offline too, a failed event asset only counts as done.
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    DownloadEventAssetsCommand command(GameStatics::EVENT_ASSETS_URL(), &gameData_);
    EXPECT_EQ(Run(command), BaseCommand::Result::Success);
    // Three assets of "live" and two of "missing". The ended and the inactive event add nothing,
    // though each names a banner.
    EXPECT_EQ(command.totalCommands, 5.f);
    // The two failures are counted as done as well. If they were not, the count would stop at 3
    // and the command would never end.
    EXPECT_EQ(command.commandsDoneCount, 5.f);
    const auto live = gameData_.eventConfig->GetDetails("live");
    const auto missing = gameData_.eventConfig->GetDetails("missing");
    ASSERT_TRUE(live && missing);
    EXPECT_TRUE(live->banner);
    ASSERT_TRUE(live->jumpscareAnimation);
    ASSERT_TRUE(live->jumpscareAnimation->apngTexture());
    // The sample animation is made to loop without end, so the count of 1 was set by the command
    // after loading and does not come from the file.
    EXPECT_EQ(live->jumpscareAnimation->apngTexture()->LoopCount(), 1u);
    EXPECT_TRUE(live->jumpscareSound);
    EXPECT_FALSE(missing->jumpscareAnimation);
    EXPECT_FALSE(missing->instructionImage);
    // Only the live and the missing event were asked for.
    EXPECT_EQ(Gets("charadix-special-events/e/banner.png"), 1u);
}

TEST_F(AssetCommandsTest, EventAssetsWithoutEventsOrConfiguration) {
    DownloadEventAssetsCommand none(GameStatics::EVENT_ASSETS_URL(), &gameData_);
    // The fixture sets no event configuration, and this command treats that as a failure and not
    // as having nothing to do.
    none.Execute();
    EXPECT_EQ(none.result, BaseCommand::Result::Failed);
    gameData_.eventConfig =
        JSONConfigDeserializer::DeserializeEventConfig(JSONConfigDeserializer::ParseDocument(
            R"({"index": {"events": [{"id": "a", "type": "static"}]},
        "items": {"a": {}}})"));
    // With a configuration present whose one event names no assets, there is nothing to queue, and
    // the command succeeds before Execute returns.
    DownloadEventAssetsCommand empty(GameStatics::EVENT_ASSETS_URL(), &gameData_);
    empty.Execute();
    EXPECT_EQ(empty.result, BaseCommand::Result::Success);
}

// ----------------------------------------------------------- content items

TEST_F(AssetCommandsTest, ContentItemAssetsForOneItemOrEveryActiveOne) {
    Serve("charadix-content-items/s/bg.png", AssetTest::Png(2, 2, 1));
    Serve("charadix-content-items/s/music.mp3", AssetTest::Mp3());
    auto item = Item<ContentItemsConfigItem>(
        R"({"bg-image": "s/bg.png", "music": "s/music.mp3", "tile-bg": "s/none.png"})");
    // This form works on the given item alone and takes no game data.
    DownloadContentItemsAssetsCommand one(GameStatics::CONTENT_ITEMS_ASSETS_URL(), item);
    EXPECT_EQ(Run(one), BaseCommand::Result::Success);
    EXPECT_TRUE(item->bgImage);
    EXPECT_TRUE(item->music);
    // The tile background names a file that does not exist. Its field stays empty and the command
    // still succeeds.
    EXPECT_FALSE(item->tileBG);

    gameData_.contentItemsConfig = JSONConfigDeserializer::DeserializeContentItemsConfig(
        JSONConfigDeserializer::ParseDocument(R"({
        "index": {"default": [{"id": "a", "type": "static"}, {"id": "b", "type": "static"}]},
        "items": {"a": {"header-image": "s/bg.png"}, "b": {"active": false, "header-image": "s/bg.png"}}})"));
    ASSERT_TRUE(gameData_.contentItemsConfig);
    // Zeroes the request counts only. The image table is kept, so the background loaded above can
    // serve the header image of "a", which names the same address.
    server_.ResetCounts();
    DownloadContentItemsAssetsCommand all(GameStatics::CONTENT_ITEMS_ASSETS_URL(), &gameData_);
    progress_.clear();
    EXPECT_EQ(Run(all), BaseCommand::Result::Success);
    // One header image for "a"; the inactive "b" names the same picture but is not queued.
    EXPECT_EQ(all.totalCommands, 1.f);
    EXPECT_TRUE(gameData_.contentItemsConfig->GetDetails("a")->headerImage);

    // Neither an item nor a configuration: failure at once.
    GameData empty;
    // The pointer is valid but the game data behind it has no content item configuration, so the
    // command has no items to go through.
    DownloadContentItemsAssetsCommand nothing(GameStatics::CONTENT_ITEMS_ASSETS_URL(), &empty);
    nothing.Execute();
    EXPECT_EQ(nothing.result, BaseCommand::Result::Failed);
}

// ------------------------------------------------- the start-up event loading

class PackagesLoadingTest : public AssetCommandsTest {
  protected:
    // The game data is registered before the manager is made, so the manager finds a filled
    // registry from the start. The base call comes first because it fills the game data and
    // prepares the server.
    void SetUp() override {
        AssetCommandsTest::SetUp();
        registry_.Register(&gameData_);
        manager_ = std::make_unique<PackagesDataLoadingManager>(registry_);
        manager_->onComplete.Add([this] { ++completed_; });
        manager_->onFail.Add([this] { ++failed_; });
    }
    // Undone in reverse order: the manager goes first, while the registry it was built on still
    // holds the game data, and the server is taken down last.
    void TearDown() override {
        manager_.reset();
        registry_.Unregister(&gameData_);
        AssetCommandsTest::TearDown();
    }
    // Declared before the manager, which is built on it, so that it is destroyed after the manager
    // even if TearDown did not run to its end.
    Tavrix::GameComponents registry_;
    std::unique_ptr<PackagesDataLoadingManager> manager_;
    // Kept in the fixture and not in the manager, so they go on counting when a test replaces the
    // manager.
    int completed_ = 0, failed_ = 0;
};

TEST_F(PackagesLoadingTest, EventAssetsAtStartUpEndInCompletionOrFailure) {
    // No bundle configuration: logged, and the loading hears a failure,
    // online as well.
    gameData_.bundleConfig.reset();
    {
        TestSupport::LogCapture log;
        // The events are raised before LoadData returns, since the counters are checked below
        // without any pumping.
        manager_->LoadData();
        EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                                 "Bundle config not ready when trying to load assets"));
    }
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(completed_, 0);

    // No event configuration while online: the event command fails, which
    // is ignored, and the queue completes.
    gameData_.bundleConfig = std::make_shared<BundleConfig>(GenericConfig<BundleConfigItem>());
    // A new manager starts with a fresh queue and no listeners, so both handlers have to be added
    // again. The counters carry on: failed_ stays at 1 from the first part.
    manager_ = std::make_unique<PackagesDataLoadingManager>(registry_);
    manager_->onComplete.Add([this] { ++completed_; });
    manager_->onFail.Add([this] { ++failed_; });
    manager_->LoadData();
    // The event command failed inside the queue, but the manager reports completion. A caller
    // cannot tell from onComplete that event assets were loaded.
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(failed_, 1);

    // The same offline: the queue is cleared and the loading hears a failure.
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    manager_ = std::make_unique<PackagesDataLoadingManager>(registry_);
    manager_->onComplete.Add([this] { ++completed_; });
    manager_->onFail.Add([this] { ++failed_; });
    manager_->LoadData();
    // One failure from the missing bundle configuration and one from this offline run; completed_
    // still has its single count from the online part.
    EXPECT_EQ(failed_, 2);
    EXPECT_EQ(completed_, 1);
}

TEST_F(PackagesLoadingTest, EventAssetsAtStartUpLoadTheActiveEvents) {
    Serve("charadix-special-events/e/banner.png", AssetTest::Png(2, 2, 1));
    gameData_.eventConfig =
        JSONConfigDeserializer::DeserializeEventConfig(JSONConfigDeserializer::ParseDocument(
            R"({"index": {"events": [{"id": "a", "type": "static"}]},
        "items": {"a": {"asset-android-banner": "e/banner.png"}}})"));
    manager_->LoadData();
    // Waits for either outcome, so a failure ends the wait too and is then told apart by the check
    // on completed_.
    ASSERT_TRUE(RunUntil([&] { return completed_ + failed_ > 0; }));
    EXPECT_EQ(completed_, 1);
    EXPECT_TRUE(gameData_.eventConfig->GetDetails("a")->banner);
}

// ------------------------------------------------- the content item downloader

TEST_F(AssetCommandsTest, TheContentItemDownloaderLoadsEveryNamedAsset) {
    Serve("charadix-content-items/d/bg.png", AssetTest::Png(2, 2, 1));
    Serve("charadix-content-items/d/buy.png", AssetTest::Png(10, 10, 1));
    Serve("charadix-content-items/d/grid.png", AssetTest::Png(2, 2, 1));
    Serve("charadix-content-items/d/pop.mp3", AssetTest::Mp3());
    auto item =
        Item<ContentItemsConfigItem>(R"({"bg-image": "d/bg.png", "buyButtonImageURL": "d/buy.png",
        "countdown-card-grid": "d/grid.png", "appearance-sound-effect": "d/pop.mp3"})");
    ContentItemsConfigItemDownloader downloader(item, nullptr);
    // The queue is filled by the constructor, one command for each of the four named assets,
    // before Load has been called. At most three of them run at the same time.
    EXPECT_EQ(downloader.commandQueue.commandCount(), 4);
    EXPECT_EQ(downloader.commandQueue.parallelCommandCount, 3);
    bool loaded = false;
    // The listener is added before Load, so it cannot miss the event if the loading ends early.
    downloader.OnContentLoaded.Add([&] { loaded = true; });
    downloader.Load();
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    EXPECT_TRUE(item->bgImage);
    ASSERT_TRUE(item->buyButtonImage);
    // For the buy button the sprite is made along with the texture, so it has to be there as soon
    // as the content counts as loaded.
    EXPECT_TRUE(item->buyButtonImage->pregGeneratedSprite());
    EXPECT_TRUE(item->countdownCardGrid());
    EXPECT_TRUE(item->appearanceSoundEffect());
    // The buy button keeps no file.
    EXPECT_FALSE(Engine::File::Exists(DataFile("d_buy.png")));
    // The background from the same downloader is stored, which shows that keeping no file is
    // particular to the buy button.
    EXPECT_TRUE(Engine::File::Exists(DataFile("d_bg.png")));
}

}  // namespace
