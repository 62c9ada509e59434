#pragma once
// Reads the content server's deck list (an XML property list whose root
// dictionary holds "Decks", an array of one dictionary per deck) into deck
// records, in file order. Records whose id is not acceptable are dropped
// here, each with one log line, so nothing later sees them.

#include <string>
#include <string_view>
#include <vector>

#include "game/content/decks/deck_config.h"

namespace Charadix {

class DeckConfigXMLDeserializer {
  public:
    enum class DeckFields {
        None = 0,
        DeckIdentifier,
        MinimalAppVersion,
        ContentVersion,
        AllowInstallingUntilDate,
        DisplayAfterDate,
        AllowPlayingUntilDate,
        ShowNewCardsStickerBeginDate,
        StopDisplayingNewDate,
        DownloadContentsURL,
        SectionID,
    };

    // Malformed XML throws FormatException; a "ContentVersion" that is not
    // a decimal integer throws FormatException (OverflowException past the
    // int range); an unreadable date throws FormatException. No partial list
    // comes back.
    std::vector<DeckConfigPtr> Deserialize(std::string_view data) const;

    // The section a deck-list text names; None for any other text.
    static SectionIds ParseSectionId(std::string_view xmlReaderValue);
    // The member whose name equals the key text exactly, else None.
    static DeckFields FieldFor(std::string_view key);

    void AssignFieldValue(DeckConfig& target, DeckFields field, const std::string& value) const;
};

}  // namespace Charadix
