/*
 * Checks the deck table of GameData: adding a deck, merging a second copy of it, withholding it by
 * country, and attaching an event when it is looked up. The device region, the event hooks and
 * ContentSettings are shared by the whole process, so the fixture sets the region to DE and clears
 * all three afterwards.
 */
#include "game/content/decks/game_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "framework/services/registry/game_components.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {
namespace {

const std::string kPrefix = "net.charadix.";

// Builds a new object on each call, so two calls with "Animals" give separate decks with the same
// id, net.charadix.Deck.Animals. The merge tests depend on that.
DeckDataPtr Deck(const std::string& shortId) {
    auto c = std::make_shared<DeckConfig>();
    c->deckId = kPrefix + "Deck." + shortId;
    return std::make_shared<DeckData>(c);
}

// Stands in for an event record: only the hooks look at it.
std::shared_ptr<EventConfigItem> FakeEvent(int tag) {
    // The returned pointer shares ownership of the int but is typed as an event record. It may be
    // compared and copied, never dereferenced, since no such record lies behind it.
    auto holder = std::make_shared<int>(tag);
    return std::shared_ptr<EventConfigItem>(holder,
                                            reinterpret_cast<EventConfigItem*>(holder.get()));
}
std::shared_ptr<EventConfig> FakeEventConfig() {
    auto holder = std::make_shared<int>(0);
    return std::shared_ptr<EventConfig>(holder, reinterpret_cast<EventConfig*>(holder.get()));
}

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        ContentSettings::Reset();
        Engine::DeviceInfo::setRegionCountryCode("DE");
    }
    void TearDown() override {
        // The event test installs a hook that captures its locals by reference; left in place, it
        // would refer to variables that no longer exist.
        GetDeckEventHooks() = {};
        Engine::DeviceInfo::ResetForTests();
        ContentSettings::Reset();
    }
};

TEST_F(GameDataTest, CountryCodeComesFromTheDeviceRegion) {
    GameData data;
    EXPECT_EQ(data.countryCode(), "DE");
    EXPECT_FALSE(data.contentList.isDirty());
    EXPECT_TRUE(data.decks().Entries().empty());
}

TEST_F(GameDataTest, IsFoundInTheServiceRegistry) {
    GameData data;
    DeckConfigList list;
    Tavrix::GameComponents components;
    components.Register(&data);
    components.Register(&list);
    // The addresses are compared, so the registry must hand back the registered objects themselves
    // and not copies.
    EXPECT_EQ(&components.Get<GameData>(), &data);
    EXPECT_EQ(&components.Get<DeckConfigList>(), &list);
}

TEST_F(GameDataTest, AddDataStoresMergesOrWithholds) {
    GameData data;
    auto first = Deck("Animals");
    first->customRoundLength = 30;
    EXPECT_EQ(data.AddData(first), first);

    auto again = Deck("Animals");
    again->cardCopyFontName = "Font";
    // Adding a known id returns the deck already held, not the argument, so callers must go on
    // with the return value. The new font name is copied over, while the round length of 30, which
    // the second copy did not set, survives.
    EXPECT_EQ(data.AddData(again), first);
    EXPECT_EQ(data.GetDeckData(first->deckId()), first);
    EXPECT_EQ(first->cardCopyFontName, "Font");
    EXPECT_EQ(first->customRoundLength, 30);

    // Withheld in the device's country: returned as given, table unchanged.
    auto withheld = Deck("Animals");
    // One match is enough: the list also names US, but DE is the device's region.
    withheld->countryStringKeys = {"US", "DE"};
    withheld->cardCopyFontName = "Other";
    EXPECT_EQ(data.AddData(withheld), withheld);
    EXPECT_EQ(first->cardCopyFontName, "Font");
    auto elsewhere = Deck("Movies");
    elsewhere->countryStringKeys = {"de"};  // exact comparison
    EXPECT_EQ(data.AddData(elsewhere), elsewhere);
    EXPECT_EQ(data.GetDeckData(elsewhere->deckId()), elsewhere);

    EXPECT_EQ(data.GetDeckData(kPrefix + "Deck.Unknown"), nullptr);
    // Removing an unknown id does nothing.
    data.RemoveDeck(kPrefix + "Deck.Unknown");
    data.RemoveDeck(first->deckId());
    EXPECT_EQ(data.GetDeckData(first->deckId()), nullptr);
}

TEST_F(GameDataTest, OnlyTheSponsorBuildYourOwnDeckGetsItsFixedFlags) {
    GameData data;
    const std::string sponsor = ContentSettings::Current().sponsorBuildYourOwn;
    auto deck = data.AddData(Deck(sponsor));
    EXPECT_TRUE(deck->isAutoRecording);
    EXPECT_TRUE(deck->isOnlyCorrectFinish);
    // Also when merged into a held deck.
    deck->isAutoRecording = deck->isOnlyCorrectFinish = false;
    // The flags were cleared by hand above, so they can be true again only if the merge path sets
    // them too.
    data.AddData(Deck(sponsor));
    EXPECT_TRUE(deck->isAutoRecording && deck->isOnlyCorrectFinish);

    // The name with "2" added shows that the sponsor's id must match in full, not just at its
    // start.
    for (const std::string& other :
         {std::string("BuildYourOwn01"), std::string("Animals"), sponsor + "2"}) {
        auto plain = data.AddData(Deck(other));
        EXPECT_FALSE(plain->isAutoRecording) << other;
        EXPECT_FALSE(plain->isOnlyCorrectFinish) << other;
    }
}

TEST_F(GameDataTest, LookupsAttachTheMatchingEventUntilOneIsFound) {
    GameData data;
    data.AddData(Deck("Animals"));
    data.AddData(Deck("BuildYourOwn07"));
    auto event = FakeEvent(1);
    int calls = 0;
    bool answer = false;
    GetDeckEventHooks().matchDeck = [&](EventConfig&, const DeckData& deck) {
        ++calls;
        return answer && deck.shortDeckId() == "Animals" ? event : nullptr;
    };
    // Without an event configuration nothing is asked.
    EXPECT_FALSE(data.GetDeckData(kPrefix + "Deck.Animals")->eventDetails);
    EXPECT_EQ(calls, 0);

    // From here lookups ask the hook. The first gets no event and the second finds one, so calls
    // reaches 2; a miss is not remembered, but a found event stops further questions.
    data.eventConfig = FakeEventConfig();
    EXPECT_FALSE(data.GetDeckData(kPrefix + "Deck.Animals")->eventDetails);
    answer = true;
    EXPECT_EQ(data.GetDeckDataShortId("Animals")->eventDetails, event);
    EXPECT_EQ(calls, 2);
    data.GetDeckData(kPrefix + "Deck.Animals");
    EXPECT_EQ(calls, 2);  // attached once found

    EXPECT_EQ(data.GetDeckDataShortId("BuildYourOwn07")->shortDeckId(), "BuildYourOwn07");
    // Short ids match whole: neither a leading part of one nor one with "Deck." in front finds
    // anything.
    EXPECT_EQ(data.GetDeckDataShortId("BuildYourOwn"), nullptr);
    EXPECT_EQ(data.GetDeckDataShortId("Deck.Animals"), nullptr);
}

}  // namespace
}  // namespace Charadix
