// The round's application state: what entering it sets up and in which
// order, the sub-state it starts in, the way back to the menu (also on
// losing the focus), restarts from the results, the recorder's start and
// stop, and the deletion of recorded videos that waits for a running copy.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/device/device_info.h"
#include "engine/media/image_io.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/common/debug_settings.h"
#include "game/common/gameplay_state_data.h"
#include "game/content/remote/game_statics.h"
#include "game/round/cards/gameplay_password_provider.h"
#include "game/round/cards/gameplay_session_result.h"
#include "tests/game/round/state/round_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace RoundTests {
namespace {

using namespace Charadix;
using P = DevicePose;
using Names_ = std::vector<std::string>;

// Serves the tests that need no parameter; the focus-loss cases further down have a fixture of
// their own.
class GameplayStateTest : public RoundFixture {
  protected:
    // To the results of a round of `seconds`, upright all along.
    void PlayShortRoundToResults(int seconds = 1) {
        // The time has to be set first, because PlayToResults starts the round itself. Callers
        // therefore add their deck before calling this and never call StartRound.
        SetDebugRoundTime(seconds);
        PlayToResults();
    }
};

TEST_F(GameplayStateTest, EnteringSetsUpTheRoundAndShowsItsScreens) {
    TestSupport::LogCapture logs;
    auto deck = AddDeck({"Lion", "Elephant"});
    SetDebugRoundTime(20);
    StartRound();

    EXPECT_EQ(FlowState(), GameplayState::kName);
    // The hand-over is taken out of the flow's cache.
    EXPECT_EQ(flow->GetObject<GameplayStateData>(GameplayStateData::kCacheKey), nullptr);
    // The very object that was added, not an equal copy.
    EXPECT_EQ(gameplay->deckData(), deck);
    EXPECT_EQ(gameplay->gameplayManager()->gameTime, 20.0f);
    EXPECT_TRUE(container.active);
    EXPECT_EQ(container.resets, 1);
    EXPECT_EQ(files->deletions, 1);
    EXPECT_TRUE(logs.Contains(Engine::LogType::Log, "TEST: On Countdown start registered"));
    // The provider and the results are the registry's while the round lasts.
    EXPECT_EQ(registry.TryGet<GameplayPasswordProvider>(), gameplay->passwordProvider());
    EXPECT_EQ(registry.TryGet<GameplaySessionResult>(), gameplay->sessionResult());
    // The order counts: the flow comes first and the round's own machine is added behind it.
    EXPECT_EQ(ticker->machines(),
              (std::vector<Tavrix::StateMachine*>{flow.get(), gameplay->gameplayMachine()}));
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    // The last two events come from the sub-states: "START LEVEL" shows the initial card and hands
    // on at once to "ADJUST POSITION", which reports itself with SET_POSITION_SHOWN.
    EXPECT_EQ(Names(), (Names_{"INIT_GAMEPLAY", "HIDE_CURRENT_DECK", "SHOW_OVERLAY",
                               "SHOW_INITIAL_CARD", "SET_POSITION_SHOWN"}));
    EXPECT_EQ(Count("LOW_MEMORY_DETECTED"), 0);
    // Entering the round does not start its clock; that happens only after the countdown.
    EXPECT_FALSE(gameplay->isTimerOn());
}

TEST_F(GameplayStateTest, ADeviceShortOfMemoryIsToldSoWhenTheRoundStarts) {
    AddDeck({"Lion"});
    GameStatics::clearMemoryOnGameplay = true;
    StartRound();
    // Being last also fixes the order: the message comes after the overlay and after the first
    // sub-states have spoken.
    EXPECT_EQ(Names().back(), "LOW_MEMORY_DETECTED");
}

TEST_F(GameplayStateTest, ASponsoredDeckGetsItsBannerWhenTheRoundStarts) {
    TestSupport::TempDir folder;
    Engine::PixelImage image;
    image.width = image.height = 2;
    // The pixel list has to match the size: 2 * 2 = 4 entries.
    image.pixels.assign(4, Engine::Color32{255, 0, 0, 255});
    const std::string path = folder.str() + "/banner.png";
    ASSERT_TRUE(Engine::ImageFiles::WritePng(path, image));
    auto sponsored = AddDeck({"Lion"});
    sponsored->promotionURL = "https://example.org/sponsor";
    sponsored->bannerTexturePath = path;
    auto plain = AddDeck({"Lion"}, "net.charadix.Deck.Food");
    // Both decks name the same readable image, so the promotion URL is the only difference that
    // can explain why one gets a banner and the other does not.
    plain->bannerTexturePath = path;

    StartRound();
    EXPECT_NE(sponsored->banner, nullptr);
    // The next round can only be started from the menu, so this one is left first.
    SendBackToMainMenu();
    StartRound("net.charadix.Deck.Food");
    EXPECT_EQ(plain->banner, nullptr);
}

TEST_F(GameplayStateTest, WithoutAPlayableDeckTheMenuComesBack) {
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* logged;
    };
    // The second case performs the flow's transition directly, so no GameplayStateData is put into
    // the cache and the state finds nothing to play. Both cases must end on the menu, or the
    // second could not start from there.
    const std::vector<Case> cases{
        {"unknown deck", [&] { StartRound("net.charadix.Deck.Nothing"); },
         "the deck 'net.charadix.Deck.Nothing' is not known"},
        {"no hand-over", [&] { menuToGameplay->Perform(); }, "no deck was chosen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::LogCapture logs;
        log.clear();
        c.start();
        EXPECT_EQ(FlowState(), "mainMenu");
        EXPECT_TRUE(logs.Contains(Engine::LogType::Error, c.logged));
        // The menu still gets its deck back and the overlay is hidden, although INIT_GAMEPLAY was
        // never sent. No BACK_TO_MAIN_MENU is involved: the state turns back by itself.
        EXPECT_EQ(Names(), (Names_{"HIDE_OVERLAY", "RETURN_DECK"}));
        // The failure comes before a machine is built and before the screen is kept awake, so
        // there is nothing to undo.
        EXPECT_EQ(gameplay->gameplayMachine(), nullptr);
        EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::SystemSetting);
    }
}

// What the first sub-state is, and what it says, by the device's API
// level, the recording permission and the deck.
TEST_F(GameplayStateTest, TheRoundStartsWherePermissionAndDeckSay) {
    // The first and the resting sub-state are kept apart because some states hand on immediately:
    // "START LEVEL" is entered first, yet the round comes to rest in "ADJUST POSITION".
    struct Case {
        int sdkLevel;
        bool permission;
        bool photoPrint;
        const char* firstState;  // the sub-state entered first
        Names_ events;           // its events, after "SHOW_OVERLAY"
        const char* restingState;
    };
    // Without permission, level 24 asks for it while level 23 goes on without asking. The
    // permission screen takes precedence over the deck: at 24 and refused, the photo-print deck
    // starts there too. At 23 that deck enters "LUMIGRAM CONFIG" but passes through it, so only
    // SET_POSITION_SHOWN is logged.
    const std::vector<Case> cases{
        {24, false, false, "ASK PERMISSIONS", {"SHOW_CAMERA_PERMISSION_SCREEN"}, "ASK PERMISSIONS"},
        {23,
         false,
         false,
         "START LEVEL",
         {"SHOW_INITIAL_CARD", "SET_POSITION_SHOWN"},
         "ADJUST POSITION"},
        {30,
         true,
         false,
         "START LEVEL",
         {"SHOW_INITIAL_CARD", "SET_POSITION_SHOWN"},
         "ADJUST POSITION"},
        {30, true, true, "LUMIGRAM CONFIG", {"SHOW_EVENT_SCREEN"}, "LUMIGRAM CONFIG"},
        // No recording: no photo-print video to name.
        {23, false, true, "LUMIGRAM CONFIG", {"SET_POSITION_SHOWN"}, "ADJUST POSITION"},
        {24, false, true, "ASK PERMISSIONS", {"SHOW_CAMERA_PERMISSION_SCREEN"}, "ASK PERMISSIONS"},
    };
    AddDeck({"Lion"});
    AddPhotoPrintDeck({"Lion"}, "net.charadix.Deck.Winter");
    Hold(P::FaceUp);  // not upright: "ADJUST POSITION" waits
    RunFor(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdkLevel) + (c.permission ? " allowed " : " refused ") +
                     (c.photoPrint ? "photo-print" : "plain"));
        // All cases share one fixture, so the round of the previous case has to be left first. On
        // the first pass the flow is still on the menu.
        if (FlowState() == GameplayState::kName) SendBackToMainMenu();
        // Level and permission must be in place before StartRound, because the starting state is
        // chosen while the round is being entered.
        Engine::DeviceInfo::setAndroidSdkLevel(c.sdkLevel);
        recorder.permission = c.permission;
        log.clear();
        StartRound(c.photoPrint ? "net.charadix.Deck.Winter" : kDeckId);
        EXPECT_EQ(Machine().startingState->name(), c.firstState);
        Names_ expected{"INIT_GAMEPLAY", "HIDE_CURRENT_DECK", "SHOW_OVERLAY"};
        // Three events are the same for every case; what the sub-states add follows them.
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(Names(), expected);
        EXPECT_EQ(SubState(), c.restingState);
    }
}

TEST_F(GameplayStateTest, GoingOnFromThePermissionScreenSkipsTheFirstCard) {
    Engine::DeviceInfo::setAndroidSdkLevel(24);
    recorder.permission = false;
    AddDeck({"Lion"});
    AddPhotoPrintDeck({"Lion"}, "net.charadix.Deck.Winter");
    struct Case {
        const char* deck;
        const char* next;
    };
    // The same event leads to a different state for each deck, following the one transition whose
    // target depends on the deck.
    for (const Case& c :
         {Case{kDeckId, "ADJUST POSITION"}, Case{"net.charadix.Deck.Winter", "LUMIGRAM CONFIG"}}) {
        SCOPED_TRACE(c.deck);
        if (FlowState() == GameplayState::kName) SendBackToMainMenu();
        // Lying flat keeps the plain deck in "ADJUST POSITION", where the check can still find it.
        Hold(P::FaceUp);
        RunFor(0.5f);
        StartRound(c.deck);
        ASSERT_EQ(SubState(), "ASK PERMISSIONS");
        // Granted before the event is sent, as it would be once the user has answered. With
        // recording allowed, the photo-print deck then stops at its name entry.
        recorder.permission = true;
        Send(GameplayEvent::RESTART_LEVEL);
        EXPECT_EQ(SubState(), c.next);
        // The log is not cleared between the passes, so the zero covers both decks. Going on from
        // the permission screen bypasses "START LEVEL", the state that shows that card.
        EXPECT_EQ(Count("SHOW_INITIAL_CARD"), 0);
        // Taken back so that the next round opens on the permission screen again.
        recorder.permission = false;
    }
    // Leaving from the permission screen.
    SendBackToMainMenu();
    StartRound();
    ASSERT_EQ(SubState(), "ASK PERMISSIONS");
    SendBackToMainMenu();
    EXPECT_EQ(FlowState(), "mainMenu");
}

TEST_F(GameplayStateTest, ThePhotoPrintNameLeadsToTheRoundAndTheGrantBackToIt) {
    AddPhotoPrintDeck({"Lion", "Elephant"}, "net.charadix.Deck.Winter");
    SetDebugRoundTime(1);
    StartRound("net.charadix.Deck.Winter");
    ASSERT_EQ(SubState(), "LUMIGRAM CONFIG");
    // Time alone does not move this state on; it waits for RESTART_LEVEL.
    RunFor(1.0f);
    EXPECT_EQ(SubState(), "LUMIGRAM CONFIG");
    Send(GameplayEvent::RESTART_LEVEL);
    ASSERT_EQ(SubState(), "ADJUST POSITION");
    ASSERT_TRUE(RunUntilSubState(GameplayShowResultsState::kName));
    // There must be something to clear, or the empty list after the grant would prove nothing.
    EXPECT_FALSE(gameplay->sessionResult()->results.empty());

    // The grant does two things here: the finished round's results are dropped and the machine
    // goes back to the name entry, from where the round can be played again.
    Send(GameplayEvent::CAMERA_PERMISSION_GRANTED);
    EXPECT_EQ(SubState(), "LUMIGRAM CONFIG");
    EXPECT_TRUE(gameplay->sessionResult()->results.empty());
}

TEST_F(GameplayStateTest, AGrantOnTheResultsOfAPlainDeckOnlyClearsThem) {
    AddDeck({"Lion", "Elephant"})->playInOrder = true;
    PlayShortRoundToResults();
    ASSERT_FALSE(gameplay->sessionResult()->results.empty());
    Send(GameplayEvent::CAMERA_PERMISSION_GRANTED);
    // The plain deck's results state has no transition for the grant, so the sub-state stays while
    // the results and the provider are still reset.
    EXPECT_EQ(SubState(), GameplayShowResultsState::kName);
    EXPECT_TRUE(gameplay->sessionResult()->results.empty());
    EXPECT_EQ(gameplay->passwordProvider()->currentIndex(), 0);
}

TEST_F(GameplayStateTest, ARestartFromTheResultsPlaysTheDeckAgainWithoutTheFirstCard) {
    // Playing in order makes the first card predictable. "Lion" again after the restart means the
    // provider went back to its beginning; one that had carried on would show a later card.
    AddDeck({"Lion", "Elephant", "Giraffe"})->playInOrder = true;
    PlayShortRoundToResults(2);
    Send(DebugEvent::SET_PASSWORD_CORRECT);  // not heard on the results
    // Taken after the debug event, so the names compared below begin with RESTART_LEVEL.
    const std::size_t before = log.size();
    const int deletions = files->deletions;
    GameplayStateStateMachine* machine = gameplay->gameplayMachine();

    Send(GameplayEvent::RESTART_LEVEL);
    EXPECT_EQ(files->deletions, deletions + 1);
    EXPECT_TRUE(gameplay->sessionResult()->results.empty());
    // A restart reuses the machine. Only leaving for the menu and starting again builds a new one.
    EXPECT_EQ(gameplay->gameplayMachine(), machine);
    ASSERT_TRUE(RunUntilSubState(GameplayShowCardState::kName));
    // Neither INIT_GAMEPLAY nor SHOW_INITIAL_CARD appears, because the round is not entered anew.
    // The three UPDATE_CARD_TEXT entries are the numbers of the countdown.
    EXPECT_EQ(NamesFrom(before),
              (Names_{"RESTART_LEVEL", "SET_POSITION_SHOWN", "START_PRIMARY_GAMEPLAY_LOOP",
                      "SHOW_INSTRUCTION", "START_COUNTDOWN", "UPDATE_CARD_TEXT", "UPDATE_CARD_TEXT",
                      "UPDATE_CARD_TEXT", "START_GAMEPLAY_TIME", "SHOW_NEW_CARD"}));
    // The provider started over.
    EXPECT_EQ(Find("SHOW_NEW_CARD", before)->cardText, "Lion");
    // Once for each play: the recorder is prepared again for the replay.
    EXPECT_EQ(recorder.initCalls, 2);
}

TEST_F(GameplayStateTest, LeavingForTheMenuPutsEverythingBack) {
    auto deck = AddDeck({"Lion", "Elephant"});
    // The overlay wraps an empty texture. Only the deck's pointer matters here: it is set now and
    // must be null after leaving.
    deck->gameOverlay =
        std::make_shared<Tavrix::AdvancedTexture>(Tavrix::AdvancedTexture::TexturePtr());
    SetDebugRoundTime(30);
    PlayToFirstCard();
    RunFor(2.0f);
    // Worked out before leaving, because that stops the clock. After about 2 of the 30 seconds
    // some 28 are left, so about 2 should be reported.
    const float elapsed = 30.0f - gameplay->gameplayTimeLeft();
    const std::size_t before = log.size();
    const int deletions = files->deletions;

    SendBackToMainMenu();
    EXPECT_EQ(FlowState(), "mainMenu");
    // END_GAMEPLAY_EARLY comes last, when the overlay is hidden and the deck is already on its way
    // back.
    EXPECT_EQ(NamesFrom(before),
              (Names_{"BACK_TO_MAIN_MENU", "HIDE_OVERLAY", "RETURN_DECK", "END_GAMEPLAY_EARLY"}));
    const Logged* early = Find("END_GAMEPLAY_EARLY");
    EXPECT_TRUE(early->hasDeck);
    EXPECT_FLOAT_EQ(early->time, elapsed);
    EXPECT_FALSE(container.active);
    // The list holds one entry per stop: true for a round that was broken off, false for one that
    // ran to its end.
    EXPECT_EQ(recorder.stops, std::vector<bool>{true});
    EXPECT_EQ(recorder.settingsCleaned, 1);
    EXPECT_EQ(files->deletions, deletions + 1);
    EXPECT_EQ(deck->gameOverlay, nullptr);
    EXPECT_FALSE(gameplay->isTimerOn());
    EXPECT_EQ(ticker->machines(), std::vector<Tavrix::StateMachine*>{flow.get()});
    EXPECT_EQ(registry.TryGet<GameplayPasswordProvider>(), nullptr);
    EXPECT_EQ(registry.TryGet<GameplaySessionResult>(), nullptr);
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::SystemSetting);

    // Nothing of the round listens any more.
    const std::size_t after = log.size();
    // Events that the round reacts to while it lasts, sent now that it is over. A listener left
    // behind would answer with events or recorder stops of its own.
    for (const char* name :
         {GameplayEvent::START_GAMEPLAY_TIME, GameplayEvent::TIMES_UP,
          GameplayEvent::OUT_OF_PASSWORDS, DebugEvent::SET_PASSWORD_CORRECT,
          GameplayEvent::GAMEPLAY_TIME_END, ApplicationEvent::APPLICATION_FOCUS_LOST})
        Send(name);
    // Gives a delayed reaction time to show up as well.
    RunFor(4.0f);
    // Six are sent and five logged, so the log does not keep one of them. Any larger number would
    // mean that something answered.
    EXPECT_EQ(log.size(), after + 5);  // the logged ones themselves
    EXPECT_EQ(recorder.stops, std::vector<bool>{true});

    // Another round: a new machine and provider, the same settings object.
    GameplayManager* settings = gameplay->gameplayManager();
    log.clear();
    StartRound();
    EXPECT_EQ(gameplay->gameplayManager(), settings);
    EXPECT_EQ(Names().front(), "INIT_GAMEPLAY");
    EXPECT_EQ(Count("SHOW_INITIAL_CARD"), 1);
    // The flow and the new machine. Three would mean that the machine of the first round was still
    // being ticked.
    EXPECT_EQ(ticker->machines().size(), 2u);
}

TEST_F(GameplayStateTest, LeavingBeforeTheResultsCancelsThemAndTheRecordingsEnd) {
    AddDeck({"Lion", "Elephant"});
    SetDebugRoundTime(1);
    PlayToFirstCard();
    ASSERT_TRUE(RunUntilSubState(GameplayTimesUpState::kName));
    // Long enough to be well inside "TIMES UP" and short enough that neither the results nor the
    // delayed stop of the recording has come.
    RunFor(1.0f);
    SendBackToMainMenu();
    // The round's time had already run out, so leaving now does not count as an early end.
    EXPECT_EQ(Count("END_GAMEPLAY_EARLY"), 0);
    RunFor(5.0f);
    EXPECT_EQ(Count("SHOW_RESULT_SCREEN"), 0);
    // Still a single entry: leaving stops the recording as broken off, and the stop that was due
    // after the delay does not follow.
    EXPECT_EQ(recorder.stops, std::vector<bool>{true});
}

TEST_F(GameplayStateTest, TheScreenSlidingAwayKeepsTheTimesUpCard) {
    AddDeck({"Lion", "Elephant"});
    SetDebugRoundTime(1);
    PlayToFirstCard();
    ASSERT_TRUE(RunUntilSubState(GameplayTimesUpState::kName));
    // Cancels the step to the results without leaving the round, unlike the way back to the menu
    // in the test above.
    Send(DeckEvent::HIDE_CARDS);
    RunFor(5.0f);
    EXPECT_EQ(SubState(), GameplayTimesUpState::kName);
    EXPECT_EQ(Count("SHOW_RESULT_SCREEN"), 0);
    // The recording still ends as finished.
    EXPECT_EQ(recorder.stops, std::vector<bool>{false});
}

TEST_F(GameplayStateTest, TheRecordingIsPreparedAndStoppedAroundTheRound) {
    auto debug = Engine::SceneObject::Create("Debug")->AddComponent<DebugSettings>();
    // Registered once; each case then changes the fields of this same object before it starts its
    // round.
    registry.Register(debug);
    struct Case {
        int sdkLevel;
        bool emulateMissingPermissions;
        bool replay;
    };
    AddDeck({"Lion", "Elephant"});
    // Only the first case can record. The second has a capable device whose permission check is
    // made to fail, the third an API level without recording.
    for (const Case& c : {Case{30, false, true}, Case{30, true, false}, Case{23, false, false}}) {
        SCOPED_TRACE(std::to_string(c.sdkLevel) + (c.emulateMissingPermissions ? " refusing" : ""));
        if (FlowState() == GameplayState::kName) SendBackToMainMenu();
        Engine::DeviceInfo::setAndroidSdkLevel(c.sdkLevel);
        debug->emulateMissingCameraPermissions = c.emulateMissingPermissions;
        debug->gameplayTime = 1;
        // Must come after the way back to the menu, because leaving the previous round touches the
        // recorder as well.
        recorder.stops.clear();
        recorder.initCalls = 0;
        recorder.settingsCleaned = 0;
        Hold(P::LandscapeLeft);
        StartRound();
        // The debug setting has to reach the recorder during the start, as the permission check
        // that picks the first sub-state depends on it.
        EXPECT_EQ(recorder.forceCheckPermissionFail, c.emulateMissingPermissions);
        // A refusing debug setting or a device without recording starts
        // at the permission screen or without it; either way go on.
        if (SubState() == "ASK PERMISSIONS") Send(GameplayEvent::RESTART_LEVEL);
        ASSERT_TRUE(RunUntilEvent(GameplayEvent::START_PRIMARY_GAMEPLAY_LOOP));
        // The recorder is prepared in every case, even where no recording will come of it.
        EXPECT_EQ(recorder.initCalls, 1);
        EXPECT_EQ(recorder.deck, gameplay->deckData());

        ASSERT_TRUE(RunUntilEvent(GameplayEvent::TIMES_UP));
        // The settings are cleaned as soon as the time is up, while the recording itself runs on
        // for the delay.
        EXPECT_EQ(recorder.settingsCleaned, 1);
        // Narrows down the moment of the stop: two frames before the delay is over nothing has
        // happened, and four frames later, two past it, it must have.
        RunFor(GameplayState::kStopRecordingDelay - 2 * kFrame);
        EXPECT_TRUE(recorder.stops.empty());
        RunFor(4 * kFrame);
        EXPECT_EQ(gameplay->sessionResult()->hasReplay, c.replay);
        // Without a replay the recorder is not told to stop at all, so the list stays empty
        // instead of holding a false.
        EXPECT_EQ(recorder.stops, c.replay ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

// ---- focus loss

struct FocusCase {
    const char* subState;
    // Whether losing the focus in this sub-state ends the round; if not, the event must change
    // nothing.
    bool leaves;
};

class FocusLossTest : public RoundFixture, public testing::WithParamInterface<FocusCase> {
  protected:
    // Brings a new round to the named sub-state and checks that it got there. It returns nothing
    // because the ASSERT macros can only be used in void functions.
    void ReachSubState(const std::string& name) {
        AddDeck({"Lion", "Elephant", "Giraffe"});
        AddPhotoPrintDeck({"Lion"}, "net.charadix.Deck.Winter");
        // The test works out the elapsed time from these same 20 seconds, so the two values have
        // to change together.
        SetDebugRoundTime(20);
        if (name == "ASK PERMISSIONS") {
            recorder.permission = false;
            StartRound();
        } else if (name == "LUMIGRAM CONFIG") {
            StartRound("net.charadix.Deck.Winter");
        } else if (name == "ADJUST POSITION") {
            // Flat before the start, so that the round waits here instead of going on to the
            // countdown.
            Hold(P::FaceUp);
            RunFor(0.5f);
            StartRound();
        } else {
            StartRound();
            // These two lie behind the end of the time. The long round is given up for one of a
            // single second, which saves running through 20.
            if (name == "TIMES UP" || name == "SHOW RESULTS") {
                SendBackToMainMenu();
                SetDebugRoundTime(1);
                StartRound();
            }
            // "RESTORE POSITION" can only be reached from "SHOW CARD", so the round is taken there
            // first and the device is then turned face down to resolve the card.
            ASSERT_TRUE(RunUntilSubState(name == "RESTORE POSITION" ? "SHOW CARD" : name));
            // Lets some round time pass, so that the elapsed time reported on leaving is clearly
            // not zero.
            if (name == "SHOW CARD") RunFor(2.0f);
            if (name == "RESTORE POSITION") {
                Hold(P::FaceDown);
                ASSERT_TRUE(RunUntilSubState(name));
            }
        }
        ASSERT_EQ(SubState(), name);
    }
};

TEST_P(FocusLossTest, LeavesOnlyWhereTheSubStateAllowsIt) {
    const FocusCase& c = GetParam();
    ReachSubState(c.subState);
    // Timer and elapsed time are read before the event because leaving switches the clock off. In
    // "COUNTDOWN" it is not running yet, so that case leaves without END_GAMEPLAY_EARLY.
    const bool timed = gameplay->isTimerOn();
    const float elapsed = 20.0f - gameplay->gameplayTimeLeft();
    const std::size_t before = log.size();

    Send(ApplicationEvent::APPLICATION_FOCUS_LOST);
    if (!c.leaves) {
        // The event itself is the only new entry, so nothing reacted to it.
        EXPECT_EQ(NamesFrom(before), Names_{"APPLICATION_FOCUS_LOST"});
        EXPECT_EQ(FlowState(), GameplayState::kName);
        EXPECT_EQ(SubState(), c.subState);
        return;
    }
    // The deck goes back by the immediate event, where the ordinary way to the menu sends
    // RETURN_DECK.
    Names_ expected{"APPLICATION_FOCUS_LOST", "BACK_TO_MAIN_MENU", "HIDE_OVERLAY",
                    "RETURN_DECK_IMMEDIATLY"};
    if (timed) expected.push_back("END_GAMEPLAY_EARLY");
    EXPECT_EQ(NamesFrom(before), expected);
    EXPECT_TRUE(Find("BACK_TO_MAIN_MENU", before)->abortOnFocus);
    EXPECT_EQ(FlowState(), "mainMenu");
    if (timed) {
        EXPECT_FLOAT_EQ(Find("END_GAMEPLAY_EARLY")->time, elapsed);
    }
}

// Only the card and the countdown give way. The other six stay, among them the permission screen
// and the name entry.
INSTANTIATE_TEST_SUITE_P(
    SubStates, FocusLossTest,
    testing::Values(FocusCase{"SHOW CARD", true}, FocusCase{"COUNTDOWN", true},
                    FocusCase{"SHOW RESULTS", false}, FocusCase{"TIMES UP", false},
                    FocusCase{"ADJUST POSITION", false}, FocusCase{"RESTORE POSITION", false},
                    FocusCase{"ASK PERMISSIONS", false}, FocusCase{"LUMIGRAM CONFIG", false}),
    [](const testing::TestParamInfo<FocusCase>& info) {
        std::string name = info.param.subState;
        // GoogleTest allows only letters, digits and underscores in these names, so "SHOW CARD"
        // becomes "SHOWCARD".
        std::erase(name, ' ');
        return name;
    });

TEST_F(GameplayStateTest, FocusLossInShowCardIsAnEarlyEnd) {
    // The case the checks name: the deck goes back at once and the elapsed
    // round time is told.
    AddDeck({"Lion", "Elephant"});
    PlayToFirstCard();
    RunFor(2.5f);
    Send(ApplicationEvent::APPLICATION_FOCUS_LOST);
    ASSERT_NE(Find("RETURN_DECK_IMMEDIATLY"), nullptr);
    EXPECT_EQ(Find("RETURN_DECK"), nullptr);
    // The clock moves in whole frames, so the reported time may be off by about one.
    EXPECT_NEAR(Find("END_GAMEPLAY_EARLY")->time, 2.5f, 1.5f * kFrame);
}

// ---- recorded videos and the copy to the movies folder

TEST_F(GameplayStateTest, VideosAreNeverDeletedWhileACopyRuns) {
    AddDeck({"Lion", "Elephant"});
    // Stands for a copy that is already running when the round is entered. The deletion due at
    // that point is put off until EndSave reports the end.
    files->saving = true;
    StartRound();
    EXPECT_EQ(files->deletions, 0);
    files->EndSave();
    EXPECT_EQ(files->deletions, 1);

    // Leaving while a copy runs: the deletion comes when it ends.
    files->saving = true;
    SendBackToMainMenu();
    EXPECT_EQ(files->deletions, 1);
    files->EndSave();
    EXPECT_EQ(files->deletions, 2);
    // Nothing is waiting any more. A deletion that was put off is carried out once and not again
    // at the end of every copy.
    files->EndSave();
    EXPECT_EQ(files->deletions, 2);
}

TEST_F(GameplayStateTest, ADeletionStillWaitingWhenTheNextRecordingBeginsIsDropped) {
    AddDeck({"Lion", "Elephant"});
    PlayShortRoundToResults();
    // With n deletions so far, the restart during the copy leaves one waiting, the start of the
    // recording drops it, and EndSave keeps the count at n. Leaving for the menu then makes it n +
    // 1.
    const int deletions = files->deletions;
    files->saving = true;
    Send(GameplayEvent::RESTART_LEVEL);
    // The recording begins at this event, so the copy must not end before it; otherwise the
    // waiting deletion would simply be carried out.
    ASSERT_TRUE(RunUntilEvent(GameplayEvent::START_PRIMARY_GAMEPLAY_LOOP));
    files->EndSave();
    // The new round's file is kept; the next clean-up takes the old ones.
    EXPECT_EQ(files->deletions, deletions);
    SendBackToMainMenu();
    EXPECT_EQ(files->deletions, deletions + 1);
}

}  // namespace
}  // namespace RoundTests
