/*
 * Checks that preferences survive on disk and that no failure costs the player the file already
 * saved. A PreferencesStore reads its file when it is constructed, keeps changes in memory and
 * writes them on Save, so most tests save with one store and look at the result through a new one
 * over the same folder. Damaged files are set aside as copies, while files that can't be read are
 * left where they are and the store stays in memory. Engine::PlayerPrefs wraps one such store for
 * the whole process, placed by the application's data path; TearDown resets that shared state.
 */
#include "engine/system/player_prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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
        // The hook, the shared store and the data path all outlive the fixture. A hook left in
        // place would make saves in later tests fail.
        File::SetBeforeAtomicRenameHook(nullptr);
        Engine::PlayerPrefs::Reopen();
        Engine::Application::ResetForTests();
    }
    // The fixture doesn't create this folder; the first Save does. Tests that put a file there
    // before any save have to create it themselves.
    std::string Folder() const { return (dir.path() / "prefs").string(); }
    std::string FilePath() const {
        return Engine::Path::Combine(Folder(), PreferencesStore::FileName);
    }
    TestSupport::TempDir dir;
};

TEST_F(PlayerPrefsTest, SavedValuesAreReadBackByANewStoreOverTheSameFolder) {
    // The length is given because the text holds a zero byte, where a plain C string would end: 8
    // + 1 + 8 + 1 + 4 + 1 = 23. The last byte is not valid UTF-8, so text has to be stored as raw
    // bytes.
    const std::string awkward("line one\nline two\0zero\xFF", 23);
    {
        PreferencesStore store(Folder());
        store.SetString("text", awkward);
        // An empty key is a key like any other.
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
    // Compared exactly: the value must come back bit for bit, not rounded on its way through the
    // file.
    EXPECT_EQ(reread.GetFloat("volume"), 0.35f);
    EXPECT_FALSE(reread.HasKey("gone"));

    reread.DeleteAll();
    // Deleting works in memory, like setting; the file loses its values with this Save.
    ASSERT_TRUE(reread.Save());
    EXPECT_FALSE(PreferencesStore(Folder()).HasKey("count"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesDoNotReachTheFile) {
    PreferencesStore store(Folder());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    // The new store reads the file, which still holds the saved 1, while the first store already
    // holds 2.
    EXPECT_EQ(PreferencesStore(Folder()).GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, EntriesKeepTheirTypeAndOtherReadsGiveTheDefault) {
    PreferencesStore store(Folder());
    store.SetString("s", "12");
    store.SetInt("i", 12);
    store.SetFloat("f", 1.5f);
    // Nothing is converted: the text "12" is not read as the integer 12, and the caller gets its
    // own default.
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetFloat("s", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("i", 3.0f), 3.0f);
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetInt("missing", 4), 4);
    // An empty text is a stored value. TryGetString returns it as such and keeps nullopt for a
    // missing key or another type.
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
    // Kept as raw contents, so the comparison below catches any change to the file and not just a
    // changed value.
    const std::string before = File::ReadAllText(FilePath());
    TestSupport::LogCapture log;
    {
        PreferencesStore store(Folder());
        store.SetString("level", "new");
        // Throws at the last moment before the new file would take the old one's place, when its
        // contents are already written elsewhere. Save has to catch this, log it and return false.
        File::SetBeforeAtomicRenameHook(
            [](const std::string&) { throw Engine::IOException("killed"); });
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't save preferences"));
        EXPECT_EQ(store.GetString("level"), "new");  // kept in memory for a later try
    }
    EXPECT_EQ(File::ReadAllText(FilePath()), before);
    EXPECT_EQ(PreferencesStore(Folder()).GetString("level"), "old");
    // One file in the folder means that the temporary of the failed save was removed too.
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
    // 0x40 has a single bit set, so exactly one bit changes and the length stays the same. Only a
    // check over the contents can notice that.
    flipped[20] = static_cast<char>(flipped[20] ^ 0x40);
    const std::string damaged[] = {
        good.substr(0, good.size() - 5),  // cut short
        flipped,                          // one bit changed
        "garbage",                        // not ours at all
        std::string(),                    // empty
        good + "x",                       // extra byte
    };
    for (const std::string& contents : damaged) {
        // Replaces the file that the previous round saved, so each round starts from its own
        // damage.
        File::WriteAllText(FilePath(), contents);
        TestSupport::LogCapture log;
        PreferencesStore store(Folder());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is corrupt")) << contents.size();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(File::Exists(FilePath() + ".corrupt"));
        // The damaged file is moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(File::Exists(FilePath()));
        // The empty store works and saves normally afterwards.
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferencesStore(Folder()).GetInt("b"), 2);
    }
}

TEST_F(PlayerPrefsTest, TheApplicationStoreLivesInThePersistentDataFolder) {
    // The path is set before Reopen, so that the next store to be opened is the one in this
    // folder.
    Engine::Application::SetPersistentDataPath(Folder());
    Engine::PlayerPrefs::Reopen();
    Engine::PlayerPrefs::SetString("LANGUAGE", "de");
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    EXPECT_TRUE(File::Exists(FilePath()));
    EXPECT_EQ(PreferencesStore(Folder()).GetString("LANGUAGE"), "de");
}

// Any read failure but absence leaves the file (or whatever sits at its
// name) alone: the store runs in memory and never saves over it.
TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    namespace fs = std::filesystem;
    {
        PreferencesStore store(Folder());
        store.SetInt("score", 61);
        ASSERT_TRUE(store.Save());
    }
    const std::string good = File::ReadAllText(FilePath());
    // A sound copy for the symbolic link to point at, so the link is refused for being a link and
    // not for its contents.
    const std::string elsewhere = (dir.path() / "elsewhere.bin").string();
    File::WriteAllText(elsewhere, good);

    struct Case {
        const char* name;
        std::function<void()> arrange;  // what sits at prefs.bin
        std::function<void()> open;     // opens the store under the failure
        std::function<void()> checkIntact;
    };
    // Lives outside the callbacks, so a store opened under a failure can still be examined once
    // the failure is lifted.
    std::unique_ptr<PreferencesStore> store;
    auto openPlain = [&] { store = std::make_unique<PreferencesStore>(Folder()); };
    const Case cases[] = {
        {"too many open files", [&] { File::WriteAllText(FilePath(), good); },
         [&] {
             // No descriptor left for the open.
             rlimit saved{};
             ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
             // dup returns the lowest free descriptor, and it is closed again at once. If that is
             // 7, then 0 to 6 are taken, and a limit of 7 allows only numbers below 7, so the
             // store's next open must fail.
             const int next = ::dup(0);
             ASSERT_GE(next, 0);
             ::close(next);
             rlimit tight = saved;
             // Only the soft limit goes down. The hard limit stays, which is what allows the old
             // value to be restored without special rights.
             tight.rlim_cur = static_cast<rlim_t>(next);
             ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
             openPlain();
             // Restored before anything else is checked, since reading the file back needs a
             // descriptor as well.
             ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
         },
         [&] { EXPECT_EQ(File::ReadAllText(FilePath()), good); }},
        {"a symbolic link", [&] { fs::create_symlink(elsewhere, FilePath()); }, openPlain,
         [&] {
             // A save by rename would replace the link itself and leave its target alone, so both
             // are checked.
             EXPECT_TRUE(fs::is_symlink(FilePath()));
             EXPECT_EQ(File::ReadAllText(elsewhere), good);
         }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(FilePath().c_str(), 0600), 0); }, openPlain,
         [&] { EXPECT_TRUE(fs::is_fifo(FilePath())); }},
        {"a folder", [&] { fs::create_directory(FilePath()); }, openPlain,
         [&] { EXPECT_TRUE(fs::is_directory(FilePath())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the last case left: a file, a link without its target, a FIFO or a
        // folder.
        fs::remove_all(FilePath());
        c.arrange();
        TestSupport::LogCapture log;
        // The FIFO has no writer, so an ordinary blocking open for reading would hang here. The
        // store has to notice what it is facing first.
        c.open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "in memory only"));
        EXPECT_FALSE(store->InMemoryOnlyReason().empty());
        EXPECT_FALSE(store->HasKey("score"));
        // Makes a real change, because a Save with nothing to write succeeds without touching the
        // file.
        store->SetInt("score", 0);
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Preferences not saved"));
        // The refused save keeps the change pending instead of dropping it.
        EXPECT_TRUE(store->HasUnsavedChanges());
        c.checkIntact();
        store.reset();
    }
}

TEST_F(PlayerPrefsTest, EveryCorruptCopyIsKeptUpToFiveTheOldestGivingWay) {
    Engine::Directory::CreateDirectory(Folder());
    // The first copy has no number: copy(1) ends in ".corrupt" and copy(2) in ".corrupt.2".
    auto copy = [&](int n) {
        return FilePath() + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
    };
    for (int i = 1; i <= 5; ++i) {
        File::WriteAllText(FilePath(), "damaged " + std::to_string(i));
        TestSupport::LogCapture log;
        // Opening the store is what moves the damaged file aside; round i takes the first free
        // name, copy(i).
        PreferencesStore store(Folder());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "is corrupt"));
        // Distinct times, so the oldest is known.
        File::SetLastWriteTimeUtc(copy(i),
                                  Engine::DateTime(2020, 1, i, 0, 0, 0, Engine::DateTimeKind::Utc));
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(File::ReadAllText(copy(i)), "damaged " + std::to_string(i));

    File::WriteAllText(FilePath(), "damaged 6");
    TestSupport::LogCapture log;
    PreferencesStore store(Folder());
    // Copy 1 is dated the first of January 2020 and is the oldest, so the sixth file takes its
    // name. The choice goes by the time of writing, and the other four stay.
    EXPECT_EQ(File::ReadAllText(copy(1)), "damaged 6");
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(File::ReadAllText(copy(i)), "damaged " + std::to_string(i));
    EXPECT_FALSE(File::Exists(copy(6)));
}

TEST_F(PlayerPrefsTest, AnOversizedFileIsSetAsideWithoutBeingRead) {
    Engine::Directory::CreateDirectory(Folder());
    File::WriteAllText(FilePath(), "CHXPREFS");
    // Sparse: the size counts, nothing of it is read.
    std::filesystem::resize_file(FilePath(), PreferencesStore::MaxFileSize + 1);
    TestSupport::LogCapture log;
    PreferencesStore store(Folder());
    // One byte over the limit is enough to be turned away, and by its size alone.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "larger than the size limit"));
    EXPECT_FALSE(File::Exists(FilePath()));
    // Still the full size, so the file was moved as it was and not cut down.
    EXPECT_EQ(std::filesystem::file_size(FilePath() + ".corrupt"),
              PreferencesStore::MaxFileSize + 1);
    store.SetInt("a", 1);
    // The name is free again, so this store saves normally and is not limited to memory.
    EXPECT_TRUE(store.Save());
}

TEST_F(PlayerPrefsTest, TemporariesOfInterruptedSavesAreRemovedAtStart) {
    Engine::Directory::CreateDirectory(Folder());
    // The first two names differ only in their ending and belong to this store's file. The third
    // has the same ending but another file's name, so it must stay however old it is.
    const std::string stale = Engine::Path::Combine(Folder(), ".prefs.bin.tmp-a1B2c3");
    const std::string recent = Engine::Path::Combine(Folder(), ".prefs.bin.tmp-d4E5f6");
    const std::string other = Engine::Path::Combine(Folder(), ".other.bin.tmp-a1B2c3");
    for (const auto& path : {stale, recent, other}) File::WriteAllText(path, "partial");
    const auto hourAgo = Engine::DateTime::UtcNow() - Engine::TimeSpan::FromHours(1);
    // Only these two are made to look an hour old. The recent one keeps the time at which it was
    // just written, and age is what tells it from the stale one.
    File::SetLastWriteTimeUtc(stale, hourAgo);
    File::SetLastWriteTimeUtc(other, hourAgo);

    // The clearing up happens on opening, without any save.
    PreferencesStore store(Folder());
    EXPECT_FALSE(File::Exists(stale));
    EXPECT_TRUE(File::Exists(recent));  // a save that may still be running
    EXPECT_TRUE(File::Exists(other));
}

TEST_F(PlayerPrefsTest, ThreadsMakingTheFirstUseAtOnceShareOneStore) {
    Engine::Application::SetPersistentDataPath(Folder());
    // Drops a store that may already be open, so that the threads really compete to create it.
    Engine::PlayerPrefs::Reopen();
    std::vector<std::thread> threads;
    // Sized beforehand: each thread writes its own element and the vector never moves, so no lock
    // is needed around it.
    std::vector<PreferencesStore*> seen(4, nullptr);
    for (int i = 0; i < 4; ++i) {
        // i is captured by value because the loop goes on changing it; seen is shared and outlives
        // the threads, which are joined below.
        threads.emplace_back([i, &seen] {
            seen[i] = &Engine::PlayerPrefs::Store();
            Engine::PlayerPrefs::SetInt("thread" + std::to_string(i), i);
        });
    }
    for (auto& t : threads) t.join();
    for (int i = 0; i < 4; ++i) {
        // Equal addresses show that one store was made. Had there been two, some of the values set
        // by the threads would be missing from the shared one as well.
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("thread" + std::to_string(i), -1), i);
    }
}


// The file as it stands on disk: which file it is, and when it was written.
struct FileIdentity {
    // A save renames a new file into place, so the inode changes with it. The time in nanoseconds
    // covers the case of a file system handing out the same number again.
    ino_t inode = 0;
    long long modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const std::string& path) {
    struct stat info {};
    // A missing file gives zeros, which the test rules out before it compares anything.
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

TEST_F(PlayerPrefsTest, OnlyAChangeIsSaved) {
    struct Case {
        const char* what;
        std::function<void(PreferencesStore&)> act;
        bool changes;
    };
    // The entries act on a store that already holds text "hello", count 3 and volume 0.5, and
    // changes says whether a save then has anything to write.
    const std::vector<Case> cases = {
        {"the same text", [](PreferencesStore& s) { s.SetString("text", "hello"); }, false},
        {"the same integer", [](PreferencesStore& s) { s.SetInt("count", 3); }, false},
        {"the same single", [](PreferencesStore& s) { s.SetFloat("volume", 0.5f); }, false},
        {"a missing key deleted", [](PreferencesStore& s) { s.DeleteKey("none"); }, false},
        {"every value set again",
         [](PreferencesStore& s) {
             s.SetString("text", "hello");
             s.SetInt("count", 3);
             s.SetFloat("volume", 0.5f);
         },
         false},
        {"another text", [](PreferencesStore& s) { s.SetString("text", "hello!"); }, true},
        {"another integer", [](PreferencesStore& s) { s.SetInt("count", 4); }, true},
        {"another single", [](PreferencesStore& s) { s.SetFloat("volume", 0.25f); }, true},
        {"a single of another sign of zero",
         [](PreferencesStore& s) {
             // 0.0 and -0.0 are equal under ==, so the store has to compare the bits to see this
             // change. The first zero is saved here, which leaves the sign as the only difference.
             s.SetFloat("volume", 0.0f);
             ASSERT_TRUE(s.Save());
             s.SetFloat("volume", -0.0f);
         },
         true},
        {"the same number as another type", [](PreferencesStore& s) { s.SetString("count", "3"); },
         true},
        {"a new key", [](PreferencesStore& s) { s.SetInt("new", 0); }, true},
        {"a key deleted", [](PreferencesStore& s) { s.DeleteKey("text"); }, true},
        {"everything deleted", [](PreferencesStore& s) { s.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder());
        {
            PreferencesStore store(Folder());
            store.SetString("text", "hello");
            store.SetInt("count", 3);
            store.SetFloat("volume", 0.5f);
            ASSERT_TRUE(store.Save());
        }
        // A new start over the saved file.
        PreferencesStore store(Folder());
        // This store read its values from disk, so setting the same ones again is compared with
        // what was loaded and not with an earlier call.
        c.act(store);
        // Taken after the action, because one of the actions saves on its own; just the Save below
        // is being measured.
        const FileIdentity before = IdentityOf(FilePath());
        ASSERT_NE(before.inode, 0u);
        EXPECT_EQ(store.HasUnsavedChanges(), c.changes);
        // Having nothing to write counts as success.
        ASSERT_TRUE(store.Save());
        // Both ways are checked: an unchanged store must leave the very same file, and a changed
        // one must put a new file in its place.
        EXPECT_EQ(IdentityOf(FilePath()) == before, !c.changes);
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
}

}  // namespace
