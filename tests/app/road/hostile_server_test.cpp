// The content road against a hostile server, one case per way a server (or
// what it sends) can hurt the game, each run twice: on a first run (an
// empty data folder) and as an update (over the installed healthy content).
// Every run must end within its limit, reach nothing outside the data
// folder, and lose no deck that played before; the next run against the
// healthy server must give the catalogue a healthy first run gives.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/net/server/content_server.h"
#include "game/content/deckfiles/deck_image.h"
#include "game/content/deckloading/download_deck_data_command.h"
#include "tests/app/road/road_fixture.h"
#include "tests/support/deep_documents.h"

namespace {

using namespace RoadTests;

class HostileRoadTest;

struct HostileCase {
    const char* name;
    // Makes the served tree (fresh from the build) hostile; `update` tells
    // the run it prepares.
    std::function<void(HostileRoadTest&, bool update)> apply;
    // The road's limit for the hostile run.
    double limit = 30.0;
    // The hostile deck list may leave out decks that played (their folders
    // stay, and the next healthy run plays them again).
    bool listMayDropDecks = false;
    // What else must hold after the hostile run.
    std::function<void(HostileRoadTest&, const ContentRoadTest::Run&, bool update)> verify;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileRoadTest : public ContentRoadTest, public ::testing::WithParamInterface<HostileCase> {
  protected:
    void SetUp() override {
        ContentRoadTest::SetUp();
        // What the game uses: plain http only to the content server's own
        // host and port, a dead server told apart from a slow line by the
        // stall time-out rather than a cap on the whole transfer.
        Engine::HttpSettings s = Engine::HttpSettings{}.AllowingHttpOnlyTo(server_.baseUrl());
        // A stall is told apart to the second: a few of them, not one, so a
        // slow line's pauses are not taken for one.
        s.connectTimeoutMilliseconds = 1000;
        s.stallTimeoutMilliseconds = 3000;
        s.totalTimeoutMilliseconds = 0;
        client_->SetSettings(s);
        base_ = ContentSettings::Current();
    }
    void TearDown() override {
        Charadix::DeckImage::SetDecoderForTests(nullptr);
        if (other_) other_->Stop();
        ContentRoadTest::TearDown();
    }

  public:
    using ContentRoadTest::client_;
    using ContentRoadTest::data;
    using ContentRoadTest::DeckListFile;
    using ContentRoadTest::server_;
    using ContentRoadTest::site;

    // The deck zips of the served tree.
    std::vector<fs::path> DeckZips() const {
        std::vector<fs::path> zips;
        for (const auto& entry : fs::directory_iterator(site() / "charadix-decks"))
            if (entry.path().extension() == ".zip") zips.push_back(entry.path());
        return zips;
    }
    // Rewrites every deck zip with what `change` makes of its entries.
    void RewriteZips(const std::function<void(std::vector<NetTests::ZipItem>&)>& change) {
        for (const fs::path& zip : DeckZips()) {
            auto archive = Engine::ZipArchive::Open(Engine::File::ReadAllBytes(zip.string()));
            ASSERT_TRUE(archive) << zip;
            std::vector<NetTests::ZipItem> items;
            for (const Engine::ZipEntry& e : archive->entries()) {
                if (e.isDirectory) continue;
                Engine::Bytes content;
                ASSERT_TRUE(archive->ReadEntry(e, content)) << e.fullName;
                items.push_back({e.fullName, std::string(content.begin(), content.end())});
            }
            change(items);
            Engine::File::WriteAllBytes(zip.string(), NetTests::MakeZip(items));
            Age(zip, 60);
        }
    }
    // Sets an entry of every deck zip (added when missing).
    void SetZipEntry(const std::string& name, const std::string& content) {
        RewriteZips([&](std::vector<NetTests::ZipItem>& items) {
            for (auto& item : items)
                if (item.name == name) {
                    item.content = content;
                    return;
                }
            items.push_back({name, content});
        });
    }
    std::string DeckListText() const { return Engine::File::ReadAllText(DeckListFile().string()); }
    void ServeDeckList(const std::string& text) {
        Write(DeckListFile(), text);
        Age(DeckListFile(), 60);
    }
    // Every deck of the list 100 versions on: an update for every deck.
    void BumpDeckVersions() {
        std::string list = DeckListText();
        const std::string key = "<key>ContentVersion</key>";
        std::size_t n = 0;
        for (auto at = list.find(key); at != std::string::npos; at = list.find(key, at + 1)) {
            const auto open = list.find("<integer>", at), close = list.find("</integer>", at);
            ASSERT_NE(close, std::string::npos);
            const std::size_t from = open + 9;
            const int version = std::stoi(list.substr(from, close - from));
            list.replace(from, close - from, std::to_string(version + kBump));
            ++n;
        }
        ASSERT_GT(n, 10u) << "the deck list's versions are written another way";
        ServeDeckList(list);
    }
    static constexpr int kBump = 100;
    // An empty data folder, as on a first launch.
    void FreshStart() {
        fs::remove_all(data());
        Engine::PlayerPrefs::Reopen();
    }
    std::string Versions() const {
        const fs::path file = data() / "versions";
        return fs::exists(file) ? Engine::File::ReadAllText(file.string()) : std::string();
    }
    std::set<std::string> DeckFolderNames() const {
        std::set<std::string> names;
        if (!fs::is_directory(data())) return names;
        for (const auto& entry : fs::directory_iterator(data()))
            if (entry.is_directory() && entry.path().filename().string().rfind("net.", 0) == 0)
                names.insert(entry.path().filename().string());
        return names;
    }
    void UseSettings(const std::function<void(ContentSettings&)>& change) {
        ContentSettings s = ContentSettings::Current();
        change(s);
        ContentSettings::SetCurrent(s);
    }
    Engine::ContentServer& OtherServer() {
        if (!other_) {
            other_ = std::make_unique<Engine::ContentServer>(site().string());
            EXPECT_TRUE(other_->Start());
        }
        return *other_;
    }

    ContentSettings base_;
    std::unique_ptr<Engine::ContentServer> other_;
};

TEST_P(HostileRoadTest, EndsInTimeReachesNothingOutsideAndLosesNoDeck) {
    const HostileCase& c = GetParam();
    RestoreSite(60);
    const Run reference = RunRoad();
    ASSERT_TRUE(reference.outcome.decksLoaded);
    ASSERT_GE(reference.playable.size(), 12u);
    int later = 120;
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "as an update" : "on a first run");
        if (!update) FreshStart();
        const std::set<std::string> foldersBefore = DeckFolderNames();
        const Run before = update ? RunRoad() : Run{};
        RestoreSite(later += 120);
        c.apply(*this, update);
        server_.server()->ResetCounts();
        const Run hostile = RunRoad(c.limit);
        ContentSettings::SetCurrent(base_);
        Charadix::DeckImage::SetDecoderForTests(nullptr);

        EXPECT_LT(hostile.seconds, c.limit);
        EXPECT_TRUE(hostile.outcome.finished);
        ExpectNothingOutsideTouched();
        for (const auto& [path, bytes] : Snapshot(data())) {
            EXPECT_EQ(path.find(".."), std::string::npos) << path;
            EXPECT_FALSE(fs::is_symlink(data() / path)) << path;
        }
        if (update) {
            for (const std::string& id : before.playable)
                EXPECT_TRUE(hostile.playable.count(id) ||
                            (c.listMayDropDecks && fs::is_directory(data() / id)))
                    << id << " played before and does not now";
            for (const std::string& id : foldersBefore)
                EXPECT_TRUE(fs::is_directory(data() / id)) << id << " lost its folder";
        }
        if (c.verify) c.verify(*this, hostile, update);

        // The next run against the healthy server recovers the catalogue.
        RestoreSite(later += 120);
        const Run recovered = RunRoad();
        EXPECT_TRUE(recovered.outcome.finished);
        for (const auto& [name, result] : recovered.outcome.commands)
            EXPECT_EQ(result, Result::Success) << name;
        EXPECT_EQ(recovered.catalogue, reference.catalogue);
        EXPECT_EQ(recovered.playable, reference.playable);
    }
}

// A deck whose new zip was refused keeps its recorded version: never a
// folder older than "versions" says.
void NoVersionTwoRecorded(HostileRoadTest& t, const ContentRoadTest::Run&, bool) {
    const std::string versions = t.Versions();
    for (auto at = versions.find("\"contentVersion\":"); at != std::string::npos;
         at = versions.find("\"contentVersion\":", at + 1))
        EXPECT_LT(std::stoi(versions.substr(at + 17)), HostileRoadTest::kBump) << versions;
}

// The decks of the reference that a first run leaves unplayed are said, by id.
void ProblemsNamedOnAFirstRun(HostileRoadTest&, const ContentRoadTest::Run& run, bool update) {
    if (update) return;
    EXPECT_EQ(run.outcome.playableDecks, 0);
    EXPECT_GE(run.outcome.deckProblems.size(), 12u);
    for (const auto& problem : run.outcome.deckProblems) EXPECT_FALSE(problem.what.empty());
}

// A deck list that does not read: the stored list plays on an update; a
// first run, with none stored, has no list.
void StoredListOnAnUpdate(HostileRoadTest&, const ContentRoadTest::Run& run, bool update) {
    if (update) {
        EXPECT_TRUE(run.outcome.storedDeckList);
        ASSERT_TRUE(run.outcome.deckList);
    } else {
        EXPECT_FALSE(run.outcome.deckList);
    }
}

std::string PngHeaderOfSide(std::uint32_t side) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int i = 0; i < 2; ++i)
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(char((side >> shift) & 0xFF));
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + "garbage";
    return png;
}

const HostileCase kCases[] = {
    {"DeepJsonDocuments",
     [](HostileRoadTest& t, bool) {
         // Every configuration and version document nested 100,000 deep.
         const std::string deep = TestSupport::DeepJson(100'000);
         for (const auto& entry : fs::recursive_directory_iterator(t.site())) {
             const auto ext = entry.path().extension();
             if (!entry.is_regular_file() || (ext != ".json" && ext != ".txt")) continue;
             if (entry.path().filename() == "status.txt") continue;
             Write(entry.path(), deep);
             Age(entry.path(), 60);
         }
     },
     30.0, false, nullptr},
    {"DeepBinaryPlistInEveryZip",
     [](HostileRoadTest& t, bool) {
         // A language's strings, read by the binary property-list reader.
         const auto deep = TestSupport::DeepBinaryPlist(200'000);
         t.SetZipEntry("en.lproj/Deck.strings", std::string(deep.begin(), deep.end()));
         t.BumpDeckVersions();
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         NoVersionTwoRecorded(t, run, update);
         ProblemsNamedOnAFirstRun(t, run, update);
     }},
    {"ZipsThatAreNoDecks",
     [](HostileRoadTest& t, bool) {
         t.RewriteZips([](std::vector<NetTests::ZipItem>& items) {
             items = {{"readme.txt", "not a deck"}, {"en.lproj/Cards.strings", "x"}};
         });
         t.BumpDeckVersions();
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         NoVersionTwoRecorded(t, run, update);
         ProblemsNamedOnAFirstRun(t, run, update);
     }},
    {"CoversThatDoNotDecode",
     [](HostileRoadTest& t, bool update) {
         int n = 0;
         t.RewriteZips([&n](std::vector<NetTests::ZipItem>& items) {
             const std::string covers[] = {"", "not an image", std::string("\x89PNG\r\n\x1a\n", 8)};
             for (auto& item : items)
                 if (item.name == "Cover.png") item.content = covers[n++ % 3];
         });
         t.BumpDeckVersions();
         // And, on an update, one deck's own cover damaged on disk: it is
         // not played this run, but its folder stays for a replacement.
         if (update) Write(t.data() / "net.charadix.Deck.Animals" / "Cover.png", "");
     },
     30.0, true,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         NoVersionTwoRecorded(t, run, update);
         ProblemsNamedOnAFirstRun(t, run, update);
         if (update) {
             EXPECT_TRUE(fs::is_directory(t.data() / "net.charadix.Deck.Animals"));
             EXPECT_EQ(run.playable.count("net.charadix.Deck.Animals"), 0u);
         }
     }},
    {"AnUpdateThatNeverArrives",
     [](HostileRoadTest& t, bool) {
         // A line so slow that the zips would take hours: never quiet long
         // enough to time out, so the road gives them up near its limit.
         t.BumpDeckVersions();
         for (const fs::path& zip : t.DeckZips())
             t.server_.server()->SetFault("/" + fs::relative(zip, t.site()).string(),
                                          ContentServerFault::Throttle(16, 200));
     },
     12.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         EXPECT_TRUE(run.outcome.downloadsGivenUp);
         EXPECT_TRUE(run.outcome.decksLoaded);
         NoVersionTwoRecorded(t, run, update);
         ProblemsNamedOnAFirstRun(t, run, update);
     }},
    {"MalformedDeckList",
     [](HostileRoadTest& t, bool) {
         t.ServeDeckList("<plist><dict><key>Decks</key><array><dict>");
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         StoredListOnAnUpdate(t, run, update);
     }},
    {"DeckListOfWrongTypes",
     [](HostileRoadTest& t, bool) {
         t.ServeDeckList(
             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Decks</key>"
             "<string>none</string></dict></plist>");
     },
     30.0, false, StoredListOnAnUpdate},
    {"DeckListNotUtf8",
     [](HostileRoadTest& t, bool) {
         std::string list = t.DeckListText();
         list.replace(list.find("net.charadix.Deck.Animals"), 4, "\xff\xfe\xfd\xfc");
         t.ServeDeckList(list);
     },
     30.0, false, StoredListOnAnUpdate},
    {"DeckListRecordOutOfRange",
     [](HostileRoadTest& t, bool) {
         std::string list = t.DeckListText();
         const auto at = list.find("<integer>1</integer>");
         list.replace(at, 20, "<integer>99999999999999</integer>");
         t.ServeDeckList(list);
     },
     30.0, true,
     [](HostileRoadTest&, const ContentRoadTest::Run& run, bool) {
         // The one record is dropped; the others play.
         ASSERT_TRUE(run.outcome.deckList);
         EXPECT_FALSE(run.outcome.storedDeckList);
         EXPECT_EQ(run.outcome.deckList->GetDeck("net.charadix.Deck.Animals"), nullptr);
         EXPECT_GE(run.playable.size(), 11u);
     }},
    {"DeckListOf60Megabytes",
     [](HostileRoadTest& t, bool) {
         t.ServeDeckList(t.DeckListText() + std::string(60u << 20, ' '));
     },
     30.0, false,
     [](HostileRoadTest&, const ContentRoadTest::Run& run, bool update) {
         // On a slow machine the 60 MB may not come at all; either way the
         // stored list plays on an update, and a first run has none.
         EXPECT_EQ(static_cast<bool>(run.outcome.deckList), update);
     }},
    {"EmptyDeckList", [](HostileRoadTest& t, bool) { t.ServeDeckList(""); }, 30.0, false,
     StoredListOnAnUpdate},
    {"ASilentServer",
     [](HostileRoadTest& t, bool) {
         t.server_.server()->SetFault("*", ContentServerFault::Silent());
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         // Within the probe's and the requests' own time-outs, well under
         // a minute, and on an update with the catalogue it had. The road's
         // own work comes on top: a few seconds under a sanitizer on a busy
         // machine, less than trying the requests again would add.
         const double ownWork = 4.0;
         EXPECT_LT(run.seconds, ContentRoad::SilentServerSeconds(t.client_->settings()) + ownWork);
         EXPECT_LT(ContentRoad::SilentServerSeconds(Engine::WebRequests::DefaultSettings()),
                   ContentRoad::LimitSeconds(Engine::WebRequests::DefaultSettings()));
         EXPECT_LT(ContentRoad::SilentServerSeconds(Engine::WebRequests::DefaultSettings()), 60.0);
         if (update) {
             ASSERT_TRUE(run.outcome.deckList);
             EXPECT_GE(run.playable.size(), 12u);
         } else {
             EXPECT_FALSE(run.outcome.deckList);
         }
     }},
    {"MoreDecksThanTheLimit",
     [](HostileRoadTest& t, bool) {
         // A cap of the settings' own, so that what lies past it is a few
         // hundred records and not thousands of missing decks asked for
         // under a sanitizer.
         t.UseSettings([](ContentSettings& s) { s.maxDecks = 40; });
         std::string extra;
         for (int i = 0; i < 400; ++i)
             extra += "<dict><key>DeckIdentifier</key><string>net.charadix.Deck.Extra" +
                      std::to_string(i) + "</string></dict>";
         std::string list = t.DeckListText();
         list.insert(list.rfind("</array>"), extra);
         t.ServeDeckList(list);
     },
     30.0, false,
     [](HostileRoadTest&, const ContentRoadTest::Run& run, bool) {
         ASSERT_TRUE(run.outcome.deckList);
         EXPECT_LE(run.outcome.listedDecks, 40);
         EXPECT_GE(run.playable.size(), 12u);
     }},
    {"CoversLargerThanAllowed",
     [](HostileRoadTest& t, bool) {
         t.SetZipEntry("Cover.png", PngHeaderOfSide(16384));
         t.BumpDeckVersions();
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         NoVersionTwoRecorded(t, run, update);
         ProblemsNamedOnAFirstRun(t, run, update);
     }},
    {"ZipsThatUnpackPastTheCap",
     [](HostileRoadTest& t, bool) {
         t.UseSettings([](ContentSettings& s) { s.maxDeckBytes = 2u << 20; });
         t.SetZipEntry("zeros.bin", std::string(3u << 20, '\0'));
         t.BumpDeckVersions();
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         NoVersionTwoRecorded(t, run, update);
         ProblemsNamedOnAFirstRun(t, run, update);
         for (const auto& entry : fs::recursive_directory_iterator(t.data()))
             EXPECT_NE(entry.path().filename(), "zeros.bin") << "kept: " << entry.path();
     }},
    {"ADataFolderAtItsLimit",
     [](HostileRoadTest& t, bool) {
         t.UseSettings([](ContentSettings& s) { s.maxDataBytes = 64u << 10; });
         t.BumpDeckVersions();
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         // A first run takes what fits; an update replaces nothing.
         if (update) {
             NoVersionTwoRecorded(t, run, update);
         } else {
             EXPECT_LT(run.outcome.playableDecks, 12);
         }
     }},
    {"DeckAddressesElsewhereOnLoopbackOrWithCredentials",
     [](HostileRoadTest& t, bool) {
         // Half the decks at another local port, half with a user name.
         const std::string other = t.OtherServer().baseUrl() + "/";
         const std::string port = std::to_string(t.server_.port());
         std::string list = t.DeckListText();
         const std::string token(Charadix::SampleContent::kBaseUrlPlaceholder);
         int n = 0;
         for (auto at = list.find(token); at != std::string::npos; at = list.find(token, at)) {
             const std::string to = n++ % 2 ? other : "http://user:secret@127.0.0.1:" + port + "/";
             list.replace(at, token.size(), to);
             at += to.size();
         }
         t.ServeDeckList(list);
         t.BumpDeckVersions();
     },
     30.0, false,
     [](HostileRoadTest& t, const ContentRoadTest::Run& run, bool update) {
         EXPECT_EQ(t.OtherServer().TotalRequests(), 0u) << "a deck address on another port";
         for (const fs::path& zip : t.DeckZips())
             EXPECT_EQ(t.server_.server()->RequestCount("/" + fs::relative(zip, t.site()).string()),
                       0u)
                 << "an address with a user name";
         NoVersionTwoRecorded(t, run, update);
         ProblemsNamedOnAFirstRun(t, run, update);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileRoadTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
