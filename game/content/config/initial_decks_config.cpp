/*
 * Splits a comma-separated text into deck ids and tells whether an id is among them, by exact
 * comparison. Until Init or Populate has run, IsMatch is false for every id.
 */
#include "game/content/config/initial_decks_config.h"

#include <algorithm>

#include "engine/core/encoding.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {
namespace {

// Decodes whole characters, so white space of several bytes is trimmed too. The end moves only
// past non-blank characters: "  a b " gives begin 2, end 5 and so "a b".
std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!Engine::IsWhiteSpace(Engine::DecodeUtf8(text, next))) break;
        begin = next;
    }
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        const bool blank = Engine::IsWhiteSpace(Engine::DecodeUtf8(text, i));
        if (!blank) end = i;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

InitialDecksConfig& InitialDecksConfig::Init() {
    Populate(ContentSettings::Current().initialDeckIds);
    return *this;
}

void InitialDecksConfig::Populate(std::string_view decksString) {
    auto decks = std::make_shared<std::vector<std::string>>();
    while (true) {
        const std::size_t comma = decksString.find(',');
        // Without a further comma the count is npos, which takes the whole rest; "a, b," gives
        // "a", "b" and an empty part.
        decks->emplace_back(TrimWhiteSpace(decksString.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        decksString.remove_prefix(comma + 1);
    }
    initialDecks = std::move(decks);
}

bool InitialDecksConfig::IsMatch(std::string_view deckId) const {
    return initialDecks &&
           std::find(initialDecks->begin(), initialDecks->end(), deckId) != initialDecks->end();
}

}  // namespace Charadix
