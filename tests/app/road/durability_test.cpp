// What a start writes reaches the disk before it is recorded as installed:
// the decks' folders, their "data.json" and the caches are written without
// a flush each and made durable by one sync before the versions file names
// them; a "data.json" that a crash tore before that sync is rebuilt by the
// next start; and a start with nothing new writes no preferences file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/durability.h"
#include "tests/app/road/road_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace RoadTests;
using Engine::Durability;
using Step = Durability::Step;

class RoadDurabilityTest : public ContentRoadTest {
  protected:
    void SetUp() override {
        ContentRoadTest::SetUp();
        Durability::ResetForTests();
        // A healthy server on a busy machine: time-outs no answer here needs.
        Engine::HttpSettings patient = client_->settings();
        patient.connectTimeoutMilliseconds = 10'000;
        patient.totalTimeoutMilliseconds = 20'000;
        client_->SetSettings(patient);
    }
    void TearDown() override {
        Durability::SetObserver(nullptr);
        Durability::SetSyncHook(nullptr);
        Durability::ResetForTests();
        ContentRoadTest::TearDown();
    }
    fs::path Versions() const { return data() / "versions"; }
    // A start as a new process makes it: the preferences read from the
    // folder, the road, and the preferences saved at its end.
    Run Start() {
        Engine::PlayerPrefs::Reopen();
        Run run = RunRoad();
        Engine::PlayerPrefs::Save();
        return run;
    }
    std::size_t ZipGets() {
        std::size_t gets = 0;
        for (const auto& entry : fs::recursive_directory_iterator(site()))
            if (entry.is_regular_file() && entry.path().extension() == ".zip")
                gets += server_.server()->RequestCount(
                    "/" + fs::relative(entry.path(), site()).string(), "GET");
        return gets;
    }
};

bool Same(const fs::path& a, const fs::path& b) {
    return fs::weakly_canonical(a) == fs::weakly_canonical(b);
}

bool ReadsAsJson(const fs::path& file) {
    std::string why;
    return !Engine::OutsideJson::Parse(Engine::File::ReadAllText(file.string()), &why)
                .is_discarded();
}

TEST_F(RoadDurabilityTest, NothingIsRecordedAsInstalledBeforeItsFilesAreOnTheDisk) {
    std::vector<std::pair<Step, std::string>> steps;
    Durability::SetObserver(
        [&steps](Step step, const std::string& path) { steps.emplace_back(step, path); });
    const Run run = Start();
    Durability::SetObserver(nullptr);
    ASSERT_TRUE(run.outcome.decksLoaded);
    ASSERT_TRUE(run.outcome.deckList);
    ASSERT_FALSE(run.playable.empty());

    std::size_t record = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].first == Step::Flushed && Same(steps[i].second, Versions())) record = i;
    ASSERT_LT(record, steps.size()) << "the versions file was not written";
    // The last sync before the record comes after every write of the batch.
    std::size_t sync = record;
    for (std::size_t i = 0; i < record; ++i)
        if (steps[i].first == Step::Synced) sync = i;
    ASSERT_LT(sync, record) << "no sync before the versions file";
    for (std::size_t i = sync; i < record; ++i)
        EXPECT_NE(steps[i].first, Step::Deferred) << steps[i].second << " after the sync";
    for (const auto& [step, path] : steps) EXPECT_NE(step, Step::SyncFailed) << path;

    // Every playable deck's folder and its "data.json" were in the batch,
    // none of them flushed on its own.
    for (const auto& config : run.outcome.deckList->allDecks()) {
        const std::string& deck = config->deckId;
        if (config->downloadContentsUrl.empty() || !run.playable.count(deck)) continue;
        SCOPED_TRACE(deck);
        const fs::path folder = data() / deck;
        const auto at = [&](Step step, const fs::path& path) {
            for (std::size_t i = 0; i < steps.size(); ++i)
                if (steps[i].first == step && Same(steps[i].second, path)) return i;
            return steps.size();
        };
        EXPECT_LT(at(Step::Deferred, folder), sync);
        EXPECT_LT(at(Step::Deferred, folder / "data.json"), sync);
        EXPECT_EQ(at(Step::Flushed, folder / "data.json"), steps.size());
    }
    // Only the record and the preferences wait on the disk by themselves.
    for (const auto& [step, path] : steps) {
        if (step != Step::Flushed) continue;
        EXPECT_TRUE(Same(path, Versions()) ||
                    fs::path(path).filename() == Engine::PreferencesStore::FileName)
            << path;
    }
}

TEST_F(RoadDurabilityTest, ASyncThatFailsRecordsNothingAndTheNextStartDownloadsAgain) {
    Durability::SetSyncHook([](const std::string&) { return false; });
    TestSupport::LogCapture log;
    const Run failed = Start();
    Durability::SetSyncHook(nullptr);
    ASSERT_TRUE(failed.outcome.decksLoaded);
    // The decks play in this run; nothing records them as installed.
    EXPECT_FALSE(failed.playable.empty());
    EXPECT_FALSE(fs::exists(Versions()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Error when saving content list to disk!"));

    Durability::ResetForTests();
    server_.server()->ResetCounts();
    const Run next = Start();
    EXPECT_EQ(next.playable, failed.playable);
    EXPECT_GT(ZipGets(), 0u);
    EXPECT_TRUE(fs::exists(Versions()));
}

// The child runs a start that is cut off at the sync as a power cut would
// cut it: the "data.json" it wrote is torn on the disk, and the process ends.
TEST_F(RoadDurabilityTest, ADataJsonTornByACrashBeforeTheSyncIsRebuiltByTheNextStart) {
    const Run first = Start();
    ASSERT_TRUE(first.outcome.decksLoaded);
    ASSERT_FALSE(first.playable.empty());
    ASSERT_TRUE(fs::exists(Versions()));
    fs::path json;
    for (const std::string& deck : first.playable)
        if (fs::exists(data() / deck / "data.json")) {
            json = data() / deck / "data.json";
            break;
        }
    ASSERT_FALSE(json.empty()) << "no downloaded deck plays";
    const std::string whole = Engine::File::ReadAllText(json.string());

    struct Tear {
        const char* what;
        std::string left;
    };
    const std::vector<Tear> tears = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"zeros of its length", std::string(whole.size(), '\0')},
    };
    constexpr int kCutAtTheSync = 42;
    for (const Tear& tear : tears) {
        SCOPED_TRACE(tear.what);
        // A start that finds the deck installed but without its copy writes
        // the copy again, and syncs it at the end of the deck step.
        fs::remove(json);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Durability::SetSyncHook([&](const std::string&) -> bool {
                Engine::File::WriteAllText(json.string(), tear.left);
                ::_exit(kCutAtTheSync);
            });
            client_ = std::make_shared<Engine::CurlHttpClient>(client_->settings());
            Engine::WebRequests::SetClient(client_);
            Start();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), kCutAtTheSync) << "the start never reached its sync";
        ASSERT_FALSE(ReadsAsJson(json));

        server_.server()->ResetCounts();
        const Run next = Start();
        EXPECT_EQ(next.playable, first.playable);
        EXPECT_EQ(next.catalogue, first.catalogue);
        // Read from its folder again, not downloaded, with its copy rebuilt.
        EXPECT_EQ(ZipGets(), 0u);
        EXPECT_EQ(Engine::File::ReadAllText(json.string()), whole);
    }
}

// Which file stands at a path, and when it was written.
std::pair<ino_t, long long> Identity(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {0, 0};
    return {info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

TEST_F(RoadDurabilityTest, AStartWithNothingNewWritesNoPreferencesFile) {
    const fs::path prefs = data() / Engine::PreferencesStore::FileName;
    ASSERT_TRUE(Start().outcome.decksLoaded);
    const auto saved = Identity(prefs);
    ASSERT_NE(saved.first, 0u);

    const Run again = Start();
    ASSERT_TRUE(again.outcome.decksLoaded);
    EXPECT_EQ(Identity(prefs), saved);

    // A document the server changed has a new date to keep.
    Age(DeckListFile(), 120);
    const Run changed = Start();
    ASSERT_TRUE(changed.outcome.decksLoaded);
    EXPECT_NE(Identity(prefs), saved);
}

}  // namespace
