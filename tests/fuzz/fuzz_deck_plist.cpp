// The "Deck.plist" reader on arbitrary bytes: a failure is one of the
// engine's exception kinds, never a crash, and the text attribute sets it
// fills are the deck's own.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/content/decks/deck_common_data_xml_deserializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    auto config = std::make_shared<Charadix::DeckConfig>();
    config->deckId = "net.charadix.Deck.Fuzz";
    Charadix::DeckData deck(config);
    Charadix::DeckCommonDataXMLDeserializer reader;
    try {
        reader.DeserializeBytes(std::span(data, size), deck);
    } catch (const Engine::Exception&) {
    }
    const auto& set = reader.currentColorSetData;
    if (set && set != deck.scoreCardWordLabelTextAttributesCorrect &&
        set != deck.cardTextAttributes && set != deck.descriptionTextAttributes)
        std::abort();
    deck.Merge(&deck);
    return 0;
}
