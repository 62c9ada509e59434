#pragma once
// Reads a language folder's "Deck.strings" (title, card-back title,
// description, cover-text switch, sample words) and "Cards.strings" (card
// id to card text, in card order). Both may be XML or binary property
// lists, told apart by their first eight bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/content/decks/deck_data.h"

namespace Charadix {

class DeckLocalizedDataXMLDeserializer {
  public:
    enum class DeckFields {
        None = 0,
        DeckTitle = 1,
        DeckTitleBack = 2,
        DeckDescription = 3,
        UseCoverText = 4,
        Word1 = 5,
        Word2 = 6,
        Word3 = 7,
    };
    enum class XmlType { Xml, Binary };

    // The kind of the last "Deck.strings" read.
    XmlType lastXmlType = XmlType::Xml;

    // Reads a "Deck.strings" into the language record. Unknown keys are
    // logged and skipped. An unreadable file or malformed XML throws (the
    // engine's I/O kinds, FormatException).
    void DeserializeData(const std::string& filePath, LocalizedDeckData& localizedData);
    // Appends the cards of a "Cards.strings" to localizedData.cards; cards
    // read before an error stay.
    void DeserializeCards(const std::string& filePath, LocalizedDeckData& localizedData);
    // The same over a file's bytes; filePath names the file in messages.
    void DeserializeDataBytes(std::span<const std::uint8_t> bytes, const std::string& filePath,
                              LocalizedDeckData& localizedData);
    void DeserializeCardsBytes(std::span<const std::uint8_t> bytes, const std::string& filePath,
                               LocalizedDeckData& localizedData);

    // The member whose name equals the key text exactly, else None.
    static DeckFields FieldFor(std::string_view key);

    // A missing value counts as the empty text.
    void AssignFieldValue(LocalizedDeckData& target, DeckFields field,
                          const std::optional<std::string>& value);
};

}  // namespace Charadix
