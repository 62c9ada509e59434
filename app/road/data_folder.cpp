/*
 * Looks at the environment and at an existing folder before the player's data goes there, and
 * locks that folder for one process. The two checks only read and answer with a sentence for the
 * player, empty when they have no objection. The lock is tied to an open descriptor of the folder
 * itself, so it needs no lock file and ends with the DataFolderLock that holds it.
 */
#include "app/road/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Charadix::Road {

std::string UnsafeHome() {
    // An absolute XDG_DATA_HOME settles it and HOME isn't looked at; an unset, empty or relative
    // one leaves the decision to HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME");
        data && *data && std::filesystem::path(data).is_absolute())
        return {};
    const char* home = std::getenv("HOME");
    if (home && *home && !std::filesystem::path(home).is_absolute())
        return std::string("HOME is a relative path ('") + home +
               "'): the data would go wherever the game is started from; set HOME (or "
               "XDG_DATA_HOME) to an absolute path";
    return {};
}

std::string UnsafeDataFolder(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return {};
    if (!S_ISDIR(info.st_mode))
        return "the data folder '" + folder + "' is not a folder of its own (a link or a file)";
    if (info.st_uid != ::geteuid())
        return "the data folder '" + folder + "' belongs to another user";
    // Each octal digit of the mode is three bits: 0775 has the group's write bit set and is
    // reported as "775".
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "the data folder '" + folder + "' may be written by other users (mode " +
               std::to_string((info.st_mode >> 6) & 7) + std::to_string((info.st_mode >> 3) & 7) +
               std::to_string(info.st_mode & 7) + "); make it private (chmod 700)";
    return {};
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

bool DataFolderLock::TryAcquire(const std::string& folder, std::string* why) {
    if (fd_ >= 0) return true;
    // O_NOFOLLOW refuses a link put in the folder's place, and O_CLOEXEC keeps a program started
    // from here from inheriting the descriptor and with it the lock.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = "the data folder '" + folder + "' can't be opened: " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close(), which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (why)
            *why =
                error == EWOULDBLOCK
                    ? "charadix is already running on the data folder '" + folder + "'"
                    : "the data folder '" + folder + "' can't be locked: " + std::strerror(error);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace Charadix::Road
