/*
 * Checks version comparison, percent decoding, the minimum version download and the server time
 * request. The first tests call static functions directly; the fixture tests run commands against
 * the local server and look at results, requests, cache and log. The version command ties the
 * pieces together: it decodes the document, caches the decoded text, and uses a plain-text test to
 * decide whether an unusable answer is fetched a second time. The application version, content
 * settings and server clock are process-wide, so the tests that change them have to mind what they
 * leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/time/time_utils.h"
#include "game/content/downloads/data_validator.h"
#include "game/content/downloads/download_min_version_command.h"
#include "game/content/downloads/download_time_command.h"
#include "game/content/downloads/remote_document.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/encryption.h"
#include "game/content/remote/game_statics.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace RemoteTests {
namespace {

using Charadix::DataValidator;
using Charadix::DownloadMinVersionCommand;
using Charadix::DownloadTimeCommand;
using Charadix::ErrorReason;
using Charadix::RemoteDocument;
using Engine::ContentServerFault;
using Engine::PlayerPrefs;
using Result = Tavrix::BaseCommand::Result;

// Sets the application version for one scope and puts the former identity back at its end. Nested
// uses unwind correctly, because each one restores what it found.
class AppVersion {
  public:
    explicit AppVersion(std::string version) : saved_(Engine::Application::Identity()) {
        // Works on a copy, so the other fields of the identity keep their values while the version
        // is replaced.
        Engine::ProductIdentity identity = saved_;
        identity.version = std::move(version);
        Engine::Application::SetProductIdentity(identity);
    }
    ~AppVersion() { Engine::Application::SetProductIdentity(saved_); }

  private:
    Engine::ProductIdentity saved_;
};

TEST(DataValidator, ComparesPartByPartAsNumbers) {
    AppVersion app("3.10.0");
    struct Case {
        const char* version;
        bool isGreater;
        bool valid;
    };
    // With isGreater the app must be at least the given version, without it at most. Against
    // 3.10.0, 3.9.9 passes as "at least" because 10 is more than 9 as a number, though as text it
    // would sort the other way. An unreadable part is not taken as 0, since 3.0.5 would pass where
    // 3.x.5 fails. An empty version sets no limit, and a fourth part is ignored.
    const Case cases[] = {
        {"3.9.9", true, true},   {"3.10.1", true, false},  {"3.x.5", true, false},
        {"", true, true},        {"3.10.0", true, true},   {"4", true, false},
        {"2.99.99", true, true}, {"3.10.0.9", true, true}, {"3.9.9", false, false},
        {"3.10.1", false, true}, {"3.10.0", false, true},  {"3.x.0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.isGreater ? " at least" : " at most"));
        EXPECT_EQ(DataValidator::IsVersionValid(c.version, c.isGreater), c.valid);
    }
    EXPECT_EQ(DataValidator::GetAppVersion(), "3.10.0");
}

TEST(DataValidator, AppVersionPartsThatDoNotReadAreZero) {
    struct Case {
        const char* app;
        std::array<int, 3> numbers;
    };
    // Exactly three numbers come back whatever the text holds: a missing part is 0, a fourth is
    // dropped, and 99999999999 does not fit an int, so it also becomes 0 while the parts after it
    // are still read.
    const Case cases[] = {
        {"3.10.0", {3, 10, 0}}, {"3.10", {3, 10, 0}},   {"3.a.1", {3, 0, 1}},
        {"", {0, 0, 0}},        {"1.2.3.4", {1, 2, 3}}, {"99999999999.1.1", {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        // Lives for one pass of the loop, so each case starts from the original identity.
        AppVersion app(c.app);
        EXPECT_EQ(DataValidator::currentVersionNumber(), c.numbers);
    }
}

TEST(RemoteDocument, DecodesEscapesInStringValuesOnly) {
    // The second colon makes this invalid as sent. Decoding first would turn it into a quote of
    // "a" and a separate member b with the value 1, which is valid JSON, so the missing result
    // proves that parsing comes before decoding.
    const auto decoded =
        RemoteDocument::Decode(R"({"name":"Spring%20Sale","quote":"a%22,%22b":1,"n":2})");
    ASSERT_FALSE(decoded.json) << "not JSON as sent";

    const auto doc =
        RemoteDocument::Decode(R"({"name":"Spring%20Sale","q":"a%22,%22b%7D","k%20":3})");
    ASSERT_TRUE(doc.json);
    EXPECT_EQ((*doc.json)["name"], "Spring Sale");
    EXPECT_EQ((*doc.json)["q"], "a\",\"b}") << "an encoded quote stays inside its string";
    // Three members, as sent: the decoded quotes and brace have not opened a new one.
    EXPECT_EQ(doc.json->size(), 3u);
    EXPECT_TRUE(doc.json->contains("k%20")) << "names are left as they are";
    EXPECT_EQ(RemoteDocument::Parse(doc.text), *doc.json)
        << "the text to cache reads back the same";

    // Hex digits are read in either case. A percent sign without two hex digits after it is kept
    // as it stands, including one at the end that is cut short.
    EXPECT_EQ(RemoteDocument::PercentDecode("2%2E5%2e0 %zz %4"), "2.5.0 %zz %4");
    // Two escapes give the two bytes of one UTF-8 character. FF on its own can belong to none, so
    // the replacement character's three bytes take its place.
    EXPECT_EQ(RemoteDocument::PercentDecode("%C3%A9"), "\xC3\xA9");
    EXPECT_EQ(RemoteDocument::PercentDecode("%FF"), "\xEF\xBF\xBD") << "a bad byte is replaced";
}

TEST(DownloadMinVersionCommand, PlainTextTestMatchesWordRunsAroundAnyTwoCharacters) {
    struct Case {
        const char* text;
        bool match;
    };
    // A match needs three runs of word characters with one arbitrary character between each pair,
    // so five characters at the least. 2.5.0 splits into 2, 5 and 0 around the dots, and abcde
    // into a, c and e around b and d, while abcd is one short. A line break does not count as the
    // character between, and the match may lie anywhere in the text, as in the abcde document.
    const Case cases[] = {
        {"2.5.0", true}, {"{\"a\":1}", false}, {"{\"abcde\":1}", true},
        {"abcde", true}, {"abcd", false},      {"a\n1.2", false},
        {"x y z", true}, {"", false},          {"{{{{ ]]]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DownloadMinVersionCommand::LooksLikeText(c.text), c.match);
    }
}

class VersionCommandTest : public RemoteFixture {
  protected:
    static constexpr const char* kPath = "charadix-version/version.txt";
    std::shared_ptr<DownloadMinVersionCommand> RunOnce() {
        auto command = std::make_shared<DownloadMinVersionCommand>(nullptr, 3, 1);
        command->Execute();
        EXPECT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        return command;
    }
    // GET and HEAD are counted apart because a run served from the cache still sends a HEAD to ask
    // whether the file has changed.
    std::size_t Gets() const { return server_.RequestCount("/" + std::string(kPath), "GET"); }
    std::size_t Heads() const { return server_.RequestCount("/" + std::string(kPath), "HEAD"); }
    std::string CachePath() const { return (data_.path() / "data" / "version.txt").string(); }
};

TEST_F(VersionCommandTest, ReadsTheDocumentWithDefaultsForMissingKeysAndCachesIt) {
    struct Case {
        const char* body;
        const char* minVersion;
        int gdpr;
        int content;
    };
    // A missing privacyPolicy gives 0 and a missing contentVersion gives -1, so an absent content
    // version can be told from version 0. A number sent as a string is read as well. In the last
    // body the escaped quotes stay part of the version.
    const Case cases[] = {
        {R"({"version":"3.2.1","privacyPolicy":4,"contentVersion":12})", "3.2.1", 4, 12},
        {R"({"version":"3.2.1","privacyPolicy":4})", "3.2.1", 4, -1},
        {R"({"version":"3.2.1","contentVersion":12})", "3.2.1", 0, 12},
        {R"({"version":"3.2.1%20beta","privacyPolicy":"5"})", "3.2.1 beta", 5, -1},
        {R"({"version":"3%22,%22x"})", "3\",\"x", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Without a stored date the first run fetches the document outright, even though an
        // earlier case left a cache file behind.
        PlayerPrefs::DeleteAll();
        Serve(kPath, c.body);
        server_.ResetCounts();
        auto first = RunOnce();
        EXPECT_EQ(first->result, Result::Success);
        ASSERT_TRUE(first->minVersion());
        EXPECT_EQ(*first->minVersion(), c.minVersion);
        EXPECT_EQ(first->gdprVersion(), c.gdpr);
        EXPECT_EQ(first->contentVersion(), c.content);
        EXPECT_EQ(RemoteDocument::Parse(
                      Charadix::Encryption::Decrypt(Engine::File::ReadAllText(CachePath())))
                      ->at("version"),
                  c.minVersion)
            << "cached decoded";

        auto second = RunOnce();
        EXPECT_EQ(second->result, Result::Success);
        EXPECT_EQ(*second->minVersion(), c.minVersion);
        EXPECT_EQ(second->gdprVersion(), c.gdpr);
        EXPECT_EQ(second->contentVersion(), c.content);
        // Totals of both runs: the first sent the GET, and the second only the HEAD.
        EXPECT_EQ(Gets(), 1u);
        EXPECT_EQ(Heads(), 1u);
    }
}

TEST_F(VersionCommandTest, ADocumentWithoutVersionIsFetchedAgainOnceWhenItLooksLikeText) {
    struct Case {
        const char* body;
        std::size_t gets;
        ErrorReason reason;
    };
    // None of these has a version. Those that pass the plain-text test are fetched once more and
    // end as a parsing error; the others fail after one GET with no reason set. Thus {"a":1} stops
    // at once, while the longer key in {"abcde":1} is enough for a second try.
    const Case cases[] = {
        {"2.5.0", 2, ErrorReason::DataParsingError},
        {R"({"a":1})", 1, ErrorReason::None},
        {R"({"abcde":1})", 2, ErrorReason::DataParsingError},
        {"{{{{", 1, ErrorReason::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        PlayerPrefs::DeleteAll();
        // Plants a date so that its removal can be seen, and saves it so that the store begins
        // with nothing unsaved. Otherwise the later check for unsaved changes would say nothing
        // about the command.
        PlayerPrefs::SetString(Url(kPath), "an older date");
        ASSERT_TRUE(PlayerPrefs::Save());
        Serve(kPath, c.body);
        server_.ResetCounts();
        int fails = 0, successes = 0;
        auto command = std::make_shared<DownloadMinVersionCommand>(nullptr, 3, 1);
        command->onFail.Add([&](Tavrix::BaseCommand&) { ++fails; });
        command->onSuccess.Add([&](Tavrix::BaseCommand&) { ++successes; });
        command->Execute();
        ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        // Keeps running after the result is set, to catch a second notification that arrives late.
        RunFor(1.0f);
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(command->errorReason(), c.reason);
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(Gets(), c.gets);
        EXPECT_FALSE(command->minVersion());
        EXPECT_FALSE(Engine::File::Exists(CachePath())) << "an unusable document is not cached";
        EXPECT_EQ(PlayerPrefs::HasKey(Url(kPath)), c.gets == 1)
            << "the date goes when fetched again";
        // And it goes from the disk too, not only from memory: a run that
        // ends without another save does not find it again.
        EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
        // Drops the values held in memory and reads the store again, so the next check sees what
        // is on the disk.
        PlayerPrefs::Reopen();
        EXPECT_EQ(PlayerPrefs::HasKey(Url(kPath)), c.gets == 1);
    }
}

TEST_F(VersionCommandTest, AnUnusableCachedCopyDoesNotAlsoSucceed) {
    Serve(kPath, R"({"version":"1.0.0"})");
    ASSERT_EQ(RunOnce()->result, Result::Success);
    // The stored date still matches the served file, so the command turns to this copy. It
    // decrypts and parses but has no version, and the command must then report one failure and not
    // follow it with a success.
    Engine::File::WriteAllText(CachePath(), Charadix::Encryption::Encrypt(R"({"a":1})"));
    int fails = 0, successes = 0;
    auto command = std::make_shared<DownloadMinVersionCommand>(nullptr, 3, 1);
    command->onFail.Add([&](Tavrix::BaseCommand&) { ++fails; });
    command->onSuccess.Add([&](Tavrix::BaseCommand&) { ++successes; });
    command->Execute();
    ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(command->ToString(), "DownloadMinVersionCommand");
}

TEST_F(VersionCommandTest, HostileAnswersEndInAFailureWithinTheTimeOuts) {
    struct Case {
        const char* name;
        ContentServerFault fault;
        std::string body;
        ErrorReason reason;
    };
    // A transfer that goes wrong gives DownloadError. The garbage and oversized bodies contain no
    // word characters, so they do not pass the plain-text test and the command fails without a
    // reason.
    const Case cases[] = {
        {"500 everywhere", ContentServerFault::Status(500), "{}", ErrorReason::DownloadError},
        {"truncated", ContentServerFault::Truncate(4), R"({"version":"1.0.0"})",
         ErrorReason::DownloadError},
        {"garbage", ContentServerFault{}, "\x01\x02{[}]\"", ErrorReason::None},
        {"over the body cap", ContentServerFault{}, std::string(200 * 1024, '{'),
         ErrorReason::None},
        {"stalled body", ContentServerFault::Stall(), R"({"version":"1.0.0"})",
         ErrorReason::DownloadError},
    };
    Engine::HttpSettings quick = Settings();
    // Bounds each stalled try to 300 ms, so the case ends after its retries and not after the
    // usual limit.
    quick.totalTimeoutMilliseconds = 300;
    client_->SetSettings(quick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.ClearFaults();
        Serve(kPath, c.body);
        server_.SetFault("*", c.fault);
        auto command = RunOnce();
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(command->errorReason(), c.reason);
    }
    server_.ClearFaults();
}

class TimeCommandTest : public RemoteFixture {
  protected:
    std::shared_ptr<DownloadTimeCommand> RunOnce() {
        auto command = std::make_shared<DownloadTimeCommand>(&dispatcher_, 3, 1);
        command->Execute();
        EXPECT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        return command;
    }
    // Has to be declared before failed_: members are initialised in the order of their
    // declaration, and the counter is constructed with this dispatcher.
    Tavrix::EventDispatcher dispatcher_{"app"};
    EventCounter failed_{dispatcher_, Charadix::InitEvent::DOWNLOAD_FAILED};
};

TEST_F(TimeCommandTest, SucceedsOnceWithTheServerDateOrTheDeviceClockAndNeverRetries) {
    struct Case {
        const char* name;
        ContentServerFault fault;
        bool stopServer;
    };
    // The offline case must stay last, because it stops the server and nothing in the loop starts
    // it again.
    const Case cases[] = {
        {"answered", ContentServerFault{}, false},
        {"server error", ContentServerFault::Status(500), false},
        {"offline", ContentServerFault{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.SetFault("*", c.fault);
        server_.ResetCounts();
        if (c.stopServer) server_.Stop();
        auto command = RunOnce();
        EXPECT_EQ(command->result, Result::Success);
        EXPECT_EQ(command->request()->method(), Engine::HttpMethod::Head);
        // A stopped server cannot count requests, so the check is made only while it runs.
        if (!c.stopServer) {
            EXPECT_EQ(server_.TotalRequests(), 1u) << "one HEAD, no retry";
        }
        // The command was made with a retry delay of 1, so two more seconds would bring a retry to
        // light. tries() then has to be 0 still.
        RunFor(2.0f);
        EXPECT_EQ(command->tries(), 0);
        // The tolerance of 5 s leaves room for a slow run and for the whole-second resolution of
        // HTTP dates. The server shares this machine's clock, so the same bound serves the
        // answered case and the fallback.
        const double drift = std::abs(Tavrix::TimeUtils::GetTimestampInSeconds() -
                                      static_cast<double>(std::time(nullptr)));
        EXPECT_LT(drift, 5.0);
        EXPECT_EQ(failed_.count, 0) << "the time request never reports a failed download";
    }
    EXPECT_EQ(DownloadTimeCommand(nullptr, 3, 1).ToString(), "DownloadTimeCommand");
}

TEST_F(TimeCommandTest, AsksTheContentServerUnlessATimeServerIsSet) {
    EXPECT_EQ(Charadix::GameStatics::TIME_SERVER(), server_.baseUrl() + "/");
    // Changes one field on a copy of the current settings; the content server stays set, so the
    // new address is seen to take precedence over it. It is requested exactly as written, with no
    // path added.
    Charadix::ContentSettings settings = Charadix::ContentSettings::Current();
    settings.timeServer = "https://time.example/";
    Charadix::ContentSettings::SetCurrent(settings);
    EXPECT_EQ(DownloadTimeCommand(nullptr, 3, 1).requestUrl(), "https://time.example/");
}

// An offline start that never knew a content server has no time server to
// ask: the queue runs the command (it is not dropped as invalid), nothing is
// sent, the clock is the device's, and nothing is logged as an error,
// whatever the network monitor knows.
TEST_F(TimeCommandTest, WithNoTimeServerTheDeviceClockIsUsedQuietly) {
    using Charadix::ConnectionStatus;
    // Default settings name neither a content server nor a time server, which leaves the address
    // empty.
    Charadix::ContentSettings::SetCurrent(Charadix::ContentSettings{});
    ASSERT_EQ(Charadix::GameStatics::TIME_SERVER(), "");
    for (const ConnectionStatus status :
         {ConnectionStatus::Unset, ConnectionStatus::Connected, ConnectionStatus::Disconnected}) {
        SCOPED_TRACE(static_cast<int>(status));
        Charadix::NetworkMonitor::SetStatusForTests(status);
        // A clock far from the device's, so the device clock is seen to come back.
        Tavrix::TimeUtils::SetutcNowAtStartup("Fri, 01 Jan 2055 00:00:00 GMT");
        server_.ResetCounts();
        TestSupport::LogCapture log;
        // Goes through a real queue and not RunOnce, which calls Execute directly and would skip
        // the queue's validity check. Completion of the queue alone would not prove that the
        // command ran, so its result is checked as well.
        Tavrix::CommandQueue queue;
        auto command = std::make_shared<DownloadTimeCommand>(&dispatcher_, 3, 1);
        bool complete = false;
        queue.onComplete.Add([&] { complete = true; });
        queue.PushCommand(command);
        queue.StartProcessing();
        ASSERT_TRUE(RunUntil([&] { return complete; }));
        EXPECT_EQ(command->result, Result::Success);
        EXPECT_EQ(server_.TotalRequests(), 0u);
        const double drift = std::abs(Tavrix::TimeUtils::GetTimestampInSeconds() -
                                      static_cast<double>(std::time(nullptr)));
        EXPECT_LT(drift, 5.0);
        // Errors and exceptions are separate log types, so both have to be counted to call the run
        // quiet.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
        EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
        EXPECT_EQ(failed_.count, 0);
    }
    // The clock is static and not part of the fixture, so the startup time set in the loop is
    // cleared here for the tests that follow.
    Tavrix::TimeUtils::ResetForTests();
}

}  // namespace
}  // namespace RemoteTests
