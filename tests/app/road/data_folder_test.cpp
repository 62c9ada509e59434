// The data folder as a start finds it: a relative HOME and a folder that is
// not the player's own are refused before anything is made; one process at
// a time holds a folder.

#include "app/road/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Charadix::Road::DataFolderLock;

// Sets a variable (or removes it) for the object's life.
class Environment {
  public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, ARelativeHomeIsRefusedUnlessXdgNamesAnAbsoluteFolder) {
    struct Case {
        const char* home;
        const char* xdg;
        bool refused;
    };
    const Case cases[] = {
        {"relative/home", nullptr, true},
        {".", "", true},
        {"relative/home", "also/relative", true},
        {"relative/home", "/abs/data", false},
        {"/home/player", nullptr, false},
        {nullptr, nullptr, false},  // no home at all: the private fallback decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "(none)") + " " + (c.xdg ? c.xdg : "(none)"));
        Environment home("HOME", c.home), xdg("XDG_DATA_HOME", c.xdg);
        const std::string why = Charadix::Road::UnsafeHome();
        EXPECT_EQ(!why.empty(), c.refused) << why;
        if (c.refused) {
            EXPECT_NE(why.find("relative"), std::string::npos);
        }
    }
}

TEST(DataFolder, AFolderOthersMayWriteOrThatIsNoFolderIsRefused) {
    TestSupport::TempDir dir;
    const fs::path data = dir.path() / "charadix";
    EXPECT_EQ(Charadix::Road::UnsafeDataFolder(data.string()), "") << "not there yet: made private";
    fs::create_directory(data);
    struct Case {
        mode_t mode;
        bool refused;
    };
    for (const Case c : {Case{0700, false}, Case{0755, false}, Case{0775, true}, Case{0777, true},
                         Case{0703, true}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(data.c_str(), c.mode), 0);
        const std::string why = Charadix::Road::UnsafeDataFolder(data.string());
        EXPECT_EQ(!why.empty(), c.refused) << why;
    }
    ::chmod(data.c_str(), 0700);
    fs::create_directory_symlink(data, dir.path() / "link");
    EXPECT_NE(Charadix::Road::UnsafeDataFolder((dir.path() / "link").string()), "");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
        EXPECT_NE(Charadix::Road::UnsafeDataFolder(data.string()).find("another user"),
                  std::string::npos);
        ::chown(data.c_str(), 0, 0);
    }
}

TEST(DataFolder, OneHolderAtATime) {
    TestSupport::TempDir dir;
    std::string why;
    {
        DataFolderLock first;
        ASSERT_TRUE(first.TryAcquire(dir.str(), &why)) << why;
        DataFolderLock second;
        EXPECT_FALSE(second.TryAcquire(dir.str(), &why));
        EXPECT_NE(why.find("already running"), std::string::npos) << why;
        EXPECT_FALSE(second.held());
    }
    DataFolderLock again;
    EXPECT_TRUE(again.TryAcquire(dir.str(), &why)) << "the lock goes with its holder";
    DataFolderLock missing;
    EXPECT_FALSE(missing.TryAcquire((dir.path() / "none").string(), &why));
}

}  // namespace
