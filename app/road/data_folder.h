#pragma once
// The persistent data folder as a start finds it, checked before anything
// is made in it: a relative HOME would put it under whatever folder the
// game was started from, and a folder that another user owns, or that
// others may write to, could be prepared to read or plant the player's
// files. One process at a time uses a folder: the first takes an advisory
// lock on it, and a second one started on the same folder is refused
// rather than deleting the files the first is still writing.

#include <string>

namespace Charadix::Road {

// Why the folder the environment names for the data cannot be used: a
// relative HOME where XDG_DATA_HOME does not name an absolute folder.
// Empty when it can.
std::string UnsafeHome();

// Why an existing folder is no safe data folder: not a folder of its own
// (a link, a file), owned by another user, or writable by its group or by
// others. Empty when it is, or when it does not exist yet (it is then made
// for this user alone).
std::string UnsafeDataFolder(const std::string& folder);

// Holds the lock on a data folder while it lives.
class DataFolderLock {
  public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting; false, with why in `why`, when
    // another process holds it or the folder cannot be opened.
    bool TryAcquire(const std::string& folder, std::string* why);
    bool held() const noexcept { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace Charadix::Road
