#pragma once
// One listing of a deck folder (or of one of its sub-folders) for a read:
// the files and the sub-folders, each in the file system's order, from a
// single pass over the folder. The folder is opened without following a
// link, so a deck folder (or an "Additions" or language folder) that is a
// link is not read, wherever it leads. Entries that are links count as
// before: one to a regular file is listed as a file (its opening, which
// follows no link, then refuses it), one to a folder is left out.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/json/ordered_json_fwd.h"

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

// What a deck folder's read takes from the disk before it decides
// anything, gathered ahead on another thread: the folder's listing, the
// listings of its sub-folders, and its "data.json" read and parsed. Only
// what succeeded is kept; the read does anything else itself, as if
// nothing had been gathered, and so meets any failure where it always did.
struct PreparedDeckFolder {
    std::string folder;
    DeckFolderListing listing;
    // By the sub-folder's path as the listing names it.
    std::map<std::string, DeckFolderListing> subfolders;
    // Set when the file is listed, within the size a deck's data may have,
    // and parses as JSON.
    std::shared_ptr<const Engine::OrderedJson> dataJson;

    // nullopt when the folder does not list (or is not there). Touches
    // nothing but those files; safe on any thread.
    static std::optional<PreparedDeckFolder> Gather(const std::string& folder,
                                                    const std::string& dataJsonName);
};

}  // namespace Charadix
