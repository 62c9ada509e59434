/*
 * Checks the Android side of the platform SDK against a fake Java host that journals the calls it
 * receives. Most tests drive the static, game-facing API and then compare the journal and the
 * captured log with what is expected. Bridge() or the first operation brings the Java object into
 * being, so tests interested in one later call get that done beforehand. The fake answers and
 * sends events on threads of its own, so Join() has to come before assertions about them, and
 * Frame() is what hands queued events to a receiver.
 */
#include "platform/android/vantor_sdk_android_impl.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "platform/android/vantor_android_scores.h"
#include "platform/sdk/vantor_messaging.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/services/player_services.h"
#include "tests/platform/android/android_fixture.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Engine::LogType;
using Vantor::VantorSdkAndroidImpl;

// The journal entry for the construction of the Java object. A construction that fails is entered
// too, so counting it gives attempts, not only successes.
const char* const kNew = "new com.vantor.gamesdk.api.VxGameSdk";

// Adds a way to start over inside one test, so that every row of a table can meet the SDK's first
// use.
class AndroidImplTest : public AndroidFixture {
  protected:
    // A fresh process: no implementation, no SDK object, a new host.
    void Restart() {
        // Joined first, so that no answer thread of the old host is still running while the
        // platform state is reset under it.
        sdk().Join();
        ResetPlatform();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        host = std::make_shared<FakeAndroidHost>();
        VantorSdkAndroidImpl::Register(host);
    }
    // Matches whole entries, arguments included: counting "init" gives 0 where the journal holds
    // "init context-of-activity-1".
    long Count(const std::string& call) {
        const auto journal = sdk().Journal();
        return std::count(journal.begin(), journal.end(), call);
    }
};

// Each row makes a different operation the first one, so creation cannot depend on the provider's
// set-up having run. Two of the rows use a temporary implementation and bypass the provider.
TEST_F(AndroidImplTest, TheFirstOperationMakesTheObjectThenInitsThenRegistersBeforeItsOwnCall) {
    struct Case {
        const char* first;
        std::function<void(std::shared_ptr<FakeAndroidHost>)> run;
        const char* ownCall;
    };
    const std::vector<Case> cases = {
        {"the provider's set-up", [](auto) { Vantor::SdkProvider::GetSdk(); },
         "getCrashReporterConfig"},
        {"a user check on an implementation of its own",
         [](auto h) { VantorSdkAndroidImpl(h).CheckUserAuth(); }, "checkUserAuth activity-1"},
        {"a locale",
         [](auto h) {
             VantorSdkAndroidImpl(h).SetLocale({"de", "AT"});
         },
         "setLocale de AT null"},
    };
    for (const Case& c : cases) {
        Restart();
        TestSupport::LogCapture log;
        c.run(host);
        const auto journal = sdk().Journal();
        // Guards the four indexed reads below. It asks for at least four entries because only the
        // start of the journal matters here.
        ASSERT_GE(journal.size(), 4u) << c.first;
        EXPECT_EQ(journal[0], kNew) << c.first;
        EXPECT_EQ(journal[1], "init context-of-activity-1") << c.first;
        EXPECT_EQ(journal[2], "registerVantorCallback") << c.first;
        EXPECT_EQ(journal[3], c.ownCall) << c.first;
        const auto messages = log.Messages();
        // Yields end() for a line that was not logged.
        const auto at = [&](const char* text) {
            return std::find_if(messages.begin(), messages.end(),
                                [&](const auto& m) { return m.message == text; });
        };
        // Iterators into the same vector compare by position. If the "init called" line were
        // missing, its iterator would be end() and this check could still pass, which is why the
        // next one is needed.
        EXPECT_LT(at("SdkBridge calling init"), at("SdkBridge init called")) << c.first;
        EXPECT_NE(at("SdkBridge init called"), messages.end()) << c.first;
    }
    // Made once for the process.
    VantorSdk::CheckUserAuth();
    VantorSdk::HideVantorMenu();
    // The last row made the object through a temporary implementation that is already destroyed. A
    // count of 1 after two more static calls means that the object outlives the implementation
    // that made it and is taken up by the next.
    EXPECT_EQ(Count(kNew), 1);
    EXPECT_EQ(Count("registerVantorCallback"), 1);
}

// One row per call: the static operation, a line it must log, and the exact journal text of its
// Java call. A new operation belongs here as a further row.
TEST_F(AndroidImplTest, EveryOperationLogsItsLineAndMakesItsJavaCall) {
    using Bytes = std::vector<std::uint8_t>;
    using Vantor::Leaderboards;
    struct Case {
        std::function<void()> run;
        const char* logLine;
        const char* javaCall;
    };
    // Enumerators cross to Java as numbers: CENTER_RIGHT as 5, PushNotificationDismissed as 3,
    // KeepRemote and After each as 1. Renumbering one changes what Java receives. Argument order
    // can differ as well: GetMoreEntries takes the size before the cursor, its Java call the
    // cursor before the size.
    const std::vector<Case> cases = {
        {[] { VantorSdk::CheckUserAuth(); }, "VantorSdkAndroidImpl CheckUserAuth",
         "checkUserAuth activity-1"},
        {[] { VantorSdk::ShowVantorMenu(VantorSdk::CENTER_RIGHT); },
         "VantorSdkAndroidImpl ShowVantorMenu", "showVantorMenu activity-1 5"},
        {[] { VantorSdk::HideVantorMenu(); }, "VantorSdkAndroidImpl HideVantorMenu",
         "hideVantorMenu activity-1"},
        {[] { VantorSdk::ShowVantorAccessButton(); }, "VantorSdkAndroidImpl ShowVantorAccessButton",
         "showVantorAccessButton activity-1"},
        {[] { VantorSdk::HideVantorAccessButton(); }, "VantorSdkAndroidImpl HideVantorAccessButton",
         "hideVantorAccessButton activity-1"},
        {[] {
             // The empty country and the omitted variant both reach Java as null, not as empty
             // strings.
             VantorSdk::SetLocale({"fr", ""});
         },
         "VantorSdkAndroidImpl SetLocale", "setLocale fr null null"},
        {[] {
             VantorSdk::SetLocale({"pt", "BR", "POSIX"});
         },
         "VantorSdkAndroidImpl SetLocale", "setLocale pt BR POSIX"},
        {[] { VantorSdk::SendCLEvent("level", "{\"n\":1}"); },
         "VantorSdkAndroidImpl SendInGameEvent", "sendCLEvent level {\"n\":1}"},
        {[] { Vantor::VantorMessaging::OnPushToken("push-1"); },
         "Android OnPushToken:", "onPushToken push-1"},
        {[] {
             Vantor::VantorMessaging::OnMessagingEvent(
                 Vantor::MessagingEventType::PushNotificationDismissed, "{}");
         },
         "Android OnMessagingEvent: PushNotificationDismissed intVal=3", "onMessagingEvent 3 {}"},
        {[] { Vantor::VantorMessaging::OnDeeplinkReceived("charadix://deck/7", true); },
         "Android OnDeeplinkReceived:charadix://deck/7 processedByGame:True",
         "onDeeplinkReceived charadix://deck/7 true"},
        {[] { VantorCloudSave::GetSlotIds(); }, "GetSlotIds:", "getSlotIds"},
        {[] { VantorCloudSave::SaveSlot("s1", VantorCloudSave::SlotInfo()); }, "SaveSlot id: s1",
         "saveSlot s1 null"},
        {[] { VantorCloudSave::SaveSlot("s1", VantorCloudSave::SlotInfo(Bytes{})); },
         "  base64String :(0)", "saveSlot s1 \"\""},
        {[] {
             // Bytes travel as Base64: 1, 2, 3 fill one group, AQID, and 250 alone gives +g with
             // two padding signs, hence the 8 characters logged. The two rows above keep absent
             // data (null) apart from an empty array (an empty string).
             VantorCloudSave::SaveSlot("s1", VantorCloudSave::SlotInfo(Bytes{1, 2, 3, 250}));
         },
         "  base64String :(8)", "saveSlot s1 AQID+g=="},
        {[] { VantorCloudSave::ReadSlot("s2"); }, "ReadSlot id: s2", "readSlot s2"},
        {[] { VantorCloudSave::DeleteSlot("s3"); }, "DeleteSlot id: s3", "deleteSlot s3"},
        {[] { VantorCloudSave::ResolveConflict("s4", Vantor::CloudSaveResolution::KeepRemote); },
         "ResolveConflict id: s4, resolution: KeepRemote", "resolveConflict s4 1"},
        {[] { Vantor::VantorPlayerIdentity::GetCurrentPlayer(); }, "GetCurrentPlayer",
         "getCurrentPlayer"},
        {[] {
             Vantor::VantorPlayerIdentity::GetPlayerIdentities({"p1", "p2"});
         },
         "calling GetPlayerIdentities (2 ids)", "getPlayerIdentities [p1, p2]"},
        {[] { Leaderboards::GetTopEntries("weekly", 10); },
         "GetTopEntries leaderboardName weekly maxEntries 10", "getTopEntries weekly 10"},
        {[] { Leaderboards::GetMoreEntries("weekly", 10, "cur-9", Vantor::FetchDirection::After); },
         "GetMoreEntries leaderboardName weekly maxEntries 10 cursor cur-9",
         "getMoreEntries weekly cur-9 10 1"},
        {[] { Leaderboards::GetEntriesAroundCurrentPlayer("weekly", 3); },
         "GetEntriesAroundCurrentPlayer leaderboardName weekly maxEntries 3",
         "getEntriesAroundCurrentPlayer weekly 3"},
        {[] { Leaderboards::GetCurrentPlayerEntry("weekly"); },
         "GetCurrentPlayerEntry leaderboardName weekly", "getCurrentPlayerEntry weekly"},
        {[] { Leaderboards::GetLeaderboardInfo("weekly"); },
         "GetLeaderboardInfo leaderboardName weekly", "getLeaderboardInfo weekly"},
        {[] {
             VantorSdk::GetVantorStats().SubmitStat({"wins", 3});
         },
         "VantorAndroidStats SubmitStat: wins 3", "submitStat wins 3"},
        {[] {
             // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so this row
             // fails if the stat is narrowed on its way to Java.
             VantorSdk::GetVantorStats().SubmitStatNow({"wins", 5000000000});
         },
         "VantorAndroidStats SubmitStatNow: wins 5000000000", "submitStatNow wins 5000000000"},
        {[] { VantorSdk::GetVantorStats().GetAggregatedStat("wins"); },
         "VantorAndroidStats GetAggregatedStat  statName: wins", "getAggregatedStat wins"},
    };
    // Creation is over before the first row, so the last journal entry after a run is the row's
    // own call and not part of the set-up.
    Bridge();
    for (const Case& c : cases) {
        // A fresh capture per row: both SetLocale rows expect the same log line, and the first
        // must not satisfy the second.
        TestSupport::LogCapture log;
        c.run();
        EXPECT_EQ(sdk().Journal().back(), c.javaCall);
        EXPECT_TRUE(log.Contains(LogType::Log, c.logLine)) << c.javaCall;
    }
    EXPECT_EQ(Count(kNew), 1);
}

TEST_F(AndroidImplTest, TheActivityIsAskedForAnewOnEveryCallThatPassesIt) {
    Bridge();
    // A difference is compared because creation needs the activity too, for the context it passes
    // to init.
    const int before = host->activityRequests;
    VantorSdk::ShowVantorAccessButton();
    // Android can replace the activity while the process lives on. A reference kept from the first
    // call would still journal activity-1 below.
    host->activityNumber = 2;
    VantorSdk::HideVantorAccessButton();
    VantorSdk::SetLocale({"en", ""});
    EXPECT_EQ(sdk().LastCall("hideVantorAccessButton"), "hideVantorAccessButton activity-2");
    EXPECT_EQ(host->activityRequests - before, 2) << "the locale passes no activity";
}

TEST_F(AndroidImplTest, TheCrashReporterIsSetUpWithThePlatformsConfiguration) {
    // Set before Bridge(), because the set-up it triggers reads the configuration.
    sdk().crashReporterConfig->abTests = {{"t-1", "c-A"}, {"t-2", "c-B"}};
    TestSupport::LogCapture log;
    // The reference form of dynamic_cast throws std::bad_cast if another implementation was
    // chosen, so the test cannot go on with the wrong type.
    auto& impl = dynamic_cast<VantorSdkAndroidImpl&>(Bridge());
    EXPECT_TRUE(crashReporter->isStarted());
    EXPECT_TRUE(crashReporter->hasApiKey());
    EXPECT_TRUE(log.Contains(LogType::Log, "nativeSdkVersion vx-4.2"));
    EXPECT_TRUE(log.Contains(LogType::Log, "engineSdkVersion vx-engine-1.7"));
    // The SDK versions are logged, but the project id must not turn up in the log.
    EXPECT_EQ(log.Count(LogType::Log, *sdk().crashReporterConfig->projectId), 0u);

    const auto& config = impl.crashReporterConfig();
    EXPECT_EQ(config.guid, "guid-android-1");
    ASSERT_EQ(config.abList.size(), 2u);
    EXPECT_EQ(config.abList[1].testId, "t-2");
    EXPECT_EQ(config.abList[1].cellId, "c-B");

    // GetCrashReporterConfig() asks the Java side again, so it sees these changes. An emptied test
    // list gives an empty list, and a null project id or guid becomes an empty string instead of
    // an error.
    sdk().crashReporterConfig->abTests.clear();
    EXPECT_TRUE(impl.GetCrashReporterConfig().abList.empty());
    sdk().crashReporterConfig->projectId.reset();
    sdk().crashReporterConfig->guid.reset();
    const auto empty = impl.GetCrashReporterConfig();
    EXPECT_EQ(empty.projectId, "");
    EXPECT_EQ(empty.guid, "");
}

TEST_F(AndroidImplTest, AJavaExceptionComesBackToTheCallerAndTheObjectStays) {
    struct Case {
        const char* method;
        std::function<void()> run;
    };
    // SaveSlot hands back a pending result, yet its Java exception is expected from the call
    // itself and not from that result.
    const std::vector<Case> cases = {
        {"showVantorAccessButton", [] { VantorSdk::ShowVantorAccessButton(); }},
        {"saveSlot", [] { VantorCloudSave::SaveSlot("s", VantorCloudSave::SlotInfo()); }},
        {"getTopEntries", [] { Vantor::Leaderboards::GetTopEntries("weekly", 5); }},
        {"getCurrentPlayer", [] { Vantor::VantorPlayerIdentity::GetCurrentPlayer(); }},
    };
    Bridge();
    for (const Case& c : cases) {
        sdk().throwingMethod = c.method;
        EXPECT_THROW(c.run(), Vantor::Java::JavaException) << c.method;
        sdk().throwingMethod.clear();
        EXPECT_NO_THROW(c.run()) << c.method << ": nothing was left broken";
    }
    // Eight calls, four of them failing, share one object: an exception from an operation does not
    // make the bridge drop it.
    EXPECT_EQ(Count(kNew), 1);
}

// Creation has three steps: constructor, init, callback registration. Whichever of them fails, the
// half-made object is not reused and the next attempt starts at the constructor.
TEST_F(AndroidImplTest, AFailedCreationIsTriedWholeAgainByTheNextOperation) {
    struct Case {
        const char* failing;
        std::function<void(FakeAndroidHost&)> arrange;
        // What the failed attempt leaves in the journal: the failing call is entered, the steps
        // after it are not.
        std::vector<std::string> firstAttempt;
    };
    const std::vector<Case> cases = {
        {"the constructor", [](FakeAndroidHost& h) { h.constructionFailures = 1; }, {kNew}},
        {"init",
         [](FakeAndroidHost& h) { h.sdk->throwingMethod = "init"; },
         {kNew, "init context-of-activity-1"}},
        {"the callback's registration",
         [](FakeAndroidHost& h) { h.sdk->throwingMethod = "registerVantorCallback"; },
         {kNew, "init context-of-activity-1", "registerVantorCallback"}},
    };
    for (const Case& c : cases) {
        Restart();
        c.arrange(*host);
        EXPECT_THROW(Bridge(), Vantor::Java::JavaException) << c.failing;
        EXPECT_EQ(sdk().Journal(), c.firstAttempt) << c.failing;
        sdk().throwingMethod.clear();
        VantorSdk::CheckUserAuth();
        // With a failing init the whole journal has six entries: two from the first attempt, then
        // constructor, init, registration and checkUserAuth. No getCrashReporterConfig is among
        // them, so the retry comes from the operation itself and not from a second set-up.
        std::vector<std::string> expected = c.firstAttempt;
        for (const char* call : {kNew, "init context-of-activity-1", "registerVantorCallback",
                                 "checkUserAuth activity-1"})
            expected.push_back(call);
        EXPECT_EQ(sdk().Journal(), expected) << c.failing;
    }
}

// The player is read anew on each call: the fake's player changes twice, and each following call
// returns the present one.
TEST_F(AndroidImplTest, TheCurrentPlayerIsTheSdksPlayerObjectOrNone) {
    Bridge();
    EXPECT_FALSE(Vantor::VantorPlayerIdentity::GetCurrentPlayer()) << "null is no failure";
    sdk().currentPlayer = std::make_shared<FakePlayer>("player-1", "Ana");
    auto player = Vantor::VantorPlayerIdentity::GetCurrentPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->playerId, "player-1");
    EXPECT_EQ(player->handle, "Ana");
    sdk().currentPlayer = std::make_shared<FakePlayer>("player-2", std::nullopt);
    player = Vantor::VantorPlayerIdentity::GetCurrentPlayer();
    ASSERT_TRUE(player);
    // A player without a handle is still returned; the missing handle stays an empty optional.
    EXPECT_FALSE(player->handle);
}

TEST_F(AndroidImplTest, TheLeaderboardsAndStatsObjectsAreMadeOnceAcrossRacingThreads) {
    // Made before the threads start, so that they race for the leaderboards and stats objects and
    // not for the implementation.
    Vantor::SdkApi& bridge = Bridge();
    // Sized up front: each thread writes only its own slot and no vector grows, so no lock is
    // needed. The slots are read after the joins.
    std::vector<std::shared_ptr<Vantor::SdkApi::Leaderboards>> boards(4);
    std::vector<std::shared_ptr<Vantor::SdkApi::Stats>> stats(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < boards.size(); ++i)
        threads.emplace_back([&, i] {
            boards[i] = bridge.GetLeaderboards();
            stats[i] = bridge.GetStats();
        });
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // Compares with the object the bridge hands out now, so a second one made during the race
        // and then replaced would show up in some slot.
        EXPECT_EQ(boards[i], bridge.GetLeaderboards());
        EXPECT_EQ(stats[i], bridge.GetStats());
    }
    EXPECT_NE(dynamic_cast<Vantor::VantorAndroidLeaderboard*>(boards[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Vantor::VantorAndroidStats*>(stats[0].get()), nullptr);
}

TEST_F(AndroidImplTest, ADesktopRunsTheOfflineImplementationEvenWithTheBridgeRegistered) {
    // Has to come before Bridge(), which picks the implementation by the platform set at that
    // time.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_NE(dynamic_cast<Vantor::VantorSdkDummyImpl*>(&Bridge()), nullptr);
    VantorSdk::CheckUserAuth();
    // Not even a construction is journalled, so the desktop path never touches the Java side here.
    EXPECT_TRUE(sdk().Journal().empty());
}

TEST_F(AndroidImplTest, PlatformEventsFromTheSdksThreadsReachTheReceiverOnTheMainThread) {
    Engine::SceneObject::Create("VantorSdk")->AddComponent<Vantor::SdkProvider>();
    auto receiver = std::make_shared<RecordingReceiver>();
    std::vector<std::thread::id> threads;
    // Notes the delivering thread, to be compared with the test's own, which plays the main
    // thread.
    receiver->onState = [&](const VantorSdk::VantorSdkState&) {
        threads.push_back(std::this_thread::get_id());
    };
    Vantor::Event::RegisterEventReceiver(receiver);
    // Lets the provider finish its set-up, which reads the crash reporter configuration as well,
    // so the baseline count is taken after it.
    Frame();
    const long configsBefore = Count("getCrashReporterConfig");

    TestSupport::LogCapture log;
    sdk().signedIn = Profile("P-android");
    VantorSdk::CheckUserAuth();
    sdk().Join();  // each answer has a thread of its own: this fixes their order
    sdk().SendEvent(PlainEvent(Vantor::Event::ON_VANTOR_UI_VISIBLE));
    sdk().Join();
    EXPECT_TRUE(receiver->calls.empty()) << "nothing is delivered on the SDK's thread";
    Frame();
    // An ASSERT, since the next line indexes into the calls.
    ASSERT_EQ(receiver->Names(), (std::vector<std::string>{"state", "visible"}));
    EXPECT_EQ(receiver->calls[0].state.currentProfile->gamerProfileId, "P-android");
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(Count("getCrashReporterConfig") - configsBefore, 1) << "a log-in refreshes it";
    // One line for each of the two events, and the profile's token must not be in either.
    EXPECT_EQ(log.Count(LogType::Log, "VantorAndroidCallback onVxEvent "), 2u);
    EXPECT_EQ(log.Count(LogType::Log, "token-P-android"), 0u);

    // A text that is no platform event goes back to the SDK, and nothing is queued.
    sdk().SendEvent("{\"eventMsg\": \"token-P-android\"}");
    // The null text is refused just as the malformed one before it, which makes the two errors
    // expected below.
    sdk().SendEvent(std::nullopt);
    sdk().Join();
    EXPECT_EQ(sdk().EventErrors().size(), 2u);
    EXPECT_EQ(Vantor::VantorEventSenderImpl::QueuedEvents(), 0u);
    // The refused text contains the token itself, so this covers the logging of the error path
    // too.
    EXPECT_EQ(log.Count(LogType::Log, "token-P-android"), 0u);
}

}  // namespace
}  // namespace PlatformTests
