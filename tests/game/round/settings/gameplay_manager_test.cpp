// The settings of one round: its length from the deck, a photo-print event
// and the developer's round time; the recorded video's size from the screen
// and the event; what Init resets and what it keeps.

#include "game/round/settings/gameplay_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/net/json/ordered_json_mapper.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/common/debug_settings.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace Charadix {
namespace {

using Engine::LogType;
using Engine::Vector2;

// Drives a GameplayManager through its constructor, Init and Clean and reads its fields back,
// without playing a round. Init takes its input from a deck and a component registry, so the cases
// hang an event parsed from JSON on the deck and register a DebugSettings where a developer's time
// is wanted. The screen is shared static state and is reset around every test. The manager picks
// its default video size when constructed, so a test that depends on the resolution sets it first.
class GameplayManagerTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Debug::SetConsoleEcho(false);
        Engine::Screen::ResetForTests();
    }
    void TearDown() override {
        // The resolution is static and would carry over into the next test's managers.
        Engine::Screen::ResetForTests();
        SceneFixture::TearDown();
    }

    // A length of 0 stands for a deck without a round length of its own: the round then takes the
    // default time.
    static std::shared_ptr<DeckData> Deck(int customRoundLength = 0) {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = "net.charadix.Deck.Animals";
        auto deck = std::make_shared<DeckData>(config);
        deck->customRoundLength = customRoundLength;
        return deck;
    }
    // A special event of the mode; its "gameplay-mode-settings" object
    // when given.
    static std::shared_ptr<EventConfigItem> Event(const std::string& mode,
                                                  std::optional<std::string> settings) {
        // The settings text is spliced in unquoted, so it must be valid JSON itself. "lumigram"
        // with "{}" gives {"gameplay-mode": "lumigram", "gameplay-mode-settings": {}}, while
        // nullopt leaves the key out; the cases below expect different results from these two.
        std::string json = R"({"gameplay-mode": ")" + mode + "\"";
        if (settings) json += R"(, "gameplay-mode-settings": )" + *settings;
        json += "}";
        auto item = std::make_shared<EventConfigItem>(
            "event", std::make_shared<Engine::OrderedJson>(Engine::OrderedJson::parse(json)));
        item->GenerateGameplayModeSettings();
        return item;
    }
    // The pointer is returned so that a test can unregister the component again before a later
    // Init.
    static DebugSettings* RegisterDebug(Tavrix::GameComponents& registry, int gameplayTime) {
        auto* debug = Engine::SceneObject::Create("Debug")->AddComponent<DebugSettings>();
        debug->gameplayTime = gameplayTime;
        registry.Register(debug);
        return debug;
    }

    Tavrix::GameComponents registry;
};

TEST_F(GameplayManagerTest, RoundTimeComesFromTheEventTheDeckOrTheDefault) {
    const struct {
        const char* what;
        int customRoundLength;
        // Empty registers no DebugSettings at all, which is not the same as a time of 0.
        std::optional<int> debugTime;
        const char* mode;  // null: no event
        std::optional<std::string> settings;
        float gameTime;
    } cases[] = {
        {"ordinary deck", 0, {}, nullptr, {}, 60},
        {"debug round time", 0, 10, nullptr, {}, 10},
        {"custom round length", 45, {}, nullptr, {}, 45},
        {"custom round length over the debug time", 45, 10, nullptr, {}, 45},
        {"photo-print event naming 90 s over the deck's 45", 45, {}, "lumigram",
         R"({"round-length-seconds": 90})", 90},
        {"photo-print event naming no length", 45, 10, "lumigram", "{}", 60},
        {"photo-print event without settings", 45, {}, "lumigram", {}, 60},
        {"photo-print event without settings, debug time", 45, 10, "lumigram", {}, 10},
        {"halloween plays a basic round", 45, {}, "halloween", R"({"round-length-seconds": 90})",
         45},
        {"another mode", 0, {}, "other", R"({"round-length-seconds": 90})", 60},
    };
    // A photo-print event always sets the deck's 45 s aside. With "{}" as settings the round gets
    // 60 s even under a debug time of 10; without a settings object it gets the manager's default,
    // which the debug time has turned into 10. For the other modes the event's 90 s count for
    // nothing and the deck's length or the default holds.
    for (const auto& c : cases) {
        // This hides the fixture's registry on purpose: a DebugSettings left from an earlier case
        // would change the next one. The manager is new for the same reason, since it keeps a
        // debug time once read.
        Tavrix::GameComponents registry;
        GameplayManager manager;
        if (c.debugTime) RegisterDebug(registry, *c.debugTime);
        auto deck = Deck(c.customRoundLength);
        if (c.mode) deck->eventDetails = Event(c.mode, c.settings);
        manager.Init(*deck, registry);
        EXPECT_EQ(manager.gameTime, c.gameTime) << c.what;
        EXPECT_EQ(manager.instructionDelay, 1.5f) << c.what;
        EXPECT_EQ(manager.eventDetails(), deck->eventDetails) << c.what;
        // An empty "{}" still counts as settings; only a missing event or a missing object leaves
        // the pointer null.
        EXPECT_EQ(manager.settings() != nullptr, c.mode && c.settings) << c.what;
    }
}

TEST_F(GameplayManagerTest, TheDebugRoundTimeStaysForLaterRounds) {
    GameplayManager manager;
    EXPECT_EQ(manager.DEFAULT_GAME_TIME, 60);
    DebugSettings* debug = RegisterDebug(registry, 10);
    manager.Init(*Deck(), registry);
    EXPECT_EQ(manager.gameTime, 10);
    // With the component out of the registry, the 10 s of the second Init can only come from the
    // manager's own default, which the first Init overwrote.
    registry.Unregister(debug);
    manager.Init(*Deck(), registry);
    EXPECT_EQ(manager.DEFAULT_GAME_TIME, 10);
    EXPECT_EQ(manager.gameTime, 10);
}

// The larger size starts strictly above a height of 1400: 1400 still gives 640 x 320, 1401 gives
// 1280 x 720. The width stays at 1000 throughout and plays no part.
TEST_F(GameplayManagerTest, VideoSizeFollowsTheScreenHeightWhenMade) {
    const struct {
        int height;
        Vector2 size;
    } cases[] = {
        {1400, {640, 320}},
        {1401, {1280, 720}},
        {720, {640, 320}},
        {2160, {1280, 720}},
    };
    for (const auto& c : cases) {
        Engine::Screen::SetResolution(1000, c.height);
        GameplayManager manager;
        EXPECT_EQ(manager.DEFAULT_VIDEO_SIZE, c.size) << c.height;
        // A later change of the screen changes nothing.
        Engine::Screen::SetResolution(1000, c.height > 1400 ? 100 : 3000);
        // The height is now across the threshold, 100 after 1401 or 3000 after 1400, so an Init
        // that read the screen again would give the other size.
        manager.Init(*Deck(), registry);
        EXPECT_EQ(manager.videoSize, c.size) << c.height;
    }
}

TEST_F(GameplayManagerTest, PhotoPrintVideoSizeFallsBackToTheDefault) {
    // A height of 1280 is below the threshold, which makes 640 x 320 the default that the cases
    // fall back to.
    Engine::Screen::SetResolution(720, 1280);
    // The raw strings need the js delimiter because the size's closing bracket and quote would end
    // a plain one early.
    const struct {
        std::optional<std::string> settings;
        Vector2 size;
        // The warning is for settings that give no usable size: none named, a side that is zero or
        // negative, or text that is no size. An event without a settings object falls back
        // silently.
        bool warned;
    } cases[] = {
        {R"js({"export-video-font-size": "(800, 600)"})js", {800, 600}, false},
        {"{}", {640, 320}, true},
        {R"js({"export-video-font-size": "(800, 0)"})js", {640, 320}, true},
        {R"js({"export-video-font-size": "(-800, 600)"})js", {640, 320}, true},
        {R"js({"export-video-font-size": "wide"})js", {640, 320}, true},
        {std::nullopt, {640, 320}, false},
    };
    for (const auto& c : cases) {
        GameplayManager manager;
        auto deck = Deck();
        deck->eventDetails = Event("lumigram", c.settings);
        TestSupport::LogCapture log;
        manager.Init(*deck, registry);
        EXPECT_EQ(manager.videoSize, c.size) << c.settings.value_or("no settings");
        EXPECT_EQ(log.Contains(LogType::Warning, "names no export video size"), c.warned)
            << c.settings.value_or("no settings");
    }
}

TEST_F(GameplayManagerTest, InitResetsTheRoundButCleanKeepsItsCallback) {
    GameplayManager manager;
    int cleaned = 0;
    // Each field gets a value that differs from its state after Init, so a reset that is left out
    // shows up below.
    manager.decoratorList.emplace_back(GameplayManager::CardDecorator::Action([](UICard&) {}),
                                       true);
    manager.instructionImage = std::make_shared<Tavrix::AdvancedTexture>(Tavrix::AdvancedTexture::TexturePtr());
    manager.instructionDelay = 5;
    manager.clean = [&cleaned] { ++cleaned; };

    TestSupport::LogCapture log;
    manager.Clean();
    manager.Clean();
    // Clean runs the callback but leaves it in place, so a second call runs it again. Only Init
    // drops it.
    EXPECT_EQ(cleaned, 2);
    EXPECT_EQ(log.Count(LogType::Log, "GAME MANAGER CLEAN!"), 2u);

    manager.Init(*Deck(), registry);
    EXPECT_TRUE(manager.decoratorList.empty());
    EXPECT_FALSE(manager.instructionImage);
    EXPECT_EQ(manager.instructionDelay, 1.5f);
    EXPECT_FALSE(manager.clean);
    manager.Clean();  // nothing to run
    EXPECT_EQ(cleaned, 2);
}

TEST_F(GameplayManagerTest, RoundRecordsHoldTheSettingsByHandle) {
    // Held on the heap so that the manager can be destroyed while the record lives on.
    auto manager = std::make_unique<GameplayManager>();
    const GameplayEvent record(GameplayEvent::INIT_GAMEPLAY, Deck(),
                               Engine::Ref<GameplayManager>(manager.get()));
    ASSERT_TRUE(record.gameplayManager);
    // No Init has run here: a new manager already starts with 60 s.
    EXPECT_EQ(record.gameplayManager->gameTime, 60);
    manager.reset();
    // The record does not keep the manager alive, and its handle turns false instead of dangling.
    EXPECT_FALSE(record.gameplayManager);
}

}  // namespace
}  // namespace Charadix
