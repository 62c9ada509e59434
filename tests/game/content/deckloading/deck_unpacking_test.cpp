// A downloaded zip unpacked and checked on a worker thread: the deck ends
// as when the main thread does it all, refusals say the same, an abort
// while the thread works leaves nothing behind, extractions running side
// by side keep the data folder within its cap, and the end of the work
// ends the loop's wait between frames.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/system/durability.h"
#include "engine/system/worker_pool.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/deckfiles/deck_cover_pool.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/deckloading/data_folder_usage.h"
#include "game/content/deckloading/download_deck_data_command.h"
#include "game/content/decks/deck_data.h"
#include "tests/game/content/deckloading/decode_gate.h"
#include "tests/game/content/deckloading/deck_zip_support.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace DeckLoadingTests {
namespace {

using Charadix::DeckConfig;
using Charadix::DownloadDeckDataCommand;
using Result = Tavrix::BaseCommand::Result;

constexpr const char* kDeck = "net.charadix.Deck.Animals";
constexpr const char* kOther = "net.charadix.Deck.Food";

// Only the covers are real images; the backs are plain text. The two trees differ in the property
// list, the back and the language folder, so a mixture of them equals neither.
const Files kOld = {{"Deck.plist", PlistFile("old")},
                    {"Cover.png", ImageFile()},
                    {"Back.png", "old back"}};
const Files kNew = {{"Deck.plist", PlistFile("new")},
                    {"Back.png", "new back"},
                    {"Cover.png", ImageFile()},
                    {"fr.lproj/", ""},
                    {"fr.lproj/Cards.strings", "\"a\" = \"b\";"}};

class DeckUnpackingTest : public RemoteTests::RemoteFixture {
  protected:
    void SetUp() override {
        RemoteFixture::SetUp();
        fs::create_directories(Data());
        // The usage total is static and outlives a test, while each test has a data folder of its
        // own. It is forgotten at both ends so that no total is applied to another folder.
        Charadix::DataFolderUsage::Forget();
    }
    void TearDown() override {
        // Joined before the cover pool their work decodes on.
        unpackPool_.reset();
        coverPool_.reset();
        Charadix::DataFolderUsage::Forget();
        RemoteFixture::TearDown();
    }
    fs::path Data() const { return data_.path() / "data"; }

    // threads 0: no unpacking pool, all on the main thread.
    std::shared_ptr<DownloadDeckDataCommand> Start(const std::string& deckId, int threads) {
        // Both pools are made once and shared by later calls, so threads counts only while
        // unpackPool_ is empty: Start(kDeck, 2) and then Start(kOther, 2) run on the same two
        // threads. A test may also put a pool of its own in place first. The command has only been
        // started on return; frames must run before it reports.
        auto deck = std::make_shared<DeckConfig>();
        deck->deckId = deckId;
        deck->downloadContentsUrl = Url(std::string("decks/") + deckId + ".zip");
        auto command = std::make_shared<DownloadDeckDataCommand>(deck, nullptr);
        if (!coverPool_) coverPool_ = std::make_unique<Charadix::DeckCoverPool>(2);
        command->coverPool = coverPool_.get();
        if (threads > 0) {
            if (!unpackPool_) unpackPool_ = std::make_unique<Engine::WorkerPool>(threads);
            command->unpackPool = unpackPool_.get();
        }
        command->Execute();
        return command;
    }
    bool Reported(const std::shared_ptr<DownloadDeckDataCommand>& command) {
        return RunUntil([&] { return command->result != Result::NotSet; });
    }
    // rfind with position 0 can match only at the start of the name, so a result of 0 means the
    // name begins with ".unzip-".
    void ExpectNoStagingLeft() {
        for (const auto& entry : fs::directory_iterator(Data()))
            EXPECT_NE(entry.path().filename().string().rfind(".unzip-", 0), 0u) << entry.path();
    }
    // Written to disk and read back, because ReadTree also lists folders as entries of their own,
    // which a hand-written map may lack. The folder is reused, so what the last call wrote is
    // removed first.
    Files Expected(const Files& files) {
        const fs::path folder = data_.path() / "expected";
        fs::remove_all(folder);
        WriteTree(folder, files);
        return ReadTree(folder);
    }

    // Declared before unpackPool_ and so destroyed after it, the same order that TearDown keeps.
    std::unique_ptr<Charadix::DeckCoverPool> coverPool_;
    std::unique_ptr<Engine::WorkerPool> unpackPool_;
};

TEST_F(DeckUnpackingTest, TheCheckRunsOffTheMainThreadAndTheDeckEndsAsWithoutIt) {
    Serve(std::string("decks/") + kDeck + ".zip", ZipOf(kNew));
    const auto mainThread = std::this_thread::get_id();
    for (const int threads : {0, 2}) {
        SCOPED_TRACE(threads == 0 ? "on the main thread" : "on an unpacking thread");
        // Each round updates the same old deck. The files are written past the command, so the
        // usage total is forgotten and has to be taken anew.
        fs::remove_all(Data() / kDeck);
        WriteTree(Data() / kDeck, kOld);
        Charadix::DataFolderUsage::Forget();
        // The observer may run on an unpacking thread, so the set of thread ids is filled under a
        // lock.
        std::mutex mutex;
        std::set<std::thread::id> parsedOn;
        Charadix::LoadDeckDataFromDiskCommand::SetParseObserverForTests([&](const std::string&) {
            std::lock_guard lock(mutex);
            parsedOn.insert(std::this_thread::get_id());
        });
        std::vector<std::string> deferred;
        Engine::Durability::SetObserver([&](Engine::Durability::Step step, const std::string& path) {
            if (step == Engine::Durability::Step::Deferred) deferred.push_back(path);
        });
        auto command = Start(kDeck, threads);
        ASSERT_TRUE(Reported(command));
        // Both observers refer to locals of this round and must be off before those go out of
        // scope.
        Charadix::LoadDeckDataFromDiskCommand::SetParseObserverForTests(nullptr);
        Engine::Durability::SetObserver(nullptr);
        ASSERT_EQ(command->result, Result::Success) << command->problem();
        EXPECT_FALSE(command->unpacking());

        EXPECT_EQ(ReadTree(Data() / kDeck), Expected(kNew));
        ExpectNoStagingLeft();
        // One deferred step, for the deck's folder itself: the staging folder or a single file in
        // this list would fail the comparison.
        EXPECT_EQ(deferred, std::vector<std::string>{(Data() / kDeck).string()});
        // The total kept along the way must equal a fresh count of the folder, with the old deck's
        // bytes gone and the new one's added.
        EXPECT_EQ(Charadix::DataFolderUsage::Bytes(),
                  Charadix::DataFolderUsage::Measure(Data().string()));
        // One id means that every parse ran on one thread. It is asserted because begin() of an
        // empty set must not be dereferenced below.
        ASSERT_EQ(parsedOn.size(), 1u);
        if (threads == 0)
            EXPECT_EQ(*parsedOn.begin(), mainThread);
        else
            EXPECT_NE(*parsedOn.begin(), mainThread);
        // What the check read goes to the read after the swap.
        auto validated = command->TakeValidated();
        ASSERT_TRUE(validated.parsed);
        // "new" is the tag in the zip's property list; "old" would mean that the replaced folder
        // had been read.
        EXPECT_EQ(validated.parsed->cardCopyFontName, "new");
        EXPECT_TRUE(validated.cover.image.texture);
        EXPECT_EQ(validated.cover.fileName, "Cover.png");
    }
}

TEST_F(DeckUnpackingTest, ARefusedZipLeavesTheOldFolderAndSaysWhy) {
    struct Case {
        const char* name;
        std::string zip;
        const char* logged;
    };
    Files noBack = kNew;
    noBack.erase("Back.png");
    Charadix::ContentSettings settings = Charadix::ContentSettings::Current();
    // The cap is 1,048,576 bytes, and zeros.bin in the last case takes 2,097,152 by itself, so
    // that zip is refused for its size although its cover and back are there.
    settings.maxDeckBytes = 1u << 20;
    Charadix::ContentSettings::SetCurrent(settings);
    // A zip's directory stands at its end, so the first 60 bytes alone cannot be opened as an
    // archive.
    const Case cases[] = {
        {"a damaged zip", ZipOf(kNew).substr(0, 60), "does not open"},
        {"a zip of no deck", ZipOf(noBack), "is not a deck"},
        {"a zip past the deck's cap",
         ZipOf(Files{{"Cover.png", ImageFile()},
                     {"Back.png", "b"},
                     {"zeros.bin", std::string(2u << 20, '\0')}}),
         "bytes a deck may take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Data() / kDeck);
        WriteTree(Data() / kDeck, kOld);
        Serve(std::string("decks/") + kDeck + ".zip", c.zip);
        // A new capture for each case, so that a message logged for the case before cannot satisfy
        // the checks below.
        TestSupport::LogCapture logs;
        auto command = Start(kDeck, 2);
        ASSERT_TRUE(Reported(command));
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(command->errorReason(), Charadix::ErrorReason::DataParsingError);
        EXPECT_EQ(ReadTree(Data() / kDeck), Expected(kOld));
        // The log must name the deck as well as the reason, and problem() must carry the same
        // reason as the log.
        EXPECT_TRUE(logs.Contains(Engine::LogType::Error,
                                  std::string("The zip of deck ") + kDeck + " "));
        EXPECT_TRUE(logs.Contains(Engine::LogType::Error, c.logged));
        EXPECT_NE(command->problem().find(c.logged), std::string::npos) << command->problem();
        ExpectNoStagingLeft();
    }
}

TEST_F(DeckUnpackingTest, AnAbortWhileTheThreadWorksLeavesNoFolderBehind) {
    Serve(std::string("decks/") + kDeck + ".zip", ZipOf(kNew));
    struct Case {
        const char* name;
        // True: the thread is busy with something else, so the work has
        // not begun when the abort comes.
        bool notBegun;
    };
    for (const Case c : {Case{"while its check waits for its cover", false},
                         Case{"before its thread began it", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Data() / kDeck);
        WriteTree(Data() / kDeck, kOld);
        // Held in an optional so that it can be destroyed by hand below, once the pool is joined
        // and before the loop's next case sets up its own gate.
        std::optional<DecodeGate> gate(std::in_place);
        // A single thread, so one blocking task is enough to keep the command's work in the queue.
        // Start finds this pool and makes none.
        unpackPool_ = std::make_unique<Engine::WorkerPool>(1);
        std::mutex blocked;
        std::unique_lock hold(blocked, std::defer_lock);
        // The mutex is locked before the task is submitted; the other way round the task could
        // pass through and leave the thread free.
        if (c.notBegun) {
            hold.lock();
            unpackPool_->Submit([&blocked] { std::lock_guard wait(blocked); });
        }
        auto command = Start(kDeck, 1);
        int successes = 0;
        command->onSuccess.Add([&](Tavrix::BaseCommand&) { ++successes; });
        // unpacking() turns true once the work is handed over, even if it is still queued. The
        // case with a busy thread needs no more than that; the other also waits until a decode
        // stands at the gate, which proves that the check is under way.
        ASSERT_TRUE(RunUntil([&] { return command->unpacking(); }));
        if (!c.notBegun) {
            ASSERT_TRUE(gate->WaitForEntered(1));
        }
        // The worker is still held up here, so the result must be Aborted without waiting for it.
        command->Abort();
        EXPECT_EQ(command->result, Result::Aborted);
        EXPECT_FALSE(command->unpacking());
        // Both holds are released before the pool is joined. With the mutex still locked the
        // blocking task would not return and the join would hang; with the gate closed it would
        // last until the gate's own time limit.
        if (hold.owns_lock()) hold.unlock();
        gate->Open();
        unpackPool_.reset();  // joins whatever still ran
        gate.reset();         // no decode runs now
        // Frames go on for a while, so that a late report from the finished work would show up as
        // a success or a changed folder.
        RunFor(0.5f);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(ReadTree(Data() / kDeck), Expected(kOld));
        ExpectNoStagingLeft();
    }
}

TEST_F(DeckUnpackingTest, TwoExtractionsAtOnceCannotTakeTheDataFolderPastItsCap) {
    for (const char* id : {kDeck, kOther}) Serve(std::string("decks/") + id + ".zip", ZipOf(kNew));
    std::uint64_t deckBytes = 0;
    for (const auto& [name, content] : Expected(kNew)) deckBytes += content.size();
    // Room for one of the two new decks, not for both.
    Charadix::ContentSettings settings = Charadix::ContentSettings::Current();
    // With decks of 1000 bytes the cap would be 1500: one fits, and two, at 2000, do not.
    settings.maxDataBytes = deckBytes + deckBytes / 2;
    Charadix::ContentSettings::SetCurrent(settings);
    DecodeGate gate;
    TestSupport::LogCapture logs;
    auto first = Start(kDeck, 2);
    auto second = Start(kOther, 2);
    // Both checks wait at the gate: each extraction measured its room
    // before either put its folder in place.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Runs frames until both commands are unpacking at the same moment. The time limit only ends
    // the loop; the assertion after it is what fails if they did not get there.
    while (!(first->unpacking() && second->unpacking()) &&
           std::chrono::steady_clock::now() < until) {
        client_->WaitForActivity(5);
        Frame(0.05f);
    }
    // Two decodes can stand at the gate together only because the cover pool has two threads as
    // well; with one, the first decode would hold it and the second would not arrive.
    ASSERT_TRUE(gate.WaitForEntered(2));
    gate.Open();
    ASSERT_TRUE(Reported(first));
    ASSERT_TRUE(Reported(second));
    // Which extraction gets the room depends on how the threads run, so the test counts successes
    // and then picks out the refused one.
    const int landed =
        int(first->result == Result::Success) + int(second->result == Result::Success);
    EXPECT_EQ(landed, 1);
    const auto& refused = first->result == Result::Success ? second : first;
    EXPECT_EQ(refused->result, Result::Failed);
    EXPECT_NE(refused->problem().find("past its limit of " + std::to_string(settings.maxDataBytes)),
              std::string::npos)
        << refused->problem();
    // Checked on the disk itself and then against the kept total, so a refused extraction may
    // leave neither files nor counted bytes behind.
    EXPECT_LE(Charadix::DataFolderUsage::Measure(Data().string()), settings.maxDataBytes);
    EXPECT_EQ(Charadix::DataFolderUsage::Bytes(),
              Charadix::DataFolderUsage::Measure(Data().string()));
    ExpectNoStagingLeft();
}

TEST_F(DeckUnpackingTest, TheEndOfTheWorkEndsTheWaitBetweenFrames) {
    Serve(std::string("decks/") + kDeck + ".zip", ZipOf(kNew));
    auto command = Start(kDeck, 1);
    // Each wait would last half a minute with nothing in flight: only the
    // wake-up of the unpacking thread ends the one after the answer came.
    const auto started = std::chrono::steady_clock::now();
    // At most 20 frames, so a command that does not finish ends the loop and fails on its result.
    for (int frame = 0; frame < 20 && command->result == Result::NotSet; ++frame) {
        client_->WaitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(30));
        Frame(0.05f);
    }
    EXPECT_EQ(command->result, Result::Success) << command->problem();
    // Less than the 30 seconds of a single wait, so even one wait that ran its full length fails
    // the test.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25));
}

}  // namespace
}  // namespace DeckLoadingTests
