#pragma once
// A custom deck's file in the persistent data folder: the deck id + ".json",
// holding the player's content. These are the player's own cards, so every
// write replaces the file atomically (a crash leaves the old file or the new
// one, whole), and a file that cannot be read is moved aside to ".bad" and
// logged rather than reset: the next save then cannot destroy it.

#include <string>

#include "game/content/decks/custom_deck_data.h"

namespace Charadix {

class CustomDeckFile {
  public:
    CustomDeckFile() = delete;

    enum class ReadResult { Read, Missing, Unreadable };

    // Files larger than this are not the player's few cards: unreadable.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    // The file of the deck; empty for an id that may not name a file of the
    // data folder.
    static std::string PathFor(const std::string& deckId);
    // Prep(), then the whole record written atomically by the save command.
    // False, with the reason logged, when it could not be written (the old
    // file then stays).
    static bool Save(const std::string& deckId, CustomDeckSerializedData& data);
    // The write itself, of a record already prepared, to a file PathFor
    // gave; false, logged, when it could not be written.
    static bool Write(const std::string& path, const CustomDeckSerializedData& data);
    // Reads the saved record into data: its cards replace the held ones,
    // the rest merges, then Validate(). A missing file changes nothing; an
    // unreadable one is moved aside (its path + ".bad", or ".bad.N" when that
    // is taken), logged, and changes nothing.
    static ReadResult Read(const std::string& deckId, CustomDeckSerializedData& data);
};

}  // namespace Charadix
