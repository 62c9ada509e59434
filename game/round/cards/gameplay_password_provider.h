#pragma once
// Which card of the deck comes next ("password" is the round's word for a
// card). Made by the round state at every entry into the round for the
// round's deck and language, and registered in the registry for the
// round's sub-states.
//
// Ordinary decks keep a card order and the position of the next card in
// the stored data, per deck, so consecutive rounds and later runs go on
// through one shuffled order instead of repeating cards. When the order is
// used up it is shuffled again with the most recently seen cards kept away
// from the front. Decks marked play-in-order play from their first card in
// deck order every round and store nothing. Cards with the same text are
// shown once (in play-in-order decks, each of them).
//
// The random source is injectable (tests pass a seeded one); without one
// the engine's shared generator draws. Without stored data (none is
// registered) the provider works the same but remembers nothing. Trace
// lines are written in debug builds only. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system_object.h"
#include "framework/foundation/maths/random_sources.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

class CharadixLocalData;
class GameplayPasswordResult;

class GameplayPasswordProvider : public Engine::SystemObject {
  public:
    // How many of the most recently seen cards a reshuffle keeps out of the
    // first places: decks of more than 10 cards, smaller decks.
    static constexpr int LAST_SEEN_CARD_THRESHOLD = 5;
    static constexpr int LAST_SEEN_CARD_SMALL_DECK_THRESHOLD = 1;
    // Swaps made to move recent cards back before the reshuffle gives up
    // (the one after these is the last).
    static constexpr int LAST_SEEN_CARD_TRAMPOLINE = 10;
    // Ids of a custom deck's cards: this, then the card's position.
    static constexpr std::string_view CUSTOM_CARD_ID_PREFIX = "custom";

    // The deck's cards in the language (a custom deck's own cards whatever
    // the language; the first language the deck has when it lacks this
    // one; none at all when it has none), duplicates removed, then Reset.
    // A null deck raises ArgumentNullException ("deckData").
    GameplayPasswordProvider(std::shared_ptr<DeckData> deckData, std::string_view languageCode,
                             CharadixLocalData* localData,
                             std::shared_ptr<Tavrix::IRandom> random = nullptr);

    // Prepares the order for a new round: play-in-order decks start at
    // their first card; other decks go on at the stored position of the
    // stored order (a deck at position 0 is shuffled afresh).
    void Reset();

    // The next card, or none when the round has no more (a play-in-order
    // deck at its end, an empty deck). An ordinary deck at the end of its
    // order is shuffled again and starts over.
    std::optional<CardTextData> GetNext();
    // The form the card state uses: a deck that must end on a correct card
    // (isOnlyCorrectFinish) hands out its last card again while the card
    // before was not marked correct; otherwise GetNext().
    std::optional<CardTextData> GetNext(const GameplayPasswordResult* previous);

    // Does nothing: the stored position is the order's own.
    void ResetCurrentCardIndex() {}

    const std::shared_ptr<DeckData>& deckData() const noexcept { return deckData_; }
    // The round's cards in the order they are handed out.
    const std::vector<CardTextData>& passwords() const noexcept { return passwords_; }
    // Position in passwords() of the next card.
    int currentIndex() const noexcept { return currentIndex_; }

  private:
    void ShuffleDeck();
    void ReorderDeck();
    void FlushDeckOrderToPrefs();
    void RemoveCardDuplicates();

    // The framework's two-pass list shuffle, drawn from the source.
    void ShuffleList(std::vector<CardTextData>& list);
    // Uniform in [min, max).
    int RandomRange(int min, int max);
    int StoredIndex();
    void StoreIndex();
    std::int64_t LastSeenTicks(const std::string& cardId);
    void MarkSeen(const CardTextData& card);
    void Trace(const CardTextData& card);

    std::shared_ptr<DeckData> deckData_;
    CharadixLocalData* localData_;
    std::shared_ptr<Tavrix::IRandom> random_;
    std::vector<CardTextData> passwords_;
    int currentIndex_ = 0;
};

}  // namespace Charadix
