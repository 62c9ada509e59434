// The platform's secrets (the access token, the logging id, the profile id
// and the crash reporter's key) go through every path the platform offers
// and show up in no log line and no telemetry record, in memory or on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/errors.h"
#include "engine/telemetry/attribution.h"
#include "platform/sdk/vantor_messaging.h"
#include "platform/sdk/vantor_sdk.h"
#include "tests/platform/fake_sdk.h"
#include "tests/platform/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace PlatformTests {
namespace {

// The values are long and distinctive, so a find() hit means that this very value got out and is
// no chance match.
const char* const kToken = "tok-Zq81-secret";
const char* const kLoggingId = "logid-Hx52-secret";
const char* const kProfileId = "profile-Wm73-secret";
const char* const kOtherProfileId = "profile-Kp19-secret";
const char* const kCrashKey = "c0ffee00c0ffee00c0ffee00c0ffee00";

// Profiles made here share the logging id and the token and differ by profile id alone, which is
// enough for moving between them to count as another log-in.
VantorSdk::VantorProfile Secret(const char* id) {
    VantorSdk::VantorProfile profile;
    profile.gamerProfileId = id;
    profile.loggingId = kLoggingId;
    profile.vantorAccessToken = kToken;
    profile.locale = {"fr", "FR"};
    return profile;
}

class SecretsTest : public GameFixture {
  protected:
    // The recording services are given files in the temporary folder, so their output can be
    // searched on disk as well as in memory. The analytics handler is initialised last, when all
    // three are in place.
    void SetUp() override {
        GameFixture::SetUp();
        using namespace Engine::Telemetry;
        const auto file = [this](const char* name) { return (telemetryFolder.path() / name).string(); };
        analytics = std::make_shared<RecordingAnalyticsService>(file("analytics.jsonl"));
        Analytics::SetService(analytics);
        crashReporter = std::make_shared<RecordingCrashReporter>(file("crash-reports.jsonl"));
        CrashReporting::SetReporter(crashReporter);
        attribution = std::make_shared<RecordingAttributionService>(file("attribution.jsonl"));
        Attribution::SetService(attribution);
        analyticsHandler->Init(gameData, dispatcher);
    }

    // Every log line, every record of the services and every file they
    // wrote.
    void ExpectNoSecrets(const TestSupport::LogCapture& log) {
        std::vector<std::string> texts;
        for (const auto& m : log.Messages()) texts.push_back(m.message);
        for (auto records : {crashReporter->Records(), analytics->Records(), attribution->Records()})
            texts.insert(texts.end(), records.begin(), records.end());
        // Each file is read whole and added as one text, so a value is found wherever it stands in
        // the file.
        for (const auto& file : std::filesystem::directory_iterator(telemetryFolder.path())) {
            std::ifstream in(file.path());
            std::stringstream content;
            content << in.rdbuf();
            texts.push_back(content.str());
        }
        // A search over nothing would pass, so at least eleven texts are required first. The
        // assertion leaves this method before the search if there are fewer.
        ASSERT_GT(texts.size(), 10u) << "the paths did leave traces to search";
        for (const std::string& text : texts)
            for (const char* secret : {kToken, kLoggingId, kProfileId, kOtherProfileId, kCrashKey})
                EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in: " << text;
    }

    // Lives as long as the fixture, so the files are still there when the search reads them at the
    // end of a test.
    TestSupport::TempDir telemetryFolder;
    std::shared_ptr<Engine::Telemetry::RecordingAttributionService> attribution;
};

TEST_F(SecretsTest, TheOfflinePlatformAndTheGameSideKeepThemToThemselves) {
    // Opened before the provider exists, so the lines of the set-up are searched too.
    TestSupport::LogCapture log;
    auto* provider = Engine::SceneObject::Create("VantorSdk")->AddComponent<Vantor::SdkProvider>();
    MakeHandler();
    Frame();

    // Sign-in, switch and sign-out through the offline platform's checks.
    Vantor::VantorSdkDummyImpl::SetEditorCurrentProfile(Secret(kProfileId));
    // The check's answer travels through the event queue, so the log-in is counted after the
    // Frame() that follows and not on return.
    VantorSdk::CheckUserAuth();
    Frame();
    ASSERT_EQ(loginCompleted.count, 1);
    LocalizationSettings::SetSelectedLocale(locales["de-DE"]);
    Vantor::VantorSdkDummyImpl::SetEditorCurrentProfile(Secret(kOtherProfileId));
    VantorSdk::CheckUserAuth();
    Frame();
    ASSERT_EQ(loginCompleted.count, 2);
    Vantor::VantorSdkDummyImpl::SetEditorCurrentProfile(std::nullopt);
    VantorSdk::CheckUserAuth();
    Frames(2);

    // The same states as platform messages: by engine message and from a thread.
    const std::string message =
        StateEvent({Secret(kProfileId), Secret(kOtherProfileId)});
    // The same state is queued twice, once by each route, and one frame drains both. The count
    // goes from 2 to 3 and not to 4, because the second copy names the profile that is already
    // signed in.
    provider->OnVxEvent(message);
    std::thread([&message] { Vantor::VantorEventSenderImpl::AddVantorEvent(message); }).join();
    Frame();
    ASSERT_EQ(loginCompleted.count, 3);

    // Messages that do not read, whose errors the engine logs.
    for (const std::string& bad :
         {std::string("{\"eventId\":\"onUserStateChange\",\"eventMsg\":\"") + kToken,
          std::string("{\"eventId\":5,\"eventMsg\":\"") + kToken + "\"}",
          Vantor::PlatformEventJson::WriteEvent({Vantor::Event::ON_USER_STATE_CHANGE,
                                                 std::string("{\"currentProfile\":") + kToken})}) {
        // The three texts fail in different places: the first is cut off inside its message, the
        // second has a number for its id, and the third is a sound event whose inner state cannot
        // be read. Each has the token next to the fault, where an error text might quote it.
        try {
            provider->OnVxEvent(bad);
        } catch (const Engine::FormatException& error) {
            // Logging the exception sends its text through the captured log, so the search covers
            // error messages too.
            Engine::Debug::LogException(error);
        }
    }
    // A state that cannot be read is noticed at dispatch, so this frame is needed for its error to
    // reach the log.
    Frame();
    // The token constant doubles as the push token, so the same search covers the messaging path.
    Vantor::VantorMessaging::OnPushToken(kToken);

    EXPECT_TRUE(analytics->hasStarted()) << "running under the last profile signed in";
    ExpectNoSecrets(log);
}

TEST_F(SecretsTest, TheCrashReporterSetUpAndItsReportsKeepThemToThemselves) {
    auto fake = UseFakeSdk();
    // Has to be set before GetSdk() below, as the set-up that uses the key runs inside that call.
    fake->projectId = kCrashKey;
    TestSupport::LogCapture log;
    Vantor::SdkApi& sdk = Vantor::SdkProvider::GetSdk();
    Engine::SceneObject::Create("VantorSdk")->AddComponent<Vantor::SdkProvider>();
    MakeHandler();
    Frame();
    Vantor::VantorEventSenderImpl::AddVantorEvent(StateEvent({Secret(kProfileId), std::nullopt}));
    Frame();
    ASSERT_EQ(loginCompleted.count, 1);
    VantorSdk::LeaveBreadcrumb("signed in");
    // A handled exception makes a full report, with its metadata and the breadcrumb left above, so
    // there is something for the search to go through.
    sdk.LogHandledException(Engine::InvalidOperationException("a handled fault"));
    // A previous profile with no current one is a log-out, so the crash reporter's configuration
    // is refreshed a second time on this path.
    Vantor::VantorEventSenderImpl::AddVantorEvent(StateEvent({std::nullopt, Secret(kProfileId)}));
    Frame();
    EXPECT_TRUE(Engine::Telemetry::CrashReporting::Reporter().isStarted());
    // The last state here is signed out, so analytics is no longer running, while the reporter
    // goes on after the log-out.
    EXPECT_FALSE(analytics->hasStarted());
    ExpectNoSecrets(log);
}

}  // namespace
}  // namespace PlatformTests
