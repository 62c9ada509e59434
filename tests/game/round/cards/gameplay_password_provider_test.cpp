// Which card comes next: the deck's cards in the round's language, the
// stored order and position that carry a deck from round to round, the
// reshuffle that keeps recently seen cards away from the front, and the
// decks played in order.

#include "game/round/cards/gameplay_password_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/round/cards/card_order_text.h"
#include "game/round/cards/gameplay_session_result.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::LogType;
using Ids = std::vector<std::string>;

// Each case builds a provider over a small deck in memory, draws cards from it and compares three
// things: the provider's card list, its position, and the order and index kept in local data. All
// the decks share this id, so two providers built over the same local data share one stored order
// and one stored position. Cases use that to play a second round, and tables or seed loops replace
// the local data first so that one run can't feed the next. The last test leaves the provider
// aside and checks the text form the order is stored in.
constexpr const char* kDeckId = "net.charadix.Deck.Animals";

class GameplayPasswordProviderTest : public ::testing::Test {
  protected:
    // Debug builds are switched off here because the provider writes its card trace only in them;
    // a test that reads the trace turns them on itself.
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        Engine::SetLocalTimeZone("UTC");
        // Every reading of the clock is a second after the one before, so
        // the cards handed out later were seen later.
        const std::int64_t start = Engine::DateTime(2025, 3, 1).Ticks();
        // The lambda holds a pointer to the fixture and counts its own calls, so the first reading
        // is the start itself and the third is two seconds later. Two sightings never share a
        // time, which the "later than" checks need.
        Engine::SetUtcClockSource([this, start] {
            return start + (clockReads++) * Engine::TimeSpan::TicksPerSecond;
        });
        wasDebugBuild = Engine::Application::IsDebugBuild();
        Engine::Application::SetDebugBuild(false);
    }
    void TearDown() override {
        // The clock source points into this fixture, so it has to go before the fixture does.
        Engine::SetUtcClockSource(nullptr);
        Engine::SetLocalTimeZone("");
        Engine::Application::SetDebugBuild(wasDebugBuild);
    }

    // Gives ids c0, c1, ... with texts "Card 0", "Card 1", .... The texts all differ, so the
    // removal of duplicates drops none of them and the provider's list has exactly `count` cards.
    static std::shared_ptr<DeckData> Deck(int count, const std::string& language = "en") {
        std::vector<CardTextData> cards;
        for (int i = 0; i < count; ++i)
            cards.emplace_back("c" + std::to_string(i), "Card " + std::to_string(i));
        return Deck(cards, language);
    }
    static std::shared_ptr<DeckData> Deck(const std::vector<CardTextData>& cards,
                                          const std::string& language = "en") {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = kDeckId;
        auto deck = std::make_shared<DeckData>(config);
        auto localized = std::make_shared<LocalizedDeckData>();
        localized->cards = cards;
        deck->localizedDeckData[language] = localized;
        return deck;
    }
    // The provider gets the address of the fixture's local data. Tests that want an empty store
    // assign to `localData` in place, which keeps that address valid. A fixed seed makes each
    // shuffle repeatable.
    std::unique_ptr<GameplayPasswordProvider> Provider(const std::shared_ptr<DeckData>& deck,
                                                       int seed = 7,
                                                       const std::string& language = "en") {
        return std::make_unique<GameplayPasswordProvider>(
            deck, language, &localData, std::make_shared<Tavrix::SimpleRandom>(seed));
    }
    static Ids IdsOf(const std::vector<CardTextData>& cards) {
        Ids ids;
        for (const auto& c : cards) ids.push_back(c.id());
        return ids;
    }
    static Ids Sorted(Ids ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::optional<std::string> StoredOrder() {
        return localData.GetDeckCardOrder(kDeckId);
    }
    // No stored order gives an empty list, while one that can't be split gives a marker that is no
    // card's id, so a comparison with real ids fails instead of passing for "nothing stored".
    Ids StoredIds() {
        const auto order = StoredOrder();
        if (!order) return {};
        return CardOrderText::Split(*order).value_or(Ids{"<unreadable>"});
    }
    int StoredIndex() { return localData.GetDeckCurrentCardIndex(kDeckId); }
    std::string Next(GameplayPasswordProvider& provider) {
        const auto card = provider.GetNext();
        return card ? card->id() : "<none>";
    }

    bool wasDebugBuild = false;
    std::int64_t clockReads = 0;
    // Must stay above `localData`, which is built from it. Assigning a new store here doesn't
    // reach local data already made, so tests replace both together.
    std::shared_ptr<Tavrix::IDataStore> store = std::make_shared<Tavrix::RAMDataStore>();
    CharadixLocalData localData{store};
};

}  // namespace

// "en" is added before "de", yet the missing "fr" gets the German card: the fallback follows the
// table's own order and not the order in which languages were added.
TEST_F(GameplayPasswordProviderTest, CardsComeFromTheLanguageOrTheFirstOneTheDeckHas) {
    auto deck = Deck({{"e1", "Cat"}, {"e2", "Dog"}}, "en");
    auto german = std::make_shared<LocalizedDeckData>();
    german->cards = {{"d1", "Katze"}};
    deck->localizedDeckData["de"] = german;
    EXPECT_EQ(Sorted(IdsOf(Provider(deck, 7, "en")->passwords())), (Ids{"e1", "e2"}));
    EXPECT_EQ(IdsOf(Provider(deck, 7, "de")->passwords()), Ids{"d1"});
    // Missing: the first entry of the deck's table.
    EXPECT_EQ(IdsOf(Provider(deck, 7, "fr")->passwords()), Ids{"d1"});

    // No languages at all: an empty provider that stores nothing.
    store = std::make_shared<Tavrix::RAMDataStore>();
    // The providers above have already stored orders under the same deck id; without fresh local
    // data the check for no stored order would find theirs.
    localData = CharadixLocalData(store);
    auto bare = Deck(0);
    bare->localizedDeckData.clear();
    auto empty = Provider(bare);
    EXPECT_TRUE(empty->passwords().empty());
    EXPECT_FALSE(empty->GetNext());
    EXPECT_FALSE(empty->GetNext(nullptr));
    EXPECT_FALSE(StoredOrder());
    EXPECT_THROW(GameplayPasswordProvider(nullptr, "en", &localData), Engine::ArgumentNullException);
}

// A custom deck takes its cards from the serialized list, so asking for "fr" makes no difference.
// The id is "custom" plus the card's place in that list, and it stays with the card through the
// shuffle.
TEST_F(GameplayPasswordProviderTest, CustomDeckCardsAreNumberedInListOrder) {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = kDeckId;
    auto deck = std::make_shared<CustomDeckData>(config);
    deck->customDeckSerializedData.cards = {CustomCard("Kazoo", true), CustomCard("Banjo", true),
                                            CustomCard("Lute", true)};
    auto provider = Provider(deck, 7, "fr");
    EXPECT_EQ(Sorted(IdsOf(provider->passwords())), (Ids{"custom0", "custom1", "custom2"}));
    for (const auto& card : provider->passwords()) {
        // Cuts off the six letters of "custom" to get the list position: "custom1" gives 1, which
        // must be "Banjo".
        const std::size_t n = std::stoul(card.id().substr(6));
        EXPECT_EQ(card.text(), deck->customDeckSerializedData.cards[n].text);
    }
    // A fresh shuffle stores the three ids joined by ",".
    ASSERT_TRUE(StoredOrder());
    EXPECT_EQ(*StoredOrder(), CardOrderText::Join({provider->passwords()[0].id(),
                                                   provider->passwords()[1].id(),
                                                   provider->passwords()[2].id()}));
    EXPECT_EQ(Sorted(StoredIds()), (Ids{"custom0", "custom1", "custom2"}));
    const std::string stored = *StoredOrder();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 2);
}

// Texts are compared exactly, so "cat" is not a duplicate of "Cat". The first card of each text
// stays: a keeps "Cat" and c and f go, b keeps "Dog" and d goes, e stays alone. A deck played in
// order keeps all six.
TEST_F(GameplayPasswordProviderTest, DuplicateTextsAreShownOnceUnlessPlayedInOrder) {
    const std::vector<CardTextData> cards = {
        {"a", "Cat"}, {"b", "Dog"}, {"c", "Cat"}, {"d", "Dog"}, {"e", "cat"}, {"f", "Cat"}};
    Engine::Application::SetDebugBuild(true);
    TestSupport::LogCapture log;
    auto shuffled = Provider(Deck(cards));
    EXPECT_EQ(Sorted(IdsOf(shuffled->passwords())), (Ids{"a", "b", "e"}));
    // The trace is grouped by text, in the order the texts first appear, and not by card position:
    // c and f are both reported under "Cat" before d under "Dog".
    const std::vector<std::string> lines = {
        "[Card_Dupliates] Duplicate: Cat",     "[Card_Dupliates] Removed Card ID: c",
        "[Card_Dupliates] Removed Card ID: f", "[Card_Dupliates] Duplicate: Dog",
        "[Card_Dupliates] Removed Card ID: d", "[Card_Dupliates] Removal Completed"};
    std::vector<std::string> logged;
    for (const auto& m : log.Messages())
        if (m.message.rfind("[Card_Dupliates]", 0) == 0) logged.push_back(m.message);
    EXPECT_EQ(logged, lines);

    log.Clear();
    Provider(Deck(3));
    // With nothing to remove, even the closing "Removal Completed" line is left out.
    EXPECT_FALSE(log.Contains(LogType::Log, "[Card_Dupliates]"));

    auto deck = Deck(cards);
    deck->playInOrder = true;
    auto inOrder = Provider(deck);
    Ids shown;
    while (auto card = inOrder->GetNext()) shown.push_back(card->id());
    EXPECT_EQ(shown, (Ids{"a", "b", "c", "d", "e", "f"}));
}

// Plays a deck to its end, then checks that the first five cards after the reshuffle are none of
// the last five handed out. The provider gives up after a limited number of tries and logs it;
// such runs promise nothing about the front, so they are counted and skipped.
TEST_F(GameplayPasswordProviderTest, AReshuffleKeepsTheFiveLatestCardsOffTheFront) {
    int stops = 0, checked = 0;
    for (const int count : {11, 12, 20, 40}) {
        for (int seed = 1; seed <= 25; ++seed) {
            store = std::make_shared<Tavrix::RAMDataStore>();
            localData = CharadixLocalData(store);
            auto provider = Provider(Deck(count), seed);
            Ids handedOut;
            for (int i = 0; i < count; ++i) handedOut.push_back(Next(*provider));
            const std::set<std::string> recent(handedOut.end() - 5, handedOut.end());

            // The reshuffle happens inside the first draw below, so debug builds and the log
            // capture must be on before it, or a run that gave up would look like a broken
            // promise.
            Engine::Application::SetDebugBuild(true);
            TestSupport::LogCapture log;
            Ids front;
            for (int i = 0; i < 5; ++i) front.push_back(Next(*provider));
            Engine::Application::SetDebugBuild(false);
            if (log.Contains(LogType::Log, "[Card] Shuffle threshold limit 5 reached - breaking "
                                           "same card shuffle attempts")) {
                ++stops;
                continue;
            }
            ++checked;
            for (const auto& id : front)
                EXPECT_FALSE(recent.count(id)) << id << " of " << count << ", seed " << seed;
            // A reshuffle only rearranges: no card is lost or doubled.
            EXPECT_EQ(Sorted(IdsOf(provider->passwords())), Sorted(IdsOf(Deck(count)->localizedDeckData["en"]->cards)));
        }
    }
    // Keeps the test from passing on skipped runs alone. Four sizes times 25 seeds make 100 runs,
    // so at most 9 may have given up.
    EXPECT_GT(checked, 90);
    EXPECT_LT(stops, checked);
}

// Decks of up to ten cards are held to a weaker rule: only the very last card may not come first
// again. With two cards that leaves one possible order, so after c0, c1 the next card must be c0.
TEST_F(GameplayPasswordProviderTest, SmallDecksNeverStartWithTheLatestCard) {
    for (const int count : {2, 3, 5, 10}) {
        for (int seed = 1; seed <= 30; ++seed) {
            store = std::make_shared<Tavrix::RAMDataStore>();
            localData = CharadixLocalData(store);
            auto provider = Provider(Deck(count), seed);
            std::string last;
            for (int i = 0; i < count; ++i) last = Next(*provider);
            EXPECT_NE(Next(*provider), last) << count << " cards, seed " << seed;
        }
    }
}

TEST_F(GameplayPasswordProviderTest, ASingleCardComesEveryTimeAndReshufflesEachTime) {
    auto provider = Provider(Deck(1));
    for (int i = 0; i < 4; ++i) {
        // A marker that only a new shuffle overwrites. Handing out a card stores the index but
        // leaves the order alone, so the marker survives the first pass. On later passes the index
        // 1 is already past the single card, which forces a shuffle and stores "c0".
        localData.SetDeckCardOrder(kDeckId, "stale");
        EXPECT_EQ(Next(*provider), "c0");
        EXPECT_EQ(StoredIndex(), 1);
        // The first card comes from the construction's shuffle; each later
        // one from a new shuffle, which stores the order again.
        EXPECT_EQ(*StoredOrder(), i == 0 ? "stale" : "c0");
    }
}

// Four of eight cards are drawn, the provider is dropped, and a second one must hand out the other
// four in the same order. This is how a deck carries on between rounds.
TEST_F(GameplayPasswordProviderTest, ANewProviderGoesOnWhereTheLastOneStopped) {
    auto first = Provider(Deck(8), 3);
    const Ids order = IdsOf(first->passwords());
    EXPECT_EQ(StoredIds(), order);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Next(*first), order[static_cast<std::size_t>(i)]);
    EXPECT_EQ(StoredIndex(), 4);
    first.reset();

    // Another seed: nothing is shuffled, the stored order holds.
    auto second = Provider(Deck(8), 99);
    EXPECT_EQ(IdsOf(second->passwords()), order);
    EXPECT_EQ(second->currentIndex(), 4);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(Next(*second), order[static_cast<std::size_t>(i)]);
    // Reset within the entry also goes on from the stored position.
    second->Reset();
    // Position 8 equals the deck's size, meaning all cards are used up. Reset leaves it there and
    // doesn't shuffle; that waits for the next draw.
    EXPECT_EQ(second->currentIndex(), 8);
}

// The shuffle made at construction doesn't set the position back to 0, so the first card handed
// out is the eighth of the new order.
TEST_F(GameplayPasswordProviderTest, StoredIndexWithoutAnOrderShufflesAndStartsThere) {
    localData.SetDeckCurrentCardIndex(kDeckId, 7);
    auto provider = Provider(Deck(12));
    EXPECT_EQ(StoredIds(), IdsOf(provider->passwords()));
    EXPECT_EQ(provider->currentIndex(), 7);
    EXPECT_EQ(Next(*provider), provider->passwords()[7].id());
    EXPECT_EQ(StoredIndex(), 8);
}

TEST_F(GameplayPasswordProviderTest, AnIndexTheDeckNoLongerHasReshuffles) {
    // 4 is the ordinary state after the last card of a four-card deck, 10 is what a deck that has
    // shrunk leaves behind, and -3 is below the range.
    for (const int index : {4, 10, -3}) {
        store = std::make_shared<Tavrix::RAMDataStore>();
        localData = CharadixLocalData(store);
        localData.SetDeckCardOrder(kDeckId, "c3,c1,c0,c2");
        localData.SetDeckCurrentCardIndex(kDeckId, index);
        auto provider = Provider(Deck(4));
        // Construction accepts the stored order despite the bad index; the reshuffle comes with
        // the first draw.
        EXPECT_EQ(IdsOf(provider->passwords()), (Ids{"c3", "c1", "c0", "c2"})) << index;
        const std::string first = Next(*provider);
        // The list is read after the draw on purpose, since the draw has replaced the order. The
        // position restarts at 0 and is stored as 1.
        EXPECT_EQ(first, provider->passwords()[0].id()) << index;
        EXPECT_EQ(StoredIds(), IdsOf(provider->passwords())) << index;
        EXPECT_EQ(StoredIndex(), 1) << index;
    }
}

// Ids the deck doesn't have are dropped, a repeated id counts once, and cards missing from the
// stored order go to the end. "c3,gone,c1" becomes c3, c1 and then c0 and c2. "c1,c1,c1,c1" has
// the right number of ids but still yields only c1 before the other three.
TEST_F(GameplayPasswordProviderTest, AnOutdatedOrderIsRebuiltWithNewCardsAtTheEnd) {
    const struct {
        const char* stored;
        Ids head;       // the stored cards that are still there, in order; the
                        // cards new to the deck come after them
        bool restored;  // the order is written again
    } cases[] = {
        {"c2,c0,c1,c3", {"c2", "c0", "c1", "c3"}, false},
        {"c2,gone,c0,c1,c3", {"c2", "c0", "c1", "c3"}, true},
        {"c2,,c0,c1,c3", {"c2", "c0", "c1", "c3"}, true},
        {"c3,gone,c1", {"c3", "c1"}, true},
        {"c1,c1,c1,c1", {"c1"}, true},
        {"gone", {}, true},
    };
    for (const auto& c : cases) {
        store = std::make_shared<Tavrix::RAMDataStore>();
        localData = CharadixLocalData(store);
        localData.SetDeckCardOrder(kDeckId, c.stored);
        localData.SetDeckCurrentCardIndex(kDeckId, 1);
        auto provider = Provider(Deck(4));
        const Ids ids = IdsOf(provider->passwords());
        ASSERT_EQ(ids.size(), 4u) << c.stored;
        // Only the head is compared in order; how the added cards are arranged among themselves is
        // left open.
        EXPECT_EQ(Ids(ids.begin(), ids.begin() + static_cast<long>(c.head.size())), c.head)
            << c.stored;
        EXPECT_EQ(Sorted(ids), (Ids{"c0", "c1", "c2", "c3"})) << c.stored;
        // The order is written again only when it had to be changed; one that matches the deck
        // stays as it was stored.
        EXPECT_EQ(*StoredOrder(), c.restored ? CardOrderText::Join({ids[0], ids[1], ids[2], ids[3]})
                                             : std::string(c.stored))
            << c.stored;
        // The position is kept as stored, even when ids before or after it were dropped.
        EXPECT_EQ(provider->currentIndex(), 1) << c.stored;
    }
}

// The ids hold the separator and the escape character. Joined without escapes, "a,b" would come
// back as "a" and "b", which match no card, and the deck would lose its place in the order.
TEST_F(GameplayPasswordProviderTest, IdsWithCommasSurviveTheStoredOrder) {
    const std::vector<CardTextData> cards = {
        {"a,b", "One"}, {"c\\d", "Two"}, {"e", "Three"}, {"f,", "Four"}, {",", "Five"}};
    auto first = Provider(Deck(cards), 5);
    const Ids order = IdsOf(first->passwords());
    EXPECT_EQ(StoredIds(), order);
    EXPECT_EQ(Next(*first), order[0]);
    first.reset();
    // The next round reads the same order back, not a reshuffled one.
    auto second = Provider(Deck(cards), 6);
    EXPECT_EQ(IdsOf(second->passwords()), order);
    EXPECT_EQ(Next(*second), order[1]);
}

TEST_F(GameplayPasswordProviderTest, AStoredOrderThatDoesNotReadReshuffles) {
    // A backslash may only stand before a comma or another backslash. These texts end in a lone
    // one, put one before "1", or consist of nothing else. One bad escape discards the whole
    // order, not just the id it is in.
    for (const char* stored : {"c0,c1\\", "c0,c\\1,c2", "\\"}) {
        store = std::make_shared<Tavrix::RAMDataStore>();
        localData = CharadixLocalData(store);
        localData.SetDeckCardOrder(kDeckId, stored);
        localData.SetDeckCurrentCardIndex(kDeckId, 2);
        TestSupport::LogCapture log;
        auto provider = Provider(Deck(5));
        EXPECT_TRUE(log.Contains(LogType::Warning, "stored card order of the deck " +
                                                       std::string(kDeckId) + " does not read"))
            << stored;
        EXPECT_EQ(StoredIds(), IdsOf(provider->passwords())) << stored;
        EXPECT_EQ(Sorted(StoredIds()), (Ids{"c0", "c1", "c2", "c3", "c4"})) << stored;
        // The stored index outlives the discarded order, so the draw starts at the third card of
        // the new shuffle.
        EXPECT_EQ(Next(*provider), provider->passwords()[2].id()) << stored;
    }
}

// The stored index 2 is neither read nor changed. At the end such a deck returns no card instead
// of reshuffling, and Reset takes it back to the first card, unlike a shuffled deck, which goes on
// from its stored position.
TEST_F(GameplayPasswordProviderTest, PlayInOrderDecksStartOverAndStoreNothing) {
    auto deck = Deck(3);
    deck->playInOrder = true;
    localData.SetDeckCurrentCardIndex(kDeckId, 2);
    auto provider = Provider(deck);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(provider->currentIndex(), 0);
        Ids shown;
        while (auto card = provider->GetNext()) shown.push_back(card->id());
        EXPECT_EQ(shown, (Ids{"c0", "c1", "c2"}));
        provider->Reset();
    }
    EXPECT_FALSE(StoredOrder());
    EXPECT_EQ(StoredIndex(), 2);
    // Zero ticks is what a card that was never recorded as seen reads as.
    EXPECT_EQ(localData.GetLastCardSeenDateTime(kDeckId, "c0").Ticks(), 0);
}

// Only the verdict on the deck's last card matters. In the first case c0 and c1 are wrong and
// still not repeated, c2 comes back after two wrong answers, and the correct third one ends the
// deck, five cards shown in all.
TEST_F(GameplayPasswordProviderTest, OnlyCorrectFinishRepeatsTheLastCardUntilCorrect) {
    const struct {
        bool onlyCorrectFinish;
        std::vector<bool> verdicts;  // of each card as it is shown
        Ids shown;
    } cases[] = {
        {true, {false, false, false, false, true}, {"c0", "c1", "c2", "c2", "c2"}},
        {true, {true, true, true}, {"c0", "c1", "c2"}},
        {false, {false, false, false}, {"c0", "c1", "c2"}},
    };
    for (const auto& c : cases) {
        auto deck = Deck(3);
        deck->playInOrder = true;
        deck->isOnlyCorrectFinish = c.onlyCorrectFinish;
        auto provider = Provider(deck);
        GameplaySessionResult session;
        GameplayPasswordResultPtr current;
        Ids shown;
        // The bound stops a deck that would repeat its last card for ever. The first call passes
        // null, as no card has a result yet.
        for (std::size_t i = 0; i < 10; ++i) {
            const auto card = provider->GetNext(current.get());
            if (!card) break;
            shown.push_back(card->id());
            current = std::make_shared<GameplayPasswordResult>(card->text());
            session.results.push_back(current);
            // The verdict is set after the card is drawn and read by the next draw. Cards beyond
            // the table's verdicts count as wrong.
            current->isCorrect = i < c.verdicts.size() && c.verdicts[i];
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(session.results.size(), c.shown.size());
    }

    // An ordinary deck that must finish on a correct card repeats its last
    // card too, and records when it was seen again.
    auto deck = Deck(2);
    deck->isOnlyCorrectFinish = true;
    auto provider = Provider(deck);
    // A new result is not correct until something marks it so, which is what makes the last card
    // repeat.
    const GameplayPasswordResult passed("x");
    Next(*provider);
    const std::string last = Next(*provider);
    const auto seen = localData.GetLastCardSeenDateTime(kDeckId, last);
    EXPECT_EQ(provider->GetNext(&passed)->id(), last);
    EXPECT_GT(localData.GetLastCardSeenDateTime(kDeckId, last).Ticks(), seen.Ticks());
    // The repeat neither moves the position nor reshuffles, although the position already equals
    // the deck's size.
    EXPECT_EQ(provider->currentIndex(), 2);
}

TEST_F(GameplayPasswordProviderTest, HandingOutStoresThePositionAndTheSeenTime) {
    auto provider = Provider(Deck(3));
    const std::string id = provider->passwords()[0].id();
    EXPECT_EQ(localData.GetLastCardSeenDateTime(kDeckId, id).Ticks(), 0);
    Engine::Application::SetDebugBuild(true);
    TestSupport::LogCapture log;
    EXPECT_EQ(Next(*provider), id);
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_GT(localData.GetLastCardSeenDateTime(kDeckId, id).Ticks(), 0);
    // The trace counts from 1 and gives the deck's size, so the first of three cards reads
    // "[1/3]".
    EXPECT_TRUE(log.Contains(LogType::Log, "[Card] " + provider->passwords()[0].text() + " [1/3]"));

    // Release builds write no trace.
    Engine::Application::SetDebugBuild(false);
    log.Clear();
    Next(*provider);
    EXPECT_FALSE(log.Contains(LogType::Log, "[Card]"));
}

// Each order starts from empty local data; otherwise the second provider would read back the first
// one's order and the seed would have no effect. The last check shows that the cards really leave
// their list order.
TEST_F(GameplayPasswordProviderTest, TheSeededSourceDecidesTheOrder) {
    auto orderOf = [this](int seed) {
        store = std::make_shared<Tavrix::RAMDataStore>();
        localData = CharadixLocalData(store);
        return IdsOf(Provider(Deck(30), seed)->passwords());
    };
    EXPECT_EQ(orderOf(11), orderOf(11));
    EXPECT_NE(orderOf(11), orderOf(12));
    EXPECT_NE(orderOf(11), IdsOf(Deck(30)->localizedDeckData["en"]->cards));
}

TEST_F(GameplayPasswordProviderTest, WithoutStoredDataNothingIsRemembered) {
    GameplayPasswordProvider provider(Deck(4), "en", nullptr,
                                      std::make_shared<Tavrix::SimpleRandom>(2));
    Ids shown;
    // Six draws from four cards: the first four show the whole deck once, and the fifth needs a
    // reshuffle that works without any stored data.
    for (int i = 0; i < 6; ++i) shown.push_back(provider.GetNext()->id());
    EXPECT_EQ(Sorted(Ids(shown.begin(), shown.begin() + 4)), (Ids{"c0", "c1", "c2", "c3"}));
    // Has to come before `own` is made, since that provider does get the local data and stores its
    // order there.
    EXPECT_FALSE(StoredOrder());
    // The engine's own generator serves when none is given.
    GameplayPasswordProvider own(Deck(4), "en", &localData);
    EXPECT_EQ(Sorted(IdsOf(own.passwords())), (Ids{"c0", "c1", "c2", "c3"}));
}

// Ids without a comma or backslash are written unchanged. In "\,," the first comma is escaped and
// belongs to the id, the second separates it from an empty id, so empty ids survive as well.
TEST(CardOrderTextTest, IdsRoundTripAndPlainIdsKeepTheirOldForm) {
    const struct {
        Ids ids;
        const char* text;
    } cases[] = {
        {{"c0", "c1", "c2"}, "c0,c1,c2"},
        {{"a,b", "c"}, "a\\,b,c"},
        {{"back\\slash"}, "back\\\\slash"},
        {{",", ""}, "\\,,"},
        {{"", "", ""}, ",,"},
        {{"ünï", "日本"}, "ünï,日本"},
    };
    for (const auto& c : cases) {
        // The views point into the strings of the case, which outlive them here.
        std::vector<std::string_view> views(c.ids.begin(), c.ids.end());
        EXPECT_EQ(CardOrderText::Join(views), c.text);
        EXPECT_EQ(CardOrderText::Split(c.text), c.ids) << c.text;
    }
    // Empty text reads as one empty id and not as an empty list.
    EXPECT_EQ(CardOrderText::Split(""), Ids{""});
    // The last one is a backslash followed by the letter n, not a line break; no escapes exist
    // beyond the comma and the backslash.
    for (const char* bad : {"\\", "a\\", "a\\b", "\\n,c"})
        EXPECT_FALSE(CardOrderText::Split(bad)) << bad;
}

}  // namespace Charadix
