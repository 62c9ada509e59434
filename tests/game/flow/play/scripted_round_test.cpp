// One round played by a script through the game's own scene, its loading
// state loading the sample content from the loopback content server: the
// deck opened from its box and started by the menu, the verdicts follow the
// script's timing, the round takes the developer's
// round length, the round's own screens (the instruction read; refused
// recording answered by the script's swipe past the permission screen),
// and the ways a start fails: an unknown deck, a deck whose cards can't be
// read.

#include "game/flow/play/scripted_round.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/os/permissions.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/container/ui_gameplay.h"
#include "game/round/recording/recording_support.h"
#include "game/round/state/gameplay_state.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/flow/play/round_script.h"

namespace FlowTests {
namespace {

using namespace Charadix;

// Plays whole rounds in the game's scene and checks what they leave behind. A test launches the
// scene with a round length, hands a ScriptedRound the registry, the flow, a deck and the script,
// presses the first launch's button and runs frames until the round is done. It then reads the
// round's phase, results or failure, and the events the fixture has recorded since the launch. The
// frame length matches the 60 given to each ScriptedRound. The last test formats results alone,
// without a scene.
constexpr float kFrame = 1.0f / 60.0f;

constexpr const char* kScript = CharadixTest::kCorrectPassCorrectScript;

// One word a line, blank lines skipped. A file that can't be opened gives an empty set, so a check
// that a card is among the words then fails.
std::set<std::string> BundledWords(const std::string& deck) {
    std::ifstream in(std::string(CHARADIX_SOURCE_CONTENT) + "/decks/" + deck + "/en.txt");
    std::set<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) words.insert(line);
    return words;
}

class ScriptedRoundTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The server has to be up before Launch starts the scene, because the loading state
        // fetches its content from it.
        Serve();
    }
    // A launch whose rounds last `seconds`.
    void Launch(int seconds) {
        GameSceneOptions options;
        options.debug.roundSeconds = seconds;
        Start(options);
        // The listeners are added after Start returns, so nothing dispatched during Start is
        // recorded. The name and the time are pushed together, which keeps heard and heardAt in
        // step.
        for (const char* name :
             {GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, GameplayEvent::START_COUNTDOWN,
              GameplayEvent::START_GAMEPLAY_TIME, GameplayEvent::TIMES_UP,
              MainMenuOverlayEvent::HIDE_OVERLAY, DeckEvent::RETURN_DECK})
            Tavrix::EventDispatcherExtensions::Register(Dispatcher(), name, [this](Tavrix::Event& e) {
                heard.push_back(e.name());
                heardAt.push_back(Engine::Time::time());
            });
    }
    // Frames of a sixtieth of a second until the round is done, the round
    // moved on after each.
    bool Play(ScriptedRound& round, float gameSeconds = 60) {
        // The round is updated inside the condition, which is how it advances with the frames. A
        // failed round is done as well, so true means that it ended, not that it was played;
        // callers check phase() next.
        return RunUntil(
            [&] {
                round.Update();
                return round.done();
            },
            gameSeconds, kFrame);
    }
    // The first launch's notice, which nobody else presses.
    void PressPlayWhenAsked() {
        // A failed ASSERT_TRUE leaves this helper only: the button stays unpressed and the calling
        // test goes on to its own checks.
        ASSERT_TRUE(RunUntil("firstLaunch"));
        scene.playButton->Press();
    }
    // The game time at which an event was first heard, or -1 if it never was.
    float At(const std::string& name) const {
        for (std::size_t i = 0; i < heard.size(); ++i)
            if (heard[i] == name) return heardAt[i];
        return -1;
    }

    // Parallel lists: heardAt[i] is the time of heard[i].
    std::vector<std::string> heard;
    std::vector<float> heardAt;
};

TEST_F(ScriptedRoundTest, TheVerdictsFollowTheScriptsTiming) {
    Launch(8);
    ScriptedRound round(Registry(), *Flow(), "Animals", *PlayScript::Parse(kScript), 60);
    PressPlayWhenAsked();
    ASSERT_TRUE(Play(round)) << "stopped at " << Current();
    // Has to hold before results() is dereferenced below; on failure the round's own reason is
    // printed.
    ASSERT_EQ(round.phase(), ScriptedRound::Phase::Finished) << round.failure();
    EXPECT_EQ(round.deckId(), "net.charadix.Deck.Animals");
    EXPECT_EQ(Current(), GameplayState::kName) << "the results stay up";

    const auto& cards = round.results()->results;
    ASSERT_EQ(cards.size(), 4u);
    // Down at 1 s, up at 3 s and down at 5 s give correct, passed, correct. The fourth card is
    // still on show when the 8 seconds run out, and it counts as not correct.
    const std::vector<bool> verdicts{true, false, true, false};
    const std::set<std::string> words = BundledWords("Animals");
    std::set<std::string> shown;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->isCorrect, verdicts[i]) << i << ": " << cards[i]->password;
        EXPECT_TRUE(words.count(cards[i]->password)) << cards[i]->password;
        shown.insert(cards[i]->password);
    }
    // A set keeps equal words once, so a repeated card would make it smaller than the list.
    EXPECT_EQ(shown.size(), cards.size()) << "no card twice";
    EXPECT_FALSE(round.results()->hasReplay) << "no camera here: nothing recorded";

    // Recording is allowed, so no permission screen: the players read the
    // instruction; the round took the developer's length.
    const std::vector<std::string> start(heard.begin(), heard.begin() + 3);
    // The permission screen's event is recorded too, so a countdown in first place shows that the
    // screen didn't come before it.
    EXPECT_EQ(start, (std::vector<std::string>{GameplayEvent::START_COUNTDOWN,
                                                GameplayEvent::START_GAMEPLAY_TIME,
                                                GameplayEvent::TIMES_UP}));
    // Both times are taken on whole frames, so the difference may miss 8 seconds by a little; two
    // frames, about 0.033 s, are allowed.
    EXPECT_NEAR(At(GameplayEvent::TIMES_UP) - At(GameplayEvent::START_GAMEPLAY_TIME), 8.0f,
                2 * kFrame);
    EXPECT_TRUE(scene.gameplayContainer->OnResultsScreen());
}

TEST_F(ScriptedRoundTest, WithTheCameraRefusedThePlayersGoOnWithoutReplays) {
    // Set before the launch, so that the refusal is in place by the time the round asks about the
    // camera.
    Engine::Permissions::SetPolicy(RecordingSupport::kCameraPermission, Engine::PermissionPolicy::Refused);
    Launch(8);
    ScriptedRound round(Registry(), *Flow(), "Animals", *PlayScript::Parse(kScript), 60);
    PressPlayWhenAsked();
    ASSERT_TRUE(Play(round)) << "stopped at " << Current();
    ASSERT_EQ(round.phase(), ScriptedRound::Phase::Finished) << round.failure();
    EXPECT_FALSE(round.results()->hasReplay);
    // With the permission screen in front, the third event is the start of play; the end of the
    // round falls outside this slice and is covered by the phase.
    const std::vector<std::string> start(heard.begin(), heard.begin() + 3);
    EXPECT_EQ(start, (std::vector<std::string>{GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN,
                                                GameplayEvent::START_COUNTDOWN,
                                                GameplayEvent::START_GAMEPLAY_TIME}));
}

TEST_F(ScriptedRoundTest, TheDeckIsOpenedFromItsBoxAndTheMenuStartsTheRound) {
    Launch(8);
    std::vector<std::string> menu;
    std::vector<std::string> decks;
    // Listeners of this test's own, since the fixture doesn't record the tap on the box or the
    // play button.
    for (const char* name :
         {DeckEvent::DECK_SELECTED, DeckEvent::PLAY_DECK, GameplayEvent::START_COUNTDOWN})
        Tavrix::EventDispatcherExtensions::Register(Dispatcher(), name, [&](Tavrix::Event& e) {
            menu.push_back(e.name());
            // An event that is no DeckEvent, or one without a box or deck data, adds an empty id,
            // so decks keeps one entry for each entry in menu.
            auto* deck = dynamic_cast<DeckEvent*>(&e);
            UIDeckIcon* box = deck ? deck->deckIcon().get() : nullptr;
            decks.push_back(box && box->deckData() ? box->deckData()->deckId() : "");
        });
    ScriptedRound round(Registry(), *Flow(), "Animals", *PlayScript::Parse(kScript), 60);
    PressPlayWhenAsked();
    ASSERT_TRUE(Play(round)) << "stopped at " << Current();
    ASSERT_EQ(round.phase(), ScriptedRound::Phase::Finished) << round.failure();
    // The box tapped, then its play button, and only then the round.
    EXPECT_EQ(menu, (std::vector<std::string>{DeckEvent::DECK_SELECTED, DeckEvent::PLAY_DECK,
                                              GameplayEvent::START_COUNTDOWN}));
    // Guards the indexing below. The countdown's entry counts here, but its id isn't checked.
    ASSERT_EQ(decks.size(), 3u);
    EXPECT_EQ(decks[0], "net.charadix.Deck.Animals");
    EXPECT_EQ(decks[1], "net.charadix.Deck.Animals");
    // The menu's own start: the deck counts as played.
    ASSERT_NE(Registry().TryGet<CharadixLocalData>(), nullptr);
    EXPECT_GT(Registry().Get<CharadixLocalData>().GetDeckLastPlayTime("net.charadix.Deck.Animals"),
              0);
}

TEST_F(ScriptedRoundTest, AnUnknownDeckFailsNamingThePlayableOnes) {
    Launch(8);
    ScriptedRound round(Registry(), *Flow(), "net.charadix.Deck.NoSuch", *PlayScript::Parse(kScript),
                        60);
    PressPlayWhenAsked();
    ASSERT_TRUE(Play(round));
    EXPECT_EQ(round.phase(), ScriptedRound::Phase::Failed);
    // Tells a wrong deck name apart from a deck that is found but can't be played, which the next
    // test covers.
    EXPECT_TRUE(round.deckNotFound());
    EXPECT_NE(round.failure().find("no deck 'net.charadix.Deck.NoSuch'"), std::string::npos)
        << round.failure();
    EXPECT_NE(round.failure().find("Animals"), std::string::npos) << round.failure();
    EXPECT_EQ(round.failure().find("BuildYourOwn"), std::string::npos)
        << "an empty custom deck plays nothing: " << round.failure();
    EXPECT_EQ(Current(), "mainMenu");
}

TEST_F(ScriptedRoundTest, ADeckWhoseCardsCantBeReadIsPutBackAndTheMenuStays) {
    Launch(8);
    // The round is created further down, after the cards are gone; created earlier, it could open
    // the deck while they were still there.
    PressPlayWhenAsked();
    // Once the menu shows (its boxes have read their cards): the cards
    // leave the memory and the disk.
    ASSERT_TRUE(RunUntil([&] { return Current() == "mainMenu" && !Registry().TryGet<UIInitLoader>(); }, 60));
    std::filesystem::remove(data.path() / "net.charadix.Deck.Animals" /
                            (std::string("en") + LoadDeckDataFromDiskCommand::DIR_LANG_SUFFIX) /
                            LoadDeckDataFromDiskCommand::FILE_CARDS_STRINGS);
    DeckDataPtr animals = Registry().Get<GameData>().GetDeckDataShortId("Animals");
    ASSERT_TRUE(animals);
    // Empties every language, not just English, and skips entries that hold no data. The file
    // removed above is the other source of cards, so both have to go.
    for (auto& [language, localized] : animals->localizedDeckData)
        if (localized) localized->cards.clear();
    ScriptedRound round(Registry(), *Flow(), "Animals", *PlayScript::Parse(kScript), 60);
    ASSERT_TRUE(Play(round));
    EXPECT_EQ(round.phase(), ScriptedRound::Phase::Failed);
    EXPECT_FALSE(round.deckNotFound());
    // Compares the whole record, so this also shows that neither a countdown nor a permission
    // screen came up.
    EXPECT_EQ(heard, (std::vector<std::string>{MainMenuOverlayEvent::HIDE_OVERLAY,
                                               DeckEvent::RETURN_DECK}));
    EXPECT_EQ(Current(), "mainMenu");
    EXPECT_EQ(Flow()->gameplay->gameplayMachine(), nullptr) << "no round started";
}

TEST(ScriptedRoundResults, TheListShowsEachCardInOrderThenTheScore) {
    struct Card {
        const char* word;
        bool correct;
    };
    struct Case {
        const char* what;
        std::vector<Card> cards;
        std::string text;
    };
    // An empty round still gets its heading and a score. Each control character becomes one space:
    // the line feed and the escape in the last case leave "Two lines [2J", so a word can't break
    // its row. The score counts correct cards against all cards shown, here 2 of 3.
    for (const Case& c : {
             Case{"none shown", {}, "results of Animals (net.charadix.Deck.Animals):\nscore: 0 of 0\n"},
             Case{"in showing order",
                  {{"Lion", true}, {"Owl", false}, {"Sea lion", true}},
                  "results of Animals (net.charadix.Deck.Animals):\n"
                  "  correct  Lion\n"
                  "  passed   Owl\n"
                  "  correct  Sea lion\n"
                  "score: 2 of 3\n"},
             Case{"control characters shown as spaces",
                  {{"Two\nlines\x1b[2J", false}},
                  "results of Animals (net.charadix.Deck.Animals):\n"
                  "  passed   Two lines [2J\n"
                  "score: 0 of 1\n"},
         }) {
        SCOPED_TRACE(c.what);
        GameplaySessionResult results;
        for (const Card& card : c.cards) {
            auto entry = std::make_shared<GameplayPasswordResult>(card.word);
            entry->isCorrect = card.correct;
            results.results.push_back(entry);
        }
        // The id is passed first and the short name second, while the heading prints the name
        // first and the id in brackets.
        EXPECT_EQ(ScriptedRound::FormatResults("net.charadix.Deck.Animals", "Animals", results),
                  c.text);
    }
}

}  // namespace
}  // namespace FlowTests
