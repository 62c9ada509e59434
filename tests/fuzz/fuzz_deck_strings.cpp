// The "Deck.strings" and "Cards.strings" readers on arbitrary bytes, XML or
// binary: a failure is one of the engine's exception kinds, never a crash,
// and a second reading of the cards appends the same cards again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/content/decks/deck_localized_data_xml_deserializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::span<const std::uint8_t> bytes(data, size);
    Charadix::DeckLocalizedDataXMLDeserializer reader;
    Charadix::LocalizedDeckData strings;
    try {
        reader.DeserializeDataBytes(bytes, "fuzz.strings", strings);
    } catch (const Engine::Exception&) {
    }
    Charadix::LocalizedDeckData cards;
    bool failed = false;
    try {
        reader.DeserializeCardsBytes(bytes, "fuzz.strings", cards);
    } catch (const Engine::Exception&) {
        failed = true;
    }
    if (!failed) {
        const auto once = cards.cards;
        reader.DeserializeCardsBytes(bytes, "fuzz.strings", cards);
        if (cards.cards.size() != 2 * once.size()) std::abort();
        for (std::size_t i = 0; i < once.size(); ++i)
            if (!(cards.cards[once.size() + i] == once[i])) std::abort();
    }
    return 0;
}
