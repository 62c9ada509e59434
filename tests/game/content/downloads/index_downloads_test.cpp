/*
 * Builds the start-up download queue and runs it whole against served files, checking the order of
 * its commands, their staggered starts and retries, the game data they fill, and their outcomes
 * when the server misbehaves. The fixture serves a sound set of files; a test then sets faults or
 * replaces bodies before it starts the queue. Results are gathered through the queue's callbacks
 * and keyed by command name. Cache files and stored dates outlive a queue, which is what lets a
 * second run read the same documents without GETs.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/category_config.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/downloads/configuration_downloads.h"
#include "game/content/downloads/index_download_commands.h"
#include "tests/game/content/remote/remote_fixture.h"

namespace RemoteTests {
namespace {

using Charadix::ConfigurationDownloads;
using Charadix::GameData;
using Engine::ContentServerFault;
using Result = Tavrix::BaseCommand::Result;

// One document serves all five index downloads: the index names an item and items holds its
// details. The %22 in quote is an encoded quotation mark, which would end the string early if the
// escapes were decoded before the JSON is parsed.
constexpr const char* kIndexDocument = R"({
  "index": {"top": [{"id": "spring", "type": "static"}]},
  "items": {"spring": {"title": "Spring%20Sale", "quote": "a%22b"}}})";

// The content server's files of one start.
class IndexDownloadsTest : public RemoteFixture {
  protected:
    void SetUp() override {
        RemoteFixture::SetUp();
        Serve("charadix-version/version.txt", R"({"version":"1.0.0"})");
        Serve("charadix-categories/index-8.json",
              R"({"categories": {"Movies": {"theme": 2, "decks": {"new": ["a.Deck.Space"]}}}})");
        for (const char* path : kIndexPaths) Serve(path, kIndexDocument);
        Serve("charadix/net.charadix.Charadix.Decks.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>Decks</key><array><dict><key>DeckIdentifier</key>"
              "<string>net.charadix.Deck.Animals</string></dict></array></dict></plist>\n");
    }
    // The order matters: the queue order test expects the index commands in just this sequence.
    static constexpr const char* kIndexPaths[] = {
        "charadix-bundles/index-7.json", "charadix-content-items/index-4.json",
        "charadix-special-events/index-2.json", "charadix-weekly-specials/index-4.json",
        "charadix-welcome-offers/index-3.json"};

    // Runs a queue to its end; the outcome of each command by its name.
    std::map<std::string, Result> RunQueue(Tavrix::ParallelCommandQueue& queue,
                                           std::vector<std::string>* order = nullptr) {
        std::map<std::string, Result> outcome;
        bool complete = false;
        // Both callbacks hold references to this call's locals and stay registered with the queue,
        // so give each queue to RunQueue once and do not run it afterwards. Commands sharing a
        // name would fall together in the map, while order keeps one entry for every command that
        // ends.
        const auto note = [&](Tavrix::BaseCommand& c) {
            outcome[c.ToString()] = c.result;
            if (order) order->push_back(c.ToString());
        };
        queue.onCommandSuccess.Add(note);
        queue.onCommandFail.Add(note);
        queue.onComplete.Add([&] { complete = true; });
        queue.StartProcessing();
        EXPECT_TRUE(RunUntil([&] { return complete; }, 4000));
        return outcome;
    }
    // The text that an index command returns from ToString, so the url must match to the letter.
    std::string Index(const std::string& path) const { return "RemoteCommand [" + Url(path) + "]"; }

    GameData gameData_;
};

// Succeeds as soon as it is executed and sends nothing. Its name in the recorded order shows where
// the queue places the extra command it is handed.
class Marker : public Tavrix::BaseCommand {
  public:
    bool IsValid() override { return true; }
    void Execute() override { NotifySuccess(); }
    std::string ToString() const override { return "content versions"; }

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

TEST_F(IndexDownloadsTest, TheQueueHoldsTheDownloadsInTheirOrder) {
    auto queue = ConfigurationDownloads::MakeQueue(&gameData_, nullptr, std::make_shared<Marker>());
    EXPECT_EQ(queue->parallelCommandCount, 7);
    queue->parallelCommandCount = 1;  // one at a time shows the order
    std::vector<std::string> order;
    RunQueue(*queue, &order);
    // The extra command lands after the four fixed downloads and before the five index files, ten
    // names in all.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "DownloadTimeCommand", "DownloadMinVersionCommand",
                         "DownloadDeckListCommand", "DownloadCategoryDataCommand",
                         "content versions", Index(kIndexPaths[0]), Index(kIndexPaths[1]),
                         Index(kIndexPaths[2]), Index(kIndexPaths[3]), Index(kIndexPaths[4])}));
}

TEST_F(IndexDownloadsTest, AllRunAtOnceAndLeaveStaggeredWithTheirDelaysBeforeEachRetry) {
    for (const char* path : kIndexPaths)
        server_.SetFault("/" + std::string(path), ContentServerFault::Status(500));
    server_.SetFault("/charadix-categories/index-8.json", ContentServerFault::Status(500));
    auto queue = ConfigurationDownloads::MakeQueue(&gameData_, nullptr);
    const float started = Engine::Time::time();
    std::map<std::string, std::vector<float>> sentAt;
    // What each path should wait before it is sent. The bundle index is given the fault too but is
    // not timed here.
    const std::vector<std::pair<std::string, float>> delays = {
        {"/charadix-categories/index-8.json", 0.1f},
        {"/charadix-content-items/index-4.json", 0.1f},
        {"/charadix-special-events/index-2.json", 0.2f},
        {"/charadix-weekly-specials/index-4.json", 0.3f},
        {"/charadix-welcome-offers/index-3.json", 0.3f}};
    bool complete = false;
    queue->onComplete.Add([&] { complete = true; });
    queue->StartProcessing();
    // Without an extra command the queue holds nine: seven run at once and two wait.
    EXPECT_EQ(queue->currentCommandExecutingCount(), 7);
    EXPECT_EQ(queue->commandCount(), 2) << "the last two wait for a free slot";
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& [path, delay] : delays)
                while (sentAt[path].size() < server_.RequestCount(path))
                    sentAt[path].push_back(Engine::Time::time());
            return complete;
        },
        1000, 0.02f));
    // For a delay of 0.3 the first request must leave 0.3 to 0.45 s after the start, and each
    // retry 1.25 to 1.6 s after the one before, which is the 1 s retry delay plus the start delay
    // again. The margin on the first request also covers the wait for a slot, which the commands
    // without a fault free early.
    for (const auto& [path, delay] : delays) {
        SCOPED_TRACE(path);
        const std::vector<float>& times = sentAt[path];
        ASSERT_EQ(times.size(), 4u);
        EXPECT_GE(times[0] - started, delay - 1e-3f);
        EXPECT_LE(times[0] - started, delay + 0.15f);
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], 1.0f + delay - 0.05f);
            EXPECT_LE(times[i] - times[i - 1], 1.0f + delay + 0.3f);
        }
    }
}

TEST_F(IndexDownloadsTest, FillsGameDataWithDecodedDocumentsFromTheServerAndThenTheCache) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "downloaded" : "cached");
        // A new GameData for each pass, so in the second pass whatever is filled in must have come
        // from the cache.
        GameData data;
        server_.ResetCounts();
        auto queue = ConfigurationDownloads::MakeQueue(&data, nullptr);
        const auto outcome = RunQueue(*queue);
        for (const auto& [name, result] : outcome) EXPECT_EQ(result, Result::Success) << name;
        ASSERT_TRUE(data.categoryConfigContainer);
        EXPECT_EQ(data.categoryConfigContainer->categories.at("Movies").theme, 2);
        ASSERT_TRUE(data.bundleConfig);
        ASSERT_TRUE(data.contentItemsConfig);
        ASSERT_TRUE(data.eventConfig);
        ASSERT_TRUE(data.carouselConfig);
        ASSERT_TRUE(data.welcomeEventConfig);
        const auto item = data.carouselConfig->GetDetails("spring");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetMetaData()->at("title"), "Spring Sale");
        // The decoded quotation mark is part of the value and did not cut it short.
        EXPECT_EQ(item->GetMetaData()->at("quote"), "a\"b");
        for (const char* path : kIndexPaths)
            EXPECT_EQ(server_.RequestCount("/" + std::string(path), "GET"), run == 0 ? 1u : 0u);
    }
}

TEST_F(IndexDownloadsTest, HostileServerEveryCommandReportsWithinItsTimeOuts) {
    struct Case {
        const char* name;
        ContentServerFault fault;
        std::string body;
    };
    // The faults cover a refused request, a body cut off, a body that is not JSON, one of more
    // than 204,800 bytes, and one that never finishes. The same body is served for every document,
    // so no command gets a usable answer.
    const Case cases[] = {
        {"500 on every path", ContentServerFault::Status(500), kIndexDocument},
        {"truncated bodies", ContentServerFault::Truncate(5), kIndexDocument},
        {"garbage JSON", ContentServerFault{}, "{\"index\": [}}} %22"},
        {"a document over the body cap", ContentServerFault{},
         "{\"items\":{\"a\":\"" + std::string(200 * 1024, 'x') + "\"}}"},
        {"stalled bodies", ContentServerFault::Stall(), kIndexDocument},
    };
    Engine::HttpSettings quick = Settings();
    // The stalled case ends only through this limit, and every retry waits it out again, so it is
    // kept short.
    quick.totalTimeoutMilliseconds = 300;
    client_->SetSettings(quick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        server_.ClearFaults();
        Serve("charadix-version/version.txt", c.body);
        Serve("charadix-categories/index-8.json", c.body);
        for (const char* path : kIndexPaths) Serve(path, c.body);
        Serve("charadix/net.charadix.Charadix.Decks.plist", c.body);
        server_.SetFault("*", c.fault);
        GameData data;
        auto queue = ConfigurationDownloads::MakeQueue(&data, nullptr);
        const auto outcome = RunQueue(*queue);
        // Every command must report, not just the quick ones: four fixed downloads and five index
        // files. A command that hung would keep the queue from completing.
        ASSERT_EQ(outcome.size(), 9u);
        for (const auto& [name, result] : outcome) {
            SCOPED_TRACE(name);
            // The time command is the exception because it falls back on the device clock when the
            // server gives no usable answer.
            EXPECT_EQ(result, name == "DownloadTimeCommand" ? Result::Success : Result::Failed);
        }
        EXPECT_FALSE(data.carouselConfig);
        EXPECT_FALSE(data.bundleConfig);
    }
    server_.ClearFaults();
}

}  // namespace
}  // namespace RemoteTests
