// A deck's stored card order as the preferences give it back, damaged or
// edited: the first line is the stored position, the rest the order text.
// Reading it never crashes; a text that reads comes back the same when
// written again; the provider keeps exactly the deck's cards, each once,
// and hands out cards of the deck.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/foundation/maths/random_sources.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/decks/deck_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/round/cards/card_order_text.h"
#include "game/round/cards/gameplay_password_provider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view indexText = input.substr(0, newline);
    const std::string_view order =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    using namespace Charadix;
    if (const auto ids = CardOrderText::Split(order)) {
        const std::vector<std::string_view> views(ids->begin(), ids->end());
        if (CardOrderText::Join(views) != order) std::abort();
    }

    int index = 0;
    std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    auto store = std::make_shared<Tavrix::RAMDataStore>();
    CharadixLocalData local(store);
    local.SetDeckCardOrder("deck", std::string(order));
    local.SetDeckCurrentCardIndex("deck", index);

    auto config = std::make_shared<DeckConfig>();
    config->deckId = "deck";
    auto deck = std::make_shared<DeckData>(config);
    auto localized = std::make_shared<LocalizedDeckData>();
    for (const char* id : {"a", "b", "a,b", "c\\d", ""})
        localized->cards.emplace_back(id, std::string("text ") + id);
    deck->localizedDeckData["en"] = localized;
    std::vector<std::string> expected;
    for (const auto& card : localized->cards) expected.push_back(card.id());
    std::sort(expected.begin(), expected.end());

    GameplayPasswordProvider provider(deck, "en", &local, std::make_shared<Tavrix::SimpleRandom>(1));
    std::vector<std::string> kept;
    for (const auto& card : provider.passwords()) kept.push_back(card.id());
    std::sort(kept.begin(), kept.end());
    if (kept != expected) std::abort();
    for (int i = 0; i < 7; ++i) {
        const auto card = provider.GetNext();
        if (!card || !std::binary_search(expected.begin(), expected.end(), card->id()))
            std::abort();
    }
    return 0;
}
