// The application flow over the game's scene, its loading state loading the
// sample content from the loopback content server: the roads from the
// start to the menu, the listeners the states drop, signing in, the way
// into a round and back, the views and the exit.

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/flow/play/menu_hand_over_stand_in.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/round/container/ui_gameplay.h"
#include "game/round/state/gameplay_state_machine.h"
#include "game/flow/views/view_manager.h"
#include "platform/offline/development_profile.h"
#include "platform/offline/vantor_sdk_dummy_impl.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/handlers/vantor_app_event_handler.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/log_capture.h"

namespace FlowTests {
namespace {

using namespace Charadix;

// State names in the order the flow enters them. The tests compare the fixture's trail with the
// whole list, so a state that is skipped, repeated or added fails them. The way back from a round
// is another road: it passes through "initmainmenu", which neither list holds.
const Trail kWithNotice{"start", "firstLaunch", "loading", "login", "mainMenu"};
const Trail kWithoutNotice{"start", "loading", "login", "mainMenu"};

// The helpers build on one another: EnterARound calls ReachTheMenu, that calls ScriptedStart, and
// that calls ToTheLogin. None of them launches anything, so a test calls Start() first. A test
// that must stop at the login also calls StartSignedOut() before Start(), because the default
// development profile signs in without input and the flow would run on to the menu.
class ApplicationFlowTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Serve();
    }
    // No one signs in by himself: each login is the test's own.
    static void StartSignedOut() {
        Vantor::DevelopmentProfileSettings settings;
        settings.startSignedOut = true;
        Vantor::DevelopmentProfileSettings::SetCurrent(settings);
    }
    // The scripted road to the login: the splash's end, play on the notice
    // when it shows, the loading's own end.
    void ToTheLogin() {
        // The splash event has to come after this frame: Start() alone enters no state, and the
        // event is meant for "start" once it is current.
        Frame();  // enters "start"
        Dispatch(SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
        // Asking for the current state lets one helper serve both roads. Without the notice the
        // splash event has already led to "loading", and no play is sent.
        if (Current() == "firstLaunch") Dispatch(InitEvent::PLAY_CLICKED);
        ASSERT_TRUE(RunUntil("login")) << "the loading ended at " << Current() << Popup();
    }
    void ScriptedStart() {
        ToTheLogin();
        // Stands for the platform's answer. The menu is entered inside this dispatch, which is why
        // ReachTheMenu can check the state without running a frame.
        Dispatch(LoginEvent::LOGIN_COMPLETED);
    }
    void ReachTheMenu() {
        ScriptedStart();
        ASSERT_EQ(Current(), "mainMenu");
        // From here the trail holds only what follows the menu, so a test can expect a short list
        // such as "applicationExit" alone.
        trail.clear();
    }
    // The popup on screen, for a failure's message.
    std::string Popup() {
        // Either the manager or the popup may be absent. The result is then empty and adds nothing
        // to the message it is appended to.
        auto* manager = Registry().TryGet<Tavrix::PopupManager>();
        Tavrix::Popup* popup = manager ? manager->CurrentPopup() : nullptr;
        return popup ? ", under the popup " + popup->identifier() : std::string();
    }
    // The menu hands a bundled deck to the round, which starts.
    void EnterARound(MenuHandOverStandIn& handOver) {
        // The caller builds the hand-over after Start(), since it takes the running flow by
        // reference.
        ReachTheMenu();
        ASSERT_TRUE(handOver.PlayDeck(Registry().Get<GameData>().GetDeckDataShortId("Animals")));
        ASSERT_EQ(Current(), "gameplay");
        // The round's own state machine is the sign that a round runs; it is null when a play
        // request was refused.
        ASSERT_NE(Flow()->gameplay->gameplayMachine(), nullptr);
        trail.clear();
    }
};

// Each case makes two launches: the first only writes the stored flags, the second is the one
// measured. The notice shows when the first launch is not yet over, or when the country is US and
// the notice was never confirmed. So "US" with the first launch over but no confirmation still
// takes the long road, while an empty country counts as outside the US.
TEST_F(ApplicationFlowTest, TheRoadToTheMenuByCountryAndStoredFlags) {
    struct Case {
        const char* what;
        const char* country;
        bool firstLaunchSet;
        bool noticeShown;
        Trail trail;
    };
    for (const Case& c : {
             Case{"first run, not in the US", "FR", false, false, kWithNotice},
             Case{"later run, not in the US", "FR", true, false, kWithoutNotice},
             Case{"first run in the US", "US", false, false, kWithNotice},
             Case{"later run in the US, notice never confirmed", "US", true, false, kWithNotice},
             Case{"later run in the US, notice confirmed", "US", true, true, kWithoutNotice},
             Case{"later run, the locale names no country", "", true, false, kWithoutNotice},
         }) {
        SCOPED_TRACE(c.what);
        StartSignedOut();
        Engine::DeviceInfo::setDefaultLocaleCountry(c.country);
        // Clears what the case before stored; otherwise its flags would decide this case's road.
        Engine::PlayerPrefs::DeleteAll();
        // The flags as an earlier launch left them (one that reached the
        // menu had taken the served privacy policy too).
        Start();
        if (c.firstLaunchSet) {
            LocalData().SetFirstLaunch(false);
            LocalData().SaveGDPRVersion(1);
        }
        if (c.noticeShown) LocalData().SetInitialCCPAShown(true);
        // The flags must outlive this launch, because the second Start() decides from the stored
        // values whether to build the notice's state.
        EndLaunch();

        Start();
        // The choice is made while the flow is built: the state for the notice exists only when it
        // will be shown, and is null otherwise.
        EXPECT_EQ(Flow()->firstLaunchState != nullptr, c.trail == kWithNotice);
        ScriptedStart();
        EXPECT_EQ(trail, c.trail);
        EndLaunch();
    }
}

TEST_F(ApplicationFlowTest, PlayOnTheNoticeStoresThePrivacyChoices) {
    struct Case {
        const char* country;
        bool noticeStoredAsShown;
    };
    for (const Case c : {Case{"FR", false}, Case{"US", true}}) {
        SCOPED_TRACE(c.country);
        StartSignedOut();
        Engine::DeviceInfo::setDefaultLocaleCountry(c.country);
        Engine::PlayerPrefs::DeleteAll();
        Start();
        Frame();
        // Set against the value play stores, so that the true read after play can only have come
        // from play.
        LocalData().SetSellInfo(false);
        Dispatch(SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
        ASSERT_EQ(Current(), "firstLaunch");
        // Showing the notice reports nothing yet; the choice counts as reported only after play.
        EXPECT_FALSE(LocalData().GetSellInfoReported());
        Dispatch(InitEvent::PLAY_CLICKED);
        EXPECT_EQ(Current(), "loading");
        EXPECT_TRUE(LocalData().IsSellInfo());
        EXPECT_TRUE(LocalData().GetSellInfoReported());
        // Both countries store the sell choice, but only the US launch records the notice as
        // shown.
        EXPECT_EQ(LocalData().IsInitialCCPAShown(), c.noticeStoredAsShown);
        EndLaunch();
    }
}

TEST_F(ApplicationFlowTest, ALateDuplicateOfAnAwaitedEventDoesNothing) {
    StartSignedOut();
    Start();
    Frame();
    Dispatch(SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
    Dispatch(InitEvent::PLAY_CLICKED);
    // The player's choice after the notice, which a second play must not undo.
    LocalData().SetSellInfo(false);
    // The flow is in "loading" now. If the notice's state still listened, this second play would
    // set the sell choice back to true.
    Dispatch(InitEvent::PLAY_CLICKED);
    Dispatch(SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
    EXPECT_FALSE(LocalData().IsSellInfo());
    ASSERT_TRUE(RunUntil("login"));
    Dispatch(LoginEvent::LOGIN_COMPLETED);
    // The repeats reach the flow in the menu. A listener left behind by an earlier state would
    // enter a state again and lengthen the trail.
    Dispatch(LoginEvent::LOGIN_COMPLETED);
    Dispatch(SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
    Dispatch(InitEvent::PLAY_CLICKED);
    EXPECT_EQ(trail, kWithNotice);
}

TEST_F(ApplicationFlowTest, TheDevelopmentProfileReachesTheMenuWithNoInputButPlay) {
    // First launch: the splash plays, the notice waits for play.
    Start();
    ASSERT_TRUE(RunUntil("firstLaunch"));
    // Three seconds of frames, to show that no timer carries the flow past the notice.
    Frames(30, 0.1f);
    EXPECT_EQ(Current(), "firstLaunch") << "the notice waits for the player";
    // Presses the scene's button instead of dispatching the event, so the button's own wiring is
    // covered too.
    scene.playButton->Press();
    ASSERT_TRUE(RunUntil("mainMenu", 10));
    EXPECT_EQ(trail, kWithNotice);
    EndLaunch();
    // A later launch: nothing to press at all.
    Start();
    ASSERT_TRUE(RunUntil("mainMenu"));
    // The expected list holds this launch alone, though nothing is cleared here: the trail begins
    // anew with a launch.
    EXPECT_EQ(trail, kWithoutNotice);
}

TEST_F(ApplicationFlowTest, APlayerSignedInBeforeTheLoginGoesOnAtOnce) {
    Start();
    Frame();
    // The platform answers before "login" listens: its only
    // "LOGIN_COMPLETED" goes by unheard.
    VantorSdk::CheckUserAuth();
    Frame();
    // Without this check the test could pass through the ordinary sign-in at the login and prove
    // nothing about the early answer.
    ASSERT_TRUE(Registry().Get<VantorAppEventHandler>().HasProfile());
    Dispatch(SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
    ASSERT_EQ(Current(), "firstLaunch");
    Dispatch(InitEvent::PLAY_CLICKED);
    // The loading ends; the login finds the player signed in.
    ASSERT_TRUE(RunUntil("mainMenu"));
    EXPECT_EQ(trail, kWithNotice);
}

TEST_F(ApplicationFlowTest, WhileNoOneIsSignedInTheLoginAsksAgain) {
    StartSignedOut();
    Start();
    ToTheLogin();
    // A fatal assertion inside ToTheLogin leaves only that helper, so the state is asserted again
    // before the test goes on.
    ASSERT_EQ(Current(), "login");
    // The player signs in on the platform; the platform tells only when asked.
    VantorSdk::VantorProfile player;
    player.gamerProfileId = "late-player";
    player.locale.language = "en";
    Vantor::VantorSdkDummyImpl::SetEditorCurrentProfile(player);
    // Stops two frames, about 0.2 seconds, short of the recheck; the five frames below then carry
    // the time some 0.3 seconds past it. The margins keep rounding in the summed 0.1 steps from
    // deciding the result.
    Frames(int(LoginState::RECHECK_SECONDS / 0.1f) - 2, 0.1f);
    EXPECT_EQ(Current(), "login");
    Frames(5, 0.1f);
    EXPECT_EQ(Current(), "mainMenu");
}

TEST_F(ApplicationFlowTest, ARoundComesBackToTheMenuWithinOneCall) {
    StartSignedOut();
    Start();
    MenuHandOverStandIn handOver(Registry(), *Flow());
    EnterARound(handOver);
    EXPECT_TRUE(scene.gameplayContainer->isActiveAndEnabled()) << "the round shows its container";
    // No frame runs between this dispatch and the checks: showing the menu's view and moving on to
    // "mainMenu" both happen inside the call.
    Dispatch(GameplayEvent::BACK_TO_MAIN_MENU);
    EXPECT_EQ(trail, (Trail{"initmainmenu", "mainMenu"}));
    EXPECT_EQ(scene.viewManager->currentView(), scene.mainMenuView.get());
    // The state lets go of its finished request, so nothing of this return is left for the next
    // one.
    EXPECT_FALSE(Flow()->initmainmenu->viewLoadRequest());
    EXPECT_FALSE(scene.gameplayContainer->isActiveAndEnabled());
}

TEST_F(ApplicationFlowTest, APlayRequestWithoutADeckBoxIsRefusedAndTheMenuStays) {
    StartSignedOut();
    Start();
    ReachTheMenu();
    // The capture begins once the menu is reached, so the error found below belongs to the refused
    // request.
    TestSupport::LogCapture log;
    Dispatch(DeckEvent::PLAY_DECK);
    // Gives a delayed move, if there were one, a second in which to show up in the trail.
    Frames(10, 0.1f);
    EXPECT_TRUE(trail.empty()) << "the flow left the menu";
    EXPECT_EQ(Current(), "mainMenu");
    EXPECT_EQ(Flow()->gameplay->gameplayMachine(), nullptr) << "no round started";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "PLAY_DECK without a deck box"));
}

TEST_F(ApplicationFlowTest, AViewThatCannotBeShownRaisesAndTheFlowStays) {
    StartSignedOut();
    Start();
    MenuHandOverStandIn handOver(Registry(), *Flow());
    EnterARound(handOver);
    // Relies on the scene listing the menu's view last.
    scene.viewManager->views.pop_back();  // no "MainMenu" any more
    try {
        // The error passes out of the event dispatch to the caller. "initmainmenu" has been
        // entered by then, so the flow rests there and does not fall back to the round.
        Dispatch(GameplayEvent::BACK_TO_MAIN_MENU);
        FAIL() << "no error";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Invalid view name: 'MainMenu'.");
    }
    EXPECT_EQ(Current(), "initmainmenu");
}

TEST_F(ApplicationFlowTest, QuittingFromTheMenuQuitsTheApplication) {
    StartSignedOut();
    Start();
    ReachTheMenu();
    // Checked beforehand, so the request seen at the end can only come from the quit event.
    EXPECT_FALSE(Engine::Application::QuitRequested());
    Dispatch(UIEvent::QUIT_APPLICATION);
    EXPECT_EQ(trail, Trail{"applicationExit"});
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST_F(ApplicationFlowTest, OnlyALaunchThatReachedTheMenuEndsTheFirstLaunch) {
    struct Case {
        const char* what;
        bool signIn;
        bool nextIsFirst;
    };
    for (const Case c : {Case{"reached the menu", true, false},
                         Case{"stopped at the login", false, true}}) {
        SCOPED_TRACE(c.what);
        Engine::PlayerPrefs::DeleteAll();
        StartSignedOut();
        Start();
        ToTheLogin();
        if (c.signIn) Dispatch(LoginEvent::LOGIN_COMPLETED);
        ASSERT_EQ(Current(), c.signIn ? "mainMenu" : "login");
        // The launch has reached the menu once the menu shows.
        if (c.signIn) {
            // Entering "mainMenu" is too early to look at the flag. The loading view leaving the
            // registry marks the moment the menu shows.
            ASSERT_TRUE(RunUntil([&] { return !Registry().TryGet<UIInitLoader>(); }, 60));
        }
        // A launch stopped at the login stores no flag at all, and the next launch reads that as a
        // first one.
        EXPECT_EQ(LocalData().IsFirstLaunchSet(), c.signIn);
        EndLaunch();
        // What the next launch reads from the disk.
        Start();
        EXPECT_EQ(LocalData().IsFirstLaunch(), c.nextIsFirst);
        EXPECT_EQ(Flow()->firstLaunchState != nullptr, c.nextIsFirst);
        EndLaunch();
    }
}

TEST_F(ApplicationFlowTest, TheStatesAreBuiltInOrderWithTheirTransitions) {
    Start();
    SingleSceneApplicationFlow& flow = *Flow();
    EXPECT_EQ(flow.GetState("loading"), flow.loading);
    // The order matters to the indexes below: the way into a round comes first, the exit second.
    ASSERT_EQ(flow.mainmenu->transitions().size(), 2u);
    EXPECT_EQ(flow.mainmenu->transitions()[0]->to(), flow.gameplay);
    EXPECT_EQ(flow.mainmenu->transitions()[1]->to(), flow.applicationexit);
    EXPECT_EQ(flow.initmainmenu->viewName(), "MainMenu");
    EXPECT_EQ(flow.loading->onLoadingComplete, flow.loadingToLogin);
    EXPECT_EQ(flow.gameplay->onGoToMainMenu, flow.gameplayToInitMainMenu);
    // The loop below dereferences each entry, and the notice's state is null on a later launch, so
    // this test needs a launch with no stored flags.
    const std::vector<Tavrix::State*> states{flow.start, flow.firstLaunchState, flow.loading,
                                             flow.login, flow.initmainmenu, flow.gameplay};
    for (Tavrix::State* state : states)
        for (Tavrix::Transition* t : state->transitions())
            EXPECT_TRUE(t->performEventName().empty()) << "only the owner performs " << state->name();
    Frame();
    EXPECT_EQ(trail, Trail{"start"}) << "the first state built is entered first";
}

TEST_F(ApplicationFlowTest, StatesRefuseAMissingRegistryOrViewName) {
    Tavrix::StateMachine machine;
    Tavrix::GameComponents registry;
    // Runs the constructor call and turns the null-argument error into "parameter: message".
    // Another kind of exception escapes and fails the test, and "no error" matches none of the
    // expected texts.
    auto paramOf = [](auto make) -> std::string {
        try {
            make();
        } catch (const Engine::ArgumentNullException& e) {
            return e.paramName() + ": " + e.message();
        }
        return "no error";
    };
    EXPECT_EQ(paramOf([&] { InitState(&machine, "start", nullptr); }),
              "gameComponents: Value cannot be null.");
    EXPECT_EQ(paramOf([&] { FirstLaunchState(&machine, nullptr); }),
              "gameComponents: Value cannot be null.");
    EXPECT_EQ(paramOf([&] { LoginState(&machine, nullptr); }),
              "gameComponents: Value cannot be null.");
    EXPECT_EQ(paramOf([&] { InitializeViewState(&machine, "view", "MainMenu", nullptr); }),
              "gameComponents: Value cannot be null.");
    // The registry is valid here, so the empty view name is the only cause left. The message also
    // differs from that of a null argument.
    EXPECT_EQ(paramOf([&] { InitializeViewState(&machine, "view", "", &registry); }),
              "viewName: is null or empty");
    EXPECT_EQ(paramOf([] { SingleSceneApplicationFlow(nullptr); }),
              "gameComponents: Value cannot be null.");
}

}  // namespace
}  // namespace FlowTests
