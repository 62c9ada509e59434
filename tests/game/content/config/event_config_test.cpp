/*
 * Checks event items from single keys up to their place in the deck table. The first tests read
 * one item through its accessors and through the settings object that GenerateGameplayModeSettings
 * builds; that call has to come before gameplayModeSettings is used. The later ones send whole
 * documents through DeserializeEventConfig and follow an event to its deck, either by MatchDeck,
 * by GetDeck or by a lookup in GameData. Full and short deck ids behave differently along these
 * paths, which the last test pins down.
 */
#include "game/content/config/event_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/decks/game_data.h"
#include "tests/game/content/config/config_test_support.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using ConfigTestSupport::ConfigKindTest;
using Engine::LogType;
using Engine::OrderedJson;

class EventConfigTest : public ConfigKindTest {};

TEST_F(EventConfigTest, KeysAndTheirDefaults) {
    const auto empty = Item<EventConfigItem>("{}");
    EXPECT_EQ(empty->type(), "");
    EXPECT_EQ(empty->deck(), "");
    EXPECT_EQ(empty->gameplayMode(), "");
    EXPECT_TRUE(empty->showDeckInGrid());
    // An item that names no asset counts as loaded, so an event without assets does not wait for
    // any.
    EXPECT_TRUE(empty->IsAssetsLoaded());
    EXPECT_FALSE(empty->HasBanner());
    EXPECT_FALSE(empty->HasBundleSectionBanner());
    EXPECT_EQ(empty->androidAction, "");
    // Without the settings key the call leaves the pointer null, so code that uses
    // gameplayModeSettings has to test it first.
    empty->GenerateGameplayModeSettings();
    EXPECT_FALSE(empty->gameplayModeSettings);

    const auto event = Item<EventConfigItem>(R"({
        "type": "deck-custom-gameplay", "deck-name": "net.charadix.Deck.Ghosts",
        "gameplay-mode": "halloween", "shows-deck-in-grid": false,
        "asset-android-banner": "a", "asset-bundles-section-header": "b",
        "asset-store-section-background": "c", "decks-grid-custom-section-background": "d",
        "asset-bundle-banner-overlay": "e", "asset-instructions-image": "f",
        "asset-jumpscare-animation": "g", "asset-jumpscare-sound": "h",
        "asset-video-overlay": "i", "asset-export-video-music": "j",
        "asset-export-video-end-card": "k", "asset-export-progress-animation": "l",
        "asset-scorecard-video-preview-bezel": "m"})");
    EXPECT_EQ(event->type(), EventConfig::DECK_CUSTOM_GAMEPLAY);
    EXPECT_EQ(event->deck(), "net.charadix.Deck.Ghosts");
    EXPECT_EQ(event->gameplayMode(), "halloween");
    EXPECT_FALSE(event->showDeckInGrid());
    // Each asset key holds its own letter and the getters are joined in the order of the keys. If
    // two getters read each other's key, two letters change places, for example "abcdfe" instead
    // of "abcdef" at the start, so one comparison covers all thirteen.
    const std::string urls =
        event->AndroidBannerURL() + event->BundlesSectionHeaderURL() +
        event->StoreSectionBackgroundURL() + event->DecksGridCustomSectionBackgroundURL() +
        event->BundleBannerOverlayURL() + event->InstructionImageURL() +
        event->jumpscareAnimationURL() + event->jumpscareSoundURL() + event->videoOverlayURL() +
        event->exportVideoMusicURL() + event->exportVideoEndCardURL() +
        event->exportProgressAnimationURL() + event->scorecardVideoPreviewBezelURL();
    EXPECT_EQ(urls, "abcdefghijklm");
}

TEST_F(EventConfigTest, GameplayModeSettings) {
    // An empty settings object is enough to get a settings instance; it is the missing key that
    // gives null.
    const auto defaults = Item<EventConfigItem>(R"({"gameplay-mode-settings": {}})");
    defaults->GenerateGameplayModeSettings();
    ASSERT_TRUE(defaults->gameplayModeSettings);
    auto& d = *defaults->gameplayModeSettings;
    EXPECT_EQ(d.roundLengthSeconds(), 60.0f);
    EXPECT_EQ(d.exportVideoEndCardDuration(), 10.0f);
    // The shrink factor and the text colour are optional values: an absent key gives no value at
    // all, where the round length falls back to 60 and the end card to 10 seconds.
    EXPECT_FALSE(d.wordShrinkFactor());
    EXPECT_FALSE(d.exportVideoTextColor());
    EXPECT_EQ(d.exportVideoFont(), "");
    EXPECT_EQ(d.exportVideoSize(), Engine::Vector2::zero());

    // The js delimiter is needed because the size text ends in a bracket followed by a quote,
    // which would close a plain raw string early.
    const auto given = Item<EventConfigItem>(R"js({"gameplay-mode-settings": {
        "word-shrink-factor": 0.5, "round-length-seconds": 45, "export-video-text-color": "0xF00",
        "export-video-font": "Bold", "export-video-font-size": "(40, 20.5)",
        "export-video-end-card-duration": 3.5}})js");
    given->GenerateGameplayModeSettings();
    auto& g = *given->gameplayModeSettings;
    EXPECT_EQ(g.wordShrinkFactor(), 0.5f);
    EXPECT_EQ(g.roundLengthSeconds(), 45.0f);
    // The short form has one hex digit per channel: F, 0, 0 becomes red 1, green 0, blue 0, and
    // alpha is 1 although the text does not give it.
    EXPECT_EQ(g.exportVideoTextColor(), ColorWrapper(Engine::Color(1, 0, 0, 1)));
    EXPECT_EQ(g.exportVideoFont(), "Bold");
    EXPECT_EQ(g.exportVideoSize(), Engine::Vector2(40, 20.5f));
    EXPECT_EQ(g.exportVideoEndCardDuration(), 3.5f);
}

TEST_F(EventConfigTest, SettingsThatDoNotReadGiveDefaultsAndLogOnce) {
    const auto event = Item<EventConfigItem>(R"js({"gameplay-mode-settings": {
        "word-shrink-factor": "big", "round-length-seconds": "long",
        "export-video-text-color": "purple", "export-video-font-size": "(a,b)"}})js");
    event->GenerateGameplayModeSettings();
    auto& s = *event->gameplayModeSettings;
    // Capturing starts after the settings are generated, so the counts below cover what the
    // accessors log when they are read.
    TestSupport::LogCapture log;
    // The second pass shows that a failed read is remembered. Round length, size and colour fail
    // in both passes, six reads in all, yet three errors are expected after the loop.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.wordShrinkFactor(), 1.0f);  // a text gives 1, no message
        EXPECT_EQ(s.roundLengthSeconds(), 60.0f);
        EXPECT_EQ(s.exportVideoSize(), Engine::Vector2::zero());
        // A colour that cannot be read still yields a value marked as inited, unlike an absent
        // key, which yields none. The ASSERT guards the dereference on the next line.
        const auto color = s.exportVideoTextColor();
        ASSERT_TRUE(color);
        EXPECT_TRUE(color->inited);
    }
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_EQ(log.Count(LogType::Error, "\"export-video-font-size\""), 1u);
}

TEST_F(EventConfigTest, TheReaderGeneratesEveryEntryAtOnce) {
    const auto config = JSONConfigDeserializer::DeserializeEventConfig(Parse(R"({
        "index": {"events": [{"id": "copy", "type": "static"}, {"id": "plain", "type": "static"}]},
        "items": {"source": {"deck-name": "x"}, "copy": {"#COPY_ITEM": "source"}, "plain": {}}})"));
    ASSERT_TRUE(config);
    // No lookup has happened yet, so an item found on an entry here was put there by the reader
    // itself.
    const auto& entries = config->index->at("events");
    ASSERT_TRUE(entries[0]->item);  // a copy is kept with its entry
    EXPECT_EQ(entries[0]->item->deck(), "x");
    EXPECT_FALSE(entries[1]->item);  // a plain item is handed out, not kept
    // Making the copies while reading does not set this flag. The lookup below therefore still
    // logs its complaint, although it returns the right item.
    EXPECT_FALSE(config->detailsGenerated);
    TestSupport::LogCapture log;
    EXPECT_EQ(config->GetDetails("copy"), entries[0]->item);
    EXPECT_TRUE(log.Contains(LogType::Error, "Bundle details have not yet been generated!"));

    // An items value of the wrong type refuses the whole document, and the caller gets null
    // instead of a config without items.
    EXPECT_FALSE(JSONConfigDeserializer::DeserializeEventConfig(Parse(R"({"items": []})")));
}

// Registers a deck that has nothing but an id. The prefix turns "Ghosts" into
// "net.charadix.Deck.Ghosts", the full form that MatchDeck compares with an event's deck-name. The
// result is the pointer AddData returns, which the test later compares with deckData.
DeckDataPtr AddDeck(GameData& gameData, const std::string& shortId) {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = "net.charadix.Deck." + shortId;
    return gameData.AddData(std::make_shared<DeckData>(config));
}

TEST_F(EventConfigTest, EventsFindTheirDecks) {
    GameData gameData;
    const auto ghosts = AddDeck(gameData, "Ghosts");
    const auto snow = AddDeck(gameData, "Snow");
    const auto plain = AddDeck(gameData, "Plain");
    // Two events compete for the Snow deck. In section first, "off" is inactive, so its alternate
    // "snow-2" stands in and wins over "snow-1", which comes later in section second. Ghosts has
    // no event in first and is found in second. Plain is named by its short id alone, so MatchDeck
    // finds nothing for it.
    const auto config = JSONConfigDeserializer::DeserializeEventConfig(Parse(R"({
      "index": {
        "first": [{"id": "off", "type": "static", "alternates": [{"id": "snow-2", "type": "static"}]},
                  {"id": "short", "type": "static"}],
        "second": [{"id": "snow-1", "type": "static"}, {"id": "ghosts", "type": "static"}]
      },
      "items": {
        "off": {"active": false, "deck-name": "net.charadix.Deck.Snow"},
        "snow-1": {"deck-name": "net.charadix.Deck.Snow"},
        "snow-2": {"deck-name": "net.charadix.Deck.Snow", "gameplay-mode": "lumigram"},
        "short": {"deck-name": "Plain"},
        "ghosts": {"deck-name": "net.charadix.Deck.Ghosts", "gameplay-mode": "halloween"}
      }})"));
    ASSERT_TRUE(config);
    // The first valid event of the first section that has one; full ids only.
    EXPECT_EQ(config->MatchDeck(*snow), config->items->at("snow-2"));
    EXPECT_EQ(config->MatchDeck(*ghosts), config->items->at("ghosts"));
    EXPECT_FALSE(config->MatchDeck(*plain));

    // A short id reaches its deck through GetDeck.
    const auto shortEvent = config->items->at("short");
    shortEvent->GetDeck(gameData);
    EXPECT_EQ(shortEvent->deckData, plain);
    const auto fullEvent = config->items->at("ghosts");
    // GetDeck wants the short form: "Plain" was found above, but a full id finds no deck and
    // leaves deckData null. This is the reverse of MatchDeck, so the two cannot be swapped for
    // each other.
    fullEvent->GetDeck(gameData);
    EXPECT_FALSE(fullEvent->deckData);
    const auto noDeck = Item<EventConfigItem>("{}");
    // The deck is set by hand first to show that GetDeck leaves deckData alone when the event has
    // no deck-name, instead of clearing it.
    noDeck->deckData = ghosts;
    noDeck->GetDeck(gameData);
    EXPECT_EQ(noDeck->deckData, ghosts);

    // The deck table attaches the event and reads its mode.
    gameData.eventConfig = config;
    // The lookup comes before the mode check because it attaches the event to the deck. With
    // "snow-2" attached, the mode "lumigram" makes isChristmasSpecial true; "halloween" on the
    // Ghosts deck leaves it false.
    EXPECT_EQ(gameData.GetDeckData(snow->deckId())->eventDetails, config->items->at("snow-2"));
    EXPECT_TRUE(snow->isChristmasSpecial());
    EXPECT_EQ(gameData.GetDeckData(ghosts->deckId())->eventDetails, config->items->at("ghosts"));
    EXPECT_FALSE(ghosts->isChristmasSpecial());
    // The short-id event stays unattached here too, even though GetDeck has already linked it to
    // this deck from the event's side.
    EXPECT_FALSE(gameData.GetDeckData(plain->deckId())->eventDetails);
}

}  // namespace
}  // namespace Charadix
