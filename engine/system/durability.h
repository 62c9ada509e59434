#pragma once
// Writes made durable together. A step that puts many files in place (a
// first start unpacking and describing every deck) writes them without
// waiting on the disk one by one, notes them here, and makes them all
// durable with one sync of each file system they lie on before it records
// them as installed: waiting on the disk once instead of twice a file.
//
// Until SyncPending returns true a crash (a power cut, not a killed
// process, which loses nothing already written) may leave any noted file
// short or empty; whatever reads such a file must detect that and rebuild
// it, or not rely on it before a record written after the sync says so.
//
// Process-wide and safe to call from any thread.

#include <functional>
#include <string>

namespace Engine {

class Durability {
  public:
    Durability() = delete;

    // What the observer hears, in the order it happens.
    enum class Step {
        Deferred,    // a file or folder was put in place without waiting on the disk
        Flushed,     // a file was written and waited on by itself
        Synced,      // every deferred write before this is on the disk
        SyncFailed,  // the sync reported an error: the deferred writes may be lost
    };

    // A file or folder written, or put in place by a rename, that is not
    // on the disk yet.
    static void NoteDeferred(const std::string& path);
    // A file written and flushed on its own (File::WriteAtomically).
    static void NoteFlushed(const std::string& path);
    // Makes every deferred write durable: one syncfs per file system they
    // lie on. True when nothing is pending afterwards (also when nothing
    // was); false, the writes still counted as pending, when a sync failed.
    static bool SyncPending();
    static bool HasPending();

    // For tests: hears every step with its path (the folder synced for
    // Synced and SyncFailed). Empty removes it.
    using Observer = std::function<void(Step step, const std::string& path)>;
    static void SetObserver(Observer observer);
    // For tests: called with the folder about to be synced, before the
    // sync; returning false fails that sync as a disk error would, and
    // the hook may end the process there as a crash would. Empty removes it.
    using SyncHook = std::function<bool(const std::string& folder)>;
    static void SetSyncHook(SyncHook hook);
    // Forgets what is pending, without syncing (a test's fresh start).
    static void ResetForTests();
};

}  // namespace Engine
