#include "tests/game/content/deckloading/deck_loading_manager_fixture.h"

namespace DeckLoadingTests {
namespace {

// The covers of the decks a run reads or downloads: decoded once, ahead of
// their reads where they can be, and never costing a deck its folder.
class DeckCoverLoadingTest : public DeckDataLoadingManagerTest {};

// A cover that does not decode, however it fails, never costs the deck its
// folder: the deck is not played this run and is downloaded again, and the
// folder goes only when a replacement has been unpacked and read. Running
// out of memory says nothing against the folder at all: no download.
TEST_F(DeckCoverLoadingTest, ACoverThatDoesNotDecodeNeverCostsTheDeckItsFolder) {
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
        StoreVersion(kAnimals, 1);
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
TEST_F(DeckCoverLoadingTest, CoversDecodedAheadLeaveTheReadsAsTheyWere) {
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
TEST_F(DeckCoverLoadingTest, EachCoverIsDecodedOnceWhereverItsDecodeBegan) {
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
TEST_F(DeckCoverLoadingTest, ACoverDecodedAheadIsNotServedForAFolderThatChanged) {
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
        StartWithFolder(kAnimals, DeckWithCover("Old", 3), 1);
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
            StoreVersion(kAnimals, 2);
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
TEST_F(DeckCoverLoadingTest, TheStoredDecksBeginAheadAndTheNewListDecidesWhatIsRead) {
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

// The decks the versions file names begin before the stored list is read;
// whatever the stored list then says, the run that follows reads what the
// configuration's list names, with the right cover, and downloads only what
// that list names at a new version. The stored list goes on to the deck
// list's command whenever it reads, even with no versions file.
TEST_F(DeckCoverLoadingTest, EarlyWorkFromTheVersionsFileFollowsWhatTheListsSay) {
    const std::string id = "net.charadix.Deck.Early";
    enum class Stored { Names, DoesNotName, Missing, Unreadable };
    struct Case {
        const char* name;
        Stored stored;
        bool versionsFile;
        int listedVersion;  // in the configuration's list
        int width;
        std::size_t gets;
        bool givesList;
    };
    const std::vector<Case> cases = {
        {"the stored list names it", Stored::Names, true, 3, 2, 0, true},
        {"the stored list does not name it", Stored::DoesNotName, true, 3, 2, 0, true},
        {"no stored list", Stored::Missing, true, 3, 2, 0, false},
        {"an unreadable stored list", Stored::Unreadable, true, 3, 2, 0, false},
        {"the configuration names a new version", Stored::Names, true, 4, 7, 1, true},
        {"no versions file", Stored::Names, false, 3, 7, 1, true},
    };
    const std::string url = Charadix::GameStatics::DECK_LIST_URL();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        gameData_.RemoveDeck(id);
        WriteTree(Data() / id, DeckWithCover(id, 2));
        Serve("decks/" + id + ".zip", ZipOf(DeckWithCover(id, 7)));
        Charadix::ContentVersionList versions;
        versions.versionList.push_back(std::make_shared<Charadix::ContentVersionData>(id, 3));
        if (c.versionsFile)
            Engine::File::WriteAllText((Data() / "versions").string(), versions.ToJsonText());
        Charadix::DeckConfigList stored;
        auto other = std::make_shared<DeckConfig>();
        other->deckId = "net.charadix.Deck.Other";
        stored.AddDecks({other});
        if (c.stored == Stored::Names) {
            auto deck = std::make_shared<DeckConfig>();
            deck->deckId = id;
            deck->contentVersion = 3;
            deck->downloadContentsUrl = Url("decks/" + id + ".zip");
            stored.AddDecks({deck});
        }
        const fs::path listFile = Data() / Charadix::GameStatics::DECK_LIST_FILE_NAME;
        if (c.stored != Stored::Missing) {
            Engine::File::WriteAllText(listFile.string(),
                                       c.stored == Stored::Unreadable
                                           ? std::string("not a deck list")
                                           : Charadix::Encryption::Encrypt(stored.ToJsonText()));
            Engine::PlayerPrefs::SetString(url, "Tue, 29 Dec 2026 10:00:00 GMT");
            Engine::PlayerPrefs::SetInt(std::string(Charadix::GameStatics::ENCRYPTION_PREFIX) + url,
                                        1);
        }

        const auto given = Manager().DecodeStoredDecksAhead();
        EXPECT_EQ(given.has_value(), c.givesList);
        AddDeck(id, c.listedVersion);
        gameData_.contentList = c.versionsFile ? versions : Charadix::ContentVersionList{};
        gameData_.contentList.Init();
        server_.ResetCounts();
        RunToCompletion();
        EXPECT_TRUE(Plays(id));
        EXPECT_EQ(CoverWidth(gameData_, id), c.width);
        EXPECT_EQ(Gets(id), c.gets);
        EXPECT_TRUE(Manager().problems().empty());
        Engine::PlayerPrefs::DeleteKey(url);
        Engine::PlayerPrefs::DeleteKey(std::string(Charadix::GameStatics::ENCRYPTION_PREFIX) + url);
    }
}

}  // namespace
}  // namespace DeckLoadingTests
