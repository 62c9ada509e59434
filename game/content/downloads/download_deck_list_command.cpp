/*
 * Turns the downloaded property list into a DeckConfigList and supplies its JSON form for the
 * cache, from which later starts read it. ProcessData has three ways out: a list with decks goes
 * on to the base class, a first empty one sends the request again, and the rest goes to
 * FailOrUseStoredList. Cached text comes in through ProcessCachedData, which can take a list
 * parsed earlier by PeekStoredList. Both routes fill deckConfigList_, which GetDataToCache writes
 * out.
 */
#include "game/content/downloads/download_deck_list_command.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/files.h"
#include "game/content/decks/deck_config_xml_deserializer.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

DownloadDeckListCommand::DownloadDeckListCommand(Tavrix::EventDispatcher* dispatcher, int retries,
                                                 int delay)
    : CacheDataRemoteCommand(GameStatics::DECK_LIST_FILE_NAME, dispatcher, retries, delay) {
    url = GameStatics::DECK_LIST_URL();
}

void DownloadDeckListCommand::FailOrUseStoredList(const std::string& why) {
    // An installed game keeps the list it had: a server that sends one that
    // does not read must not stop it from starting. Its stored date stays,
    // so the next start asks again.
    if (IsCached()) {
        Engine::Debug::LogError("The deck list from " + url + " does not read (" + why +
                                "); the stored deck list is used");
        // Set before the load, so code that the load's outcome runs already finds it true.
        usedStoredList_ = true;
        LoadCachedData();
        return;
    }
    Engine::Debug::LogError("The deck list from " + url + " does not read: " + why);
    FailWith(ErrorReason::DataParsingError);
}

void DownloadDeckListCommand::ProcessData() {
    auto list = std::make_shared<Charadix::DeckConfigList>();
    // Checked before the text is parsed; exactly 16777216 bytes (16 << 20) still passes.
    if (downloadRequest->data().size() > kMaxListBytes) {
        FailOrUseStoredList("it is larger than " + std::to_string(kMaxListBytes) + " bytes");
        return;
    }
    try {
        list->AddDecks(DeckConfigXMLDeserializer().Deserialize(downloadRequest->text()));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error Parsing Deck configuration: ") + e.what());
        FailOrUseStoredList(e.what());
        return;
    }
    if (list->allDecks().empty()) {
        if (fetchedAgain_) {
            Engine::Debug::LogError("The deck list is empty again: " + url);
            FailOrUseStoredList("it holds no deck");
            return;
        }
        // Never cleared in this class, so a second empty answer ends in the branch above instead
        // of asking without end.
        fetchedAgain_ = true;
        // Asked for again without its cache file only when there is none
        // to fall back on: a list that played before is kept until the
        // server sends one that reads.
        if (!IsCached()) {
            try {
                Engine::File::Delete(path);
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(std::string("Could not delete the deck-list cache: ") +
                                          e.what());
            }
        }
        // The qualified name bypasses virtual dispatch: RemoteCommad's own Execute runs, not an
        // override in a derived class.
        RemoteCommad::Execute();
        return;
    }
    // Stored before the base class takes over, since GetDataToCache gives an empty string while
    // this member is null.
    deckConfigList_ = list;
    CacheDataRemoteCommand::ProcessData();
}

std::optional<DownloadDeckListCommand::StoredList> DownloadDeckListCommand::PeekStoredList() const {
    if (!IsCached() || !IsEncrypted()) return std::nullopt;
    try {
        StoredList stored;
        stored.text = ReadCachedText();
        stored.list = FromCachedText(stored.text);
        if (!stored.list) return std::nullopt;
        return stored;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<Charadix::DeckConfigList> DownloadDeckListCommand::FromCachedText(
    const std::string& data) {
    std::optional<Charadix::DeckConfigList> list = Charadix::DeckConfigList::FromJsonText(data);
    if (!list) return nullptr;
    return std::make_shared<Charadix::DeckConfigList>(std::move(*list));
}

std::string DownloadDeckListCommand::GetDataToCache() {
    return deckConfigList_ ? deckConfigList_->ToJsonText() : std::string();
}

bool DownloadDeckListCommand::ProcessCachedData(const std::string& data) {
    // Moving from an optional leaves it engaged, so the reset is what makes the list usable once
    // only.
    std::optional<StoredList> ahead = std::move(readAhead_);
    readAhead_.reset();
    // The whole text is compared, so a cache rewritten since the peek is parsed anew.
    if (ahead && ahead->list && ahead->text == data) {
        deckConfigList_ = std::move(ahead->list);
        return true;
    }
    deckConfigList_ = FromCachedText(data);
    // A text that is no saved list throws; this method does not return false.
    if (!deckConfigList_) throw Engine::FormatException("The cached deck list is not a saved deck list.");
    return true;
}

}  // namespace Charadix
