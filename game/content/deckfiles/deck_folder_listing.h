#pragma once
// One listing of a deck folder (or of one of its sub-folders) for a read:
// the files and the sub-folders, each in the file system's order, from a
// single pass over the folder. The folder is opened without following a
// link, so a deck folder (or an "Additions" or language folder) that is a
// link is not read, wherever it leads. Entries that are links count as
// before: one to a regular file is listed as a file (its opening, which
// follows no link, then refuses it), one to a folder is left out.

#include <optional>
#include <string>
#include <vector>

namespace Charadix {

struct DeckFolderListing {
    // The folder joined with each name.
    std::vector<std::string> files;
    std::vector<std::string> folders;

    bool HasFile(const std::string& name) const;

    // nullopt when there is no folder at the path, or a link or anything
    // but a folder is there; IOException when the folder does not list.
    static std::optional<DeckFolderListing> Read(const std::string& folder);
};

}  // namespace Charadix
