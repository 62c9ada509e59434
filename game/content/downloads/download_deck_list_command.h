#pragma once
// Downloads the deck list (an XML property list on the server) into a
// DeckConfigList. The cache holds the parsed list in its saved JSON form
// ("deckList.json"), so a list whose server copy is unchanged is read from
// that form and never parsed from the property list again.
//
// An empty list is fetched again once; a second empty list, or a list that
// does not read (malformed, too large, not text), is replaced by the stored
// list when there is one, with the reason logged, and its date is not
// stored, so the next start asks again. Without a stored list the command
// fails with DataParsingError and nothing is cached. A record whose values
// do not read drops that record only.

#include <memory>
#include <optional>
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
    // True when the server's answer did not read and the stored list
    // stands in for it.
    bool usedStoredList() const noexcept { return usedStoredList_; }

    // The list a start whose server copy is unchanged would read: the
    // cached saved form, when the command would ask only for its date (the
    // url cached and enciphered), with the deciphered text it was read from
    // so that the command can take the list instead of parsing that text
    // again. Reads nothing else and changes nothing, logs nothing; none
    // when there is no such copy or it does not read, in which case the
    // command itself finds out why. Main thread only.
    struct StoredList {
        std::string text;
        std::shared_ptr<Charadix::DeckConfigList> list;
    };
    std::optional<StoredList> PeekStoredList() const;
    // A list read ahead from the cache (by a peek; none changes nothing):
    // when the command reads its cache and finds exactly that text, it
    // takes this list in place of parsing it; any other text is parsed as
    // ever. Taken once; the caller keeps no hold on the list.
    void UseStoredListReadAhead(std::optional<StoredList> stored) { readAhead_ = std::move(stored); }

    // A deck list larger than this does not read.
    static constexpr std::size_t kMaxListBytes = 16u << 20;

  protected:
    void ProcessData() override;
    bool ProcessCachedData(const std::string& data) override;
    std::string GetDataToCache() override;
    // The request stays readable after the outcome.
    void PostNotifyClean() override {}

  private:
    void FailOrUseStoredList(const std::string& why);
    // The saved form the cache holds, deciphered; none when it is not one.
    static std::shared_ptr<Charadix::DeckConfigList> FromCachedText(const std::string& data);

    std::shared_ptr<Charadix::DeckConfigList> deckConfigList_;
    std::optional<StoredList> readAhead_;
    bool fetchedAgain_ = false;
    bool usedStoredList_ = false;
};

}  // namespace Charadix
