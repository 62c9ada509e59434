/*
 * Exercises the recording versions of crash reporting, analytics, attribution, audience
 * measurement and engagement, and the journal of JSON lines behind their records. The tests act on
 * a service, then read back both its typed results and its raw records, which is how they prove
 * that user ids and the API key stay out of what is written. Most use a service of their own; the
 * attribution and folder tests work on the process-wide ones and reset them at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/telemetry/analytics.h"
#include "engine/telemetry/attribution.h"
#include "engine/telemetry/crash_reporter.h"
#include "engine/telemetry/engagement.h"
#include "engine/telemetry/telemetry.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace Engine::Telemetry {
namespace {

// A file that can't be opened gives an empty list, so a missing file shows up as a wrong line
// count.
std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// False for an empty list too, so a check that a text is absent says more next to one that
// something else is present.
bool AnyContains(const std::vector<std::string>& records, const std::string& text) {
    for (const auto& r : records)
        if (r.find(text) != std::string::npos) return true;
    return false;
}

TEST(PseudonymTest, StandsForAnIdWithoutShowingIt) {
    const std::string a = Pseudonym("player-7731-alpha");
    // regex_match must cover the whole string: a tilde and exactly eight lowercase hex digits,
    // with no room for a piece of the id.
    EXPECT_TRUE(std::regex_match(a, std::regex("~[0-9a-f]{8}"))) << a;
    EXPECT_EQ(a, Pseudonym("player-7731-alpha")) << "one person, one pseudonym";
    EXPECT_NE(a, Pseudonym("player-7731-alphb"));
    EXPECT_EQ(Pseudonym(""), "") << "no one stays no one";
}

TEST(JournalTest, AppendsEachRecordAsALineInAFolderItMakes) {
    TestSupport::TempDir dir;
    const auto path = dir.path() / "sub" / "records.jsonl";
    Journal journal(path.string());
    journal.Append(R"({"op":"one"})");
    journal.Append(R"({"op":"two"})");
    // The journal is still alive here, so the lines must have reached the file during Append, not
    // when the journal is destroyed.
    EXPECT_EQ(FileLines(path), (std::vector<std::string>{R"({"op":"one"})", R"({"op":"two"})"}));
    EXPECT_EQ(journal.Records().size(), 2u);
}

TEST(JournalTest, AFileThatCannotBeWrittenIsReportedOnceAndRecordsStayInMemory) {
    TestSupport::TempDir dir;
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // user running the tests has.
    const auto blocker = dir.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    // Capturing starts before the journal exists, so a warning counts whether the constructor or
    // an Append logs it.
    TestSupport::LogCapture log;
    Journal journal((blocker / "records.jsonl").string());
    journal.Append(R"({"n":1})");
    journal.Append(R"({"n":2})");
    EXPECT_EQ(log.Count(LogType::Warning, "can't be written"), 1u);
    EXPECT_EQ(journal.Records().size(), 2u);
}

class CrashReporterTest : public ::testing::Test {
  protected:
    RecordingCrashReporter reporter;
};

TEST_F(CrashReporterTest, ReportsOnlyOnceStartedWithTheBreadcrumbsBeforeIt) {
    // The three values are the API key, the number of breadcrumbs kept and whether logged errors
    // become reports.
    reporter.Configure({"key", 2, false});
    // Dropped, not held back for Start: the count of two further down leaves no room for it.
    reporter.NotifyHandled(InvalidOperationException("before start"));
    EXPECT_TRUE(reporter.Reports().empty());

    reporter.Start();
    // With a limit of 2, the third crumb pushes out the oldest, leaving "two" and "three" for the
    // report.
    for (const char* crumb : {"one", "two", "three"}) reporter.LeaveBreadcrumb(crumb);
    reporter.NotifyHandled(InvalidOperationException("broken"));
    reporter.NotifyHandled(std::runtime_error("plain"));

    const auto reports = reporter.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].errorClass, "InvalidOperationException");
    EXPECT_EQ(reports[0].message, "broken");
    EXPECT_TRUE(reports[0].handled);
    EXPECT_EQ(reports[0].breadcrumbs, (std::vector<std::string>{"two", "three"}))
        << "only the newest breadcrumbs within the limit";
    EXPECT_EQ(reports[1].message, "plain");
    EXPECT_EQ(reporter.Records().size(), 2u);
}

TEST_F(CrashReporterTest, HooksAddMetadataAndMayDropAReport) {
    reporter.Configure({"key", 10, false});
    bool drop = false;
    reporter.AddOnSend([](CrashReport& report) {
        report.AddMetadata("User", "guid", "first");
        report.AddMetadata("User", "guid", "g-42");
        return true;
    });
    // Captures the flag by reference so the test can change the answer between two reports. One
    // false is enough to drop a report, although the first hook still returns true.
    reporter.AddOnSend([&drop](CrashReport&) { return !drop; });
    reporter.Start();
    reporter.NotifyHandled(FormatException("kept"));
    drop = true;
    reporter.NotifyHandled(FormatException("dropped"));

    const auto reports = reporter.Reports();
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_NE(reports[0].Metadata("User", "guid"), nullptr);
    EXPECT_EQ(*reports[0].Metadata("User", "guid"), "g-42") << "a key set twice keeps the last";
    EXPECT_EQ(reports[0].Metadata("User", "other"), nullptr);
    // The value was added by a hook, so finding it here shows that the record is written after the
    // hooks have run.
    EXPECT_NE(reporter.Records()[0].find("\"g-42\""), std::string::npos);
}

TEST_F(CrashReporterTest, TheApiKeyIsConfiguredButNeverRecorded) {
    // Long and distinctive, so the search through the records can't hit it by chance, as it might
    // with a common word.
    const std::string key = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    reporter.Configure({key, 100, false});
    reporter.Start();
    reporter.LeaveBreadcrumb("crumb");
    reporter.NotifyHandled(InvalidOperationException("x"));
    EXPECT_TRUE(reporter.hasApiKey());
    EXPECT_EQ(reporter.maxBreadcrumbs(), 100);
    EXPECT_FALSE(AnyContains(reporter.Records(), key));
}

TEST_F(CrashReporterTest, EngineLogErrorsBecomeReportsOnlyWhenSwitchedOn) {
    struct Case {
        bool on;
        std::size_t reports;
    };
    // A new reporter for each case keeps the counts separate. With the switch on, two reports are
    // expected: one for LogError and one for LogException; the warning and the hook's own errors
    // add nothing.
    for (const Case c : {Case{false, 0}, Case{true, 2}}) {
        RecordingCrashReporter r;
        r.Configure({"key", 10, c.on});
        // A hook that logs an error itself: that error is no new report.
        r.AddOnSend([](CrashReport&) {
            // Runs while a report is being sent. If this error were reported as well, it would run
            // the hook again, which would log again, without end.
            Debug::LogError("hook complains");
            return true;
        });
        r.Start();
        Debug::LogError("engine error");
        Debug::LogWarning("a warning is no report");
        Debug::LogException(InvalidOperationException("thrown"));
        const auto reports = r.Reports();
        ASSERT_EQ(reports.size(), c.reports) << "on=" << c.on;
        if (c.on) {
            EXPECT_EQ(reports[0].message, "engine error");
            // Errors picked up from the log count as unhandled, unlike those passed to
            // NotifyHandled.
            EXPECT_FALSE(reports[0].handled);
        }
    }
}

TEST(AnalyticsServiceTest, AnEventGoesOnlyWhenItsFollowUpRuns) {
    RecordingAnalyticsService service;
    service.Start("user-id-123456");
    AnalyticsEvent event("startDeck");
    event.Add("isReplay", true).Add("deckName", "Animals").Add("deckVersion", 3);
    // The event is moved in, so the returned follow-up can't rely on the caller's copy. Nothing is
    // sent until it is called.
    AnalyticsFollowUp send = service.RecordEvent(std::move(event));
    EXPECT_TRUE(service.Sent().empty());
    send();

    const auto sent = service.Sent();
    ASSERT_EQ(sent.size(), 1u);
    const auto& parameters = sent[0].event.parameters();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].first, "isReplay");
    EXPECT_EQ(std::get<bool>(parameters[0].second), true);
    EXPECT_EQ(std::get<std::string>(parameters[1].second), "Animals");
    // Added as a plain int but held as std::int64_t; std::get needs the exact type that is stored.
    EXPECT_EQ(std::get<std::int64_t>(parameters[2].second), 3);
    EXPECT_EQ(sent[0].userPseudonym, Pseudonym("user-id-123456"));
    // Only the last record is compared, as Start writes one too. Parameters keep the order in
    // which they were added, with the bool and the number unquoted.
    EXPECT_EQ(service.Records().back(),
              R"({"op":"event","name":"startDeck","parameters":{"isReplay":true,)"
              R"("deckName":"Animals","deckVersion":3},"user":")" +
                  Pseudonym("user-id-123456") + R"("})");
}

TEST(AnalyticsServiceTest, TheUserIdAppearsOnlyAsItsPseudonym) {
    RecordingAnalyticsService service;
    service.Start("user-id-123456");
    EXPECT_TRUE(service.hasStarted());
    service.RegisterForPushNotifications();
    service.Stop();
    EXPECT_FALSE(service.hasStarted());
    EXPECT_EQ(service.userPseudonym(), "");
    EXPECT_FALSE(AnyContains(service.Records(), "user-id-123456"));
    // Shows that the user was recorded at all, without which the absence of the raw id would prove
    // little.
    EXPECT_TRUE(AnyContains(service.Records(), Pseudonym("user-id-123456")));
    EXPECT_EQ(service.pushRegistrations(), 1);
}

TEST(AnalyticsServiceTest, TheConsentQuestionIsAnsweredThroughTheCallback) {
    for (bool required : {false, true}) {
        RecordingAnalyticsService service;
        service.SetPiplConsentRequiredAnswer(required);
        // An empty optional equals neither true nor false, so a callback that has not run by the
        // time the request returns fails both rounds.
        std::optional<bool> answer;
        service.RequestPiplConsentRequired([&answer](bool value) { answer = value; });
        EXPECT_EQ(answer, required);
        EXPECT_FALSE(service.piplConsents());
    }
}

class AttributionTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        service = std::make_shared<RecordingAttributionService>();
        // The fixture keeps its own pointer to the service it installs, so tests can read the
        // counters of the very object that the scene component reaches through Attribution.
        Attribution::SetService(service);
    }
    void TearDown() override {
        ResetForTests();
        SceneFixture::TearDown();
    }
    std::shared_ptr<RecordingAttributionService> service;
};

TEST_F(AttributionTest, AnInstanceOfAStarterTemplateStartsTheServiceInItsEnvironment) {
    SceneObject* templ = SceneObject::Create("AttributionTemplate");
    // Deactivated before the component is added, so the starter can't run before its environment
    // is set.
    templ->SetActive(false);
    templ->AddComponent<AttributionStarter>()->environment = AttributionEnvironment::Production;
    EXPECT_EQ(service->starts(), 0) << "an inactive template starts nothing";

    // Only the copy is activated. The environment checked below was set on the template, so it
    // must have been carried over by Instantiate.
    SceneObject::Instantiate(templ)->SetActive(true);
    EXPECT_EQ(service->starts(), 1);
    EXPECT_EQ(service->environment(), AttributionEnvironment::Production);
    service->TrackEvent("tok123");
    EXPECT_EQ(service->TrackedEvents(), std::vector<std::string>{"tok123"});
}

TEST_F(AttributionTest, ADisabledServiceDropsEventsUntilEnabledAgain) {
    EXPECT_TRUE(service->isEnabled()) << "on until the player's choice is applied";
    service->SetEnabled(false);
    service->TrackEvent("dropped");
    EXPECT_TRUE(service->TrackedEvents().empty());
    // Events tracked while disabled are not queued: after this only "kept" is listed.
    service->SetEnabled(true);
    service->TrackEvent("kept");
    EXPECT_EQ(service->TrackedEvents(), std::vector<std::string>{"kept"});
}

TEST(TelemetryFolderTest, EachServiceWritesItsOwnFile) {
    TestSupport::TempDir dir;
    // Has to come before the calls below, so that their records go to files in this folder.
    RecordInFolder(dir.str());
    CrashReporting::Reporter().Configure({"key", 5, false});
    CrashReporting::Reporter().Start();
    CrashReporting::Reporter().NotifyHandled(InvalidOperationException("x"));
    Analytics::Service().Start("someone");
    Attribution::Service().Start(AttributionEnvironment::Sandbox);
    AudienceMeasurement::Service().Start();
    ASSERT_NE(Engagement::Recording(), nullptr);
    // No listener is attached, yet the trigger must still leave its line in the journal.
    Engagement::Recording()->Trigger(std::make_shared<EngagementMessage>());
    // Each service has done one thing that it records, so exactly one line per file also shows
    // that none writes into another's.
    for (const char* file : {"crash-reports.jsonl", "analytics.jsonl", "attribution.jsonl",
                             "audience.jsonl", "engagement.jsonl"})
        EXPECT_EQ(FileLines(dir.path() / file).size(), 1u) << file;
    // Runs before the temporary folder is destroyed at the end of the scope, so the shared
    // services don't go on with files in it.
    ResetForTests();
}

}  // namespace
}  // namespace Engine::Telemetry
