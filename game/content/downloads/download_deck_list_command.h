#pragma once
// Downloads the deck list (an XML property list on the server) into a
// DeckConfigList. The cache holds the parsed list in its saved JSON form
// ("deckList.json"), so a list whose server copy is unchanged is read from
// that form and never parsed from the property list again.
//
// An empty list is fetched again once (its cache file deleted first); a
// second empty list, or a list that does not read, fails the command with
// DataParsingError. Nothing is cached then.

#include <memory>
#include <string>

#include "game/content/decks/deck_config.h"
#include "game/content/remote/cache_data_remote_command.h"

namespace Charadix {

class DownloadDeckListCommand : public CacheDataRemoteCommand {
  public:
    DownloadDeckListCommand(Tavrix::EventDispatcher* eventDispatcher, int retryCount,
                            int retryDelay);

    // The parsed list; none before a success.
    const std::shared_ptr<Charadix::DeckConfigList>& DeckConfigList() const noexcept {
        return deckConfigList_;
    }
    std::string ToString() const override { return "DownloadDeckListCommand"; }

  protected:
    void ProcessData() override;
    bool ProcessCachedData(const std::string& data) override;
    std::string GetDataToCache() override;
    // The request stays readable after the outcome.
    void PostNotifyClean() override {}

  private:
    std::shared_ptr<Charadix::DeckConfigList> deckConfigList_;
    bool fetchedAgain_ = false;
};

}  // namespace Charadix
