/*
 * Deferred writes are remembered as one folder per device number, and a later sync opens each
 * folder and calls syncfs on it, which covers that whole file system. The map, the observer and
 * the test hook share one state behind a mutex, and callbacks are copied out and run after the
 * lock is released. A device whose sync fails goes back into the map, so a later call tries it
 * again.
 */
#include "engine/system/durability.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace Engine {

namespace {

struct State {
    std::mutex mutex;
    // One folder per file system holding deferred writes, by device.
    std::map<dev_t, std::string> pending;
    std::shared_ptr<const Durability::Observer> observer;
    std::shared_ptr<const Durability::SyncHook> hook;
};

State& Shared() {
    static State state;
    return state;
}

// Copies the pointer under the lock, so an observer replaced meanwhile stays alive until its call
// ends, and one that calls back into this class does not deadlock.
std::shared_ptr<const Durability::Observer> CurrentObserver() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.observer;
}

void Tell(Durability::Step step, const std::string& path) {
    if (const auto observer = CurrentObserver()) (*observer)(step, path);
}

// The nearest folder of the path that exists: what a sync opens.
std::string ExistingFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path at(path);
    if (fs::is_directory(at, error)) return at.string();
    for (at = at.parent_path(); !at.empty(); at = at.parent_path())
        if (fs::is_directory(at, error)) return at.string();
    return ".";
}

}  // namespace

void Durability::NoteDeferred(const std::string& path) {
    const std::string folder = ExistingFolder(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        // emplace keeps the first folder noted for a device. Later folders on the same device add
        // nothing, because syncfs works on the whole file system and not on the folder it is
        // given.
        state.pending.emplace(info.st_dev, folder);
    }
    Tell(Step::Deferred, path);
}

void Durability::NoteFlushed(const std::string& path) {
    Tell(Step::Flushed, path);
}

bool Durability::SyncPending() {
    State& state = Shared();
    std::map<dev_t, std::string> pending;
    std::shared_ptr<const SyncHook> hook;
    {
        std::lock_guard lock(state.mutex);
        // Swapping the map out leaves the lock free during the slow syncs; writes noted meanwhile
        // land in the emptied map and wait for the next call.
        pending.swap(state.pending);
        hook = state.hook;
    }
    if (pending.empty()) return true;
    std::map<dev_t, std::string> failed;
    for (const auto& [device, noted] : pending) {
        // A folder removed since (a deck replaced, a test's folder gone):
        // its file system is still reached through what holds it.
        const std::string folder = ExistingFolder(noted);
        bool synced = !hook || (*hook)(folder);
        if (synced) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            synced = fd >= 0 && ::syncfs(fd) == 0;
            if (!synced)
                Debug::LogError("Could not make the writes in '" + folder +
                                "' durable: " + std::strerror(errno));
            if (fd >= 0) ::close(fd);
        }
        Tell(synced ? Step::Synced : Step::SyncFailed, folder);
        if (!synced) failed.emplace(device, folder);
    }
    if (failed.empty()) return true;
    std::lock_guard lock(state.mutex);
    // merge skips a device that was noted again during the sync; the entry already there serves as
    // well.
    state.pending.merge(failed);
    return false;
}

bool Durability::HasPending() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return !state.pending.empty();
}

void Durability::SetObserver(Observer observer) {
    auto shared = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.observer = std::move(shared);
}

void Durability::SetSyncHook(SyncHook hook) {
    auto shared = hook ? std::make_shared<const SyncHook>(std::move(hook)) : nullptr;
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.hook = std::move(shared);
}

void Durability::ResetForTests() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.pending.clear();
}

}  // namespace Engine
