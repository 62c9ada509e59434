#include "game/content/deckloading/deck_data_loading_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <thread>

#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/yes_no_popup.h"
#include "game/content/deckfiles/deck_image.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/encryption.h"
#include "game/content/remote/game_statics.h"
#include "game/content/settings/content_settings.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/game/content/deckloading/decode_gate.h"
#include "tests/game/content/deckloading/deck_zip_support.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace DeckLoadingTests {
namespace {

using Charadix::ConnectionStatus;
using Charadix::DeckConfig;
using Charadix::DeckDataLoadingManager;
using Charadix::NetworkMonitor;
using Callback = Tavrix::BaseCommand::Callback;

class NoInternetTestPopup : public Tavrix::Popup, public Charadix::IYesNoPopup {
  public:
    Engine::CallbackList<bool>& onChosen() override { return chosen; }
    Engine::CallbackList<bool> chosen;
};

// Popups arrive and leave at once.
class InstantMover : public Tavrix::IPopupTweenProvider {
  public:
    void Initialize() override {}
    void Cleanup() override {}
    void MoveIn(Engine::SceneObject* container, OnComplete onComplete) override {
        container->SetActive(true);
        onComplete();
    }
    void MoveOut(Engine::SceneObject*, OnComplete onComplete) override { onComplete(); }
    void Cancel(Engine::SceneObject*) override {}
};

// A deck folder the folder reader accepts: its cover and back, its
// property list and one language.
Files PlayableDeck(const std::string& title) {
    const std::vector<std::uint8_t> png = DeckFolders::Png(4, 4);
    return {{"Deck.plist", DeckFolders::Plist(DeckFolders::Key("CardCopyFontName", title))},
            {"Cover.png", std::string(png.begin(), png.end())},
            {"Back.png", std::string(png.begin(), png.end())}};
}

class DeckDataLoadingManagerTest : public RemoteTests::RemoteFixture {
  protected:
    void SetUp() override {
        RemoteFixture::SetUp();
        localData_ =
            std::make_unique<Charadix::CharadixLocalData>(std::make_shared<Tavrix::RAMDataStore>());
        components_.Register(localData_.get());
        components_.Register(&deckList_);
        components_.Register(&gameData_);
        components_.Register(&dispatcher_);
        auto* popups = Engine::SceneObject::Create("Popups");
        popupManager_ = popups->AddComponent<Tavrix::PopupManager>();
        popupManager_->popupsLayer = Engine::SceneObject::Create("PopupsLayer");
        popupManager_->popupTweenProvider = std::make_shared<InstantMover>();
        factory_ = popups->AddComponent<Tavrix::PopupFactory>();
        auto* popupTemplate = Engine::SceneObject::Create("NoInternetTemplate");
        popupTemplate->AddComponent<NoInternetTestPopup>();
        popupTemplate->SetActive(false);
        factory_->Register("NoInternetPopup", popupTemplate);
        popupManager_->Initialize();
        factory_->Initialize(popupManager_);
        components_.Register(popupManager_);
        components_.Register(factory_);
        fs::create_directories(Data());
    }
    void TearDown() override {
        manager_.reset();
        components_.Cleanup();
        Engine::Application::ClearQuitRequest();
        RemoteFixture::TearDown();
    }
    fs::path Data() const { return data_.path() / "data"; }
    // A case of its own: no manager, no listed decks or stored versions, an
    // empty data folder.
    void StartAfresh() {
        manager_.reset();
        deckList_ = {};
        gameData_.contentList = {};
        fs::remove_all(Data());
        fs::create_directories(Data());
    }

    std::shared_ptr<DeckConfig> AddDeck(const std::string& id, int version, bool withUrl = true) {
        auto deck = std::make_shared<DeckConfig>();
        deck->deckId = id;
        deck->contentVersion = version;
        if (withUrl) deck->downloadContentsUrl = Url("decks/" + id + ".zip");
        deckList_.AddDecks({deck});
        return deck;
    }
    DeckDataLoadingManager& Manager() {
        if (!manager_) {
            manager_ = std::make_unique<DeckDataLoadingManager>(components_);
            manager_->onLoadingProgress.Add(Engine::Delegate<void(float)>::Keyed(
                this, 1, [this](float f) { progress_.push_back(f); }));
            manager_->onComplete.Add(
                Engine::Delegate<void()>::Keyed(this, 2, [this] { ++completed_; }));
        }
        return *manager_;
    }
    // One run to its completion event.
    void RunToCompletion() {
        const int before = completed_;
        Manager().LoadDeckData();
        ASSERT_TRUE(RunUntil([&] { return completed_ > before; }));
    }
    std::size_t Gets(const std::string& id) {
        return server_.RequestCount("/decks/" + id + ".zip", "GET");
    }
    bool Plays(const std::string& id) {
        auto deck = gameData_.GetDeckData(id);
        return deck && deck->isSuccessfullyLoaded;
    }

    Tavrix::GameComponents components_;
    std::unique_ptr<Charadix::CharadixLocalData> localData_;
    Charadix::DeckConfigList deckList_;
    Charadix::GameData gameData_;
    Tavrix::EventDispatcher dispatcher_;
    Tavrix::PopupManager* popupManager_ = nullptr;
    Tavrix::PopupFactory* factory_ = nullptr;
    std::unique_ptr<DeckDataLoadingManager> manager_;
    std::vector<float> progress_;
    int completed_ = 0;
};

constexpr const char* kAnimals = "net.charadix.Deck.Animals";
constexpr const char* kFood = "net.charadix.Deck.Food";

TEST_F(DeckDataLoadingManagerTest, EqualVersionsReadFromDiskWithoutADownloadOrAVersionsFile) {
    WriteTree(Data() / kAnimals, PlayableDeck("Animals"));
    // Clean, as read from disk.
    gameData_.contentList.versionList.push_back(
        std::make_shared<Charadix::ContentVersionData>(kAnimals, 2));
    gameData_.contentList.Init();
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
    gameData_.contentList.versionList.push_back(
        std::make_shared<Charadix::ContentVersionData>(kAnimals, 1));
    gameData_.contentList.Init();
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
    gameData_.contentList.versionList.push_back(
        std::make_shared<Charadix::ContentVersionData>(kAnimals, 1));
    gameData_.contentList.Init();
    AddDeck(kAnimals, 1);
    Serve(std::string("decks/") + kAnimals + ".zip", ZipOf(PlayableDeck("Fresh")));
    RunToCompletion();
    EXPECT_EQ(Gets(kAnimals), 1u);
    EXPECT_TRUE(Plays(kAnimals));
    EXPECT_EQ(ReadTree(Data() / kAnimals).count("Back.png"), 1u);
    EXPECT_TRUE(Manager().problems().empty());
}

// A cover that does not decode, however it fails, never costs the deck its
// folder: the deck is not played this run and is downloaded again, and the
// folder goes only when a replacement has been unpacked and read. Running
// out of memory says nothing against the folder at all: no download.
TEST_F(DeckDataLoadingManagerTest, ACoverThatDoesNotDecodeNeverCostsTheDeckItsFolder) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& deck)> damage;
        std::size_t gets;  // downloads tried to replace it
    };
    const Case cases[] = {
        {"an empty cover",
         [](const fs::path& d) {
             WriteTree(d, {{"Cover.png", ""}});
         },
         1},
        {"no cover", [](const fs::path& d) { fs::remove(d / "Cover.png"); }, 1},
        {"a cover that is no image",
         [](const fs::path& d) {
             WriteTree(d, {{"Cover.png", "\x89PNG garbage"}});
         },
         1},
        {"a FIFO in its place",
         [](const fs::path& d) {
             fs::remove(d / "Cover.png");
             ASSERT_EQ(::mkfifo((d / "Cover.png").c_str(), 0644), 0);
         },
         1},
        {"a folder in its place",
         [](const fs::path& d) {
             fs::remove(d / "Cover.png");
             fs::create_directory(d / "Cover.png");
         },
         1},
        {"a cover larger than the setting allows",
         [](const fs::path& d) {
             const auto big = DeckFolders::Png(80, 4);
             WriteTree(d, {{"Cover.png", std::string(big.begin(), big.end())}});
         },
         1},
        {"out of memory while decoding",
         [](const fs::path&) {
             Charadix::DeckImage::SetDecoderForTests(
                 [](std::span<const std::uint8_t>) -> std::shared_ptr<Tavrix::AdvancedTexture> {
                     throw std::bad_alloc();
                 });
         },
         0},
    };
    Charadix::ContentSettings settings = Charadix::ContentSettings::Current();
    settings.maxImageSide = 64;
    Charadix::ContentSettings::SetCurrent(settings);
    const std::string zip = std::string("decks/") + kAnimals + ".zip";
    Serve(zip, ZipOf(PlayableDeck("Fresh")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager_.reset();
        gameData_.RemoveDeck(kAnimals);
        gameData_.contentList = {};
        gameData_.contentList.versionList.push_back(
            std::make_shared<Charadix::ContentVersionData>(kAnimals, 1));
        gameData_.contentList.Init();
        deckList_ = {};
        AddDeck(kAnimals, 1);
        fs::remove_all(Data() / kAnimals);
        WriteTree(Data() / kAnimals, PlayableDeck("Old"));
        c.damage(Data() / kAnimals);
        const Files damaged = ReadTree(Data() / kAnimals);
        // The replacement is no better: the server fails it.
        server_.SetFault("/" + zip, Engine::ContentServerFault::Status(500));
        server_.ResetCounts();
        TestSupport::LogCapture logs;
        RunToCompletion();
        Charadix::DeckImage::SetDecoderForTests(nullptr);
        EXPECT_FALSE(Plays(kAnimals));
        EXPECT_EQ(ReadTree(Data() / kAnimals), damaged) << "the folder is as it was";
        EXPECT_EQ(Gets(kAnimals) > 0, c.gets > 0);
        ASSERT_EQ(Manager().problems().size(), 1u);
        EXPECT_EQ(Manager().problems()[0].deckId, kAnimals);
        EXPECT_TRUE(logs.Contains(Engine::LogType::Error, std::string("Deck ") + kAnimals))
            << "every such event is logged by deck id";
        EXPECT_EQ(progress_.back(), 1.0f);

        // With the server mended, a fresh folder that reads replaces it,
        // except after running out of memory, where the folder is read again.
        if (c.gets == 0) continue;
        server_.ClearFaults();
        manager_.reset();
        RunToCompletion();
        EXPECT_TRUE(Plays(kAnimals));
        EXPECT_EQ(ReadTree(Data() / kAnimals).at("Deck.plist"),
                  PlayableDeck("Fresh").at("Deck.plist"));
        gameData_.RemoveDeck(kAnimals);
    }
    server_.ClearFaults();
}

// Covers decode on worker threads ahead of the reads, which still run one
// at a time in the deck list's order: every deck ends with its own cover,
// a cover that does not decode still costs its deck the run, and neither
// the pool's size nor the number of decks changes what the run gives.
TEST_F(DeckDataLoadingManagerTest, CoversDecodedAheadLeaveTheReadsAsTheyWere) {
    struct Case {
        const char* name;
        int threads;
        int decks;
    };
    const Case cases[] = {
        {"a pool of one thread", 1, 12},
        {"a pool of four threads, many decks", 4, 90},
        {"a pool sized to the processors", 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        std::vector<std::string> ids, broken;
        for (int i = 0; i < c.decks; ++i) {
            char id[64];
            std::snprintf(id, sizeof id, "net.charadix.Deck.Many%03d", i);
            ids.push_back(id);
            gameData_.RemoveDeck(id);
            Files deck = PlayableDeck(id);
            // Each cover's size tells whose it is.
            const auto cover = DeckFolders::Png(1 + i % 17, 1 + i / 17);
            deck["Cover.png"] = std::string(cover.begin(), cover.end());
            if (i % 5 == 3) {
                deck["Cover.png"] = i % 2 ? std::string("\x89PNG damaged") : std::string();
                broken.push_back(id);
            }
            WriteTree(Data() / id, deck);
            // No address: a folder that does not read is not downloaded again.
            AddDeck(id, 1, false);
        }
        Manager().coverDecodeThreads = c.threads;
        std::vector<std::string> readOrder;
        Manager().diskLoadingQueue.onCommandSuccess.Add(Callback::Keyed(
            this, 3, [&readOrder](Tavrix::BaseCommand& command) {
                readOrder.push_back(command.ToString());
            }));
        Manager().diskLoadingQueue.onCommandFail.Add(Callback::Keyed(
            this, 4, [&readOrder](Tavrix::BaseCommand& command) {
                readOrder.push_back(command.ToString());
            }));
        progress_.clear();
        RunToCompletion();

        std::vector<std::string> expectedOrder;
        for (const std::string& id : ids) expectedOrder.push_back("LoadDeckDataFromDisk (" + id + ")");
        EXPECT_EQ(readOrder, expectedOrder) << "the reads keep the deck list's order";
        std::vector<std::string> refused;
        for (const auto& problem : Manager().problems()) refused.push_back(problem.deckId);
        EXPECT_EQ(refused, broken) << "a broken cover still refuses its deck, in the reads' order";
        for (int i = 0; i < c.decks; ++i) {
            SCOPED_TRACE(ids[std::size_t(i)]);
            const bool isBroken = i % 5 == 3;
            EXPECT_EQ(Plays(ids[std::size_t(i)]), !isBroken);
            if (isBroken) continue;
            auto deck = gameData_.GetDeckData(ids[std::size_t(i)]);
            ASSERT_TRUE(deck && deck->cover && deck->cover->activeTexture2D());
            EXPECT_EQ(deck->cover->activeTexture2D()->width(), 1 + i % 17);
            EXPECT_EQ(deck->cover->activeTexture2D()->height(), 1 + i / 17);
            // The pixels stand as in the file: its top row is the texture's last.
            EXPECT_EQ(Engine::Color32(deck->cover->activeTexture2D()->GetPixel(
                          0, deck->cover->activeTexture2D()->height() - 1)),
                      Engine::Color32(0, 0, 128, 255));
        }
        EXPECT_EQ(Manager().decksLoadedCount(), c.decks);
        EXPECT_EQ(progress_.back(), 1.0f);
    }
}

// Counts the covers (and any other deck image) decoded, on whatever thread.
class CountingDecoder {
  public:
    CountingDecoder() {
        Charadix::DeckImage::SetDecoderForTests([this](std::span<const std::uint8_t> data) {
            ++count_;
            return std::make_shared<Tavrix::AdvancedTexture>(data, true);
        });
    }
    ~CountingDecoder() { Charadix::DeckImage::SetDecoderForTests(nullptr); }
    int count() const { return count_; }
    // Waits (in wall time) for n decodes to have begun.
    bool Reached(int n) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count_ < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return count_ >= n;
    }

  private:
    std::atomic<int> count_{0};
};

Files DeckWithCover(const std::string& title, int coverWidth) {
    Files deck = PlayableDeck(title);
    const auto cover = DeckFolders::Png(coverWidth, 3);
    deck["Cover.png"] = std::string(cover.begin(), cover.end());
    return deck;
}

int CoverWidth(Charadix::GameData& data, const std::string& id) {
    auto deck = data.GetDeckData(id);
    if (!deck || !deck->cover || !deck->cover->activeTexture2D()) return 0;
    return deck->cover->activeTexture2D()->width();
}

// Each cover is decoded once in a run: on a first download the check of
// the unpacked folder decodes it and the read that follows takes that
// image; on a later start the read takes the decode begun ahead of it,
// also one begun before the run, as soon as the deck list was known.
TEST_F(DeckDataLoadingManagerTest, EachCoverIsDecodedOnceWhereverItsDecodeBegan) {
    struct Case {
        const char* name;
        bool onDisk;        // the folders and versions of an earlier start
        bool aheadOfTheRun;  // covers begun once the list and versions are known
    };
    const Case cases[] = {
        {"a first download", false, false},
        {"a later start", true, false},
        {"a later start, covers begun ahead of the run", true, true},
    };
    const int decks = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        std::vector<std::string> ids;
        for (int i = 0; i < decks; ++i) {
            const std::string id = "net.charadix.Deck.Once" + std::to_string(i);
            ids.push_back(id);
            gameData_.RemoveDeck(id);
            Serve("decks/" + id + ".zip", ZipOf(DeckWithCover(id, 2 + i)));
            if (c.onDisk) {
                WriteTree(Data() / id, DeckWithCover(id, 2 + i));
                gameData_.contentList.versionList.push_back(
                    std::make_shared<Charadix::ContentVersionData>(id, 3));
            }
            AddDeck(id, 3);
        }
        gameData_.contentList.Init();
        server_.ResetCounts();
        CountingDecoder decoder;
        if (c.aheadOfTheRun) {
            Manager().DecodeCoversAhead(deckList_, gameData_.contentList);
            ASSERT_TRUE(decoder.Reached(decks));
        }
        RunToCompletion();
        EXPECT_EQ(decoder.count(), decks);
        for (int i = 0; i < decks; ++i) {
            SCOPED_TRACE(ids[std::size_t(i)]);
            EXPECT_TRUE(Plays(ids[std::size_t(i)]));
            EXPECT_EQ(CoverWidth(gameData_, ids[std::size_t(i)]), 2 + i) << "its own cover";
            EXPECT_EQ(Gets(ids[std::size_t(i)]), c.onDisk ? 0u : 1u);
        }
    }
}

// A cover decoded ahead from a folder that is no longer the one read is
// dropped: a deck whose listed version moved on is downloaded and shows
// the new zip's cover, and one whose stored version changed since the
// decode began has its cover decoded again.
TEST_F(DeckDataLoadingManagerTest, ACoverDecodedAheadIsNotServedForAFolderThatChanged) {
    struct Case {
        const char* name;
        bool listMovesOn;  // else the stored version changes
        std::size_t gets;
    };
    const Case cases[] = {
        {"the deck list names a new version", true, 1},
        {"the stored version changed", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        gameData_.RemoveDeck(kAnimals);
        WriteTree(Data() / kAnimals, DeckWithCover("Old", 3));
        gameData_.contentList.versionList.push_back(
            std::make_shared<Charadix::ContentVersionData>(kAnimals, 1));
        gameData_.contentList.Init();
        auto deck = AddDeck(kAnimals, 1);
        Serve(std::string("decks/") + kAnimals + ".zip", ZipOf(DeckWithCover("New", 7)));
        server_.ResetCounts();
        CountingDecoder decoder;
        Manager().DecodeCoversAhead(deckList_, gameData_.contentList);
        ASSERT_TRUE(decoder.Reached(1)) << "the old cover decodes ahead";
        if (c.listMovesOn) {
            deck->contentVersion = 2;
        } else {
            WriteTree(Data() / kAnimals, DeckWithCover("New", 7));
            gameData_.contentList = {};
            gameData_.contentList.versionList.push_back(
                std::make_shared<Charadix::ContentVersionData>(kAnimals, 2));
            gameData_.contentList.Init();
            deck->contentVersion = 2;
        }
        RunToCompletion();
        EXPECT_TRUE(Plays(kAnimals));
        EXPECT_EQ(CoverWidth(gameData_, kAnimals), 7) << "the new folder's cover";
        EXPECT_EQ(Gets(kAnimals), c.gets);
        EXPECT_EQ(decoder.count(), 2) << "the stale decode and the new cover's, no more";
    }
}

// What the previous start left (its stored deck list and "versions")
// begins decoding before the configuration has given the list: the read of
// a deck the new list names at the same version takes that work; one named
// at a new version is downloaded and shows the new zip's cover; one the new
// list no longer names is not read at all.
TEST_F(DeckDataLoadingManagerTest, TheStoredDecksBeginAheadAndTheNewListDecidesWhatIsRead) {
    const std::string kept = "net.charadix.Deck.Kept", moved = "net.charadix.Deck.Moved",
                      removed = "net.charadix.Deck.Removed";
    Charadix::DeckConfigList stored;
    Charadix::ContentVersionList versions;
    int width = 2;
    for (const std::string& id : {kept, moved, removed}) {
        WriteTree(Data() / id, DeckWithCover(id, width++));
        auto deck = std::make_shared<DeckConfig>();
        deck->deckId = id;
        deck->contentVersion = 3;
        deck->downloadContentsUrl = Url("decks/" + id + ".zip");
        stored.AddDecks({deck});
        versions.versionList.push_back(std::make_shared<Charadix::ContentVersionData>(id, 3));
    }
    // As the deck-list download caches it, and the deck loading records versions.
    const std::string url = Charadix::GameStatics::DECK_LIST_URL();
    Engine::File::WriteAllText((Data() / Charadix::GameStatics::DECK_LIST_FILE_NAME).string(),
                               Charadix::Encryption::Encrypt(stored.ToJsonText()));
    Engine::PlayerPrefs::SetString(url, "Tue, 29 Dec 2026 10:00:00 GMT");
    Engine::PlayerPrefs::SetInt(std::string(Charadix::GameStatics::ENCRYPTION_PREFIX) + url, 1);
    Engine::File::WriteAllText((Data() / "versions").string(), versions.ToJsonText());
    Serve("decks/" + moved + ".zip", ZipOf(DeckWithCover(moved, 7)));
    Serve("decks/" + removed + ".zip", ZipOf(DeckWithCover(removed, 9)));

    CountingDecoder decoder;
    Manager().DecodeStoredDecksAhead();
    ASSERT_TRUE(decoder.Reached(3)) << "each stored deck's cover, before any list";
    // The list the configuration gives, and the versions it read.
    AddDeck(kept, 3);
    AddDeck(moved, 4);
    gameData_.contentList = versions;
    gameData_.contentList.Init();
    gameData_.RemoveDeck(removed);
    server_.ResetCounts();
    RunToCompletion();
    EXPECT_TRUE(Plays(kept));
    EXPECT_EQ(CoverWidth(gameData_, kept), 2);
    EXPECT_EQ(Gets(kept), 0u);
    EXPECT_TRUE(Plays(moved));
    EXPECT_EQ(CoverWidth(gameData_, moved), 7) << "the new zip's cover, not the early one";
    EXPECT_EQ(Gets(moved), 1u);
    EXPECT_FALSE(gameData_.GetDeckData(removed)) << "not read";
    EXPECT_EQ(Gets(removed), 0u);
    EXPECT_TRUE(fs::exists(Data() / removed / "Cover.png"));
    EXPECT_EQ(decoder.count(), 4) << "the three early decodes and the new zip's cover";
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
        StartAfresh();
        gameData_.RemoveDeck(kAnimals);
        WriteTree(Data() / kAnimals, PlayableDeck("Old"));
        gameData_.contentList.versionList.push_back(
            std::make_shared<Charadix::ContentVersionData>(kAnimals, 1));
        gameData_.contentList.Init();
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
    gameData_.contentList.versionList.push_back(
        std::make_shared<Charadix::ContentVersionData>(kAnimals, 2));
    gameData_.contentList.Init();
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
        StartAfresh();
        gameData_.RemoveDeck(kAnimals);
        WriteTree(Data() / kAnimals, PlayableDeck("Old"));
        gameData_.contentList.versionList.push_back(
            std::make_shared<Charadix::ContentVersionData>(kAnimals, 1));
        gameData_.contentList.Init();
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
