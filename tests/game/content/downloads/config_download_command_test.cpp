/*
 * Runs a download command against the fixture's content server and checks its timing, its
 * decoding, its cache and its abort. The small command subclass supplies only the reading step and
 * records each name it accepts, so the tests can tell what was read and from which copy. Commands
 * run one after another share the cache file and the stored preferences, which is how a second run
 * can do without a GET. Each test first serves a document, then executes a command and runs frames
 * until its result is set.
 */
#include "game/content/downloads/config_download_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/system/files.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "game/content/downloads/remote_document.h"
#include "game/content/remote/encryption.h"
#include "tests/game/content/remote/remote_fixture.h"

namespace RemoteTests {
namespace {

using Charadix::ErrorReason;
using Engine::ContentServerFault;
using Engine::PlayerPrefs;
using Result = Tavrix::BaseCommand::Result;

// Reads documents holding a "name"; keeps what it read.
class NamedConfigCommand : public Charadix::ConfigDownloadCommand {
  public:
    NamedConfigCommand(std::string url, float delay)
        : ConfigDownloadCommand(std::move(url), "named.json", delay, nullptr) {}
    std::vector<std::string> names;

  protected:
    // Returning false refuses the document: the command then fails with DataParsingError, or
    // fetches again if the refused copy came from the cache. The key is looked up only after root
    // is known to be an object that holds it.
    bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) override {
        const Engine::OrderedJson& root = *document;
        if (!root.is_object() || !root.contains("name") || !root["name"].is_string()) return false;
        names.push_back(root["name"].get<std::string>());
        return true;
    }
};

class ConfigDownloadTest : public RemoteFixture {
  protected:
    std::string CachePath() const { return (data_.path() / "data" / "named.json").string(); }
};

TEST_F(ConfigDownloadTest, EveryTryWaitsTheStartDelayOnTopOfTheRetryDelay) {
    Serve("idx.json", R"({"name":"x"})");
    server_.SetFault("*", ContentServerFault::Status(500));
    Tavrix::ParallelCommandQueue queue(7);
    auto command = std::make_shared<NamedConfigCommand>(Url("idx.json"), 0.3f);
    queue.PushCommand(command);
    const float started = Engine::Time::time();
    queue.StartProcessing();
    std::vector<float> sentAt;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Adds one time for each request that arrived since the last frame, so sentAt is only
            // as exact as the 0.02 s step.
            while (sentAt.size() < server_.RequestCount("/idx.json"))
                sentAt.push_back(Engine::Time::time());
            return command->result != Result::NotSet;
        },
        600, 0.02f));
    // One first try and three retries. A gap is 1 s of retry delay plus the 0.3 s start delay, so
    // about 1.3 s, checked as 1.25 to 1.6.
    ASSERT_EQ(sentAt.size(), 4u);
    EXPECT_GE(sentAt[0] - started, 0.3f - 1e-3f);
    EXPECT_LE(sentAt[0] - started, 0.45f);
    for (std::size_t i = 1; i < sentAt.size(); ++i) {
        EXPECT_GE(sentAt[i] - sentAt[i - 1], 1.25f);
        EXPECT_LE(sentAt[i] - sentAt[i - 1], 1.6f);
    }
    EXPECT_EQ(command->errorReason(), ErrorReason::DownloadError);
}

TEST_F(ConfigDownloadTest, EscapesAreDecodedBeforeReadingAndCachedDecoded) {
    Serve("idx.json", R"({"name":"Spring%20Sale"})");
    auto first = std::make_shared<NamedConfigCommand>(Url("idx.json"), 0.1f);
    first->Execute();
    ASSERT_TRUE(RunUntil([&] { return first->result != Result::NotSet; }));
    EXPECT_EQ(first->result, Result::Success);
    EXPECT_EQ(first->names, std::vector<std::string>{"Spring Sale"});
    EXPECT_EQ(Charadix::Encryption::Decrypt(Engine::File::ReadAllText(CachePath())),
              R"({"name":"Spring Sale"})");

    auto second = std::make_shared<NamedConfigCommand>(Url("idx.json"), 0.1f);
    second->Execute();
    ASSERT_TRUE(RunUntil([&] { return second->result != Result::NotSet; }));
    EXPECT_EQ(second->result, Result::Success);
    EXPECT_EQ(second->names, std::vector<std::string>{"Spring Sale"});
    // Both runs are counted here, so the one GET belongs to the first and the second read the
    // cache.
    EXPECT_EQ(server_.RequestCount("/idx.json", "GET"), 1u);
}

TEST_F(ConfigDownloadTest, ADocumentTheReaderRefusesFailsAndACachedOneIsFetchedAgain) {
    Serve("idx.json", R"({"other":1})");
    auto bad = std::make_shared<NamedConfigCommand>(Url("idx.json"), 0.1f);
    bad->Execute();
    ASSERT_TRUE(RunUntil([&] { return bad->result != Result::NotSet; }));
    EXPECT_EQ(bad->result, Result::Failed);
    EXPECT_EQ(bad->errorReason(), ErrorReason::DataParsingError);
    EXPECT_FALSE(Engine::File::Exists(CachePath()));

    Serve("idx.json", R"({"name":"good"})");
    auto good = std::make_shared<NamedConfigCommand>(Url("idx.json"), 0.1f);
    good->Execute();
    ASSERT_TRUE(RunUntil([&] { return good->result != Result::NotSet; }));
    ASSERT_EQ(good->result, Result::Success);
    // Puts a copy in the cache that decrypts and parses but has no name. The served file is
    // untouched, so only the reader's refusal can cause the GET counted below.
    Engine::File::WriteAllText(CachePath(), Charadix::Encryption::Encrypt(R"({"other":1})"));
    server_.ResetCounts();
    auto again = std::make_shared<NamedConfigCommand>(Url("idx.json"), 0.1f);
    again->Execute();
    ASSERT_TRUE(RunUntil([&] { return again->result != Result::NotSet; }));
    EXPECT_EQ(again->result, Result::Success);
    EXPECT_EQ(again->names, std::vector<std::string>{"good"});
    EXPECT_EQ(server_.RequestCount("/idx.json", "GET"), 1u);
}

TEST_F(ConfigDownloadTest, AbortBeforeTheStartDelaySendsNothing) {
    Serve("idx.json", R"({"name":"x"})");
    auto command = std::make_shared<NamedConfigCommand>(Url("idx.json"), 0.3f);
    command->Execute();
    // One frame of 0.1 s ends short of the 0.3 s delay; the 1 s run after the abort goes well past
    // it, so a delay still pending would show as a request.
    Frame(0.1f);
    command->Abort();
    RunFor(1.0f);
    EXPECT_EQ(command->result, Result::Aborted);
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

}  // namespace
}  // namespace RemoteTests
