// Writes batched for one sync: what is noted, what a sync reports, and a
// failed sync keeping the writes pending for the next try.

#include "engine/system/durability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/files.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::Durability;
using Engine::File;
using Step = Durability::Step;

class DurabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Durability::ResetForTests();
        Durability::SetObserver(
            [this](Step step, const std::string& path) { steps.emplace_back(step, path); });
    }
    void TearDown() override {
        Durability::SetObserver(nullptr);
        Durability::SetSyncHook(nullptr);
        Durability::ResetForTests();
    }
    std::string At(const std::string& name) const { return (dir.path() / name).string(); }

    TestSupport::TempDir dir;
    std::vector<std::pair<Step, std::string>> steps;
};

TEST_F(DurabilityTest, BatchedWritesWaitForOneSyncAndFlushedOnesForNone) {
    File::WriteAtomically(At("a.json"), "a", File::Flush::Batched);
    File::WriteAtomically(At("b.json"), "b", File::Flush::Batched);
    File::WriteAtomically(At("record"), "r");
    // A batched file reads back whole at once; only the disk waits.
    EXPECT_EQ(File::ReadAllText(At("a.json")), "a");
    EXPECT_TRUE(Durability::HasPending());

    std::vector<std::string> synced;
    Durability::SetSyncHook([&](const std::string& folder) {
        synced.push_back(folder);
        return true;
    });
    EXPECT_TRUE(Durability::SyncPending());
    EXPECT_FALSE(Durability::HasPending());
    // Both files lie on one file system: one sync for them.
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0], dir.str());
    const std::vector<std::pair<Step, std::string>> expected = {
        {Step::Deferred, At("a.json")},
        {Step::Deferred, At("b.json")},
        {Step::Flushed, At("record")},
        {Step::Synced, dir.str()},
    };
    EXPECT_EQ(steps, expected);

    // Nothing pending: no sync at all.
    steps.clear();
    EXPECT_TRUE(Durability::SyncPending());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(synced.size(), 1u);
}

TEST_F(DurabilityTest, AFailedSyncKeepsTheWritesPendingForTheNextOne) {
    Durability::NoteDeferred(At("folder-that-is-not-there/file"));
    bool fail = true;
    Durability::SetSyncHook([&](const std::string&) { return !fail; });
    EXPECT_FALSE(Durability::SyncPending());
    EXPECT_TRUE(Durability::HasPending());
    ASSERT_FALSE(steps.empty());
    // The nearest folder that exists is what gets synced.
    EXPECT_EQ(steps.back(), std::make_pair(Step::SyncFailed, dir.str()));

    fail = false;
    EXPECT_TRUE(Durability::SyncPending());
    EXPECT_FALSE(Durability::HasPending());
    EXPECT_EQ(steps.back(), std::make_pair(Step::Synced, dir.str()));
}

TEST_F(DurabilityTest, TheRealSyncReportsSuccessAlsoForAFolderRemovedSince) {
    std::filesystem::create_directories(At("deck"));
    File::WriteAtomically(At("deck/c.json"), "c", File::Flush::Batched);
    std::filesystem::remove_all(At("deck"));
    EXPECT_TRUE(Durability::SyncPending());
    EXPECT_EQ(steps.back(), std::make_pair(Step::Synced, dir.str()));
}

}  // namespace
