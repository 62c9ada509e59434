/*
 * Keeps one shared deck object per id, so that later readings refine the object that callers
 * already hold instead of replacing it. AddData merges or inserts, and both lookups end in
 * GetDeckData, which attaches a matching event on demand.
 */
#include "game/content/decks/game_data.h"

#include <algorithm>

#include "engine/device/device_info.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

GameData::GameData() : countryCode_(Engine::DeviceInfo::regionCountryCode()) {}

DeckDataPtr GameData::GetDeckData(const std::string& deckId) {
    DeckDataPtr deck;
    if (!decks_.TryGetValue(deckId, deck) || !deck) return nullptr;
    const auto& match = GetDeckEventHooks().matchDeck;
    // A match is kept on the deck and not searched for again; without one, the next lookup tries
    // again. An unset hook is skipped because calling an empty std::function throws.
    if (!deck->eventDetails && eventConfig && match)
        deck->eventDetails = match(*eventConfig, *deck);
    return deck;
}

DeckDataPtr GameData::GetDeckDataShortId(std::string_view shortId) {
    for (const auto& entry : decks_.Entries())
        if (entry.Value && entry.Value->shortDeckId() == shortId) return GetDeckData(entry.Key);
    return nullptr;
}

DeckDataPtr GameData::AddData(const DeckDataPtr& deck) {
    if (!deck) return nullptr;
    const auto& countries = deck->countryStringKeys;
    if (std::find(countries.begin(), countries.end(), countryCode_) != countries.end()) return deck;

    DeckDataPtr result;
    if (decks_.TryGetValue(deck->deckId(), result) && result) {
        result->Merge(deck.get());
    } else {
        decks_.SetItem(deck->deckId(), deck);
        result = deck;
    }
    const std::string sponsorEnd = "Deck." + ContentSettings::Current().sponsorBuildYourOwn;
    // Tested on the kept deck after the merge, so the flags land on the object that callers share.
    if (result->deckId().ends_with(sponsorEnd)) {
        result->isAutoRecording = true;
        result->isOnlyCorrectFinish = true;
    }
    return result;
}

void GameData::RemoveDeck(const std::string& deckId) {
    decks_.Remove(deckId);
}

}  // namespace Charadix
