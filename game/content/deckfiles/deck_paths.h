#pragma once
// Where deck files may go. Deck ids, zip entries and font names come from
// the content server, and a deck folder is written to and deleted: every
// path built from such a name is checked here before anything touches it.
// A name must be one file-name component, and the resolved target (links
// of the parts that exist followed) must lie strictly inside its folder,
// never be the folder itself.
//
// The reads of every start check lexically instead, touching no file: a
// deck's folder is the data folder joined with an id that is one plain
// component, so it lies inside the data folder by construction, and the
// folder itself is then opened without following a link (DeckFolderListing).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Charadix {

class DeckPaths {
  public:
    DeckPaths() = delete;

    // Not empty, not "." or "..", and no "/", "\" or NUL in it.
    static bool IsSingleComponent(std::string_view name);
    // The resolved form of child when it lies strictly below the resolved
    // folder; nullopt otherwise (also for the folder itself, or when
    // either cannot be resolved).
    static std::optional<std::string> StrictlyInside(const std::string& folder,
                                                     const std::string& child);
    // folder joined with name, resolved, when name is one component and
    // the result lies strictly inside folder; nullopt otherwise.
    static std::optional<std::string> ChildOf(const std::string& folder, std::string_view name);
    // The same below the persistent data folder: a deck's folder from its
    // id, or one of the data folder's own files ("<id>.json").
    static std::optional<std::string> InDataFolder(std::string_view name);
    // A deck id that can name a folder of the data folder by itself: one
    // component (as IsSingleComponent), no control character, not starting
    // with "." (the data folder's own working folders do), at most 255 bytes.
    static bool IsDeckFolderName(std::string_view deckId);
    // The data folder joined with the id when it is such a name; nullopt
    // otherwise. Lexical: nothing on disk is looked at.
    static std::optional<std::string> DeckFolderOf(std::string_view deckId);
    // The same in a data folder already looked up, for a loop over many
    // decks (looking the data folder up makes sure it exists, every time).
    static std::optional<std::string> DeckFolderIn(const std::string& dataFolder,
                                                   std::string_view deckId);
    // Lexically: path is folder, a separator, and one or more components
    // none of which is empty, "." or "..". Links are left to the opening of
    // the file, which follows none.
    static bool LexicallyInside(std::string_view folder, std::string_view path);

    // The deck's folder joined with a relative path of plain components
    // ("Additions/mp3"), checked as a whole; nullopt for an unsafe id or part.
    static std::optional<std::string> InDeckFolder(std::string_view deckId,
                                                   std::initializer_list<std::string_view> parts);
};

}  // namespace Charadix
