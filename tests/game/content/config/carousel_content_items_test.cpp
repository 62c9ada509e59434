/*
 * Reads small JSON texts into carousel and content items and checks what the typed getters make of
 * them, which assets an item waits for and how cached assets are released. Item builds a single
 * item through the shared fixture, while Parse feeds whole documents to JSONConfigDeserializer for
 * the rules that span an index and its items. A log capture is opened before an item is read, so
 * that a line logged on the way is counted. The tests assign images and sound themselves, so
 * whether an item counts as loaded depends on which properties have been set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/json_config_deserializer.h"
#include "tests/game/content/config/config_test_support.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using ConfigTestSupport::ConfigKindTest;
using ConfigTestSupport::Names;
using Engine::LogType;
using CarouselType = CarouselConfig::ContentType;
using ItemType = ContentItemsConfig::ContentType;
using Layout = ContentItemsConfig::RowLayout;

// Every call wraps a new 2 by 2 texture, so releasing one item's image leaves the others whole.
std::shared_ptr<Tavrix::AdvancedTexture> Texture() {
    return std::make_shared<Tavrix::AdvancedTexture>(std::make_shared<Engine::Texture2D>(2, 2));
}

// Empty subclasses of one fixture: the helpers are shared, while each config kind gets its own
// suite name in results and filters.
class CarouselConfigTest : public ConfigKindTest {};
class ContentItemsConfigTest : public ConfigKindTest {};

// Matching is exact and case sensitive, so "Deck" is unknown. A missing key is logged with the
// same line as an empty text, so the line alone does not tell the two apart.
TEST_F(CarouselConfigTest, ContentTypesAndTheirInfoLine) {
    struct Case {
        const char* json;
        CarouselType type;
        const char* logged;  // null: no line
    };
    const Case cases[] = {
        {R"({"content-type": "deck"})", CarouselType::DECK, nullptr},
        {R"({"content-type": "bundle"})", CarouselType::BUNDLE, nullptr},
        {R"({"content-type": "special-event"})", CarouselType::SPECIAL_EVENT, nullptr},
        {R"({"content-type": "charadix-app-url"})", CarouselType::APP_URL, nullptr},
        {R"({"content-type": "Deck"})", CarouselType::UNKNOWN,
         "unknown carousel content type: \"Deck\""},
        {R"({"content-type": ""})", CarouselType::UNKNOWN, "unknown carousel content type: \"\""},
        {"{}", CarouselType::UNKNOWN, "unknown carousel content type: \"\""},
    };
    for (const Case& c : cases) {
        // One capture per case, so that a line logged for one case cannot be counted in the next.
        TestSupport::LogCapture log;
        EXPECT_EQ(Item<CarouselConfigItem>(c.json)->contentType(), c.type) << c.json;
        // The expectations can go without braces, as the GoogleTest macros are written to cope
        // with a following else.
        if (c.logged)
            EXPECT_EQ(log.Count(LogType::Log, c.logged), 1u) << c.json;
        else
            EXPECT_EQ(log.Messages().size(), 0u) << c.json;
    }
    // The "type" key is separate from "content-type": it comes back as the text it holds and is
    // not turned into an enum.
    const auto item = Item<CarouselConfigItem>(
        R"({"content-id": "Animals", "type": "hero", "background-image": "bg.png"})");
    EXPECT_EQ(item->contentID(), "Animals");
    EXPECT_EQ(item->type(), "hero");
    EXPECT_EQ(item->backgroundImageURL(), "bg.png");
}

// The one background image decides both load answers. Cleaning under the lock changes nothing;
// without the lock the item gives up its reference and the texture inside the wrapper is released
// as well.
TEST_F(CarouselConfigTest, BackgroundImageCache) {
    const auto item = Item<CarouselConfigItem>("{}");
    EXPECT_FALSE(item->IsAssetsLoaded());
    EXPECT_FALSE(item->IsContentLoaded());
    // Kept in a local so that the wrapper can still be looked at after the item has dropped it.
    const auto texture = Texture();
    item->backgroundImage(texture);
    EXPECT_TRUE(item->IsAssetsLoaded());
    EXPECT_TRUE(item->IsContentLoaded());
    item->SetCleanCacheLock(true);
    item->CleanCachedData();
    EXPECT_EQ(item->backgroundImage(), texture);
    item->SetCleanCacheLock(false);
    item->CleanCachedData();
    EXPECT_FALSE(item->backgroundImage());
    EXPECT_FALSE(texture->activeTexture2D());
}

// An entry takes part if its name contains the given text. "slot" picks slot-1 with A, off and B,
// then slot-2 with C; the inactive "off" is left out, which gives A, B, C in index order.
// Duplicates are kept: once "other" matches too, C is counted twice, hence the 4 at the end.
TEST_F(CarouselConfigTest, AlternateListOfEntriesWhoseNameHoldsTheText) {
    const auto config = JSONConfigDeserializer::DeserializeCarouselConfig(Parse(R"({
      "index": {
        "top": [
          {"id": "slot-1", "type": "static", "alternates": [
              {"id": "A", "type": "static"}, {"id": "off", "type": "static"}, {"id": "B", "type": "static"}]},
          {"id": "other", "type": "static", "alternates": [{"id": "C", "type": "static"}]}
        ],
        "bottom": [{"id": "slot-2", "type": "static", "alternates": [{"id": "C", "type": "static"}]}]
      },
      "items": {"slot-1": {}, "slot-2": {}, "other": {}, "A": {}, "B": {}, "C": {}, "off": {"active": false}}})"));
    ASSERT_TRUE(config);
    const auto queue = config->GetItemAlternateList("slot");
    EXPECT_EQ(Names(std::vector(queue.begin(), queue.end())),
              (std::vector<std::string>{"A", "B", "C"}));
    // The search in the names is case sensitive, and no match gives an empty list, not a failure.
    EXPECT_TRUE(config->GetItemAlternateList("Slot").empty());
    EXPECT_EQ(config->GetItemAlternateList("").size(), 4u);  // every entry's name holds ""
}

// Two texts, "new" and "trending", share one type, so a type cannot be turned back into the text
// it came from.
TEST_F(ContentItemsConfigTest, ContentTypesAndRowLayouts) {
    struct Case {
        const char* text;
        ItemType type;
    };
    const Case cases[] = {
        {"particle-effect", ItemType::PARTICLE_EFFECT},
        {"screen-side-borders", ItemType::SCREEN_SIDE_BORDERS},
        {"decks-collection-music", ItemType::DECKS_COLLECTION_MUSIC},
        {"welcome-offer", ItemType::WELCOME_OFFER},
        {"weekly-specials", ItemType::WEEKLY_SPECIALS},
        {"my-decks", ItemType::MY_DECKS},
        {"bundle", ItemType::BUNDLE},
        {"new", ItemType::NEW_AND_TRENDING},
        {"trending", ItemType::NEW_AND_TRENDING},
        {"deck-section", ItemType::DECK_SECTION},
        {"footer", ItemType::FOOTER},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        // The text is pasted in unescaped, so a case added here must not hold quotes or
        // backslashes.
        const std::string json = std::string(R"({"content-type": ")") + c.text + "\"}";
        EXPECT_EQ(Item<ContentItemsConfigItem>(json.c_str())->contentType(), c.type) << c.text;
        EXPECT_EQ(log.Messages().size(), 0u) << c.text;
    }
    TestSupport::LogCapture log;
    EXPECT_EQ(Item<ContentItemsConfigItem>(R"({"content-type": "New"})")->contentType(),
              ItemType::UNKNOWN);
    // Content items log an unknown type with the same words as carousel items.
    EXPECT_EQ(log.Count(LogType::Log, "unknown carousel content type: \"New\""), 1u);

    // Drops the line counted above, since the zero at the end is about row layouts: an unknown or
    // missing layout is not logged, unlike an unknown content type.
    log.Clear();
    EXPECT_EQ(Item<ContentItemsConfigItem>("{}")->rowLayout(), Layout::UNKNOWN);
    EXPECT_EQ(Item<ContentItemsConfigItem>(R"({"row-layout": "Centered"})")->rowLayout(),
              Layout::UNKNOWN);
    EXPECT_EQ(Item<ContentItemsConfigItem>(R"({"row-layout": "centered"})")->rowLayout(),
              Layout::CENTERED);
    EXPECT_EQ(Item<ContentItemsConfigItem>(R"({"row-layout": "scrollable"})")->rowLayout(),
              Layout::SCROLLABLE);
    EXPECT_EQ(log.Messages().size(), 0u);
}

// A missing list or object tests as false and a missing text reads as an empty string, so callers
// have to test the lists before they use them. An empty list that is present stays distinct from a
// missing one.
TEST_F(ContentItemsConfigTest, KeysListsAndCountdownTexts) {
    const auto empty = Item<ContentItemsConfigItem>("{}");
    EXPECT_FALSE(empty->groupDecksByCategoryURL());
    EXPECT_FALSE(empty->deckNames());
    EXPECT_FALSE(empty->hiddenDeckNames());
    EXPECT_FALSE(empty->decksComputation());
    EXPECT_FALSE(empty->particleColors());
    EXPECT_EQ(empty->buyButtonImageURL() + empty->discountImageURL(), "");
    EXPECT_EQ(empty->CountdownText(), "");
    EXPECT_EQ(empty->CountdownText(), "");
    EXPECT_EQ(empty->CountdownTextColor(), "");

    // The image and sound keys hold the numbers 1 to 13, one each, so that every getter can be
    // told apart by its value.
    const auto item = Item<ContentItemsConfigItem>(R"({
        "group-decks-by-category": true, "bg-image": "1", "header-image": "2",
        "bg-overlay-top-left-image": "3", "bg-overlay-top-right-image": "4",
        "bg-overlay-horizontal-tile-image": "5", "top-separator-image": "6", "tile-bg": "7",
        "music": "8", "left-border-image": "9", "right-border-image": "10", "particle-image": "11",
        "buyButtonImageURL": "12", "discountImageURL": "13",
        "particle-behavior": "snow", "bundle-name": "Party",
        "deck-names": ["Animals", 4, "Food"], "hidden-deck-names": [],
        "decks-computation": {"free-decks": false, "excluded-decks": ["Food"]},
        "countdown-text": "Ends in {0}", "countdown-text-color": "#FFF",
        "particle-colors": ["F00", "0x00F"]})");
    EXPECT_TRUE(item->groupDecksByCategoryURL());
    const std::string urls =
        item->bgImageURL() + item->headerImageURL() + item->bgOverlayTopLeftImageURL() +
        item->bgOverlayTopRightImageURL() + item->bgOverlayHorizontalTileImageURL() +
        item->topSeparatorImageURL() + item->tileBGURL() + item->musicURL() +
        item->leftBorderImageURL() + item->rightBorderImageURL() + item->particleImageURL();
    // 1 to 13 written in a row. A getter that reads the wrong key, or none, changes this text.
    EXPECT_EQ(urls + item->buyButtonImageURL() + item->discountImageURL(), "12345678910111213");
    EXPECT_EQ(item->particleBehavior(), "snow");
    EXPECT_EQ(item->bundleName(), "Party");
    // The unreadable entry leaves a gap and does not shorten the list: three entries go in, three
    // come out, and "Food" is still at index 2.
    EXPECT_EQ(*item->deckNames(),
              (ConfigItem::IdList{"Animals", std::nullopt, "Food"}));  // a number names no deck
    EXPECT_TRUE(item->hiddenDeckNames()->empty());
    const auto rule = item->decksComputation();
    ASSERT_TRUE(rule);
    EXPECT_FALSE(rule->freeDecks());
    // The JSON rule says nothing about paid decks, which leaves them included.
    EXPECT_TRUE(rule->paidDecks());
    EXPECT_TRUE(rule->IsExcluded("Food"));
    EXPECT_EQ(item->decksComputation(), rule);
    // The {0} comes back unfilled.
    EXPECT_EQ(item->CountdownText(), "Ends in {0}");
    EXPECT_EQ(item->CountdownTextColor(), "#FFF");
    // Three digits stand for one channel each and are doubled, so F00 is FF0000 with full alpha. A
    // leading 0x is accepted.
    EXPECT_EQ(*item->particleColors(),
              (std::vector<ColorWrapper>{ColorWrapper(Engine::Color(1, 0, 0, 1)),
                                         ColorWrapper(Engine::Color(0, 0, 1, 1))}));
    // The number among the deck names does not make the item invalid, unlike an unreadable colour.
    EXPECT_TRUE(item->IsValid());

    // A particle colour that does not read is kept, marked set; the item is
    // not valid.
    const auto damaged = Item<ContentItemsConfigItem>(R"({"particle-colors": ["red"]})");
    // The test has not asked for the colours yet, so the validity check has to find the bad one by
    // itself.
    EXPECT_FALSE(damaged->IsValid());
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(damaged->particleColors()->size(), 1u);
    EXPECT_TRUE(damaged->particleColors()->front().inited);
}

// What an item waits for depends on its content type: a particle effect needs its image only if
// the JSON names one, side borders need both images, deck music needs the clip, and the two offer
// sections need a background. Cleaning then releases what was set, unless the lock is on.
TEST_F(ContentItemsConfigTest, AssetsByContentTypeAndTheirRelease) {
    const auto particles = Item<ContentItemsConfigItem>(R"({"content-type": "particle-effect"})");
    EXPECT_TRUE(particles->IsAssetsLoaded());  // no image to wait for
    const auto withImage = Item<ContentItemsConfigItem>(
        R"({"content-type": "particle-effect", "particle-image": "p.png"})");
    EXPECT_FALSE(withImage->IsAssetsLoaded());
    withImage->particleImage = Texture();
    EXPECT_TRUE(withImage->IsAssetsLoaded());
    withImage->CleanCachedData();
    ASSERT_TRUE(withImage->particleImage);  // the property stays, its texture goes
    EXPECT_FALSE(withImage->particleImage->activeTexture2D());

    const auto borders = Item<ContentItemsConfigItem>(R"({"content-type": "screen-side-borders"})");
    borders->leftBorderImage = Texture();
    // One border of two is not enough.
    EXPECT_FALSE(borders->IsAssetsLoaded());
    borders->rightBorderImage = Texture();
    EXPECT_TRUE(borders->IsAssetsLoaded());
    // Content items are locked through the field itself, because their SetCleanCacheLock throws.
    borders->cleanCacheLock = true;
    borders->CleanCachedData();
    EXPECT_TRUE(borders->leftBorderImage->activeTexture2D());
    borders->cleanCacheLock = false;
    borders->CleanCachedData();
    EXPECT_FALSE(borders->leftBorderImage->activeTexture2D());
    EXPECT_FALSE(borders->rightBorderImage->activeTexture2D());

    const auto music =
        Item<ContentItemsConfigItem>(R"({"content-type": "decks-collection-music"})");
    EXPECT_FALSE(music->IsAssetsLoaded());
    // A clip of two silent samples already counts as loaded.
    music->music = Engine::AudioClip::FromSamples("m", {0.0f, 0.0f}, 1, 44100);
    EXPECT_TRUE(music->IsAssetsLoaded());
    music->CleanCachedData();
    EXPECT_FALSE(music->IsAssetsLoaded());  // released

    for (const char* type : {"welcome-offer", "weekly-specials"}) {
        // The joined string is a temporary. It lives until the full expression ends, which covers
        // the call that reads its c_str().
        const auto section = Item<ContentItemsConfigItem>(
            (std::string(R"({"content-type": ")") + type + "\"}").c_str());
        EXPECT_FALSE(section->IsAssetsLoaded()) << type;
        section->bgImage = Texture();
        EXPECT_TRUE(section->IsAssetsLoaded()) << type;
    }
    // A footer has nothing to wait for and is ready from the start.
    EXPECT_TRUE(Item<ContentItemsConfigItem>(R"({"content-type": "footer"})")->IsAssetsLoaded());
    // Carousel items answer both of these calls, content items throw, so a caller has to know
    // which kind it holds.
    EXPECT_THROW(music->IsContentLoaded(), Engine::NotImplementedException);
    EXPECT_THROW(music->SetCleanCacheLock(true), Engine::NotImplementedException);
}

// An inactive entry gives way to its alternate: "off" is replaced by "music", so the music type is
// found and the footer type is not. "later" is switched on but starts in 2030 and has no
// alternate, so its type does not count as present either.
TEST_F(ContentItemsConfigTest, ActiveContentTypeExists) {
    const auto config = JSONConfigDeserializer::DeserializeContentItemsConfig(Parse(R"({
      "index": {"default": [
          {"id": "off", "type": "static", "alternates": [{"id": "music", "type": "static"}]},
          {"id": "later", "type": "static"}]},
      "items": {"off": {"content-type": "footer", "active": false},
                "music": {"content-type": "decks-collection-music"},
                "later": {"content-type": "my-decks", "start-date": "01/01/2030"}}})"));
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->ActiveContentTypeExists(ItemType::DECKS_COLLECTION_MUSIC));
    EXPECT_FALSE(config->ActiveContentTypeExists(ItemType::FOOTER));
    EXPECT_FALSE(config->ActiveContentTypeExists(ItemType::MY_DECKS));

    // A null pointer and a document with nothing in it both give no config, so a caller has to
    // test the result.
    EXPECT_FALSE(JSONConfigDeserializer::DeserializeContentItemsConfig(nullptr));
    EXPECT_FALSE(JSONConfigDeserializer::DeserializeContentItemsConfig(
        std::make_shared<Engine::OrderedJson>()));
}

}  // namespace
}  // namespace Charadix
