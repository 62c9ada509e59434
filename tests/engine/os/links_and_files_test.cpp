// Links in and out, shares and the movies folder.

#include <dirent.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/os/deep_links.h"
#include "engine/os/share.h"
#include "engine/os/storage_paths.h"
#include "engine/os/url_escape.h"
#include "engine/system/application.h"
#include "engine/system/process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Gives the application a URL scheme and replaces process launching with a recorder, so tests see
// which commands would run. Links, sharing, paths and identity are process-wide, so TearDown
// resets each of them.
class OsFacilities : public ::testing::Test {
  protected:
    void SetUp() override {
        ProductIdentity identity;
        identity.urlScheme = "charadix";
        Application::SetProductIdentity(identity);
        Process::SetLauncher(launcher);
    }
    void TearDown() override {
        Process::SetLauncher(nullptr);
        DeepLinks::ResetForTests();
        Share::ResetForTests();
        StoragePaths::ResetForTests();
        Application::ResetForTests();
    }
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

// Counts the entries of /proc/self/fd. The descriptor used to read that folder is counted as well,
// but equally on each call, so two counts can be compared.
int OpenDescriptors() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

}  // namespace

TEST(UrlEscapeTest, QueryValues) {
    // Letters, digits and "-_.~" stay, a space becomes "+", and other bytes become "%" with two
    // upper-case hex digits. Text is escaped byte by byte, so the two UTF-8 bytes of an accented
    // letter give two escapes.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"Charadix!", "Charadix%21"},
        {"a b+c", "a+b%2Bc"},
        {"Version: 1.2.3", "Version%3A+1.2.3"},
        {"-_.~", "-_.~"},
        {"\r\n", "%0D%0A"},
        {"x&y=z?#/", "x%26y%3Dz%3F%23%2F"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"\xd7\xa9", "%D7%A9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::EscapeQueryValue(c.text), c.escaped) << c.text;

    // The feedback mail's body, with the spaces a mail client must see as
    // spaces: "+" becomes "%20" after escaping, and a "+" of the text stays "%2B".
    std::string body = Url::EscapeQueryValue(
        "Here's what I'd love to see in Charadix!: \r\n\n\n\nVersion: 0.1+beta\nModel: PC - Linux");
    // Correct only after escaping, when any "+" left stands for a space. The replacement contains
    // no "+", so the loop ends. "0.1+beta" has become "0.1%2Bbeta" by then and is not touched.
    for (std::size_t at; (at = body.find('+')) != std::string::npos;) body.replace(at, 1, "%20");
    EXPECT_EQ(body,
              "Here%27s%20what%20I%27d%20love%20to%20see%20in%20Charadix%21%3A%20%0D%0A%0A%0A%0A"
              "Version%3A%200.1%2Bbeta%0AModel%3A%20PC%20-%20Linux");
}

TEST_F(OsFacilities, TheLaunchLinkIsTakenOnceAndNothingListens) {
    // Taken before the subscription, so a descriptor opened by subscribing would show up as well.
    const int before = OpenDescriptors();
    std::vector<std::string> delivered;
    DeepLinks::linkActivated().Add(Delegate<void(const std::string&)>::Keyed(
        this, 1, [&](const std::string& link) { delivered.push_back(link); }));

    EXPECT_TRUE(DeepLinks::launchLink().empty());
    EXPECT_TRUE(DeepLinks::SetLaunchLink("charadix://action/open-deck/animals"));
    EXPECT_EQ(DeepLinks::launchLink(), "charadix://action/open-deck/animals");
    // Refused although it is a valid link of the own scheme: the first launch link stays.
    EXPECT_FALSE(DeepLinks::SetLaunchLink("charadix://action/scroll-to-store"));
    EXPECT_EQ(DeepLinks::launchLink(), "charadix://action/open-deck/animals");
    EXPECT_TRUE(delivered.empty());  // the launch link is read, not delivered

    EXPECT_TRUE(DeepLinks::Deliver("charadix://action/open-deck/x?y=z"));
    // Subscribers are called inside Deliver, so no frame or event loop has to run first.
    EXPECT_EQ(delivered, std::vector<std::string>{"charadix://action/open-deck/x?y=z"});
    EXPECT_EQ(OpenDescriptors(), before);  // no socket, pipe or file was opened
}

TEST_F(OsFacilities, OnlyTheOwnSchemesLinksComeIn) {
    const struct {
        const char* link;
        bool own;
    } cases[] = {
        {"charadix://action/open-bundle/b1", true},
        {"CHARADIX://action/x", true},
        {"charadix:action", false},
        {"https://example.org/", false},
        {"charadix://action/\nx", false},
        {"charadixx://action", false},
        {"", false},
        {"--help", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeepLinks::IsOwnLink(c.link), c.own) << c.link;
        TestSupport::LogCapture logs;
        EXPECT_EQ(DeepLinks::Deliver(c.link), c.own) << c.link;
    }
    EXPECT_FALSE(DeepLinks::SetLaunchLink(std::string(5000, 'c')));
    Application::SetProductIdentity(ProductIdentity{});
    // A link accepted above is now foreign: the scheme is taken from the current identity at each
    // check.
    EXPECT_FALSE(DeepLinks::IsOwnLink("charadix://action/x"));
}

TEST_F(OsFacilities, ShareOpensTheFilesFolder) {
    TestSupport::TempDir dir;
    const std::string file = dir.str() + "/round.mp4";
    std::ofstream(file) << "video";
    TestSupport::LogCapture logs;
    EXPECT_TRUE(Share::ShareFile(file, "Our round of Animals"));
    // The command receives the folder holding the file, not the file itself.
    EXPECT_EQ(launcher->started(), (std::vector<std::vector<std::string>>{{"xdg-open", dir.str()}}));
    EXPECT_EQ(logs.Count(LogType::Log, "Our round of Animals"), 1u);

    // A missing file, a folder and an empty path all fail before any command starts, so the count
    // stays at one.
    EXPECT_FALSE(Share::ShareFile(dir.str() + "/missing.mp4", "x"));
    EXPECT_FALSE(Share::ShareFile(dir.str(), "a folder"));
    EXPECT_FALSE(Share::ShareFile("", "nothing"));
    EXPECT_EQ(launcher->started().size(), 1u);

    std::vector<std::pair<std::string, std::string>> shared;
    // Once a handler is set it takes over the share, and the file manager is no longer started.
    Share::SetHandler([&](const std::string& path, const std::string& subject) {
        shared.emplace_back(path, subject);
    });
    EXPECT_TRUE(Share::ShareFile(file, "s"));
    EXPECT_EQ(shared, (std::vector<std::pair<std::string, std::string>>{{file, "s"}}));
    EXPECT_EQ(launcher->started().size(), 1u);
}

TEST_F(OsFacilities, MoviesFolder) {
    const struct {
        const char* output;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/home/ana/Vidéos\n", "/home/ana", "/home/ana/Vidéos"},
        {"/home/ana\n", "/home/ana", "/home/ana/Videos"},  // not configured
        {"/home/ana/\n", "/home/ana", "/home/ana/Videos"},
        {"", "/home/ana", "/home/ana/Videos"},
        {"relative/Videos\n", "/home/ana", "/home/ana/Videos"},
        {"/media/films \n", "/home/ana", "/media/films"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoragePaths::XdgVideosFolder(c.output, c.home), c.folder) << c.output;

    TestSupport::TempDir dir;
    const std::string videos = dir.str() + "/My Videos";
    // The answer ends in a line break, as a command's output does, and the folder name contains a
    // space, which must survive the trimming.
    launcher->Answer("xdg-user-dir", {true, 0, videos + "\n"});
    EXPECT_FALSE(fs::exists(videos));
    EXPECT_EQ(StoragePaths::MoviesFolder(), videos);
    EXPECT_TRUE(fs::is_directory(videos));  // made on first use
    EXPECT_EQ(StoragePaths::MoviesFolder(), videos);
    // The second call reuses the first answer instead of running the tool again.
    EXPECT_EQ(launcher->ran().size(), 1u);  // asked once
    EXPECT_EQ(launcher->ran()[0], (std::vector<std::string>{"xdg-user-dir", "VIDEOS"}));

    StoragePaths::SetMoviesFolder(dir.str() + "/set/deeper");
    EXPECT_EQ(StoragePaths::MoviesFolder(), dir.str() + "/set/deeper");
    // Missing parent folders are created too, not just the last level.
    EXPECT_TRUE(fs::is_directory(dir.str() + "/set/deeper"));
    TestSupport::LogCapture logs;
    StoragePaths::SetMoviesFolder("Movies");
    EXPECT_EQ(logs.Count(LogType::Warning, "absolute"), 1u);
    // The relative path was refused with a warning, and the folder set before stays in force.
    EXPECT_EQ(StoragePaths::MoviesFolder(), dir.str() + "/set/deeper");
}
