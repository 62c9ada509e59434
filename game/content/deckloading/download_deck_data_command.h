#pragma once
// Downloads a deck's zip and puts it in place as the deck's folder in the
// persistent data folder.
//
// The archive is unpacked into a fresh hidden folder beside the deck
// folders, within the deck's byte cap and what the data folder has room
// for, read there as a deck, and swapped in whole only once it reads: until
// then the deck's old folder, which may be the only copy that plays, stays
// as it was, and a process killed at any point leaves either the old folder
// or the new one, never a mix. A zip that unpacks but is no deck fails the
// command and leaves the old folder in place. The zip is opened once, by
// the extraction, over the downloaded bytes. The new folder is not flushed
// here: it is noted with Engine::Durability, and the deck loading syncs
// once before the versions file records it. Whatever the old folder held (an older
// "data.json" among it) goes with the swap. Entries that would land
// outside the folder (".." parts, absolute names, links) are left out; a
// deck id that does not name one folder of its own fails the command
// before anything is written.
//
// With an unpacking pool the extraction and the check run on one of its
// threads, and the command reports on the main thread in the frame after
// they end (the loop's wait between frames is cut short for it): the swap,
// the data folder's count and every refusal happen there, as they would
// without a pool. A command aborted meanwhile leaves no unpacked folder
// behind, whichever thread finds it.

#include <memory>
#include <string>

#include "engine/core/encoding.h"
#include "engine/net/archive/zip_archive.h"
#include "engine/system/worker_pool.h"

#include "game/content/deckfiles/deck_cover_pool.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_config.h"
#include "game/content/remote/remote_command.h"

namespace Charadix {

class DownloadDeckDataCommand : public RemoteCommad {
  public:
    // Timings of one deck's download; carried for a profiler, read by nothing.
    struct DeckProfilingData {
        std::string deckId;
    };

    // Prefix of the folders a download unpacks into before the swap.
    static constexpr const char* STAGING_PREFIX = ".unzip-";

    DownloadDeckDataCommand(DeckConfigPtr deckConfig, Tavrix::EventDispatcher* eventDispatcher);
    DownloadDeckDataCommand(DeckConfigPtr deckConfig, Tavrix::EventDispatcher* eventDispatcher,
                            std::shared_ptr<DeckProfilingData> deckProfilingData);
    ~DownloadDeckDataCommand() override;

    bool IsValid() override;
    void Execute() override;
    // Also drops an extraction or check still running: its folder goes.
    void Abort() override;
    void Clean() { deckConfig = nullptr; }
    // Why the command failed, for the player: what was wrong with the zip,
    // or the answer the server gave.
    std::string problem() const;
    std::string ToString() const override;

    // Removes unpacking folders that a process killed mid-download left in
    // the persistent data folder.
    static void RemoveLeftoverStagingFolders();
    // Removes the temporary files that interrupted atomic writes left in
    // the data folder and in its deck folders (the caches, "versions",
    // custom decks, "data.json", low-resolution copies), once they are
    // older than a minute. The folder given is the data folder, for a
    // caller on another thread.
    static void RemoveStaleTemporaries();
    static void RemoveStaleTemporaries(const std::string& dataFolder);

    // What the check of the folder put in place read, for the deck's read
    // to take (once; nothing when the command did not succeed): the parsed
    // deck, and the cover decoded meanwhile (none in low-memory mode, where
    // the read shrinks the file).
    LoadDeckDataFromDiskCommand::ValidatedDeck TakeValidated();

    DeckConfigPtr deckConfig;
    std::shared_ptr<DeckProfilingData> deckProfilingData;
    // Where an unpacked folder's cover decodes, from the moment the
    // extraction has written it, while the rest unpacks and the check reads
    // the property lists; none decodes it on the calling thread. Not owned.
    DeckCoverPool* coverPool = nullptr;
    // Where the zip is unpacked and checked, off the main thread; none does
    // it on the calling thread, within the answer's own handling. Not
    // owned; it must outlive the work handed to it (join it before the
    // cover pool goes).
    Engine::WorkerPool* unpackPool = nullptr;
    // True while an extraction handed to the unpacking pool has not been
    // reported on.
    bool unpacking() const noexcept { return unpacking_ != nullptr; }

  protected:
    void ProcessData() override;

  private:
    // What the unpacking thread is handed and hands back.
    struct Unpacking;
    // The extraction and the check of the unpacked folder, on whichever
    // thread runs it: nothing it touches is the main thread's.
    static void Unpack(Unpacking& unpacking);
    // On the main thread, once Unpack is done: refuses, or puts the folder
    // in place and succeeds.
    void Install(Unpacking& unpacking);
    // Each frame while the unpacking thread works.
    void PollUnpacking();
    // Drops the unpacking in progress; the folder goes with it.
    void StopUnpacking();
    // Ends PollUnpacking's frame poll and the wait's expectation of it.
    void StopPolling();

    // Puts staged in place of target; false (staged left for the caller
    // to remove) when that cannot be done.
    static bool SwapIn(const std::string& staged, const std::string& target);

    // Logs why the download is refused and fails the command.
    void Refuse(const std::string& why);

    std::string problem_;
    LoadDeckDataFromDiskCommand::ValidatedDeck validated_;
    std::shared_ptr<Unpacking> unpacking_;
};

}  // namespace Charadix
