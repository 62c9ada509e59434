/*
 * Lists a folder in one pass, sorting its entries into files and sub-folders, and builds on that
 * to gather a deck folder's listings and parsed JSON ahead of the read. One descriptor serves both
 * the directory stream and the checks of single entries, so these look into the folder that was
 * opened even if its path is replaced meanwhile. Gather gives nullopt when the folder itself fails
 * and merely leaves out a part below it that fails.
 */
#include "game/content/deckfiles/deck_folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/files.h"
#include "game/content/deckfiles/deck_config_json_commands.h"

namespace Charadix {

namespace {

// Closes the folder however the listing ends.
struct OpenFolder {
    DIR* dir = nullptr;
    ~OpenFolder() {
        if (dir) ::closedir(dir);
    }
};

[[noreturn]] void Fail(const std::string& folder, int error) {
    throw Engine::IOException("'" + folder + "' does not list: " + std::strerror(error));
}

}  // namespace

// Compares the last path part exactly, so case counts; a sub-folder of that name does not match.
bool DeckFolderListing::HasFile(const std::string& name) const {
    for (const std::string& file : files)
        if (Engine::Path::GetFileName(file) == name) return true;
    return false;
}

std::optional<DeckFolderListing> DeckFolderListing::Read(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // These mean that no real folder is at the path; a link there can show up as ELOOP or
        // ENOTDIR. Anything else, such as a refused permission, throws.
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return std::nullopt;
        Fail(folder, errno);
    }
    OpenFolder open;
    // On success the stream owns fd and closedir closes it, so fd must not be closed separately;
    // it stays usable for fstatat until then.
    open.dir = ::fdopendir(fd);
    if (!open.dir) {
        // Saved first, since close may overwrite errno. The stream did not take fd over, so it is
        // closed by hand.
        const int error = errno;
        ::close(fd);
        Fail(folder, error);
    }
    DeckFolderListing listing;
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart; a
        // failed fstatat in the round before may have left a value in it.
        errno = 0;
        const dirent* entry = ::readdir(open.dir);
        if (!entry) {
            if (errno != 0) Fail(folder, errno);
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        bool file = entry->d_type == DT_REG;
        bool subfolder = entry->d_type == DT_DIR;
        // Some file systems report no type, and a link needs its target looked up; other entries
        // cost no extra call.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat own {};
            // An entry removed since readdir named it is left out rather than failing the listing.
            if (::fstatat(fd, name, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISLNK(own.st_mode)) {
                // What it leads to decides whether it is listed as a file.
                struct stat target {};
                file = ::fstatat(fd, name, &target, 0) == 0 && S_ISREG(target.st_mode);
            } else {
                file = S_ISREG(own.st_mode);
                subfolder = S_ISDIR(own.st_mode);
            }
        }
        if (file)
            listing.files.push_back(Engine::Path::Combine(folder, name));
        else if (subfolder)
            listing.folders.push_back(Engine::Path::Combine(folder, name));
    }
    return listing;
}

std::optional<PreparedDeckFolder> PreparedDeckFolder::Gather(const std::string& folder,
                                                             const std::string& dataJsonName) {
    PreparedDeckFolder prepared;
    try {
        auto listing = DeckFolderListing::Read(folder);
        if (!listing) return std::nullopt;
        prepared.listing = std::move(*listing);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    prepared.folder = folder;
    for (const std::string& sub : prepared.listing.folders) {
        // Caught per sub-folder, so one that fails does not cost the others their listings.
        try {
            if (auto listing = DeckFolderListing::Read(sub))
                prepared.subfolders.emplace(sub, std::move(*listing));
        } catch (const std::exception&) {
            // Left to the read, which reports it.
        }
    }
    if (prepared.listing.HasFile(dataJsonName)) {
        try {
            prepared.dataJson = std::make_shared<const Engine::OrderedJson>(
                LoadDeckConfigAsJsonCommand::ReadJson(Engine::Path::Combine(folder, dataJsonName)));
        } catch (const std::exception&) {
            // Left to the read, which reports it.
        }
    }
    return prepared;
}

}  // namespace Charadix
