// The deck-list reader on arbitrary text: a failure is one of the engine's
// exception kinds, never a crash, and every record that comes back has an
// id that may name a folder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/content/decks/deck_config_xml_deserializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto decks = Charadix::DeckConfigXMLDeserializer().Deserialize(text);
        for (const auto& deck : decks)
            if (!deck || !Charadix::IsAcceptableDeckId(deck->deckId)) std::abort();
        Charadix::DeckConfigList list;
        list.AddDecks(decks);
        for (const auto& deck : list.allDecks())
            if (!Charadix::IsAcceptableDeckId(deck->deckId)) std::abort();
    } catch (const Engine::Exception&) {
    }
    return 0;
}
