/*
 * Tests the desktop's offline platform and the settings that choose its development profile.
 * CheckUserAuth pairs the profile set by the static setter with the one sent last and queues the
 * transition, which the fixture drains into a recording receiver. Screen and crash calls only
 * write a log line, requests are answered on a worker thread, and the leaderboard and stats
 * objects throw. The profiles are static and outlive an implementation object, so the platform has
 * to be reset wherever a new start is needed.
 */
#include "platform/offline/vantor_sdk_dummy_impl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/errors.h"
#include "framework/services/storage/app_settings.h"
#include "platform/sdk/vantor_sdk.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace PlatformTests {
namespace {

using Vantor::DevelopmentProfileSettings;
using Vantor::VantorSdkDummyImpl;

class DummyImplTest : public PlatformFixture {
  protected:
    // The state the next drain hands the receiver.
    VantorSdk::VantorSdkState Delivered() {
        // A new receiver for each drain, so its list holds this drain's events alone and a count
        // other than one shows a lost or extra event.
        auto receiver = std::make_shared<RecordingReceiver>();
        Vantor::Event::RegisterEventReceiver(receiver);
        Vantor::VantorEventSenderImpl::DispatchEventsToGameApp();
        EXPECT_EQ(receiver->calls.size(), 1u);
        // ASSERT macros cannot be used in a function that returns a value, so a missing event is
        // reported above and an empty state returned here, rather than reading past the end of the
        // list.
        return receiver->calls.empty() ? VantorSdk::VantorSdkState{} : receiver->calls[0].state;
    }
    static std::string IdOf(const std::optional<VantorSdk::VantorProfile>& profile) {
        // The dash stands for no profile, which lets a step write both sides as text. No test
        // profile may therefore have a dash as its id.
        return profile ? profile->gamerProfileId : "-";
    }
};

TEST_F(DummyImplTest, UserChecksReportTheTransitionsOfTheProfileSetHere) {
    VantorSdkDummyImpl sdk;
    struct Step {
        std::optional<VantorSdk::VantorProfile> set;
        const char* current;
        const char* previous;
    };
    // The expected previous id is the profile sent by the step before. Setting P after none gives
    // P and a dash, setting P again gives P and P, and clearing it gives a dash and P.
    const std::vector<Step> steps = {
        {std::nullopt, "-", "-"}, {Profile("P"), "P", "-"}, {Profile("P"), "P", "P"},
        {std::nullopt, "-", "P"}, {std::nullopt, "-", "-"},
    };
    TestSupport::LogCapture log;
    for (const Step& step : steps) {
        VantorSdkDummyImpl::SetEditorCurrentProfile(step.set);
        sdk.CheckUserAuth();
        // Drained in every round; an event left in the queue would be delivered with the next one
        // and break its count.
        const auto state = Delivered();
        EXPECT_EQ(IdOf(state.currentProfile), step.current);
        EXPECT_EQ(IdOf(state.previousProfile), step.previous);
        EXPECT_EQ(IdOf(VantorSdkDummyImpl::LastSentProfile()), IdOf(step.set));
    }
    // Each check logs its line even when the profile did not change, so five steps give five
    // lines.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "VantorSdkDummyImpl StartVantorSdk"), steps.size());
}

TEST_F(DummyImplTest, ScreenAndCrashOperationsOnlyLog) {
    VantorSdkDummyImpl sdk;
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[&] { sdk.ShowVantorMenu(VantorSdk::TOP_LEFT); }, "VantorSdkDummyImpl ShowVantorMenu."},
        {[&] { sdk.HideVantorMenu(); }, "VantorSdkDummyImpl HideVantorMenu."},
        {[&] { sdk.ShowVantorAccessButton(); }, "VantorSdkDummyImpl ShowVantorAccessButton."},
        {[&] { sdk.HideVantorAccessButton(); }, "VantorSdkDummyImpl HideVantorAccessButton."},
        {[&] { sdk.SetLocale({"fr-FR", ""}); }, "VantorSdkDummyImpl SetLocale."},
        {[&] { sdk.SetupCrashReporter(); }, "SetupCrashReporter"},
        {[&] { sdk.UpdateCrashReporterConfig(); }, "UpdateCrashReporterConfig"},
        {[&] { sdk.LogHandledException(Engine::FormatException("x")); },
         "VantorSdkDummyImpl LogHandledException"},
        {[&] { sdk.LeaveBreadcrumb("crumb"); }, "VantorSdkDummyImpl LeaveBreadcrumb."},
        {[&] { sdk.OnMessagingEvent(Vantor::MessagingEventType::LocalNotificationScheduled, "{}"); },
         "OnMessagingEvent: LocalNotificationScheduled"},
        {[&] { sdk.OnDeeplinkReceived("charadix://x", false); }, "OnDeeplinkReceived: charadix://x"},
        {[&] { sdk.SendCLEvent("kind", "{\"a\":1}"); },
         "VantorSdkDummyImpl SendCLEvent: kind {\"a\":1}"},
        {[&] { sdk.SubmitStat({"wins", 7}); }, "SubmitStat statName wins statValue 7"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the one message belongs to this call.
        TestSupport::LogCapture log;
        c.call();
        const auto messages = log.Messages();
        // Has to stop the test on failure, because the next lines read the first message.
        ASSERT_EQ(messages.size(), 1u) << c.line;
        EXPECT_EQ(messages[0].message, c.line);
        EXPECT_EQ(messages[0].type, Engine::LogType::Log);
    }
    TestSupport::LogCapture log;
    // The token is the one argument kept out of the log. One message is still written, so the call
    // can be seen without revealing it.
    sdk.OnPushToken("push-secret-55");
    EXPECT_EQ(log.Count(Engine::LogType::Log, "push-secret-55"), 0u);
    EXPECT_EQ(log.Messages().size(), 1u);
    // This holds although SetupCrashReporter, LeaveBreadcrumb and LogHandledException were all
    // called above: offline they stop at the log line.
    EXPECT_FALSE(crashReporter->isStarted()) << "offline the crash reporter never starts";
    EXPECT_TRUE(crashReporter->Breadcrumbs().empty());
}

TEST_F(DummyImplTest, TheCrashReporterConfigurationCarriesTheDevelopmentKey) {
    VantorSdkDummyImpl sdk("00112233445566778899aabbccddeeff");
    const auto config = sdk.GetCrashReporterConfig();
    EXPECT_EQ(config.projectId, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(config.guid, "guid1");
    EXPECT_TRUE(config.abList.empty());
}

TEST_F(DummyImplTest, RequestsAreCompletedOnItsWorkerThread) {
    VantorSdkDummyImpl sdk;
    // All the requests are made before the first result is read, so several can be waiting for the
    // worker at once.
    auto ids = sdk.GetSlotIds();
    auto save = sdk.SaveSlot("slot-1", VantorCloudSave::SlotInfo(std::vector<std::uint8_t>{1, 2}));
    auto read = sdk.ReadSlot("slot-1");
    auto removed = sdk.DeleteSlot("slot-1");
    auto resolved = sdk.ResolveConflict("slot-1", Vantor::CloudSaveResolution::KeepRemote);
    auto identities = sdk.GetPlayerIdentities({"a", "b"});
    auto submitted = sdk.SubmitStatNow({"wins", 7});
    auto aggregated = sdk.GetAggregatedStat("wins");

    // get() waits for the worker and may be called again on the same result, which a plain
    // std::future would not allow.
    EXPECT_EQ(ids.get().status, Vantor::CloudSaveStatus::Ok);
    // Ok does not promise data: the ids, the slot and the stats stay absent, so a caller has to
    // test the optional as well as the status.
    EXPECT_FALSE(ids.get().slotIds);
    EXPECT_EQ(save.get().status, Vantor::CloudSaveStatus::Ok);
    EXPECT_FALSE(save.get().conflictResolution);
    EXPECT_FALSE(read.get().slotInfo);
    EXPECT_FALSE(read.get().conflictResolution);
    EXPECT_EQ(removed.get().status, Vantor::CloudSaveStatus::Ok);
    EXPECT_EQ(resolved.get().status, Vantor::CloudSaveStatus::Ok);
    EXPECT_EQ(identities.get().status, Vantor::RequestStatus::ErrorUnknown);
    // Fixes the number behind the name, so that renumbering the enumeration is noticed here.
    EXPECT_EQ(static_cast<int>(identities.get().status), 1000);
    EXPECT_TRUE(identities.get().description.empty());
    EXPECT_FALSE(identities.get().identities);
    EXPECT_EQ(submitted.get().status, Vantor::Stats::StatsStatus::Ok);
    EXPECT_FALSE(submitted.get().submittedStat);
    EXPECT_FALSE(submitted.get().aggregatedStat);
    EXPECT_FALSE(aggregated.get().aggregatedStat);
    EXPECT_FALSE(sdk.GetCurrentPlayer());
}

TEST_F(DummyImplTest, ThreadsWaitingOnItsRequestsAllSeeThemComplete) {
    auto sdk = std::make_unique<VantorSdkDummyImpl>();
    std::vector<Vantor::PendingResult<VantorCloudSave::ReadSlotResult>> reads;
    // The list is filled before the threads start and not changed after that, so they can walk it
    // without a lock.
    for (int i = 0; i < 50; ++i) reads.push_back(sdk->ReadSlot("slot-" + std::to_string(i)));
    std::vector<std::thread> waiters;
    std::atomic<int> ok{0};
    // Each of the four threads waits on the same fifty results, which gives the 200 expected
    // below.
    for (int t = 0; t < 4; ++t)
        waiters.emplace_back([&reads, &ok] {
            for (auto& read : reads)
                if (read.get().status == Vantor::CloudSaveStatus::Ok) ++ok;
        });
    sdk.reset();  // completes what is still queued, then joins its thread
    // Joined before the count is read, and before the list and counter the threads refer to go out
    // of scope. Destroying a thread that was not joined would end the process.
    for (auto& waiter : waiters) waiter.join();
    EXPECT_EQ(ok.load(), 200);
}

TEST_F(DummyImplTest, LeaderboardsAndStatsAreNewEachTimeAndRefuseEveryCall) {
    VantorSdkDummyImpl sdk;
    EXPECT_NE(sdk.GetLeaderboards(), sdk.GetLeaderboards());
    EXPECT_NE(sdk.GetStats(), sdk.GetStats());
    auto boards = sdk.GetLeaderboards();
    auto stats = sdk.GetStats();
    // The same names behave differently on the implementation itself, where SubmitStat logs and
    // SubmitStatNow completes with Ok. Only the separate leaderboard and stats objects refuse.
    const std::vector<std::function<void()>> calls = {
        [&] { boards->GetTopEntries("top", 10); },
        [&] { boards->GetMoreEntries("top", 10, "c", Vantor::FetchDirection::After); },
        [&] { boards->GetEntriesAroundCurrentPlayer("top", 5); },
        [&] { boards->GetCurrentPlayerEntry("top"); },
        [&] { boards->GetLeaderboardInfo("top"); },
        [&] { stats->SubmitStatNow({"wins", 1}); },
        [&] { stats->SubmitStat({"wins", 1}); },
        [&] { stats->GetAggregatedStat("wins"); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_THROW(calls[i](), Engine::NotImplementedException) << i;
    // Through the facade too, on the desktop's own implementation.
    EXPECT_THROW(VantorSdk::GetVantorStats().SubmitStat({"wins", 1}),
                 Engine::NotImplementedException);
}

class DevelopmentProfileTest : public PlatformFixture {
  protected:
    DevelopmentProfileSettings Read(const std::string& json) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the settings are loaded. A second call in one test overwrites the file.
        std::ofstream(dir.path() / "settings.json") << json;
        return DevelopmentProfileSettings::FromSettings(Tavrix::AppSettings::LoadFrom({dir.str()}));
    }
    TestSupport::TempDir dir;
};

TEST_F(DevelopmentProfileTest, ADesktopSignsInTheDefaultDevelopmentProfile) {
    // An empty object sets nothing, so all values checked below are built-in defaults.
    const auto profile = Read("{}").StartProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->gamerProfileId, "dev-player-1");
    EXPECT_EQ(profile->loggingId, "dev-logging-1");
    EXPECT_EQ(profile->locale, (VantorSdk::Locale{"en", "US"}));
    EXPECT_TRUE(profile->vantorAccessToken.empty());
}

TEST_F(DevelopmentProfileTest, SettingsChooseTheProfileOrNoneAndBadValuesKeepTheDefault) {
    const auto set = Read(R"({"platform-dev-profile-id": "tester-9", "platform-dev-logging-id": "L9",
        "platform-dev-language": "fr", "platform-dev-country": "CA",
        "platform-dev-crash-reporter-key": "ffeeddccbbaa99887766554433221100"})");
    ASSERT_TRUE(set.StartProfile());
    EXPECT_EQ(set.StartProfile()->gamerProfileId, "tester-9");
    EXPECT_EQ(set.StartProfile()->loggingId, "L9");
    EXPECT_EQ(set.StartProfile()->locale, (VantorSdk::Locale{"fr", "CA"}));
    EXPECT_EQ(set.crashReporterKey, "ffeeddccbbaa99887766554433221100");

    // The switch is written as the text true. It leaves the start without a profile, even though a
    // default profile id exists.
    EXPECT_FALSE(Read(R"({"platform-dev-signed-out": "true"})").StartProfile());

    struct Case {
        const char* json;
        const char* setting;
    };
    // Each case is one refused value: an empty id, a text that is no truth value, and a key in
    // capitals, where the small letters used above were accepted.
    for (const Case c : {
             Case{R"({"platform-dev-profile-id": ""})", "platform-dev-profile-id"},
             Case{R"({"platform-dev-signed-out": "yes-secret"})", "platform-dev-signed-out"},
             Case{R"({"platform-dev-crash-reporter-key": "ABCDEF0123456789ABCDEF0123456789"})",
                  "platform-dev-crash-reporter-key"},
         }) {
        TestSupport::LogCapture log;
        const auto read = Read(c.json);
        EXPECT_EQ(read.profileId, DevelopmentProfileSettings::DefaultProfileId) << c.json;
        EXPECT_FALSE(read.startSignedOut) << c.json;
        EXPECT_EQ(read.crashReporterKey, DevelopmentProfileSettings::DefaultCrashReporterKey);
        // The warning names the setting, so that the mistake can be found, but not its value. The
        // words secret and ABCDEF are in the bad values to reveal one that is repeated.
        EXPECT_EQ(log.Count(Engine::LogType::Warning, c.setting), 1u) << c.json;
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "secret"), 0u);
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "ABCDEF"), 0u);
    }
}

TEST_F(DevelopmentProfileTest, TheDesktopImplementationStartsWithTheSettingsProfile) {
    DevelopmentProfileSettings settings;
    settings.profileId = "tester-9";
    // Has to come before GetSdk(), which creates the implementation and takes the start profile
    // from the current settings.
    DevelopmentProfileSettings::SetCurrent(settings);
    Vantor::SdkProvider::GetSdk();
    ASSERT_TRUE(VantorSdkDummyImpl::EditorCurrentProfile());
    EXPECT_EQ(VantorSdkDummyImpl::EditorCurrentProfile()->gamerProfileId, "tester-9");

    // Drops the implementation created above, so that the next GetSdk() makes one that reads the
    // settings anew. The reset also clears the current settings, which is why they are set again
    // after it.
    ResetPlatform();
    // The id tester-9 is still in this object, so the check below shows that starting signed out
    // wins over a chosen profile.
    settings.startSignedOut = true;
    DevelopmentProfileSettings::SetCurrent(settings);
    Vantor::SdkProvider::GetSdk();
    EXPECT_FALSE(VantorSdkDummyImpl::EditorCurrentProfile());
}

}  // namespace
}  // namespace PlatformTests
