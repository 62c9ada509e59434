// The served documents as the game's own readers take them: every
// configuration container reads, the menus find their sections, offers and
// events, and every deck id of the list is one the deck list keeps.

#include <gtest/gtest.h>

#include <set>

#include "app/content/sample_content.h"
#include "engine/net/plist/property_list.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/category_config.h"
#include "game/content/config/config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/game_data.h"
#include "tests/app/content/content_tree_support.h"

namespace {

using namespace Charadix;
using ContentTest::BuiltTree;
using ContentTest::Text;

std::shared_ptr<Engine::OrderedJson> Document(const std::string& path) {
    return JSONConfigDeserializer::ParseDocument(Text(BuiltTree().at(path)));
}

template <class Items>
std::set<std::string> Names(const Items& items) {
    std::set<std::string> names;
    for (const auto& item : items) names.insert(item->name());
    return names;
}

TEST(ServedDocumentsInTheGamesReaders, EveryContainerReadsWithWhatTheMenusAskFor) {
    GameData gameData;
    auto bundles =
        JSONConfigDeserializer::DeserializeBundleConfig(Document("charadix-bundles/index-7.json"));
    ASSERT_TRUE(bundles);
    bundles->Init(&gameData, nullptr);
    EXPECT_TRUE(bundles->GetBundle("starter-bundle"));
    EXPECT_TRUE(bundles->GetBundle("free-bundle"));  // an alternate

    auto items = JSONConfigDeserializer::DeserializeContentItemsConfig(
        Document("charadix-content-items/index-4.json"));
    ASSERT_TRUE(items);
    const auto layout = items->GetActiveDetails(Config::DEFAULT_KEY);
    ASSERT_TRUE(layout);
    std::set<std::string> entries;
    for (const auto& entry : items->index->at(Config::DEFAULT_KEY))
        entries.insert(entry->name.value_or(""));
    EXPECT_EQ(Names(*layout), entries);  // every entry of the layout shows its item
    for (const auto& item : *layout)
        EXPECT_NE(item->contentType(), ContentItemsContentType::UNKNOWN) << item->name();
    EXPECT_TRUE(items->ActiveContentTypeExists(ContentItemsContentType::WELCOME_OFFER));

    auto carousel = JSONConfigDeserializer::DeserializeCarouselConfig(
        Document("charadix-weekly-specials/index-4.json"));
    ASSERT_TRUE(carousel);
    const auto pages = carousel->GetActiveDetails("");
    ASSERT_TRUE(pages);
    EXPECT_GE(pages->size(), 3u);
    for (const auto& page : *pages)
        EXPECT_NE(page->contentType(), CarouselContentType::UNKNOWN) << page->name();

    // Events valid now: the deck's event, not the summer that is over.
    auto events = JSONConfigDeserializer::DeserializeEventConfig(
        Document("charadix-special-events/index-2.json"));
    ASSERT_TRUE(events);
    const auto current = events->GetActiveDetails("");
    ASSERT_TRUE(current);
    EXPECT_EQ(Names(*current), std::set<std::string>{"legends-night"});
    EXPECT_EQ(current->front()->deck(), "net.charadix.Deck.Legends");

    auto welcome = JSONConfigDeserializer::DeserializeWelcomeEventConfig(
        Document("charadix-welcome-offers/index-3.json"));
    ASSERT_TRUE(welcome);
    EXPECT_EQ(Names(welcome->GetIteratorSlots()),
              (std::set<std::string>{"welcome-starter", "welcome-party"}));

    CategoryConfigContainer categories;
    EXPECT_TRUE(CategoryConfigContainer::Read(
        Text(BuiltTree().at("charadix-categories/index-8.json")), categories));
    EXPECT_GE(categories.categories.size(), 3u);
}

TEST(ServedDocumentsInTheGamesReaders, EveryDeckIdOfTheListIsOneTheGameKeeps) {
    const ContentSettings settings;
    auto list = Engine::PropertyList::Read(BuiltTree().at(SampleContent::DeckListPath(settings)));
    ASSERT_TRUE(list);
    std::size_t records = 0;
    for (const Engine::PlistNode& record : list->Find("Decks")->array) {
        const std::string id = record.Find("DeckIdentifier")->string;
        EXPECT_TRUE(IsAcceptableDeckId(id)) << id;
        ++records;
    }
    EXPECT_GE(records, 14u);
}

}  // namespace
