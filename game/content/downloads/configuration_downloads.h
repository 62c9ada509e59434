#pragma once
// The configuration downloads of one loading attempt in one parallel queue,
// in the order the loading step relies on. The commands add their own
// start delays, so the requests leave staggered although the queue starts
// them together.

#include <memory>
#include <optional>

#include "framework/services/commands/parallel_command_queue.h"
#include "game/content/downloads/download_deck_list_command.h"

namespace Tavrix {
class EventDispatcher;
}

namespace Charadix {

class GameData;

class ConfigurationDownloads {
  public:
    static constexpr int PARALLEL_COMMAND_COUNT = 7;
    static constexpr int RETRY_COUNT = 3;
    static constexpr int RETRY_DELAY = 1;

    ConfigurationDownloads() = delete;

    // Server time, version document, deck list, category order, then the local
    // content-versions step when one is given, then bundles, content items, special
    // events, weekly specials and welcome offers, at the content server's
    // addresses. Not started. A stored deck list read ahead goes to the deck
    // list's command (DownloadDeckListCommand::UseStoredListReadAhead).
    static std::unique_ptr<Tavrix::ParallelCommandQueue> MakeQueue(
        GameData* gameData, Tavrix::EventDispatcher* eventDispatcher,
        Tavrix::CommandQueue::CommandPtr contentVersionsStep = nullptr,
        std::optional<DownloadDeckListCommand::StoredList> storedDeckList = std::nullopt);
};

}  // namespace Charadix
