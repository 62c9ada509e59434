#pragma once
// Brings every deck of the deck list into the game data while the game
// loads: a deck whose stored content version matches is read from its
// folder on disk, any other has its zip downloaded first. Folder reads run
// on a time-sliced queue, downloads four at a time; every queued deck is
// counted once when it ends, progress goes out as a fraction, the local
// "versions" file is saved when versions changed, and onComplete follows
// the end of a run by 0.01 s.
//
// Covers are decoded on a small pool of worker threads, each handed to its
// deck's folder read as the read is queued, and the folder's listings and
// "data.json" are gathered there ahead of it; the reads themselves stay on
// the main thread, one at a time and in their order (DeckCoverPool). A
// downloaded zip is unpacked and its folder checked on a thread of its own
// (one per download that may run at once, at most one per processor); the
// download reports on the main thread once that is done, and what follows
// (the swap, the read, the versions) runs there as before.
//
// Every run ends: a run with nothing to queue finishes at once, a deck
// without a download address is read from whatever folder it has, and a
// deck whose download fails (or is given up) keeps playing from the folder
// an earlier version left. A folder that does not read is not deleted: the
// deck is downloaded again, and the new folder replaces the old one only
// once it has been unpacked and read. Each deck's new version is recorded
// in "versions" as soon as its folder is in place. On a first launch
// without a network a failed download stops the run and asks, once,
// whether to retry (the run starts again from progress 0) or quit.

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/object.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "framework/services/commands/time_sliced_command_queue.h"
#include "game/content/deckfiles/deck_cover_pool.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_config.h"
#include "game/content/downloads/download_deck_list_command.h"

namespace Tavrix {
class GameComponents;
class Popup;
}  // namespace Tavrix

namespace Charadix {

class CharadixLocalData;
class DeckData;
class GameData;

// Its handlers on its queues, commands and popup are bound to its lifetime.
class DeckDataLoadingManager : public Engine::Lifetime {
  public:
    // The start-up timings the loading command keeps here; read by nothing.
    struct ProfilingData {
        double startedAt = 0;
    };

    static constexpr const char* CONTENT_LIST_FILENAME = "versions";

    // Takes the local data from the registry (it must be registered) and
    // removes unpacking folders an earlier process left behind. The stale
    // temporaries of interrupted writes go on a thread of their own, which
    // the destructor waits for: finding them lists every deck folder, some
    // milliseconds of a start that nothing in the run waits on (the files
    // the run writes are new, and only those older than a minute go).
    explicit DeckDataLoadingManager(Tavrix::GameComponents& gameComponents);
    ~DeckDataLoadingManager();
    DeckDataLoadingManager(const DeckDataLoadingManager&) = delete;
    DeckDataLoadingManager& operator=(const DeckDataLoadingManager&) = delete;

    Engine::CallbackList<float> onLoadingProgress;
    Engine::CallbackList<> onComplete;

    // A run over every deck of the registered deck list not handled yet;
    // the counters carry on from earlier runs.
    void LoadDeckData();
    // Begins decoding, on the cover pool, the covers of the decks that will
    // be read from their folders as things stand (listed at the stored
    // version, or without a download address), ahead of the run, and
    // gathering their folders' listings and "data.json": once the deck list
    // and the stored versions are known, before the rest of the
    // configuration has answered. A run's read takes its deck's early work
    // only while the stored version is still the one it was begun at and
    // the deck was not queued for download since; any other is dropped
    // with the run's end.
    void DecodeCoversAhead(const DeckConfigList& decks, const ContentVersionList& versions);
    // The same from what the previous start left on disk, before the
    // configuration has asked the server anything: the "versions" file and
    // the stored deck list (as a start whose list is unchanged reads it).
    // The decks the versions file names begin at once, before the list is
    // read; those the list would not read from disk at their stored version
    // (or a missing or unreadable list) then have their work dropped, and a
    // missing or unreadable versions file begins none. The list that the
    // configuration then gives decides what is read, as above: a deck it
    // names at another version is downloaded, one it no longer names is
    // not read, and their early decodes are dropped. Gives the stored list
    // it read (none when it read none), for the deck list's command to take
    // should its cache still hold the same text.
    std::optional<DownloadDeckListCommand::StoredList> DecodeStoredDecksAhead();
    static bool IsInternetConnected();
    // Reports the current fraction without counting a deck.
    void NotifyProgress();
    // For a caller that cannot wait any longer: the downloads still waiting
    // or running are stopped, and each of those decks is read from the
    // folder an earlier version left (its recorded version unchanged, so a
    // later start tries again); the run then ends once the reads are done.
    void GiveUpDownloads();

    // A deck that could not be read, downloaded or saved in this manager,
    // and why; in the order they happened, one entry per event.
    struct DeckProblem {
        std::string deckId;
        std::string what;
    };
    const std::vector<DeckProblem>& problems() const noexcept { return problems_; }

    int decksToLoadCount() const noexcept { return decksToLoad; }
    int decksLoadedCount() const noexcept { return decksLoaded; }
    bool isLoadStarted() const noexcept { return loadStarted; }
    const std::vector<std::string>& downloadedThisSession() const noexcept {
        return decksDownloadedThisSession;
    }

    std::shared_ptr<ProfilingData> profilingData;
    // Threads decoding covers ahead of the reads; 0 sizes the pool to the
    // processors. Read when a run's first folder read is queued.
    int coverDecodeThreads = 0;
    Tavrix::TimeSlicedCommandQueue diskLoadingQueue{0.66f};
    Tavrix::ParallelCommandQueue remoteLoadingQueue{2};

  private:
    void OnDiskLoadingSuccess(Tavrix::BaseCommand& command);
    void OnDiskLoadingFailed(Tavrix::BaseCommand& command);
    void OnDownloadingSuccess(Tavrix::BaseCommand& command);
    void OnDownloadingFailed(Tavrix::BaseCommand& command);
    void CheckFinish();
    // The end of a run whose decks have all been counted.
    void EndRun();
    void Finish();
    // True when a yes/no "NoInternetPopup" is on screen or waiting its
    // turn (made now, or still there from an earlier failure).
    bool ShowNoInternetPopup();
    void OnRetryChosen(bool retry);
    void CreateCustomDeckData(const DeckConfigPtr& deck);

    void CountDeck();
    // With a validated deck (a folder just downloaded and checked), the read
    // takes its cover and its parsed content rather than decoding and
    // parsing the files again.
    void PushFolderRead(const DeckConfigPtr& deck, std::shared_ptr<DeckData> deckData,
                        LoadDeckDataFromDiskCommand::ValidatedDeck validated = {});
    void PushDownload(const DeckConfigPtr& deck);
    std::shared_ptr<DeckData> DeckDataOf(const DeckConfigPtr& deck);
    static bool Contains(const std::vector<std::string>& ids, const std::string& id);
    static bool DeckFolderExists(const std::string& deckId);
    // A folder of its own (not a link), checked without resolving the
    // path: where work begun ahead of a read is worth beginning.
    static bool IsFolderThere(const std::string& deckFolder);
    // Logs the problem as an error naming the deck, and keeps it.
    void Problem(const std::string& deckId, const std::string& what);
    // Writes "versions" now, after the sync that makes what it records
    // durable; false (a problem kept for each deck it was to record) when
    // either fails.
    bool SaveVersions();
    // A record of the landed decks kRecordAfterSeconds from now, unless one
    // is due already.
    void ScheduleRecord();
    void ForgetDownload(const Tavrix::BaseCommand& command);

    // Made for the first folder read of a run, gone when the run ends.
    DeckCoverPool& CoverPool();
    std::unique_ptr<DeckCoverPool> coverPool_;
    // Made for the first download of a run, gone (joined) when the run ends,
    // before the cover pool that its work decodes on.
    Engine::WorkerPool& UnpackPool();
    // The downloads still unpacking are stopped and their threads joined;
    // their folders go.
    void StopUnpacking();
    std::unique_ptr<Engine::WorkerPool> unpackPool_;
    struct EarlyCover {
        int storedVersion = 0;
        std::shared_ptr<DeckCoverPool::PendingFolder> folder;
        std::shared_ptr<DeckCoverPool::Pending> decode;
    };
    std::map<std::string, EarlyCover> earlyCovers_;
    // Whether a run would read the deck from its folder at the stored version.
    bool WantsEarlyWork(const DeckConfigPtr& deck, const ContentVersionList& versions) const;
    // For each deck (its id and stored version) whose folder is there and
    // that has none begun yet: its cover's decode and its folder's
    // gathering. The decks it began work for.
    std::vector<std::string> BeginEarlyWork(const std::vector<std::pair<std::string, int>>& decks);

    Tavrix::GameComponents& _gameComponents;
    CharadixLocalData* localData = nullptr;
    // The registered game data when there is one, else a table of its own.
    std::unique_ptr<GameData> ownGameData_;
    Engine::Ref<GameData> gameData;
    std::vector<std::string> decksDownloadedThisSession;
    std::future<void> staleTemporaries_;
    std::vector<DeckConfigPtr> decksLoadedThisSession;
    // Decks whose download failed in this manager: read from their old
    // folder, never downloaded again by it, so nothing loops.
    std::vector<std::string> failedDownloads_;
    // Downloads queued or running, so they can be given up.
    std::vector<std::shared_ptr<Tavrix::BaseCommand>> downloads_;
    std::vector<DeckProblem> problems_;
    bool loadStarted = false;
    int decksToLoad = 0;
    int decksLoaded = 0;
    Engine::Ref<Tavrix::Popup> noInternetPopup_;
    // How long after a deck lands its record may wait for others to join.
    static constexpr float kRecordAfterSeconds = 2.0f;
    std::vector<std::string> unrecorded_;
    bool recordScheduled_ = false;
};

}  // namespace Charadix
