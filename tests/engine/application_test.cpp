/*
 * Exercises the static Application object against a throwaway directory. Its state belongs to the
 * whole process, so the fixture installs a known product identity before a test and resets
 * everything after it. The folder tests point environment variables into the temporary directory,
 * then check both the path a getter returns and what that call leaves on disk. The other tests
 * cover overrides, defaults, logging and device state in the same set-then-read way.
 */
#include "engine/system/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/errors.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Engine::Application;

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
  public:
    // A null value removes the variable for the scope instead of setting it, which is how the
    // tests imitate a system without HOME or XDG folders.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, since setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back exactly what was found: a variable that was unset is removed again, not left
    // behind as an empty one.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty means the variable did not exist, which differs from a variable holding an empty
    // string.
    std::optional<std::string> old_;
};

// The application names itself; the engine's folders follow the name.
constexpr const char* kFolder = "tester-app";

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::ProductIdentity identity;
        identity.productName = "Tester";
        identity.folderName = kFolder;
        identity.bundleIdentifier = "org.example.tester";
        identity.version = "1.2.3";
        Application::SetProductIdentity(identity);
    }
    // Without the reset, a path or platform set by one test would still be in force in the next.
    void TearDown() override { Application::ResetForTests(); }
    TestSupport::TempDir dir;
};

TEST_F(ApplicationTest, DataAndCacheFoldersFollowTheXdgVariablesAndAreCreated) {
    // The temporary path lives until the end of this declaration, which is enough because setenv
    // copies the value.
    const ScopedEnv data("XDG_DATA_HOME", (dir.path() / "data").c_str());
    const ScopedEnv cache("XDG_CACHE_HOME", (dir.path() / "cache").c_str());
    // The getter creates the folder as a side effect, so it has to run before the directory check
    // below.
    EXPECT_EQ(Application::PersistentDataPath(), (dir.path() / "data" / kFolder).string());
    EXPECT_TRUE(fs::is_directory(dir.path() / "data" / kFolder));
    EXPECT_EQ(Application::TemporaryCachePath(), (dir.path() / "cache" / kFolder).string());
    EXPECT_TRUE(fs::is_directory(dir.path() / "cache" / kFolder));
}

TEST_F(ApplicationTest, WithoutXdgVariablesOrWithRelativeOnesTheHomeFoldersServe) {
    const ScopedEnv home("HOME", dir.path().c_str());
    // A relative value counts as unset, so the data folder falls back to .local/share under HOME,
    // just as the cache falls back to .cache when its variable is missing.
    const ScopedEnv data("XDG_DATA_HOME", "relative/data");
    const ScopedEnv cache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(Application::PersistentDataPath(), (dir.path() / ".local/share" / kFolder).string());
    EXPECT_EQ(Application::TemporaryCachePath(), (dir.path() / ".cache" / kFolder).string());
}

TEST_F(ApplicationTest, WithoutAHomeTheDataGoesToAPrivateFolderAndAForeignOneIsRefused) {
    const ScopedEnv home("HOME", nullptr);
    const ScopedEnv data("XDG_DATA_HOME", nullptr);
    const ScopedEnv tmp("TMPDIR", dir.path().c_str());
    // The fallback folder carries the effective user id: for user 1000 it is tester-app-1000 under
    // TMPDIR, with the usual tester-app folder inside it.
    const fs::path base = dir.path() / (std::string(kFolder) + "-" + std::to_string(::geteuid()));
    EXPECT_EQ(Application::PersistentDataPath(), (base / kFolder).string());
    // Both levels must be closed to others; an open outer folder would let another user replace
    // the inner one.
    for (const fs::path& folder : {base, base / kFolder}) {
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all)
            << folder;
    }

    // A folder of that name that others may write to, or a link planted there.
    fs::remove_all(base);
    fs::create_directory(base);
    fs::permissions(base, fs::perms::all);
    // The same path was accepted a moment ago, so this also shows that the folder's state is
    // examined again on a later call, not remembered.
    EXPECT_THROW(Application::PersistentDataPath(), Engine::UnauthorizedAccessException);
    fs::remove_all(base);
    fs::create_directory(dir.path() / "planted");
    fs::create_directory_symlink(dir.path() / "planted", base);
    EXPECT_THROW(Application::PersistentDataPath(), Engine::UnauthorizedAccessException);
    // The refusal comes before anything is created, so nothing was written through the link.
    EXPECT_TRUE(fs::is_empty(dir.path() / "planted"));
}

TEST_F(ApplicationTest, FoldersMadeForTheDataAreForThisUserAlone) {
    const ScopedEnv data("XDG_DATA_HOME", (dir.path() / "data").c_str());
    Application::PersistentDataPath();
    // Masking with perms::all keeps the nine read, write and execute bits and drops set-id and
    // sticky bits from the comparison.
    EXPECT_EQ(fs::status(dir.path() / "data" / kFolder).permissions() & fs::perms::all,
              fs::perms::owner_all);
}

TEST_F(ApplicationTest, SetFoldersWinAndAnEmptyOneRestoresTheDefault) {
    const ScopedEnv data("XDG_DATA_HOME", (dir.path() / "data").c_str());
    // Two missing levels show that parents are created too. The set path is used as it stands,
    // without the product's folder name appended.
    const fs::path second = dir.path() / "second" / "install";
    Application::SetPersistentDataPath(second.string());
    EXPECT_EQ(Application::PersistentDataPath(), second.string());
    EXPECT_TRUE(fs::is_directory(second));
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::PersistentDataPath(), (dir.path() / "data" / kFolder).string());

    Application::SetPackagedAssetsPath(dir.str());
    EXPECT_EQ(Application::PackagedAssetsPath(), dir.str());
    Application::SetPackagedAssetsPath("");
    // Only the last component is compared, so the test does not depend on where the default folder
    // lies.
    EXPECT_EQ(fs::path(Application::PackagedAssetsPath()).filename(), "content");
}

TEST_F(ApplicationTest, TheEngineNamesNoProductUntilTheApplicationDoes) {
    // Undoes the identity SetUp installed, so that the built-in defaults show.
    Application::ResetForTests();
    const ScopedEnv data("XDG_DATA_HOME", (dir.path() / "data").c_str());
    EXPECT_EQ(Application::ProductName(), "Application");
    EXPECT_EQ(Application::BundleIdentifier(), "local.application");
    EXPECT_EQ(Application::Version(), "0.0.0");
    EXPECT_EQ(Application::PersistentDataPath(), (dir.path() / "data" / "application").string());

    // A run from the build tree finds the source tree's content/ the identity names.
    fs::create_directories(dir.path() / "src" / "content");
    Engine::ProductIdentity identity;
    identity.sourceContentFolder = (dir.path() / "src" / "content").string();
    Application::SetProductIdentity(identity);
    EXPECT_EQ(Application::PackagedAssetsPath(), identity.sourceContentFolder);
}

TEST_F(ApplicationTest, AFolderThatCannotBeMadeIsLogged) {
    TestSupport::LogCapture log;
    // A regular file in the parent's place makes creation fail for every user, while removed
    // permissions would not stop root.
    const fs::path blocker = dir.path() / "file";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        std::fclose(f);
    }
    Application::SetPersistentDataPath((blocker / "sub").string());
    // A failed creation does not change the answer: the caller still gets the path that was set,
    // and the error log is the only sign.
    EXPECT_EQ(Application::PersistentDataPath(), (blocker / "sub").string());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't create folder"));
}

TEST_F(ApplicationTest, IdentityPlatformAndDeviceState) {
    EXPECT_EQ(Application::ProductName(), "Tester");
    EXPECT_EQ(Application::BundleIdentifier(), "org.example.tester");
    EXPECT_EQ(Application::Version(), "1.2.3");
    EXPECT_EQ(Application::Platform(), Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsMobilePlatform());
    // The mobile answer is derived from the platform, so it flips without a setting of its own.
    Application::SetPlatform(Engine::RuntimePlatform::Android);
    EXPECT_TRUE(Application::IsMobilePlatform());
    // Pins the number behind the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(Engine::NetworkReachability::ReachableViaCarrierDataNetwork), 1);
    Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), Engine::NetworkReachability::NotReachable);
    Application::SetDebugBuild(true);
    EXPECT_TRUE(Application::IsDebugBuild());
    EXPECT_GE(Application::ProcessorCount(), 1);
    EXPECT_FALSE(Application::QuitRequested());
    // Quit only records the request and returns; the test goes on running and reads the flag.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
