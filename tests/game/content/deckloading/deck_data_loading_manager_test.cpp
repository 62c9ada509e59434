#include "tests/game/content/deckloading/deck_loading_manager_fixture.h"

namespace DeckLoadingTests {
namespace {


TEST_F(DeckDataLoadingManagerTest, EqualVersionsReadFromDiskWithoutADownloadOrAVersionsFile) {
    WriteTree(Data() / kAnimals, PlayableDeck("Animals"));
    // Clean, as read from disk.
    StoreVersion(kAnimals, 2);
    AddDeck(kAnimals, 2);
    Serve(std::string("decks/") + kAnimals + ".zip", ZipOf(PlayableDeck("New")));
    TestSupport::LogCapture logs;
    Manager().LoadDeckData();
    EXPECT_TRUE(logs.Contains(Engine::LogType::Log, "Loading Decks Finished"))
        << "the read runs at once, within the frame's budget";
    EXPECT_EQ(completed_, 0) << "completion comes 0.01 s later, not within the call";
    ASSERT_TRUE(RunUntil([&] { return completed_ == 1; }));
    EXPECT_EQ(Gets(kAnimals), 0u);
    EXPECT_TRUE(Plays(kAnimals));
    EXPECT_FALSE(fs::exists(Data() / "versions"));
    EXPECT_EQ(progress_.back(), 1.0f);
    EXPECT_TRUE(logs.Contains(Engine::LogType::Log, "Loading Decks Finished"));
    EXPECT_EQ(Manager().diskLoadingQueue.commandCount(), 0);
}

TEST_F(DeckDataLoadingManagerTest,
       AChangedVersionDownloadsThenReadsAndAFailedDownloadKeepsTheOldFolder) {
    WriteTree(Data() / kAnimals, PlayableDeck("Old"));
    StoreVersion(kAnimals, 1);
    AddDeck(kAnimals, 2);
    const std::string path = std::string("decks/") + kAnimals + ".zip";
    Serve(path, ZipOf(PlayableDeck("New")));
    server_.SetFault("/" + path, Engine::ContentServerFault::Status(500));
    RunToCompletion();
    EXPECT_EQ(Gets(kAnimals), 4u);
    EXPECT_TRUE(Plays(kAnimals)) << "the deck plays from the folder it had";
    EXPECT_EQ(ReadTree(Data() / kAnimals).at("Deck.plist"), PlayableDeck("Old").at("Deck.plist"));
    EXPECT_FALSE(fs::exists(Data() / "versions"));

    // The next start, with the server mended.
    server_.ClearFaults();
    server_.ResetCounts();
    manager_.reset();
    gameData_.RemoveDeck(kAnimals);
    progress_.clear();
    RunToCompletion();
    EXPECT_EQ(Gets(kAnimals), 1u);
    EXPECT_TRUE(Plays(kAnimals));
    EXPECT_EQ(ReadTree(Data() / kAnimals).at("Deck.plist"), PlayableDeck("New").at("Deck.plist"));
    EXPECT_EQ(
        Engine::File::ReadAllText((Data() / "versions").string()),
        std::string(R"({"versionList":[{"deckId":")") + kAnimals + R"(","contentVersion":2}]})");
    EXPECT_EQ(progress_.back(), 1.0f);
}

TEST_F(DeckDataLoadingManagerTest, AFreshInstallDownloadsEveryDeckAndEndsAtExactlyOne) {
    const char* ids[] = {kAnimals, kFood, "net.charadix.Deck.Sports"};
    for (const char* id : ids) {
        AddDeck(id, 3);
        Serve(std::string("decks/") + id + ".zip", ZipOf(PlayableDeck(id)));
    }
    RunToCompletion();
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Gets(id), 1u);
        EXPECT_TRUE(Plays(id));
    }
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back(), 1.0f);
    for (float f : progress_) EXPECT_LE(f, 1.0f);
    const std::string versions = Engine::File::ReadAllText((Data() / "versions").string());
    EXPECT_EQ(versions.rfind(R"({"versionList":[)", 0), 0u) << versions;
    for (const char* id : ids) EXPECT_NE(versions.find(id), std::string::npos);

    // A second run on the same manager has nothing left to queue and still ends.
    const int before = completed_;
    Manager().LoadDeckData();
    EXPECT_TRUE(RunUntil([&] { return completed_ > before; }));
}

TEST_F(DeckDataLoadingManagerTest, RunsWithNothingToLoadOrDecksWithoutAnAddressStillEnd) {
    RunToCompletion();  // an empty deck list
    EXPECT_EQ(Manager().decksToLoadCount(), 0);

    // No address and a changed version: read from whatever folder it has.
    WriteTree(Data() / kAnimals, PlayableDeck("Animals"));
    AddDeck(kAnimals, 5, false);
    AddDeck(kFood, 5, false);  // and no folder either
    RunToCompletion();
    EXPECT_TRUE(Plays(kAnimals));
    EXPECT_FALSE(Plays(kFood));
    EXPECT_EQ(progress_.back(), 1.0f);
}

TEST_F(DeckDataLoadingManagerTest, UserBuiltDecksCountOnceAndTwiceWithADownloadAddress) {
    AddDeck("net.charadix.Deck.BuildYourOwn", 0, false);  // the numbered slots
    const std::string sponsored = "net.charadix.Deck.BuildYourOwnSponsor";
    AddDeck(sponsored, 2);
    Serve("decks/" + sponsored + ".zip", ZipOf(PlayableDeck("Sponsor")));
    RunToCompletion();
    const int slots = Charadix::DeckConfig::MultiSlotCount;
    EXPECT_EQ(Manager().decksToLoadCount(), slots + 2);
    EXPECT_EQ(Manager().decksLoadedCount(), slots + 2);
    EXPECT_TRUE(Plays("net.charadix.Deck.BuildYourOwn01"));
    EXPECT_TRUE(Plays(sponsored));
    EXPECT_EQ(Gets(sponsored), 1u);
    EXPECT_EQ(progress_.back(), 1.0f);
}

TEST_F(DeckDataLoadingManagerTest, DecksPastTheirDatesAreRemovedAndNotLoaded) {
    WriteTree(Data() / kAnimals, PlayableDeck("Animals"));
    auto expired = AddDeck(kAnimals, 0);
    expired->allowPlayingUntilDate = Engine::DateTime(2001, 1, 1);
    auto later = AddDeck(kFood, 0);
    later->displayAfterDate = Engine::DateTime(2200, 1, 1);
    gameData_.AddData(std::make_shared<Charadix::DeckData>(expired));
    RunToCompletion();
    EXPECT_EQ(gameData_.GetDeckData(kAnimals), nullptr);
    EXPECT_EQ(Gets(kAnimals) + Gets(kFood), 0u);
}

TEST_F(DeckDataLoadingManagerTest, OfflineOnAFirstLaunchAsksOnceThenRetriesFromZeroOrQuits) {
    const char* ids[] = {kAnimals, kFood, "net.charadix.Deck.Sports"};
    for (const char* id : ids) AddDeck(id, 3);  // nothing served: every download fails
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    Manager().LoadDeckData();
    ASSERT_TRUE(RunUntil([&] { return popupManager_->CurrentPopup() != nullptr; }));
    RunFor(6.f);
    EXPECT_EQ(popupManager_->popups().size(), 1u) << "one popup for all the failed downloads";
    EXPECT_EQ(completed_, 0);
    EXPECT_FALSE(Manager().isLoadStarted());
    auto* popup = dynamic_cast<NoInternetTestPopup*>(popupManager_->CurrentPopup());
    ASSERT_NE(popup, nullptr);

    // Yes: the loading starts again from 0, now online.
    for (const char* id : ids) Serve(std::string("decks/") + id + ".zip", ZipOf(PlayableDeck(id)));
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Connected);
    progress_.clear();
    popup->chosen.Raise(true);
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.front(), 0.f);
    ASSERT_TRUE(RunUntil([&] { return completed_ == 1; }));
    EXPECT_EQ(progress_.back(), 1.0f);
    for (const char* id : ids) EXPECT_TRUE(Plays(id));
}

TEST_F(DeckDataLoadingManagerTest, OfflineOnAFirstLaunchQuitsWhenTheAnswerIsNo) {
    AddDeck(kAnimals, 1);
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    Manager().LoadDeckData();
    ASSERT_TRUE(RunUntil([&] { return popupManager_->CurrentPopup() != nullptr; }));
    auto* popup = dynamic_cast<NoInternetTestPopup*>(popupManager_->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    popup->chosen.Raise(false);
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_EQ(completed_, 0);
}

TEST_F(DeckDataLoadingManagerTest, OfflineOnALaterLaunchCountsTheDeckAndFinishes) {
    localData_->SetFirstLaunch(false);
    AddDeck(kAnimals, 3);
    NetworkMonitor::SetStatusForTests(ConnectionStatus::Disconnected);
    RunToCompletion();
    EXPECT_EQ(popupManager_->CurrentPopup(), nullptr);
    EXPECT_FALSE(Plays(kAnimals));
    EXPECT_EQ(progress_.back(), 1.0f);
}

TEST_F(DeckDataLoadingManagerTest, ACorruptedFolderIsReplacedByADownloadThatReads) {
    WriteTree(Data() / kAnimals, {{"Cover.png", "not even a picture"}, {"Deck.plist", "x"}});
    StoreVersion(kAnimals, 1);
    AddDeck(kAnimals, 1);
    Serve(std::string("decks/") + kAnimals + ".zip", ZipOf(PlayableDeck("Fresh")));
    RunToCompletion();
    EXPECT_EQ(Gets(kAnimals), 1u);
    EXPECT_TRUE(Plays(kAnimals));
    EXPECT_EQ(ReadTree(Data() / kAnimals).count("Back.png"), 1u);
    EXPECT_TRUE(Manager().problems().empty());
}

// A deck's new version is recorded a little after its new folder is in
// place (with the other decks that landed meanwhile, after one sync), not
// only at the end of the run: a run stuck on other downloads does not
// leave it unrecorded. A run that must end before the other downloads
// arrive gives them up, and those decks play from their old folders with
// their old versions still recorded.
TEST_F(DeckDataLoadingManagerTest, VersionsAreRecordedWhileTheRunGoesOnAndGivenUpDownloadsPlayTheOldFolder) {
    const char* kSports = "net.charadix.Deck.Sports";
    for (const char* id : {kAnimals, kFood}) WriteTree(Data() / id, PlayableDeck("Old"));
    for (const char* id : {kAnimals, kFood, kSports}) {
        gameData_.contentList.versionList.push_back(
            std::make_shared<Charadix::ContentVersionData>(id, 1));
        AddDeck(id, 2);
        Serve(std::string("decks/") + id + ".zip", ZipOf(PlayableDeck("New")));
    }
    gameData_.contentList.Init();
    // Food's zip and Sports' (which has no folder yet) never arrive.
    for (const char* id : {kFood, kSports})
        server_.SetFault(std::string("/decks/") + id + ".zip",
                         Engine::ContentServerFault::Silent());
    Manager().LoadDeckData();
    ASSERT_TRUE(RunUntil([&] { return Plays(kAnimals); }));
    ASSERT_TRUE(RunUntil([&] { return fs::exists(Data() / "versions"); }));
    const std::string versions = Engine::File::ReadAllText((Data() / "versions").string());
    EXPECT_NE(versions.find(std::string(kAnimals) + R"(","contentVersion":2)"), std::string::npos)
        << versions;
    EXPECT_NE(versions.find(std::string(kFood) + R"(","contentVersion":1)"), std::string::npos)
        << versions;
    EXPECT_EQ(completed_, 0);

    Manager().GiveUpDownloads();
    ASSERT_TRUE(RunUntil([&] { return completed_ == 1; }));
    EXPECT_TRUE(Plays(kFood)) << "from the folder it had";
    EXPECT_EQ(ReadTree(Data() / kFood).at("Deck.plist"), PlayableDeck("Old").at("Deck.plist"));
    EXPECT_FALSE(Plays(kSports));
    ASSERT_EQ(Manager().problems().size(), 1u);
    EXPECT_EQ(Manager().problems()[0].deckId, kSports);
    EXPECT_EQ(progress_.back(), 1.0f);
    // Nothing arrives after the run gave up.
    server_.ClearFaults();
    RunFor(2.f);
    EXPECT_EQ(ReadTree(Data() / kFood).at("Deck.plist"), PlayableDeck("Old").at("Deck.plist"));
    EXPECT_FALSE(fs::exists(Data() / kSports));
    EXPECT_NE(Engine::File::ReadAllText((Data() / "versions").string())
                  .find(std::string(kFood) + R"(","contentVersion":1)"),
              std::string::npos);
}

// A new version's zip is parsed once: its folder's check parses the
// property lists and strings files, and the read after the swap takes that.
// A zip that does not unpack, or unpacks to no deck, leaves the old folder
// playing with its old version, and the failure is reported.
TEST_F(DeckDataLoadingManagerTest, ANewVersionIsParsedOnceAndOneThatFailsLeavesTheOldDeckPlaying) {
    struct Case {
        const char* name;
        std::string zip;
        bool replaced;
    };
    Files fresh = PlayableDeck("Fresh");
    fresh["Additions/Additions.plist"] =
        DeckFolders::Plist(DeckFolders::Key("PromotionURL", "https://x.test"));
    fresh["en.lproj/Deck.strings"] = DeckFolders::Plist(DeckFolders::Key("DeckTitle", "Beasts"));
    Files noBack = fresh;
    noBack.erase("Back.png");
    const Case cases[] = {
        {"a zip that reads", ZipOf(fresh), true},
        {"a damaged zip", ZipOf(fresh).substr(0, 60), false},
        {"a zip of no deck", ZipOf(noBack), false},
    };
    std::map<std::string, int> parsed;
    Charadix::LoadDeckDataFromDiskCommand::SetParseObserverForTests(
        [&](const std::string& file) { ++parsed[fs::path(file).filename().string()]; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithFolder(kAnimals, PlayableDeck("Old"), 1);
        AddDeck(kAnimals, 2);
        Serve(std::string("decks/") + kAnimals + ".zip", c.zip);
        parsed.clear();
        TestSupport::LogCapture logs;
        RunToCompletion();
        ASSERT_TRUE(Plays(kAnimals));
        const auto deck = gameData_.GetDeckData(kAnimals);
        if (!c.replaced) {
            EXPECT_EQ(deck->cardCopyFontName, "Old");
            EXPECT_EQ(ReadTree(Data() / kAnimals).at("Deck.plist"),
                      PlayableDeck("Old").at("Deck.plist"));
            EXPECT_EQ(gameData_.contentList.GetVersion(kAnimals), 1) << "tried again next start";
            EXPECT_TRUE(logs.Contains(Engine::LogType::Error,
                                      std::string("The zip of deck ") + kAnimals));
            continue;
        }
        const std::string versions = Engine::File::ReadAllText((Data() / "versions").string());
        EXPECT_EQ(parsed, (std::map<std::string, int>{
                              {"Additions.plist", 1}, {"Deck.plist", 1}, {"Deck.strings", 1}}));
        EXPECT_EQ(deck->cardCopyFontName, "Fresh");
        EXPECT_EQ(deck->promotionURL, "https://x.test");
        EXPECT_EQ(deck->localizedDeckData.at("en")->title, "Beasts");
        EXPECT_NE(versions.find(std::string(kAnimals) + R"(","contentVersion":2)"),
                  std::string::npos)
            << versions;
        // The "data.json" the read wrote is the one a fresh read writes.
        const fs::path json = Data() / kAnimals / "data.json";
        const std::string written = Engine::File::ReadAllText(json.string());
        fs::remove(json);
        auto config = std::make_shared<DeckConfig>();
        config->deckId = kAnimals;
        auto again = std::make_shared<Charadix::LoadDeckDataFromDiskCommand>(
            config, std::make_shared<Charadix::DeckData>(config), nullptr);
        again->Execute();
        ASSERT_EQ(again->result, Tavrix::BaseCommand::Result::Success);
        EXPECT_EQ(Engine::File::ReadAllText(json.string()), written);
        EXPECT_TRUE(Manager().problems().empty());
    }
    Charadix::LoadDeckDataFromDiskCommand::SetParseObserverForTests(nullptr);
}

// The stale temporaries of interrupted writes are looked for beside the run
// (the walk lists every deck folder): the run reads its decks meanwhile as
// it would, and once the manager is gone the old ones are gone, in the data
// folder and in a deck's folder, and a young one (a write still going on)
// is still there.
TEST_F(DeckDataLoadingManagerTest, StaleTemporariesGoBesideTheRunAndAreGoneWithTheManager) {
    WriteTree(Data() / kAnimals, PlayableDeck("Animals"));
    StoreVersion(kAnimals, 2);
    AddDeck(kAnimals, 2);
    const std::vector<fs::path> stale = {Data() / ".versions.tmp-AbC123",
                                         Data() / kAnimals / ".data.json.tmp-Q1w2E3"};
    const fs::path young = Data() / ".deckList.json.tmp-young1";
    for (const fs::path& file : stale) {
        std::ofstream(file) << "half a file";
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    }
    std::ofstream(young) << "a save still running";
    RunToCompletion();
    EXPECT_TRUE(Plays(kAnimals));
    manager_.reset();
    for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(young));
}

// A download whose zip is being unpacked and checked on its thread when the
// run gives it up, or when the loader goes, puts nothing in place: no
// unpacked folder is left, the old folder plays (when the run goes on) and
// its version stays.
TEST_F(DeckDataLoadingManagerTest, ADownloadGivenUpOrDroppedWhileItUnpacksLeavesNothingBehind) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the loader destroyed" : "the download given up");
        StartWithFolder(kAnimals, PlayableDeck("Old"), 1);
        AddDeck(kAnimals, 2);
        Serve(std::string("decks/") + kAnimals + ".zip", ZipOf(PlayableDeck("New")));
        std::optional<DecodeGate> gate(std::in_place);
        const int before = completed_;
        Manager().LoadDeckData();
        // Its check waits at the gate for its cover, on the unpacking thread.
        ASSERT_TRUE(RunUntil([&] { return gate->entered() >= 1; })) << "the zip was not unpacked";
        // The gate opens while the loader gives the download up (the old
        // folder's read then waits for its own cover) or joins the thread.
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate->Open();
        });
        if (destroyed) {
            manager_.reset();
            opener.join();
        } else {
            Manager().GiveUpDownloads();
            opener.join();
            ASSERT_TRUE(RunUntil([&] { return completed_ > before; }));
            EXPECT_TRUE(Plays(kAnimals));
            EXPECT_EQ(gameData_.GetDeckData(kAnimals)->cardCopyFontName, "Old");
            EXPECT_EQ(gameData_.contentList.GetVersion(kAnimals), 1);
        }
        RunFor(0.5f);
        gate.reset();
        EXPECT_EQ(ReadTree(Data() / kAnimals).at("Deck.plist"),
                  PlayableDeck("Old").at("Deck.plist"));
        for (const auto& entry : fs::directory_iterator(Data()))
            EXPECT_NE(entry.path().filename().string().rfind(".unzip-", 0), 0u) << entry.path();
    }
}
}  // namespace
}  // namespace DeckLoadingTests
