// The content road against the real loopback content server over a copy of
// the generated tree, healthy and hostile. Frames run on the manual clock;
// between frames the test waits on the client's sockets, bounded in wall
// time.

#include "app/road/content_road.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/app/road/road_fixture.h"

namespace {

using namespace RoadTests;

TEST_F(ContentRoadTest, AFreshStartDownloadsAndTheNextOneOnlyAsksWhetherDocumentsChanged) {
    // A healthy server on a busy machine: time-outs no answer here needs, so
    // that every request counts as answered.
    Engine::HttpSettings patient = client_->settings();
    patient.connectTimeoutMilliseconds = 10'000;
    patient.totalTimeoutMilliseconds = 20'000;
    client_->SetSettings(patient);
    const Run first = RunRoad();
    ASSERT_TRUE(first.outcome.finished);
    for (const auto& [name, result] : first.outcome.commands)
        EXPECT_EQ(result, Result::Success) << name;
    ASSERT_TRUE(first.outcome.deckList);
    EXPECT_GE(first.outcome.deckList->allDecks().size(), 12u);
    EXPECT_NE(first.catalogue.find("decks in the deck list"), std::string::npos) << first.catalogue;
    EXPECT_EQ(first.catalogue.find("(not loaded)"), std::string::npos) << first.catalogue;
    EXPECT_TRUE(first.outcome.decksLoaded);
    EXPECT_EQ(first.catalogue.find(" 0 playable"), std::string::npos) << first.catalogue;
    // Every request got a usable answer: the time request and the probe too.
    EXPECT_EQ(first.outcome.requests.failed, 0u);

    server_.server()->ResetCounts();
    const Run second = RunRoad();
    ASSERT_TRUE(second.outcome.finished);
    for (const auto& [name, result] : second.outcome.commands)
        EXPECT_EQ(result, Result::Success) << name;
    EXPECT_EQ(second.catalogue, first.catalogue);
    EXPECT_EQ(second.outcome.requests.failed, 0u);
    // The cached documents are only checked: no GET for any of them, and
    // no deck zip fetched.
    const std::string list =
        "/" + Charadix::SampleContent::DeckListPath(ContentSettings::Current());
    EXPECT_EQ(server_.server()->RequestCount(list, "GET"), 0u);
    EXPECT_EQ(server_.server()->RequestCount(list, "HEAD"), 1u);
    for (const char* index :
         {"/charadix-bundles/index-7.json", "/charadix-content-items/index-4.json",
          "/charadix-special-events/index-2.json", "/charadix-weekly-specials/index-4.json",
          "/charadix-welcome-offers/index-3.json", "/charadix-categories/index-8.json"}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(server_.server()->RequestCount(index, "GET"), 0u);
        EXPECT_EQ(server_.server()->RequestCount(index, "HEAD"), 1u);
    }
    for (const auto& entry : fs::recursive_directory_iterator(site() / "charadix-decks"))
        if (entry.is_regular_file()) {
            const std::string path = "/" + fs::relative(entry.path(), site()).string();
            EXPECT_EQ(server_.server()->RequestCount(path), 0u) << path;
        }
    ExpectNothingOutsideTouched();
}

// On a first launch without a network, a deck that must be downloaded
// stops the deck step with the deck loading's "NoInternetPopup"; on a
// terminal that is a question whose answer retries the deck step or quits.
TEST_F(ContentRoadTest, AFirstLaunchWithoutNetworkAsksAboutTheDecksAndRetriesOrQuits) {
    const Run healthy = RunRoad();
    ASSERT_TRUE(healthy.outcome.decksLoaded);
    // The deck list and documents stay cached; the decks must come again.
    fs::remove(data() / "versions");
    server_.Stop();
    ASSERT_TRUE(localData_->IsFirstLaunch());
    struct Case {
        const char* name;
        std::vector<bool> answers;  // retry (true) or quit, in order
    };
    const Case cases[] = {{"quit at once", {false}}, {"retry, then quit", {true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t asked = 0;
        {
            Charadix::Road::TerminalPopups popups(
                components_, [&] { return asked < c.answers.size() ? c.answers[asked++] : false; });
            const Run run = RunRoad();
            EXPECT_TRUE(Engine::Application::QuitRequested());
            EXPECT_LT(run.seconds, kLimitSeconds);
            ASSERT_TRUE(run.outcome.deckList) << "the cached deck list is used";
            EXPECT_FALSE(run.outcome.decksLoaded);
            EXPECT_EQ(popups.manager().CurrentPopup(), nullptr) << "the answer closed it";
        }
        EXPECT_EQ(asked, c.answers.size()) << "a retry runs the deck step again and asks again";
        Engine::Application::ClearQuitRequest();
    }
    // Without a popup to ask with, the road goes on as on a later launch:
    // the decks play from the folders they have.
    const Run unasked = RunRoad();
    EXPECT_FALSE(Engine::Application::QuitRequested());
    EXPECT_TRUE(unasked.outcome.decksLoaded);
    EXPECT_EQ(unasked.catalogue, healthy.catalogue);
    ExpectNothingOutsideTouched();
}

// The road and the terminal popups hold their scene objects by handle: a
// scene that goes first (here the whole scene, objects freed) leaves their
// ends nothing to destroy, and a road made afterwards builds its own again.
TEST_F(ContentRoadTest, ObjectsTheSceneDestroyedFirstAreLeftAloneAtTheEnd) {
    Charadix::GameData gameData;
    {
        ContentRoad road(gameData, nullptr, client_, &components_);
        Charadix::Road::TerminalPopups popups(components_, [] { return false; });
        ASSERT_NE(Engine::SceneObject::Find("Content Road"), nullptr);
        Engine::Scene::ResetForTests();
        Engine::Time::UseManualClock();
        EXPECT_THROW(popups.manager(), Engine::NullReferenceException);
    }
    ContentRoad again(gameData, nullptr, client_);
    EXPECT_NE(Engine::SceneObject::Find("Content Road"), nullptr);
}

// A fault the server shows for one run: how to set it up.
struct Hostile {
    const char* name;
    std::function<void()> apply;
    // The server answers nothing usable while the cached copies are still
    // current, so the deck list that played before comes from the cache.
    bool cacheServes = false;
    // The decks on disk keep playing although their new zips are broken.
    bool decksStillPlay = false;
    // What else must hold after the hostile run.
    std::function<void()> verify = nullptr;
};

TEST_F(ContentRoadTest, AHostileServerNeverStopsTheRoadNorReachesOutsideAndAHealthyOneRecovers) {
    const Run healthy = RunRoad();
    ASSERT_TRUE(healthy.outcome.finished);
    ASSERT_TRUE(healthy.outcome.deckList);
    const std::map<std::string, std::string> pristine = Snapshot(site());

    const auto garbageEverywhere = [this] {
        for (const auto& entry : fs::recursive_directory_iterator(site())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".json" && ext != ".plist" && ext != ".txt"))
                continue;
            Write(entry.path(), ext == ".plist" ? "<?xml version=\"1.0\"?><plist><dict><key>Decks"
                                                  "</key><array><dict><key>"
                                                : "{\"index\": [}}} %22\x01");
            Age(entry.path(), 60);
        }
    };
    const auto hostileIds = [this] {
        std::string decks;
        for (const char* id : {"", "..", "../../sentinel/keep.txt", "/etc/passwd", "a/b",
                               "net.charadix.Deck.%2e%2e"}) {
            decks += std::string("<dict><key>DeckIdentifier</key><string>") + id +
                     "</string><key>ContentVersion</key><integer>9</integer>"
                     "<key>DownloadContentsURL</key><string>" +
                     server_.baseUrl() + "charadix-decks/slip.zip</string></dict>";
        }
        Write(DeckListFile(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>Decks</key><array>" +
                  decks + "</array></dict></plist>\n");
        Age(DeckListFile(), 60);
    };
    const Hostile cases[] = {
        {"500 everywhere",
         [&, this] { server_.server()->SetFault("*", ContentServerFault::Status(500)); }, true},
        {"stalls", [&, this] { server_.server()->SetFault("*", ContentServerFault::Stall()); },
         true},
        {"connections closed",
         [&, this] { server_.server()->SetFault("*", ContentServerFault::Close()); }},
        {"truncated answers",
         [&, this] {
             garbageEverywhere();  // changed documents, so each one is fetched, and cut short
             server_.server()->SetFault("*", ContentServerFault::Truncate(12));
         }},
        {"garbage plists and JSON", garbageEverywhere},
        {"truncated deck zips",
         [&, this] {
             // Without the local versions every deck is downloaded again.
             fs::remove(data() / "versions");
             for (const auto& entry : fs::recursive_directory_iterator(site() / "charadix-decks"))
                 if (entry.is_regular_file())
                     server_.server()->SetFault("/" + fs::relative(entry.path(), site()).string(),
                                                ContentServerFault::Truncate(100));
         },
         false, true},
        {"a deck list naming empty, dot-dot and path ids", hostileIds},
        {"deck zips with entries that lead out of their folder",
         [&, this] {
             fs::remove(data() / "versions");
             for (const auto& entry : fs::recursive_directory_iterator(site() / "charadix-decks"))
                 if (entry.is_regular_file()) SlipInto(entry.path());
         },
         false, true,
         [this] {
             // The zips were unpacked, not set aside: every deck folder holds
             // the entry that stayed inside, in a real folder, not the link.
             // (A deck this build may not install has no folder.)
             int unpacked = 0;
             for (const auto& entry : fs::directory_iterator(site() / "charadix-decks")) {
                 const fs::path folder = data() / entry.path().stem();
                 if (!fs::is_directory(folder)) continue;
                 SCOPED_TRACE(folder.string());
                 EXPECT_FALSE(fs::is_symlink(folder / "link-out"));
                 std::ifstream in(folder / "link-out" / "keep.txt");
                 EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "slipped");
                 ++unpacked;
             }
             EXPECT_GE(unpacked, 12);
         }},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        const Run hostile = RunRoad();
        EXPECT_TRUE(hostile.outcome.finished);
        EXPECT_LT(hostile.seconds, kLimitSeconds);
        ExpectNothingOutsideTouched();
        // Nothing the road stored may name a place outside the data folder,
        // nor lead there.
        for (const auto& [path, bytes] : Snapshot(data())) {
            EXPECT_EQ(path.find(".."), std::string::npos) << path;
            EXPECT_EQ(path.find("slip-"), std::string::npos) << path;
            EXPECT_FALSE(fs::is_symlink(data() / path)) << path;
        }
        EXPECT_FALSE(fs::exists("/slip-root.txt"));
        // What played before is still offered: a deck list from the cache.
        if (c.cacheServes) {
            EXPECT_TRUE(hostile.outcome.deckList);
            EXPECT_EQ(hostile.catalogue, healthy.catalogue);
        }
        if (c.decksStillPlay) {
            EXPECT_EQ(hostile.catalogue, healthy.catalogue);
        }
        if (c.verify) c.verify();
        if (hostile.outcome.deckList)
            for (const auto& deck : hostile.outcome.deckList->allDecks()) {
                ASSERT_TRUE(deck);
                EXPECT_EQ(fs::path(deck->deckId).filename().string(), deck->deckId)
                    << "a deck id with a path in it was taken";
            }

        // The next run against the healthy server recovers the catalogue.
        server_.server()->ClearFaults();
        fs::remove_all(site());
        fs::copy(Charadix::SampleContent::BuiltContentFolder(), site(),
                 fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(site()))
            if (entry.is_regular_file()) Age(entry.path(), 120);
        const Run recovered = RunRoad();
        EXPECT_TRUE(recovered.outcome.finished);
        for (const auto& [name, result] : recovered.outcome.commands)
            EXPECT_EQ(result, Result::Success) << name;
        EXPECT_EQ(recovered.catalogue, healthy.catalogue);
        EXPECT_EQ(Snapshot(site()).size(), pristine.size());
    }
}

}  // namespace
