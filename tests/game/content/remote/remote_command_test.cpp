/*
 * Runs remote commands against a local content server and checks how an address and the server's
 * reply lead to success, a retry, a failure or an abort. PlainCommand adds only a settable address
 * and a counter to the base class, so the tests see the base behaviour. A typical test injects a
 * server fault, calls Execute, advances time until result leaves NotSet, and then compares the
 * request counts, callbacks and dispatcher events. Several tests run on for a while after the
 * outcome to show that nothing more is sent or reported.
 */
#include "game/content/remote/remote_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/content/events/game_events.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace RemoteTests {
namespace {

using Charadix::ConnectionStatus;
using Charadix::ErrorReason;
using Charadix::NetworkMonitor;
using Engine::ContentServerFault;
using Engine::HttpBodyKind;
using Result = Tavrix::BaseCommand::Result;

// The base behaviour with a chosen address: success on any answer.
class PlainCommand : public Charadix::RemoteCommad {
  public:
    // The 3 and 1 are the further tries and the seconds between them: a refused command sends 1 +
    // 3 = 4 requests. The address is assigned in the body because url belongs to the base class
    // and cannot be set in this initializer list.
    PlainCommand(std::string address, Tavrix::EventDispatcher* dispatcher)
        : RemoteCommad(dispatcher, 3, 1) {
        url = std::move(address);
    }
    int processed = 0;

  protected:
    // Counts how often an answer reaches processing, then leaves the outcome to the base class.
    // The count stays 0 when the tries run out without a usable answer.
    void ProcessData() override {
        ++processed;
        RemoteCommad::ProcessData();
    }
};

using RemoteCommandTest = RemoteFixture;

TEST_F(RemoteCommandTest, RequestKindFollowsTheAddressAndAnUndecodableBodyIsNotRetried) {
    struct Case {
        const char* path;
        HttpBodyKind kind;
    };
    // The rows fix the matching rules: the extension may sit in the query string, letter case
    // matters so .PNG stays plain bytes, and an address holding both .png and .mp3 is treated as a
    // texture.
    const Case cases[] = {
        {"charadix-bundles/index-7.json", HttpBodyKind::Bytes},
        {"img/a.png", HttpBodyKind::Texture},
        {"img/a.jpg", HttpBodyKind::Texture},
        {"img/get?file=a.png", HttpBodyKind::Texture},
        {"snd/a.mp3", HttpBodyKind::AudioClip},
        {"both/a.png.mp3", HttpBodyKind::Texture},
        {"img/a.PNG", HttpBodyKind::Bytes},
        {"snd/a.MP3", HttpBodyKind::Bytes},
    };
    Serve("charadix-bundles/index-7.json", "{}");
    // The query is not part of the served path, so img/get answers the row with ?file=a.png. The
    // body is neither image nor sound, which makes decoding fail for the texture and audio rows.
    for (const char* file : {"img/a.png", "img/a.jpg", "img/get", "snd/a.mp3", "both/a.png.mp3",
                             "img/a.PNG", "snd/a.MP3"})
        Serve(file, "not really that kind");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server_.ResetCounts();
        auto command = std::make_shared<PlainCommand>(Url(c.path), nullptr);
        command->Execute();
        ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        // The command still holds its request after the outcome, so the kind can be read even
        // though the request has been disposed.
        ASSERT_TRUE(command->request());
        EXPECT_EQ(command->request()->bodyKind(), c.kind);
        // Whatever the decoding made of it, an answer is not a failed try.
        EXPECT_EQ(command->result, Result::Success);
        EXPECT_EQ(command->processed, 1);
        EXPECT_EQ(server_.TotalRequests(), 1u);
        EXPECT_TRUE(command->request()->disposed()) << "freed after the outcome";
    }
}

TEST_F(RemoteCommandTest, ARefusingServerGetsFourTriesASecondApartThenOneFailure) {
    struct Case {
        const char* name;
        ContentServerFault fault;
    };
    const Case cases[] = {
        {"server error", ContentServerFault::Status(500)},
        {"missing page", ContentServerFault::Status(404)},
        {"connection closed", ContentServerFault::Close()},
    };
    Tavrix::EventDispatcher dispatcher("app");
    EventCounter failed(dispatcher, Charadix::InitEvent::DOWNLOAD_FAILED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.ClearFaults();
        server_.ResetCounts();
        server_.SetFault("*", c.fault);
        failed.count = 0;
        auto command = std::make_shared<PlainCommand>(Url("doc.json"), &dispatcher);
        int fails = 0;
        command->onFail.Add([&](Tavrix::BaseCommand&) { ++fails; });
        std::vector<float> sentAt;
        command->Execute();
        // The condition also records: each time it is polled, it stamps newly counted requests
        // with the engine time. A stamp can trail the real arrival by a step, which the 0.9 to 1.3
        // second window below absorbs.
        ASSERT_TRUE(RunUntil(
            [&] {
                while (sentAt.size() < server_.RequestCount("/doc.json"))
                    sentAt.push_back(Engine::Time::time());
                return command->result != Result::NotSet;
            },
            400, 0.02f));
        // Four requests give three gaps to measure, with stamps near 0, 1, 2 and 3 seconds after
        // the first.
        ASSERT_EQ(sentAt.size(), 4u);
        for (std::size_t i = 1; i < sentAt.size(); ++i) {
            EXPECT_GE(sentAt[i] - sentAt[i - 1], 0.9f);
            EXPECT_LE(sentAt[i] - sentAt[i - 1], 1.3f);
        }
        // A fifth try would be due within about a second, so three more seconds would expose it,
        // along with any repeated failure report.
        RunFor(3.0f);
        EXPECT_EQ(server_.RequestCount("/doc.json"), 4u) << "no try after the last";
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(command->errorReason(), ErrorReason::DownloadError);
        EXPECT_EQ(command->processed, 0);
        EXPECT_EQ(failed.count, 1);
    }
}

// Trying again helps against a refusal, not against an address the client
// refuses before any I/O, nor against a server that let a try run out of
// time (the next try would wait as long): those fail after one request.
TEST_F(RemoteCommandTest, RefusedAddressesAndTimedOutTriesAreNotRetried) {
    struct Case {
        const char* name;
        std::string url;
        ContentServerFault fault;
        std::size_t served;  // requests the server saw
    };
    const Case cases[] = {
        {"file address", "file:///etc/passwd", {}, 0},
        {"ftp address", "ftp://127.0.0.1/doc.json", {}, 0},
        {"malformed address", "http//doc.json", {}, 0},
        {"user name in the address", "https://user:pw@content.example/doc.json", {}, 0},
        {"a server that never answers", Url("doc.json"), ContentServerFault::Silent(), 1},
        {"a body that stalls", Url("doc.json"), ContentServerFault::Stall(), 1},
    };
    Serve("doc.json", "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.ClearFaults();
        // For the address rows the fault is a default one, which is an ordinary answer; their
        // failure therefore comes from the client and not from the server.
        server_.SetFault("*", c.fault);
        server_.ResetCounts();
        auto command = std::make_shared<PlainCommand>(c.url, nullptr);
        command->Execute();
        ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        // Longer than the one-second retry delay, so a retry that had been scheduled would show up
        // in the request total.
        RunFor(2.5f);
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(command->errorReason(), ErrorReason::DownloadError);
        // tries() counts scheduled retries and not requests, so it is 0 even in the rows where the
        // server saw one request.
        EXPECT_EQ(command->tries(), 0) << "no further try was scheduled";
        EXPECT_EQ(server_.TotalRequests(), c.served);
    }
    server_.ClearFaults();
}

TEST_F(RemoteCommandTest, DownloadFailedIsRaisedOnlyWhileTheMonitorSaysConnected) {
    struct Case {
        ConnectionStatus status;
        bool withDispatcher;
        int events;
    };
    // The event needs both a Connected status and a dispatcher. The command itself fails in all
    // four rows, so only the announcement depends on them.
    const Case cases[] = {
        {ConnectionStatus::Connected, true, 1},
        {ConnectionStatus::Disconnected, true, 0},
        {ConnectionStatus::Unset, true, 0},
        {ConnectionStatus::Connected, false, 0},
    };
    server_.SetFault("*", ContentServerFault::Status(503));
    Tavrix::EventDispatcher dispatcher("app");
    EventCounter failed(dispatcher, Charadix::InitEvent::DOWNLOAD_FAILED);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        failed.count = 0;
        // No monitor is running here; the status is set directly and the command reads it when it
        // fails.
        NetworkMonitor::SetStatusForTests(c.status);
        auto command = std::make_shared<PlainCommand>(Url("doc.json"),
                                                      c.withDispatcher ? &dispatcher : nullptr);
        command->Execute();
        ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(failed.count, c.events);
    }
}

TEST_F(RemoteCommandTest, PlainHttpToAnOutsideHostIsRefusedAndEndsAsAFailure) {
    // The address is well formed, unlike some in the table above; what gets it refused is plain
    // http combined with an outside host.
    auto command = std::make_shared<PlainCommand>("http://example.com/doc.json", nullptr);
    command->Execute();
    ASSERT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
    EXPECT_EQ(command->result, Result::Failed);
    EXPECT_EQ(command->errorReason(), ErrorReason::DownloadError);
    EXPECT_EQ(command->tries(), 0) << "refused again would be refused again";
}

TEST_F(RemoteCommandTest, AbortStopsThePendingRetryAndReportsOnce) {
    server_.SetFault("*", ContentServerFault::Status(500));
    auto command = std::make_shared<PlainCommand>(Url("doc.json"), nullptr);
    int aborts = 0, fails = 0;
    command->onAbort.Add([&](Tavrix::BaseCommand&) { ++aborts; });
    command->onFail.Add([&](Tavrix::BaseCommand&) { ++fails; });
    command->Execute();
    // The count reaches 1 when the retry is scheduled, before it is sent, so the abort lands
    // inside the one-second wait.
    ASSERT_TRUE(RunUntil([&] { return command->tries() == 1; }));
    command->Abort();
    // Five seconds is well past the moment the retry was due. The server total staying at 1 shows
    // that it was cancelled, and the abort is reported through onAbort alone, not as a failure
    // too.
    RunFor(5.0f);
    EXPECT_EQ(server_.RequestCount("/doc.json"), 1u);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(command->result, Result::Aborted);
}

TEST_F(RemoteCommandTest, ValidOnlyWithAnAddressAndNamedAfterIt) {
    // Neither command is executed: validity and the printed name can be asked for beforehand, and
    // an empty address is enough to make a command invalid.
    PlainCommand none("", nullptr);
    EXPECT_FALSE(none.IsValid());
    PlainCommand some("https://content.example/doc.json", nullptr);
    EXPECT_TRUE(some.IsValid());
    EXPECT_EQ(some.ToString(), "RemoteCommand [https://content.example/doc.json]");
}

}  // namespace
}  // namespace RemoteTests
