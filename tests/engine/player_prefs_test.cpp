#include "engine/system/player_prefs.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::File;
using Engine::PreferencesStore;

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        File::SetBeforeAtomicRenameHook(nullptr);
        Engine::PlayerPrefs::Reopen();
        Engine::Application::ResetForTests();
    }
    std::string Folder() const { return (dir.path() / "prefs").string(); }
    std::string FilePath() const {
        return Engine::Path::Combine(Folder(), PreferencesStore::FileName);
    }
    TestSupport::TempDir dir;
};

TEST_F(PlayerPrefsTest, SavedValuesAreReadBackByANewStoreOverTheSameFolder) {
    const std::string awkward("line one\nline two\0zero\xFF", 23);
    {
        PreferencesStore store(Folder());
        store.SetString("text", awkward);
        store.SetString("", "empty key");
        store.SetInt("count", -7);
        store.SetFloat("volume", 0.35f);
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reread(Folder());
    EXPECT_EQ(reread.GetString("text"), awkward);
    EXPECT_EQ(reread.GetString(""), "empty key");
    EXPECT_EQ(reread.GetInt("count"), -7);
    EXPECT_EQ(reread.GetFloat("volume"), 0.35f);
    EXPECT_FALSE(reread.HasKey("gone"));

    reread.DeleteAll();
    ASSERT_TRUE(reread.Save());
    EXPECT_FALSE(PreferencesStore(Folder()).HasKey("count"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesDoNotReachTheFile) {
    PreferencesStore store(Folder());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    EXPECT_EQ(PreferencesStore(Folder()).GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, EntriesKeepTheirTypeAndOtherReadsGiveTheDefault) {
    PreferencesStore store(Folder());
    store.SetString("s", "12");
    store.SetInt("i", 12);
    store.SetFloat("f", 1.5f);
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetFloat("s", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("i", 3.0f), 3.0f);
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetInt("missing", 4), 4);
    store.SetString("empty", "");
    EXPECT_EQ(store.TryGetString("s"), std::optional<std::string>("12"));
    EXPECT_EQ(store.TryGetString("empty"), std::optional<std::string>(""));
    EXPECT_EQ(store.TryGetString("i"), std::nullopt);
    EXPECT_EQ(store.TryGetString("missing"), std::nullopt);
    EXPECT_TRUE(store.HasKey("s"));
    store.SetInt("s", 3);  // a write replaces the type too
    EXPECT_EQ(store.GetInt("s", 5), 3);
    EXPECT_EQ(store.GetString("s", "d"), "d");
}

TEST_F(PlayerPrefsTest, ASaveThatDiesBeforeTheRenameLeavesTheOldFileIntact) {
    {
        PreferencesStore store(Folder());
        store.SetString("level", "old");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = File::ReadAllText(FilePath());
    TestSupport::LogCapture log;
    {
        PreferencesStore store(Folder());
        store.SetString("level", "new");
        File::SetBeforeAtomicRenameHook(
            [](const std::string&) { throw Engine::IOException("killed"); });
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't save preferences"));
        EXPECT_EQ(store.GetString("level"), "new");  // kept in memory for a later try
    }
    EXPECT_EQ(File::ReadAllText(FilePath()), before);
    EXPECT_EQ(PreferencesStore(Folder()).GetString("level"), "old");
    EXPECT_EQ(Engine::Directory::GetFiles(Folder()).size(), 1u);
}

TEST_F(PlayerPrefsTest, ACorruptFileIsLoggedAndGivesAnEmptyStore) {
    {
        PreferencesStore store(Folder());
        store.SetString("a", "some text value");
        store.SetInt("b", 1);
        ASSERT_TRUE(store.Save());
    }
    const std::string good = File::ReadAllText(FilePath());
    std::string flipped = good;
    flipped[20] = static_cast<char>(flipped[20] ^ 0x40);
    const std::string damaged[] = {
        good.substr(0, good.size() - 5),  // cut short
        flipped,                          // one bit changed
        "garbage",                        // not ours at all
        std::string(),                    // empty
        good + "x",                       // extra byte
    };
    for (const std::string& contents : damaged) {
        File::WriteAllText(FilePath(), contents);
        TestSupport::LogCapture log;
        PreferencesStore store(Folder());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is corrupt")) << contents.size();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(File::Exists(FilePath() + ".corrupt"));
        EXPECT_FALSE(File::Exists(FilePath()));
        // The empty store works and saves normally afterwards.
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferencesStore(Folder()).GetInt("b"), 2);
    }
}

TEST_F(PlayerPrefsTest, TheApplicationStoreLivesInThePersistentDataFolder) {
    Engine::Application::SetPersistentDataPath(Folder());
    Engine::PlayerPrefs::Reopen();
    Engine::PlayerPrefs::SetString("LANGUAGE", "de");
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    EXPECT_TRUE(File::Exists(FilePath()));
    EXPECT_EQ(PreferencesStore(Folder()).GetString("LANGUAGE"), "de");
}

}  // namespace
