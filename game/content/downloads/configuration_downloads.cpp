/*
 * Assembles the downloads of one loading attempt and hands the queue to the caller, which owns it
 * and starts it. The index commands keep the GameData pointer without owning it, so that object
 * has to outlive the queue; the addresses come from GameStatics, read at the time the queue is
 * built.
 */
#include "game/content/downloads/configuration_downloads.h"

#include "game/content/downloads/download_deck_list_command.h"
#include "game/content/downloads/download_min_version_command.h"
#include "game/content/downloads/download_time_command.h"
#include "game/content/downloads/index_download_commands.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

std::unique_ptr<Tavrix::ParallelCommandQueue> ConfigurationDownloads::MakeQueue(
    GameData* gameData, Tavrix::EventDispatcher* dispatcher,
    Tavrix::CommandQueue::CommandPtr contentVersionsStep,
    std::optional<DownloadDeckListCommand::StoredList> storedDeckList) {
    // Nine commands are pushed, or ten with the content-versions step, against a parallel count of
    // 7.
    auto queue = std::make_unique<Tavrix::ParallelCommandQueue>(PARALLEL_COMMAND_COUNT);
    queue->PushCommand(std::make_shared<DownloadTimeCommand>(dispatcher, RETRY_COUNT, RETRY_DELAY));
    queue->PushCommand(
        std::make_shared<DownloadMinVersionCommand>(dispatcher, RETRY_COUNT, RETRY_DELAY));
    auto deckList = std::make_shared<DownloadDeckListCommand>(dispatcher, RETRY_COUNT, RETRY_DELAY);
    // Has to come before the push, which moves deckList away and leaves it null.
    deckList->UseStoredListReadAhead(std::move(storedDeckList));
    queue->PushCommand(std::move(deckList));
    queue->PushCommand(std::make_shared<DownloadCategoryDataCommand>(gameData, dispatcher));
    // A null step is left out, so the bundles then follow the category order directly.
    if (contentVersionsStep) queue->PushCommand(std::move(contentVersionsStep));
    queue->PushCommand(std::make_shared<DownloadBundlesConfigCommand>(
        GameStatics::BUNDLE_CONFIG_URL(), gameData, dispatcher));
    queue->PushCommand(std::make_shared<DownloadContentItemsConfigCommand>(
        GameStatics::CONTENT_ITEMS_CONFIG_URL(), gameData, dispatcher));
    queue->PushCommand(std::make_shared<DownloadEventsConfigCommand>(
        GameStatics::EVENT_CONFIG_URL(), gameData, dispatcher));
    queue->PushCommand(std::make_shared<DownloadCarouselConfigCommand>(
        GameStatics::CAROUSEL_CONFIG_URL(), gameData, dispatcher));
    queue->PushCommand(std::make_shared<DownloadWelcomeEventConfigCommand>(
        GameStatics::WELCOME_EVENT_CONFIG_URL(), gameData, dispatcher));
    return queue;
}

}  // namespace Charadix
