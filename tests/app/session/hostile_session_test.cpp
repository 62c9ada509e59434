// The game in its window while the world around it turns hostile: the
// content server goes away mid-session or is down at the next start, a
// deck's zip on the server is damaged, the camera is unplugged mid-round,
// the disk fills while a video is saved. The party plays on through keys
// and clicks only (tests/app/session/session_player.h); the game must keep
// running, say what went wrong in plain words, and lose nothing it had
// saved. Each start is a process of its own; the world is changed from the
// outside, between two frames of the window or between two starts.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/content/embedded_content.h"
#include "app/content/sample_content.h"
#include "app/game_run.h"
#include "app/game_window.h"
#include "app/identity.h"
#include "app/registration.h"
#include "engine/capture/fake_camera.h"
#include "engine/capture/webcam_texture.h"
#include "engine/sdl/input_injection.h"
#include "engine/system/application.h"
#include "framework/services/registry/version_info.h"
#include "framework/services/storage/app_settings.h"
#include "game/content/settings/content_settings.h"
#include "tests/app/session/session_player.h"

namespace {

namespace fs = std::filesystem;
using Engine::KeyCode;
using SessionTest::Seen;
using SessionTest::SessionPlayer;
using SessionTest::StartReport;
using SessionTest::AwaitStartReport;
using SessionTest::WriteStartReport;
using SessionTest::Joined;

constexpr int kRoundSeconds = 12;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         ++it)
        if (it->is_regular_file()) out[fs::relative(it->path(), folder).string()] = ReadBytes(it->path());
    return out;
}

// The deck folders of a data folder, one line per file: its path, size and
// a hash of its bytes.
std::string DeckFolders(const std::string& data) {
    std::string out;
    std::error_code ec;
    std::set<std::string> lines;
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.find(".Deck.") == std::string::npos) continue;
        for (const auto& [path, bytes] : Snapshot(entry.path()))
            lines.insert(name + "/" + path + " " + std::to_string(bytes.size()) + " " +
                         std::to_string(std::hash<std::string>{}(bytes)));
    }
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

const Charadix::ContentSettings& Settings() {
    static const Charadix::ContentSettings settings =
        Charadix::ContentSettings::FromSettings(Tavrix::AppSettings::Load());
    return settings;
}

std::string DeckId(const std::string& shortId) {
    return Charadix::SampleContent::DeckId(Settings(), shortId);
}

// What the outside world is for one start, as the game's process sees it.
struct World {
    Charadix::SampleContent::EmbeddedContentServer server;
    std::string site;  // the folder the content server serves
    int port = 0;      // its port; 0 picks one
    // In place of the test-pattern camera: one that can be unplugged.
    std::shared_ptr<Engine::FakeCamera> camera;

    bool Serve() { return server.Start(site, port); }
};

// How a start begins.
struct StartOptions {
    std::string site;
    int port = 0;
    // The content server is not there when the game starts.
    bool serverDown = false;
    bool unpluggableCamera = false;
};

// The last step of a session that the game itself ends: it is done when
// the game quits, and fails when the game is still there after a while.
constexpr const char* kGameQuits = "the game quits";
void AwaitQuit(SessionPlayer& p) {
    p.Then(kGameQuits, [](SessionPlayer&) { return false; }, 20);
}

// Runs the game once, in a process of its own, with the steps `script`
// adds; the child's verdict comes back through a file.
StartReport PlayOneStart(const std::string& name, const StartOptions& options,
                         const std::function<void(SessionPlayer&, World&)>& script) {
    const std::string pictures = std::string(CHARADIX_SESSION_PICTURES) + "/hostile/" + name;
    const std::string reportPath = pictures + ".report";
    fs::create_directories(pictures);
    fs::remove(reportPath);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // A file-size limit is a full disk to the game, as `charadix` sets it up.
        std::signal(SIGXFSZ, SIG_IGN);
        Charadix::RegisterApplication();
        Charadix::SetProductIdentity();
        const auto identity = Charadix::ProductIdentity();
        Tavrix::VersionInfo::RegisterVersionInfoAsset(identity.version, "", identity.bundleIdentifier);
        World world;
        world.site = options.site;
        world.port = options.port;
        if (options.unpluggableCamera) {
            world.camera = std::make_shared<Engine::FakeCamera>();
            Engine::Cameras::SetBackend(world.camera);
        }
        SessionPlayer player(pictures);
        script(player, world);
        Charadix::App::GameRunOptions run;
        run.window = true;
        run.offscreenWindow = true;
        run.fakeCamera = true;
        run.roundSeconds = kRoundSeconds;
        run.startContent = [&world, &options](std::string& problem) {
            auto settings = Charadix::ContentSettings::FromSettings(Tavrix::AppSettings::Load());
            std::string base;
            if (options.serverDown) {
                // Where the server was: nothing answers there now.
                base = "http://127.0.0.1:" + std::to_string(world.port) + "/";
            } else {
                std::string reason;
                if (!world.server.Start(world.site, world.port, &reason)) {
                    problem = "the content can't be served: " + reason;
                    return std::string("content: none");
                }
                world.port = world.server.port();
                base = world.server.baseUrl();
            }
            Charadix::ContentSettings::SetCurrent(Charadix::SampleContent::PointedAt(settings, base));
            return "content: " + base;
        };
        run.stopContent = [&world] { world.server.Stop(); };
        run.afterWindowFrame = [&player](Charadix::App::GameWindow& window) { player.Frame(window); };
        const int rc = Charadix::App::RunGame(run);
        // A session may end by waiting for the game to quit on its own.
        const bool quitAsAwaited =
            Engine::Application::QuitRequested() && player.currentStep() == kGameQuits;
        WriteStartReport(reportPath, rc, player, quitAsAwaited, world.port);
        std::fflush(nullptr);
        _exit(0);
    }
    return AwaitStartReport(child, reportPath);
}

::testing::AssertionResult WentWell(const StartReport& r) {
    if (!r.failures.empty())
        return ::testing::AssertionFailure() << Joined(r.failures) << "steps:\n" << Joined(r.trail);
    if (r.exitStatus != 0)
        return ::testing::AssertionFailure() << "the game exited " << r.exitStatus
                                             << " (the preferences not saved at quit)";
    return ::testing::AssertionSuccess();
}

// The first launch's notice, then the menu, settled.
void ReachTheMenu(SessionPlayer& p, bool firstLaunch) {
    if (firstLaunch) {
        p.WaitForText("Play", 90);
        p.Click("Play");
    }
    p.WaitForText("Featured", 90);
    p.WaitWhileText("The word is on your forehead.", 30);
    p.Wait(2);
}

// Plays the round that has begun: each card tipped, down then up, while
// there is time; `onTip` hears each tip's number. The words tipped go into
// `words`. Ends on the results, settled.
void PlayRound(SessionPlayer& p, std::shared_ptr<std::vector<std::string>> words,
               std::function<void(int)> onTip = nullptr) {
    p.WaitForText("Get ready!", 30);
    struct Hands {
        std::string acted;
        bool holding = false;
        KeyCode key = KeyCode::None;
        std::chrono::steady_clock::time_point since, seenAt;
    };
    auto hands = std::make_shared<Hands>();
    p.Then("tip each card, down then up, until the results",
           [words, hands, onTip](SessionPlayer& p) {
               auto injector = p.window().injector();
               const auto now = std::chrono::steady_clock::now();
               if (hands->holding) {
                   if (now - hands->since < std::chrono::milliseconds(1000)) return false;
                   injector.KeyUp(hands->key);
                   hands->holding = false;
                   return false;
               }
               if (p.Find("Back to the menu")) return true;
               const std::string word = CardWord(p.seen());
               if (word.empty() || word == hands->acted || SecondsLeft(p.seen()) < 4) {
                   hands->seenAt = {};
                   return false;
               }
               if (hands->seenAt == std::chrono::steady_clock::time_point{}) hands->seenAt = now;
               if (now - hands->seenAt < std::chrono::milliseconds(800)) return false;
               hands->seenAt = {};
               hands->acted = word;
               hands->key = words->size() % 2 == 0 ? KeyCode::DownArrow : KeyCode::UpArrow;
               hands->holding = true;
               hands->since = now;
               injector.KeyDown(hands->key);
               words->push_back(word);
               if (onTip) onTip(int(words->size()));
               return false;
           },
           kRoundSeconds + 30);
    auto rows = std::make_shared<std::pair<std::size_t, int>>(0, 0);
    p.Then("the results settle", [rows](SessionPlayer& p) {
        if (p.seen().size() != rows->first) *rows = {p.seen().size(), 0};
        return ++rows->second > 90;
    }, 30);
}

// Opens a deck by a click on its box and plays its round.
void PlayDeck(SessionPlayer& p, const std::string& title, std::shared_ptr<std::vector<std::string>> words,
              std::function<void(int)> onTip = nullptr) {
    p.Click(title);
    p.Wait(2);
    p.Tap(KeyCode::Return);
    PlayRound(p, std::move(words), std::move(onTip));
}

// Back to the menu from the results, settled.
void LeaveResults(SessionPlayer& p) {
    p.Tap(KeyCode::Escape);
    p.WaitWhileText("Back to the menu", 20);
    // The results glide down and away in four and a half seconds.
    p.Wait(5);
}

// A popup's text shows, whole and readable, and nothing says it went well.
void ExpectTold(SessionPlayer& p, const std::string& header, const std::string& picture,
                const std::vector<std::string>& notShown = {}) {
    p.WaitForText(header, 30);
    p.Wait(1);
    p.Picture(picture);
    p.Check("\"" + header + "\" is told on screen", [header, notShown](SessionPlayer& p, std::string& why) {
        const Seen* shown = p.Find(header);
        if (!shown || shown->rect.x < 0 || shown->rect.xMax() > Charadix::App::GameWindow::kWidth) {
            why = "the header is not wholly on screen";
            return false;
        }
        for (const std::string& text : notShown)
            if (p.Find(text)) {
                why = "\"" + text + "\" shows beside it";
                return false;
            }
        return true;
    });
}

// The words the deck's folder holds for English, as the round reads them.
std::string CardsFile(const std::string& data, const std::string& deckId) {
    return ReadBytes(fs::path(data) / deckId / "en.lproj" / "Cards.strings");
}

class HostileSession : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/charadix-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        home_ = root_ + "/home";
        site_ = root_ + "/site";
        fs::create_directories(home_);
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
        setenv("HOME", home_.c_str(), 1);
        data_ = home_ + "/charadix";
        fs::create_directories(data_);
        chmod(data_.c_str(), 0700);
        fs::copy(CHARADIX_BUILT_CONTENT, site_, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(root_, ec);
    }

    StartOptions Served() const {
        StartOptions o;
        o.site = site_;
        o.port = port_;
        return o;
    }
    // Runs a start and keeps the port its server got for the next ones, as
    // a player's server keeps its address.
    StartReport Start(const std::string& name, const StartOptions& options,
                      const std::function<void(SessionPlayer&, World&)>& script) {
        StartReport r = PlayOneStart(name, options, script);
        if (r.port > 0) port_ = r.port;
        return r;
    }

    fs::path DeckListFile() const { return fs::path(site_) / Charadix::SampleContent::DeckListPath(Settings()); }
    fs::path DeckZip(const std::string& shortId) const {
        return fs::path(site_) / Charadix::SampleContent::DeckZipPath(Settings(), shortId);
    }
    // A later version of one deck in the served list: an update to download.
    void BumpVersion(const std::string& shortId, int by) {
        std::string list = ReadBytes(DeckListFile());
        const auto at = list.find("<string>" + DeckId(shortId) + "</string>");
        ASSERT_NE(at, std::string::npos) << shortId << " is not in the deck list";
        const auto key = list.find("<key>ContentVersion</key>", at);
        const auto open = list.find("<integer>", key), close = list.find("</integer>", key);
        ASSERT_NE(close, std::string::npos);
        const int version = std::stoi(list.substr(open + 9, close - open - 9));
        list.replace(open + 9, close - open - 9, std::to_string(version + by));
        WriteBytes(DeckListFile(), list);
        Later(DeckListFile());
    }
    // Served files are told apart by their time to the second: a changed
    // one is dated well after what the caches hold.
    void Later(const fs::path& file) {
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(later_ += 60));
    }

    std::string root_, home_, site_, data_;
    int port_ = 0;
    int later_ = 0;
};

// Videos the game saved for the player, anywhere under the home folder but
// the game's data folder, by path with their bytes.
std::map<std::string, std::string> SavedVideos(const std::string& home, const std::string& data) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = it->path().string();
        if (path.rfind(data + "/", 0) == 0 || !it->is_regular_file()) continue;
        if (path.find("/Videos/") != std::string::npos || it->path().extension() == ".mp4")
            out[path] = ReadBytes(it->path());
    }
    return out;
}

// Whether the round's words are all cards of the deck's folder.
void CheckCardsFromFolder(SessionPlayer& p, std::shared_ptr<std::vector<std::string>> played,
                          const std::string& data, const std::string& deckId) {
    p.Check("the round played the cards of the deck's folder", [played, data, deckId](SessionPlayer&, std::string& why) {
        const std::string cards = CardsFile(data, deckId);
        if (played->size() < 2) {
            why = std::to_string(played->size()) + " cards were seen in the round";
            return false;
        }
        for (const std::string& word : *played)
            if (cards.find(word) == std::string::npos) {
                why = "\"" + word + "\" is no card of the deck's folder";
                return false;
            }
        return true;
    });
}

// The server goes away once the menu shows: the menu still works, a deck
// already on disk plays and its video saves; the server coming back in the
// middle of the next round disturbs nothing; the data folder's decks stay
// as they were. The next start, with the server still down, plays from
// what the last one kept; the start after that, with the server back, is
// an ordinary one.
TEST_F(HostileSession, TheContentServerStopsMidSessionAndIsDownAtTheNextStart) {
    const std::string music = DeckId("Music");
    const std::string data = data_, atStop = root_ + "/decks-at-stop";
    auto played = std::make_shared<std::vector<std::string>>();
    StartReport one = Start("server-stops", Served(), [&](SessionPlayer& p, World& world) {
        ReachTheMenu(p, true);
        p.Then("the content server stops", [&world, data, atStop](SessionPlayer&) {
            world.server.Stop();
            WriteBytes(atStop, DeckFolders(data) + "versions " + ReadBytes(fs::path(data) / "versions"));
            return true;
        });
        // The network probe notices within a second or two.
        p.Wait(4);
        p.Picture("menu-without-server");
        // The menu still pages and opens its decks.
        p.Tap(KeyCode::PageDown);
        p.Wait(1.5);
        p.Tap(KeyCode::PageUp);
        p.Wait(1.5);
        PlayDeck(p, "Music", played);
        p.Picture("results-without-server");
        CheckCardsFromFolder(p, played, data, music);
        // Saving to the machine needs no server.
        p.Tap(KeyCode::S);
        p.WaitForText("Saved to your Videos folder", 30);
        // The server comes back in the middle of the round played again:
        // what waited for it (the pictures' retries) must not disturb it.
        auto replayed = std::make_shared<std::vector<std::string>>();
        p.Swipe("Swipe up to play again", 0, -450, 0.5);
        PlayRound(p, replayed, [&world](int tip) {
            if (tip == 1) world.Serve();
        });
        CheckCardsFromFolder(p, replayed, data, music);
        LeaveResults(p);
        p.Then("the results leave the screen", [replayed](SessionPlayer& p) {
            for (const std::string& word : *replayed)
                if (p.Find(word)) return false;
            return true;
        }, 20);
        p.WaitForText("Recently played", 10);
        p.Picture("menu-server-back");
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(one));
    const std::string decks = DeckFolders(data_);
    ASSERT_NE(decks.find(music + "/"), std::string::npos) << "no deck folder of " << music;
    EXPECT_EQ(ReadBytes(atStop), decks + "versions " + ReadBytes(fs::path(data_) / "versions"))
        << "the data folder's decks changed after the server stopped";
    EXPECT_EQ(SavedVideos(home_, data_).size(), 1u);

    // Down at the next start: what the caches and the data folder hold is
    // all the game needs, so it starts as ever and its decks play.
    StartOptions down = Served();
    down.serverDown = true;
    auto offline = std::make_shared<std::vector<std::string>>();
    StartReport two = Start("server-down", down, [&](SessionPlayer& p, World&) {
        ReachTheMenu(p, false);
        p.Picture("menu-server-down");
        p.WaitForText("Recently played", 10);
        PlayDeck(p, "Music", offline);
        CheckCardsFromFolder(p, offline, data, music);
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(two));
    EXPECT_EQ(DeckFolders(data_), decks) << "the decks changed while the server was down";

    auto again = std::make_shared<std::vector<std::string>>();
    StartReport three = Start("server-back", Served(), [&](SessionPlayer& p, World&) {
        ReachTheMenu(p, false);
        p.WaitForText("Recently played", 10);
        PlayDeck(p, "Music", again);
        CheckCardsFromFolder(p, again, data, music);
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(three));
    EXPECT_EQ(DeckFolders(data_), decks);
}

// A first launch while the server is down has nothing to play: the game
// says so in plain words and offers to try again or quit. Quitting ends
// the game cleanly; at the next first launch, trying again once the
// server is back goes on to the menu, and its decks play.
TEST_F(HostileSession, AFirstLaunchWithTheServerDownSaysSoAndTriesAgain) {
    // A port nothing listens on, where the server will come back.
    {
        Charadix::SampleContent::EmbeddedContentServer probe;
        ASSERT_TRUE(probe.Start(site_, 0));
        port_ = probe.port();
    }
    StartOptions down = Served();
    down.serverDown = true;
    // Quitting there ends the game as a quit should, with nothing lost.
    StartReport quit = Start("first-launch-server-down-quit", down, [&](SessionPlayer& p, World&) {
        p.WaitForText("Play", 90);
        p.Click("Play");
        ExpectTold(p, "No connection", "no-connection-before-quit", {"Featured"});
        p.Click("Quit");
        AwaitQuit(p);
    });
    EXPECT_TRUE(WentWell(quit));
    auto played = std::make_shared<std::vector<std::string>>();
    const std::string data = data_;
    StartReport r = Start("first-launch-server-down", down, [&](SessionPlayer& p, World& world) {
        p.WaitForText("Play", 90);
        p.Click("Play");
        ExpectTold(p, "No connection", "no-connection", {"Featured"});
        p.Check("the player may try again or quit", [](SessionPlayer& p, std::string& why) {
            why = "no \"Try again\" and \"Quit\" buttons";
            return p.Find("Try again") && p.Find("Quit");
        });
        p.Then("the content server is back where it was", [&world](SessionPlayer&) {
            if (!world.server.running()) world.Serve();
            return world.server.running() && world.server.port() == world.port;
        });
        p.Click("Try again");
        ReachTheMenu(p, false);
        PlayDeck(p, "Music", played);
        CheckCardsFromFolder(p, played, data, DeckId("Music"));
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(r));
}

// A deck's update whose zip on the server is damaged: the deck's older
// folder plays on, untouched, and the update is tried again at the next
// start; once the server serves a whole zip, the update is installed. On
// a first launch, with no older folder, the deck is not offered.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& zip)> apply;
};

const Damage kDamages[] = {
    {"cut-short", [](const std::string& zip) { return zip.substr(0, zip.size() / 2); }},
    {"not-a-zip", [](const std::string& zip) { return std::string(zip.size(), 'x'); }},
    // The archive's directory reads; the entries' contents do not.
    {"bytes-flipped",
     [](const std::string& zip) {
         std::string out = zip;
         for (std::size_t i = 64; i + 64 < out.size() / 2; i += 7) out[i] = char(~out[i]);
         return out;
     }},
};

TEST_F(HostileSession, ADamagedDeckZipLeavesTheOlderDeckPlaying) {
    const std::string music = DeckId("Music");
    const std::string data = data_;
    const std::string zip = ReadBytes(DeckZip("Music"));
    ASSERT_GT(zip.size(), 1000u);
    StartReport installed = Start("installed", Served(), [&](SessionPlayer& p, World&) {
        ReachTheMenu(p, true);
        p.CloseWindow();
    });
    ASSERT_TRUE(WentWell(installed));
    const std::string decks = DeckFolders(data_), versions = ReadBytes(fs::path(data_) / "versions");
    ASSERT_NE(decks.find(music + "/"), std::string::npos) << "no deck folder of " << music;

    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        BumpVersion("Music", 1);
        WriteBytes(DeckZip("Music"), damage.apply(zip));
        Later(DeckZip("Music"));
        auto played = std::make_shared<std::vector<std::string>>();
        StartReport r = Start(std::string("damaged-") + damage.name, Served(), [&](SessionPlayer& p, World&) {
            ReachTheMenu(p, false);
            PlayDeck(p, "Music", played);
            p.Picture("results");
            CheckCardsFromFolder(p, played, data, music);
            p.CloseWindow();
        });
        EXPECT_TRUE(WentWell(r));
        EXPECT_EQ(DeckFolders(data_), decks) << "the older deck's folder changed";
        EXPECT_EQ(ReadBytes(fs::path(data_) / "versions"), versions)
            << "the damaged update was recorded as installed";
    }

    // The server mends the zip: the update comes in and plays.
    WriteBytes(DeckZip("Music"), zip);
    Later(DeckZip("Music"));
    auto played = std::make_shared<std::vector<std::string>>();
    StartReport mended = Start("mended", Served(), [&](SessionPlayer& p, World&) {
        ReachTheMenu(p, false);
        PlayDeck(p, "Music", played);
        CheckCardsFromFolder(p, played, data, music);
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(mended));
    EXPECT_NE(ReadBytes(fs::path(data_) / "versions"), versions) << "the mended update was not recorded";

    // A first launch while the zip is damaged: nothing to fall back on.
    fs::remove_all(data_);
    fs::create_directories(data_);
    chmod(data_.c_str(), 0700);
    BumpVersion("Music", 1);
    WriteBytes(DeckZip("Music"), kDamages[0].apply(zip));
    Later(DeckZip("Music"));
    StartReport first = Start("first-launch-damaged", Served(), [&](SessionPlayer& p, World&) {
        ReachTheMenu(p, true);
        p.Picture("menu");
        p.Check("the deck that can't load is not offered", [](SessionPlayer& p, std::string& why) {
            why = "\"Music\" shows on the menu";
            return p.Find("Music") == nullptr;
        });
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(first));
    EXPECT_FALSE(fs::exists(fs::path(data_) / music)) << "a folder of the damaged zip was left";
}

// The camera is unplugged at the round's first tip: the round goes on to
// its results, which say the camera stopped; the video, with the rest of
// the round after the loss, is kept and saves; the round played again
// films again and says nothing of a loss.
TEST_F(HostileSession, ACameraUnpluggedMidRoundIsToldAndTheRoundIsKept) {
    StartOptions options = Served();
    options.unpluggableCamera = true;
    auto first = std::make_shared<std::vector<std::string>>(), second = std::make_shared<std::vector<std::string>>();
    StartReport r = Start("camera-unplugged", options, [&](SessionPlayer& p, World& world) {
        ReachTheMenu(p, true);
        auto camera = world.camera;
        PlayDeck(p, "Music", first, [camera](int tip) {
            if (tip == 1) camera->LoseDevice("the cable was pulled");
        });
        ExpectTold(p, "The camera stopped", "camera-lost");
        p.Click("OK");
        p.WaitWhileText("The camera stopped", 10);
        p.WaitForText("Save video", 20);
        p.Tap(KeyCode::S);
        p.WaitForText("Saved to your Videos folder", 30);
        // The restart card, swiped up, plays the deck again.
        p.Swipe("Swipe up to play again", 0, -450, 0.5);
        PlayRound(p, second);
        p.WaitForText("Save video", 20);
        p.Wait(2);
        p.Picture("results-camera-back");
        p.Check("the next round says nothing of a loss", [](SessionPlayer& p, std::string& why) {
            why = "the camera's loss is told again";
            return p.Find("The camera stopped") == nullptr;
        });
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(r));
    const auto videos = SavedVideos(home_, data_);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_GT(videos.begin()->second.size(), 10000u) << "the saved video is nearly empty";
}

// The disk fills while the round's video is saved: the players are told
// there is no room, nothing half-written is left and a video saved before
// is untouched; once there is room again, the save works.
TEST_F(HostileSession, ADiskFullWhileSavingIsToldAndLosesNothingSavedBefore) {
    const fs::path videos = fs::path(home_) / "Videos";
    fs::create_directories(videos);
    const fs::path earlier = videos / "recording_2026_01_01_10_00_00_000.mp4";
    const std::string earlierBytes(50 * 1024, 'v');
    WriteBytes(earlier, earlierBytes);
    constexpr rlim_t kRoom = 64 * 1024;
    auto played = std::make_shared<std::vector<std::string>>();
    StartReport r = Start("disk-full", Served(), [&](SessionPlayer& p, World&) {
        ReachTheMenu(p, true);
        PlayDeck(p, "Music", played);
        p.WaitForText("Save video", 20);
        p.Then("the disk fills up", [](SessionPlayer&) {
            rlimit cap{};
            getrlimit(RLIMIT_FSIZE, &cap);
            cap.rlim_cur = kRoom;
            return setrlimit(RLIMIT_FSIZE, &cap) == 0;
        });
        p.Tap(KeyCode::S);
        p.WaitForText("Not enough space", 30);
        // Room again before the picture of what the players are told is written.
        p.Then("room again", [](SessionPlayer&) {
            rlimit cap{};
            getrlimit(RLIMIT_FSIZE, &cap);
            cap.rlim_cur = cap.rlim_max;
            return setrlimit(RLIMIT_FSIZE, &cap) == 0;
        });
        ExpectTold(p, "Not enough space", "disk-full", {"Saved to your Videos folder"});
        p.Click("OK");
        p.WaitWhileText("Not enough space", 10);
        p.Tap(KeyCode::S);
        p.WaitForText("Saved to your Videos folder", 30);
        LeaveResults(p);
        p.CloseWindow();
    });
    EXPECT_TRUE(WentWell(r));
    const auto saved = SavedVideos(home_, data_);
    ASSERT_EQ(saved.size(), 2u) << "something half-written was left, or the second save is missing";
    EXPECT_EQ(saved.at(earlier.string()), earlierBytes) << "the video saved before was touched";
    for (const auto& [path, bytes] : saved) {
        if (path != earlier.string()) {
            EXPECT_GT(bytes.size(), std::size_t(kRoom)) << path;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: SDL draws off screen and plays into nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
