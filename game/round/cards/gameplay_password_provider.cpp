/*
 * Deals a deck's cards one at a time and keeps the order, the position and each card's last
 * showing in the local data, so that a later session can go on where this one stopped. The
 * constructor gathers the cards, drops repeated texts and calls Reset, which restores the stored
 * order or shuffles; GetNext then moves currentIndex_ through passwords_ and shuffles anew at the
 * end. Decks played in order skip the duplicate removal, the shuffling and the stored position.
 * Without local data the provider still deals, but each session starts afresh.
 */
#include "game/round/cards/gameplay_password_provider.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/system/application.h"
#include "framework/foundation/collections/collection_extensions.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/round/cards/card_order_text.h"
#include "game/round/cards/gameplay_session_result.h"

namespace Charadix {

namespace {

// Guards the card texts and ids, which reach the log in debug builds only.
bool Tracing() {
    return Engine::Application::IsDebugBuild();
}

// A custom deck's card ids are made from the card's place in the list, so they change when a card
// before it is removed. Other decks fall back to any language they have when the requested one is
// missing.
std::vector<CardTextData> CardsOf(const DeckData& deck, std::string_view languageCode) {
    std::vector<CardTextData> cards;
    if (const auto* custom = dynamic_cast<const CustomDeckData*>(&deck); custom && deck.isCustomDeck) {
        const auto& list = custom->customDeckSerializedData.cards;
        cards.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            cards.emplace_back(std::string(GameplayPasswordProvider::CUSTOM_CARD_ID_PREFIX) +
                                   std::to_string(i),
                               list[i].text.value_or(std::string()));
        return cards;
    }
    auto it = deck.localizedDeckData.find(std::string(languageCode));
    const LocalizedDeckDataPtr localized =
        it != deck.localizedDeckData.end()
            ? it->second
            : Tavrix::CollectionExtensions::GetAnyPair(deck.localizedDeckData).second;
    if (localized) cards = localized->cards;
    return cards;
}

}  // namespace

GameplayPasswordProvider::GameplayPasswordProvider(std::shared_ptr<DeckData> deckData,
                                                   std::string_view languageCode,
                                                   CharadixLocalData* localData,
                                                   std::shared_ptr<Tavrix::IRandom> random)
    : deckData_(std::move(deckData)), localData_(localData), random_(std::move(random)) {
    if (!deckData_) throw Engine::ArgumentNullException("deckData");
    passwords_ = CardsOf(*deckData_, languageCode);
    currentIndex_ = StoredIndex();
    // Comes before Reset, so that the shuffled or restored order covers only the cards that are
    // kept.
    RemoveCardDuplicates();
    if (!passwords_.empty()) Reset();
}

void GameplayPasswordProvider::Reset() {
    if (deckData_->playInOrder) {
        currentIndex_ = 0;
        return;
    }
    // Position 0 means that no run is under way, so a new order does no harm. Any other position
    // counts cards of the stored order: at 3, three cards are dealt, and the same order must come
    // back for the fourth to be the right one.
    currentIndex_ = StoredIndex();
    if (currentIndex_ != 0)
        ReorderDeck();
    else
        ShuffleDeck();
}

void GameplayPasswordProvider::RemoveCardDuplicates() {
    if (deckData_->playInOrder) return;
    // The cards of each text, texts in the order they first occur.
    std::vector<std::string_view> texts;
    // The keys are views of texts inside passwords_, so that vector must stay unchanged until the
    // groups have been read.
    std::unordered_map<std::string_view, std::vector<std::size_t>> cardsOfText;
    for (std::size_t i = 0; i < passwords_.size(); ++i) {
        auto& group = cardsOfText[passwords_[i].text()];
        if (group.empty()) texts.push_back(passwords_[i].text());
        group.push_back(i);
    }
    std::vector<bool> removed(passwords_.size(), false);
    bool found = false;
    for (std::string_view text : texts) {
        const auto& group = cardsOfText[text];
        if (group.size() < 2) continue;
        found = true;
        if (Tracing()) Engine::Debug::Log("[Card_Dupliates] Duplicate: " + std::string(text));
        // Starts at 1 to keep the first card of each text: for the texts A, B, A, A the group of A
        // is 0, 2, 3, and cards 2 and 3 go.
        for (std::size_t k = 1; k < group.size(); ++k) {
            removed[group[k]] = true;
            if (Tracing())
                Engine::Debug::Log("[Card_Dupliates] Removed Card ID: " +
                                   passwords_[group[k]].id());
        }
    }
    if (!found) return;
    std::vector<CardTextData> kept;
    kept.reserve(passwords_.size());
    for (std::size_t i = 0; i < passwords_.size(); ++i)
        if (!removed[i]) kept.push_back(std::move(passwords_[i]));
    passwords_ = std::move(kept);
    if (Tracing()) Engine::Debug::Log("[Card_Dupliates] Removal Completed");
}

// Shuffles the deck, then tries to keep the most recently seen cards out of its first places, so
// that a new round does not open with cards just played. Leaves currentIndex_ alone; resetting the
// position is up to the caller.
void GameplayPasswordProvider::ShuffleDeck() {
    if (passwords_.empty()) return;
    const int count = static_cast<int>(passwords_.size());
    // Newest first; cards never handed out have time 0 and come last.
    std::vector<std::pair<std::int64_t, std::size_t>> seen;
    seen.reserve(passwords_.size());
    for (std::size_t i = 0; i < passwords_.size(); ++i)
        seen.emplace_back(LastSeenTicks(passwords_[i].id()), i);
    std::sort(seen.begin(), seen.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    const int recentCount =
        count > 10 ? LAST_SEEN_CARD_THRESHOLD : LAST_SEEN_CARD_SMALL_DECK_THRESHOLD;
    // Holds copies of the ids, because the shuffle moves the cards about. If few cards have been
    // seen, unseen ones fill up the list.
    std::vector<std::string> recent;
    for (int k = 0; k < recentCount && k < count; ++k)
        recent.push_back(passwords_[seen[static_cast<std::size_t>(k)].second].id());

    ShuffleList(passwords_);

    // With no place behind the front ones there is nothing to swap with.
    if (recentCount < count) {
        int swaps = 0;
        int p = 0;
        while (p < recentCount) {
            // Refers into passwords_, so after the swap it names another card; it is logged before
            // that.
            const std::string& id = passwords_[static_cast<std::size_t>(p)].id();
            if (std::find(recent.begin(), recent.end(), id) == recent.end()) {
                ++p;
                continue;
            }
            if (Tracing())
                Engine::Debug::Log("[Card] Recent card found: " + id + " i: " + std::to_string(p));
            const int q = RandomRange(recentCount, count);
            std::swap(passwords_[static_cast<std::size_t>(p)],
                      passwords_[static_cast<std::size_t>(q)]);
            // The swaps may never succeed: with 4 recent cards in a deck of 6, only 2 others are
            // left for 4 front places. The limit ends the loop and accepts the order as it stands.
            if (++swaps > LAST_SEEN_CARD_TRAMPOLINE) {
                if (Tracing())
                    Engine::Debug::Log("[Card] Shuffle threshold limit " +
                                       std::to_string(recentCount) +
                                       " reached - breaking same card shuffle attempts");
                break;
            }
            // The card swapped in may be a recent one too, so the check starts over.
            p = 0;
        }
    }
    // Stored at once, so that a position saved later belongs to this order.
    FlushDeckOrderToPrefs();
}

// Rebuilds the stored order from the deck's present cards. With "a,b,x" stored and a deck of a, b,
// c, d, the result is a, b, then c and d in random order; x is dropped.
void GameplayPasswordProvider::ReorderDeck() {
    const Tavrix::OptionalText stored =
        localData_ ? localData_->GetDeckCardOrder(deckData_->deckId()) : std::nullopt;
    if (!stored || stored->empty()) {
        ShuffleDeck();
        return;
    }
    const auto ids = CardOrderText::Split(*stored);
    if (!ids) {
        Engine::Debug::LogWarning("The stored card order of the deck " + deckData_->deckId() +
                                  " does not read; the deck is shuffled afresh.");
        ShuffleDeck();
        return;
    }
    // Each card is placed once, by the first stored id that names it.
    std::unordered_map<std::string_view, std::vector<std::size_t>> cardsOfId;
    // Filled from the back, so that back() yields the earliest card: for one id at 1 and 4 the
    // group is 4, 1, and card 1 is placed first.
    for (std::size_t i = passwords_.size(); i-- > 0;)
        cardsOfId[passwords_[i].id()].push_back(i);
    std::vector<bool> placed(passwords_.size(), false);
    std::vector<CardTextData> ordered;
    ordered.reserve(passwords_.size());
    bool outdated = false;
    for (const std::string& id : *ids) {
        auto it = cardsOfId.find(id);
        if (it == cardsOfId.end() || it->second.empty()) {
            outdated = true;
            continue;
        }
        const std::size_t i = it->second.back();
        it->second.pop_back();
        placed[i] = true;
        // Copied, not moved: the map's keys view the ids in passwords_, and the cards left over
        // are still read from it below.
        ordered.push_back(passwords_[i]);
    }
    if (ordered.size() >= passwords_.size()) {
        passwords_ = std::move(ordered);
        // Each card has its place, but the stored text names ids that no longer match; writing it
        // again drops them.
        if (outdated) FlushDeckOrderToPrefs();
        return;
    }
    // Cards new to the deck go after the stored ones, in random order.
    std::vector<CardTextData> added;
    for (std::size_t i = 0; i < passwords_.size(); ++i)
        if (!placed[i]) added.push_back(passwords_[i]);
    ShuffleList(added);
    for (auto& card : added) ordered.push_back(std::move(card));
    passwords_ = std::move(ordered);
    FlushDeckOrderToPrefs();
}

void GameplayPasswordProvider::FlushDeckOrderToPrefs() {
    if (!localData_) return;
    std::vector<std::string_view> ids;
    ids.reserve(passwords_.size());
    for (const auto& card : passwords_) ids.push_back(card.id());
    localData_->SetDeckCardOrder(deckData_->deckId(), CardOrderText::Join(ids));
}

std::optional<CardTextData> GameplayPasswordProvider::GetNext() {
    const int count = static_cast<int>(passwords_.size());
    if (deckData_->playInOrder) {
        // An ordered deck ends here and returns nothing from then on, until Reset.
        if (currentIndex_ < 0 || currentIndex_ >= count) return std::nullopt;
        return passwords_[static_cast<std::size_t>(currentIndex_++)];
    }
    if (count == 0) return std::nullopt;
    // At the end of the order, or at a position the deck no longer has
    // (it lost cards, or the stored value was damaged).
    int position = currentIndex_;
    // A shuffled deck does not run out. With 3 cards, the third deal stores 3; the next call finds
    // 3 >= 3, shuffles, deals the card at 0 and stores 1.
    if (position < 0 || position >= count) {
        ShuffleDeck();
        position = 0;
    }
    const CardTextData card = passwords_[static_cast<std::size_t>(position)];
    currentIndex_ = position + 1;
    StoreIndex();
    // The time recorded here is what the next ShuffleDeck sorts by.
    MarkSeen(card);
    Trace(card);
    return card;
}

std::optional<CardTextData> GameplayPasswordProvider::GetNext(
    const GameplayPasswordResult* previous) {
    const int count = static_cast<int>(passwords_.size());
    // A position equal to the count means that the last card has been dealt. If it was answered
    // wrongly and the deck must end on a correct answer, the same card comes again; the position
    // stays put, so this repeats until the answer is right. A null previous result takes the
    // ordinary path.
    if (deckData_->isOnlyCorrectFinish && count > 0 && currentIndex_ == count && previous &&
        !previous->isCorrect) {
        const CardTextData card = passwords_.back();
        MarkSeen(card);
        Trace(card);
        return card;
    }
    return GetNext();
}

void GameplayPasswordProvider::ShuffleList(std::vector<CardTextData>& list) {
    if (!random_) {
        Tavrix::CollectionExtensions::Shuffle(list);
        return;
    }
    // The framework's shuffle over a given source makes one pass per call.
    for (int pass = 0; pass < 2; ++pass) Tavrix::CollectionExtensions::Shuffle(list, *random_);
}

// Draws from the same source as ShuffleList, so a given random_ governs the swaps as well as the
// shuffle.
int GameplayPasswordProvider::RandomRange(int min, int max) {
    return random_ ? Tavrix::IRandomExtensions::Range(*random_, min, max)
                   : Engine::Random::Range(min, max);
}

int GameplayPasswordProvider::StoredIndex() {
    // Without local data this is 0, which makes Reset shuffle.
    return localData_ ? localData_->GetDeckCurrentCardIndex(deckData_->deckId()) : 0;
}

void GameplayPasswordProvider::StoreIndex() {
    if (localData_) localData_->SetDeckCurrentCardIndex(deckData_->deckId(), currentIndex_);
}

std::int64_t GameplayPasswordProvider::LastSeenTicks(const std::string& cardId) {
    // Without local data all cards tie at 0, as if none had been seen.
    return localData_ ? localData_->GetLastCardSeenDateTime(deckData_->deckId(), cardId).Ticks()
                      : 0;
}

void GameplayPasswordProvider::MarkSeen(const CardTextData& card) {
    if (localData_) localData_->SetLastCardSeenDateTime(deckData_->deckId(), card.id());
}

void GameplayPasswordProvider::Trace(const CardTextData& card) {
    if (!Tracing()) return;
    // GetNext has already moved the position on, so the first of 3 cards logs as [1/3].
    Engine::Debug::Log("[Card] " + card.text() + " [" + std::to_string(currentIndex_) + "/" +
                       std::to_string(passwords_.size()) + "]");
}

}  // namespace Charadix
