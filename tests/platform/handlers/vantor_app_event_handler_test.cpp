/*
 * Runs the app event handler on a recording platform and on the desktop's offline one, and checks
 * what each user state change does to the locale, login, analytics, local data and stored
 * language. States are mostly passed straight to ProcessUserStateChange; a few tests queue them as
 * event text and let the dispatch carry them to the handler's receiver. The fake's journal and the
 * event counters are shared by the steps of a test, so they are cleared after the preparation
 * whenever an exact result is compared. A handler starts only with a frame, so MakeHandler() has
 * to be followed by Frame() before it reacts.
 */
#include "platform/handlers/vantor_app_event_handler.h"

#include <gtest/gtest.h>

#include "engine/telemetry/telemetry_record.h"
#include "platform/sdk/vantor_sdk.h"
#include "tests/platform/fake_sdk.h"
#include "tests/platform/game_fixture.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Charadix::VantorAppEventHandler;
using Engine::Telemetry::Pseudonym;

// The handler against a platform that writes down what it is told.
class AppEventHandlerTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        sdk = UseFakeSdk();
        handler = MakeHandler();
        Frame();  // the handler starts: receiver, the locale selected now
        // Cleared only after the starting frame, so that calls and announcements made while the
        // handler starts do not count in the exact comparisons of the tests.
        sdk->journal->clear();
        localeChanged.count = 0;
    }
    // Refers to the live journal: a result that is held changes with the next platform call or
    // clear().
    const std::vector<std::string>& Calls() const { return *sdk->journal; }

    std::shared_ptr<FakeSdkSettings> sdk;
    // A plain pointer to a component of a scene object; it must not be used once that object is
    // destroyed.
    VantorAppEventHandler* handler = nullptr;
};

TEST_F(AppEventHandlerTest, StartingSettlesTheSelectedLocaleAndRegistersTheReceiver) {
    EXPECT_EQ(gameData.locale, locales["en"]);
    // The handler's consumer is what the platform's events reach.
    Vantor::VantorEventSenderImpl::AddVantorEvent(StateEvent(SignIn(Profile("P1", "fr"))));
    // Adding only queues the text. The receiver gets it when the queue is drained, done by hand
    // here so that no further frame is needed.
    Vantor::VantorEventSenderImpl::DispatchEventsToGameApp();
    EXPECT_EQ(loginCompleted.count, 1);
}

TEST_F(AppEventHandlerTest, AFirstSignInFollowsTheProfilesLanguageAndShowsTheAccessButton) {
    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    EXPECT_EQ(SelectedCode(), "fr-FR");
    EXPECT_EQ(gameData.locale, locales["fr-FR"]);
    // Comparing the whole journal fixes the order as well: the locale is set before the button is
    // shown, and nothing else is called.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetLocale fr-FR", "ShowVantorAccessButton"}));
    EXPECT_EQ(analytics->userPseudonym(), Pseudonym("P1")) << "analytics restart for P1";
    EXPECT_EQ(loginCompleted.count, 1);
    EXPECT_EQ(localeChanged.count, 1);
    EXPECT_EQ(localData->profileID(), "P1");
    EXPECT_TRUE(handler->HasProfile());
    EXPECT_FALSE(StoredLanguage("P1")) << "the profile's own language is not stored";

    sdk->journal->clear();
    handler->ProcessUserStateChange({Profile("P1", "fr"), Profile("P1", "fr")});
    // The id alone decides whether a profile is new. P1 now arrives with de, yet neither the
    // locale nor the login is handled again.
    handler->ProcessUserStateChange(SignIn(Profile("P1", "de")));
    EXPECT_TRUE(Calls().empty()) << "the same profile again changes nothing";
    EXPECT_EQ(loginCompleted.count, 1);
    EXPECT_EQ(localeChanged.count, 1);
}

TEST_F(AppEventHandlerTest, ASwitchCompletesTheLoginWithoutShowingTheButtonAgain) {
    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    sdk->journal->clear();
    handler->ProcessUserStateChange({Profile("P2", "pt"), Profile("P1", "fr")});
    EXPECT_EQ(loginCompleted.count, 2);
    EXPECT_EQ(SelectedCode(), "pt-BR");
    // One entry only: the switch goes from P1 to P2 directly, without a sign-out's CheckUserAuth
    // in between and without a second ShowVantorAccessButton.
    EXPECT_EQ(Calls(), std::vector<std::string>{"SetLocale pt-BR"});
    EXPECT_EQ(analytics->userPseudonym(), Pseudonym("P2"));
    EXPECT_EQ(localData->profileID(), "P2");
}

TEST_F(AppEventHandlerTest, TheProfilesLanguageAndCountryPickTheGamesLocale) {
    struct Case {
        const char* language;
        const char* country;
        const char* selected;
    };
    // The country can matter within one language: es with MX gives es, while es with GQ gives
    // es-ES. A country without a locale of its own still finds the language, as pt with PT gives
    // pt-BR.
    for (const Case c : {Case{"es", "MX", "es"}, Case{"es", "GQ", "es-ES"}, Case{"pt", "PT", "pt-BR"},
                         Case{"de", "", "en"} /* "de" is no allowed code */}) {
        // Each case starts from the same selection, so its result does not depend on the locale
        // the case before it left.
        LocalizationSettings::SetSelectedLocale(locales["it"]);
        // The id is built from the case, such as P-esMX and P-esGQ, so each sign-in is a first one
        // and no language stored for another case can win.
        const std::string id = std::string("P-") + c.language + c.country;
        handler->ProcessUserStateChange(SignIn(Profile(id, c.language, c.country)));
        EXPECT_EQ(SelectedCode(), c.selected) << c.language << "-" << c.country;
        // The sign-out leaves no profile behind, so the next case is a sign-in and not a switch.
        handler->ProcessUserStateChange({std::nullopt, Profile(id)});
    }
}

TEST_F(AppEventHandlerTest, AProfileLanguageThatIsNotAllowedFallsBack) {
    LocalizationSettings::SetSelectedLocale(locales["de-DE"]);
    // Counting starts here, so that selecting de-DE as preparation is not mistaken for the one
    // announcement of the fallback.
    localeChanged.count = 0;
    TestSupport::LogCapture log;
    handler->ProcessUserStateChange(SignIn(Profile("P1", "ja")));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Profile language not allowed, switching to en"));
    EXPECT_EQ(SelectedCode(), "en");
    EXPECT_EQ(localeChanged.count, 1);
    EXPECT_EQ(loginCompleted.count, 1);
}

TEST_F(AppEventHandlerTest, ThePlayersChoiceIsStoredPerProfileWhileItDiffersFromTheProfiles) {
    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    LocalizationSettings::SetSelectedLocale(locales["de-DE"]);
    // The profile's fr stands for fr-FR; de-DE differs from it and is therefore stored under P1.
    EXPECT_EQ(StoredLanguage("P1"), "de-DE");
    EXPECT_EQ(Calls().back(), "SetLocale de-DE");
    LocalizationSettings::SetSelectedLocale(locales["fr-FR"]);
    EXPECT_FALSE(StoredLanguage("P1")) << "back to the profile's language: nothing stored";

    // A stored choice wins over the profile's language at the next sign-in.
    LocalizationSettings::SetSelectedLocale(locales["es"]);
    handler->ProcessUserStateChange({std::nullopt, Profile("P1")});
    // Nobody is signed in now, so this choice belongs to no profile and leaves the es stored for
    // P1 alone. The sign-in below then has to prefer es to both the selected en and the profile's
    // fr-FR.
    LocalizationSettings::SetSelectedLocale(locales["en"]);
    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    EXPECT_EQ(SelectedCode(), "es");
}

TEST_F(AppEventHandlerTest, AStoredChoiceThatIsNoLongerAllowedIsSelectedThenReplaced) {
    // The key is the profile id followed by LANGUAGE, so the stored choice is found only for P1.
    store->SetString("P1LANGUAGE", "it");
    TestSupport::LogCapture log;
    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Selected locale not allowed, switching to en"));
    EXPECT_EQ(SelectedCode(), "en");
    EXPECT_EQ(gameData.locale, locales["en"]);
    // One announcement for the stored it and one for the en that replaces it. The profile's fr-FR
    // is never tried once a stored choice exists.
    EXPECT_EQ(localeChanged.count, 2);
}

TEST_F(AppEventHandlerTest, ALocaleChosenWhileTheProfileLanguageIsSelectedStillAnnouncesIt) {
    LocalizationSettings::SetSelectedLocale(locales["fr-FR"]);
    localeChanged.count = 0;
    // Selecting fr-FR above already told the platform the locale. Without this the journal would
    // hold that SetLocale too, and the check that the sign-in sends none would fail.
    sdk->journal->clear();
    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    EXPECT_EQ(localeChanged.count, 1) << "already selected: only announced";
    EXPECT_EQ(Calls(), std::vector<std::string>{"ShowVantorAccessButton"});
}

TEST_F(AppEventHandlerTest, ASignOutForgetsTheProfileAsksAgainAndStopsAnalytics) {
    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    sdk->journal->clear();
    // A sign-out is a state with a previous profile and no current one. The handler answers it
    // with a new check, so that the platform can report who is there next.
    handler->ProcessUserStateChange({std::nullopt, Profile("P1", "fr")});
    EXPECT_EQ(Calls(), std::vector<std::string>{"CheckUserAuth"});
    EXPECT_FALSE(analytics->hasStarted());
    EXPECT_FALSE(handler->HasProfile());
    EXPECT_EQ(localData->profileID(), "");

    handler->ProcessUserStateChange(SignIn(Profile("P1", "fr")));
    EXPECT_EQ(loginCompleted.count, 2) << "after a sign-out the same id is new";
    EXPECT_EQ(Calls().back(), "ShowVantorAccessButton");
}

TEST_F(AppEventHandlerTest, AStateWithoutProfilesChangesNothing) {
    handler->ProcessUserStateChange({});
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(loginCompleted.count, 0);
    EXPECT_EQ(localeChanged.count, 0);
    // The state is taken by pointer, and null counts as not logged out. A true result needs a
    // previous profile as well as a missing current one.
    EXPECT_FALSE(VantorAppEventHandler::WasLoggedOut(nullptr));
    VantorSdk::VantorSdkState out{std::nullopt, Profile("P")};
    EXPECT_TRUE(VantorAppEventHandler::WasLoggedOut(&out));
}

TEST_F(AppEventHandlerTest, AGoneHandlersReceiverIgnoresTheEvents) {
    // The handler is gone from here on, and the pointer kept by the fixture must not be used any
    // more.
    Engine::Object::DestroyImmediate(handler->sceneObject());
    Vantor::VantorEventSenderImpl::AddVantorEvent(StateEvent(SignIn(Profile("P1", "fr"))));
    Frame();
    // Draining by hand after the frame makes sure the event has left the queue, so a count of zero
    // means it was ignored and not that it is still waiting.
    Vantor::VantorEventSenderImpl::DispatchEventsToGameApp();
    EXPECT_EQ(loginCompleted.count, 0);
    LocalizationSettings::SetSelectedLocale(locales["de-DE"]);
    EXPECT_EQ(localeChanged.count, 0) << "nor does it follow the locale";
}

// Derives from GameFixture directly, because AppEventHandlerTest has already run the starting
// frame before a test body could select a locale.
class HandlerStartTest : public GameFixture {};

TEST_F(HandlerStartTest, ALocaleSelectedAtStartThatIsNotAllowedIsReplacedAndSettled) {
    UseFakeSdk();
    // Selected before the handler exists, so no change event tells it about this locale; it has to
    // look at the selection itself when it starts.
    LocalizationSettings::SetSelectedLocale(locales["it"]);
    MakeHandler();
    Frame();
    EXPECT_EQ(SelectedCode(), "en");
    EXPECT_EQ(gameData.locale, locales["en"]) << "the fallback reaches the game data";
}

// On the desktop's own implementation, driven frame by frame.
class OfflineSignInTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::SceneObject::Create("VantorSdk")->AddComponent<Vantor::SdkProvider>();
        // No frame is run here, so the first Frame() of a test also starts the handler.
        handler = MakeHandler();
    }
    VantorAppEventHandler* handler = nullptr;
};

TEST_F(OfflineSignInTest, TheDevelopmentProfileSignsInWithinOneFrameOfTheCheck) {
    // The check comes before the frame that starts the handler. Its answer waits in the event
    // queue, so the login still completes within that frame.
    VantorSdk::CheckUserAuth();
    Frame();
    EXPECT_EQ(loginCompleted.count, 1);
    ASSERT_TRUE(handler->HasProfile());
    EXPECT_EQ(handler->vantorProfile()->gamerProfileId, "dev-player-1");
    EXPECT_EQ(SelectedCode(), "en");
}

TEST_F(OfflineSignInTest, ChecksFollowTheProfileSetForTheOfflinePlatform) {
    TestSupport::LogCapture log;
    Vantor::VantorSdkDummyImpl::SetEditorCurrentProfile(std::nullopt);
    // The repeated check goes from no profile to no profile, which is neither a sign-in nor a
    // sign-out.
    for (int i = 0; i < 2; ++i) {
        VantorSdk::CheckUserAuth();
        Frames(2);
    }
    EXPECT_EQ(loginCompleted.count, 0) << "no profile, no login";

    Vantor::VantorSdkDummyImpl::SetEditorCurrentProfile(Profile("P", "fr"));
    VantorSdk::CheckUserAuth();
    Frame();
    EXPECT_EQ(loginCompleted.count, 1);
    EXPECT_TRUE(analytics->hasStarted());
    // This check reports P as both current and previous profile, so the handler sees nothing new.
    VantorSdk::CheckUserAuth();
    Frame();
    EXPECT_EQ(loginCompleted.count, 1) << "the second check is ignored";

    Vantor::VantorSdkDummyImpl::SetEditorCurrentProfile(std::nullopt);
    // Two more lines are expected: one from the check below and one from the check the handler
    // makes when it sees the sign-out. That second one reports no profile before or after, so it
    // leads to no third check.
    const std::size_t checks = log.Count(Engine::LogType::Log, "StartVantorSdk");
    VantorSdk::CheckUserAuth();
    Frames(2);
    EXPECT_FALSE(handler->HasProfile()) << "signed out";
    EXPECT_EQ(log.Count(Engine::LogType::Log, "StartVantorSdk"), checks + 2)
        << "the sign-out checks again";
    EXPECT_FALSE(analytics->hasStarted()) << "and stops collecting";
    EXPECT_EQ(loginCompleted.count, 1);
}

}  // namespace
}  // namespace PlatformTests
