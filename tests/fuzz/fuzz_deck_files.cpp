// A deck's "data.json" as it may lie on a damaged disk: read into a deck,
// written back and read again. Only nlohmann's own exceptions may escape the readers, and what
// they accepted must write and read back to the same JSON.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/deckfiles/deck_data_json.h"
#include "game/content/decks/deck_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::OrderedJson;
    const OrderedJson json = OrderedJson::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    auto config = std::make_shared<Charadix::DeckConfig>();
    // What the reader accepted is written and read back outside the guard:
    // a throw there is a fault of the writer.
    Charadix::DeckData deck(config);
    bool read = true;
    try {
        Charadix::DeckDataJson::Read(json, deck);
    } catch (const nlohmann::json::exception&) {
        read = false;
    }
    if (read) {
        const OrderedJson written = Charadix::DeckDataJson::Write(deck);
        Charadix::DeckData again(config);
        Charadix::DeckDataJson::Read(written, again);
        if (Charadix::DeckDataJson::Write(again) != written) std::abort();
    }
    return 0;
}
