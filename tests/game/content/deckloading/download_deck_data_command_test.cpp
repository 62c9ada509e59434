/*
 * Checks that a deck download either swaps in a whole new deck folder or leaves the data folder as
 * it was. The download tests write a tree under the data folder, serve a zip from the fixture's
 * server, run the command until it has a result, and compare the tree on disk with the expected
 * one. Trees and zip contents share the type Files, a mapping of path to content, so one constant
 * can feed the disk, the server and the comparison. The last two tests download nothing and call
 * the static clean-up functions directly.
 */
#include "game/content/deckloading/download_deck_data_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/game/content/deckloading/deck_zip_support.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace DeckLoadingTests {
namespace {

using Charadix::DeckConfig;
using Charadix::DownloadDeckDataCommand;
using Charadix::ErrorReason;
using Result = Tavrix::BaseCommand::Result;

constexpr const char* kDeck = "net.charadix.Deck.Animals";

const Files kOld = {{"Deck.plist", "old plist"},
                    {"Cover.png", "old cover"},
                    {"data.json", "{\"old\":true}"},
                    {"en.lproj/", ""},
                    {"en.lproj/Cards.strings", "old cards"}};
// Has to pass as a deck, so the cover is a real image, the property list reads and there is a
// back. The failure cases below take these away one at a time. A name ending in a slash stands for
// a folder and has empty content.
const Files kNew = {{"Deck.plist", PlistFile("new")},
                    {"Back.png", "new back"},
                    {"Cover.png", ImageFile()},
                    {"fr.lproj/", ""},
                    {"fr.lproj/Cards.strings", "new cards"}};

class DownloadDeckDataCommandTest : public RemoteTests::RemoteFixture {
  protected:
    // One level below the temporary folder, so that a test can put things beside the data folder
    // (the expected tree, the "outside" folder) and see whether they are touched.
    fs::path Data() const { return data_.path() / "data"; }
    // Drives one download to its end. The result stays NotSet until the command is finished, which
    // may be after Execute returns, so RunUntil waits for it. The checks are EXPECT because ASSERT
    // needs a function that returns void; if the wait gives up, the caller still gets the command
    // and its own check of the result fails.
    std::shared_ptr<DownloadDeckDataCommand> Run(const std::string& deckId,
                                                 const std::string& url) {
        auto deck = std::make_shared<DeckConfig>();
        deck->deckId = deckId;
        deck->downloadContentsUrl = url;
        auto command = std::make_shared<DownloadDeckDataCommand>(deck, nullptr);
        EXPECT_TRUE(command->IsValid());
        command->Execute();
        EXPECT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        return command;
    }
    // Nothing but the deck folders and files the test made: no unpacking
    // folder is left behind.
    void ExpectNoStagingLeft() {
        // rfind with position 0 is a prefix test: it gives 0 for ".unzip-AbC123" and npos for a
        // name that does not start that way. The iterator throws if the data folder does not
        // exist.
        for (const auto& entry : fs::directory_iterator(Data()))
            EXPECT_NE(entry.path().filename().string().rfind(".unzip-", 0), 0u) << entry.path();
    }
};

TEST_F(DownloadDeckDataCommandTest, ANewZipReplacesTheWholeFolderOnceItIsUnpacked) {
    WriteTree(Data() / kDeck, kOld);
    Serve("decks/animals.zip", ZipOf(kNew));
    auto command = Run(kDeck, Url("decks/animals.zip"));
    ASSERT_EQ(command->result, Result::Success);
    // The expected tree goes to disk and is read back rather than compared as kNew itself, so both
    // sides have passed through the same WriteTree and ReadTree.
    EXPECT_EQ(ReadTree(Data() / kDeck), ReadTree([&] {
                  WriteTree(data_.path() / "expected", kNew);
                  return data_.path() / "expected";
              }()))
        << "nothing of the old folder (its data.json least of all) survives the swap";
    ExpectNoStagingLeft();
    EXPECT_EQ(command->ToString(), std::string("DownloadDeckDataCommand (") + kDeck + ")");
    // Clean lets go of the deck record, and ToString must still work without one: the id between
    // the brackets is then empty.
    command->Clean();
    EXPECT_EQ(command->deckConfig, nullptr);
    EXPECT_EQ(command->ToString(), "DownloadDeckDataCommand ()");

    // A fresh install has no folder yet.
    fs::remove_all(Data() / kDeck);
    ASSERT_EQ(Run(kDeck, Url("decks/animals.zip"))->result, Result::Success);
    EXPECT_EQ(ReadTree(Data() / kDeck).at("fr.lproj/Cards.strings"), "new cards");
}

TEST_F(DownloadDeckDataCommandTest, AFailedDownloadOrABadZipLeavesTheOldFolderAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // GET requests the server must have seen by the end. A status 500 is tried again, 4
        // requests in all; a body that arrives but cannot be used is not fetched a second time, so
        // 1.
        std::size_t gets;
        ErrorReason reason;
    };
    // The inner lambda copies the body, because it runs later in the loop, when the parameter of
    // the outer one is gone.
    auto serveBody = [this](std::string body) {
        return [this, body] { Serve("decks/animals.zip", body); };
    };
    const Case cases[] = {
        {"server error",
         [this] {
             // The zip itself is good, so the fault alone decides the outcome.
             Serve("decks/animals.zip", ZipOf(kNew));
             server_.SetFault("/decks/animals.zip", Engine::ContentServerFault::Status(500));
         },
         4, ErrorReason::DownloadError},
        {"not a zip", serveBody("this is not a zip"), 1, ErrorReason::DataParsingError},
        {"cut-off zip", serveBody(ZipOf(kNew).substr(0, 40)), 1, ErrorReason::DataParsingError},
        // A zip that unpacks, but not into a deck: read before the swap.
        {"a zip of a folder without a cover",
         serveBody(ZipOf(Files{{"Deck.plist", "p"}, {"Back.png", "b"}})), 1,
         ErrorReason::DataParsingError},
        {"a zip whose cover is no image",
         serveBody(ZipOf(Files{{"Cover.png", "not a png"}, {"Back.png", "b"}})), 1,
         ErrorReason::DataParsingError},
        {"a zip without a back",
         serveBody(ZipOf(Files{{"Cover.png", ImageFile()}, {"Deck.plist", PlistFile("p")}})), 1,
         ErrorReason::DataParsingError},
        {"a zip whose property list does not read",
         serveBody(ZipOf(Files{
             {"Cover.png", ImageFile()}, {"Back.png", "b"}, {"Deck.plist", "<plist><dict><key>"}})),
         1, ErrorReason::DataParsingError},
        {"a cover larger than an image may be",
         serveBody(ZipOf(Files{{"Cover.png", ImageFile(64, 8)}, {"Back.png", "b"}})), 1,
         ErrorReason::DataParsingError},
        // Zeros pack small and unpack past the deck's cap.
        {"a zip that unpacks past the cap",
         serveBody(ZipOf(Files{{"Cover.png", ImageFile()},
                               {"Back.png", "b"},
                               {"zeros.bin", std::string(3u << 20, '\0')}})),
         1, ErrorReason::DataParsingError},
    };
    // Low limits keep the test data small. With a side of at most 32, the cover made with 64 and 8
    // is too large; with a cap of 2 << 20 = 2,097,152 bytes, the 3 << 20 = 3,145,728 zeros go past
    // it. They must be in place before the first command runs.
    Charadix::ContentSettings settings = Charadix::ContentSettings::Current();
    settings.maxImageSide = 32;
    settings.maxDeckBytes = 2u << 20;
    Charadix::ContentSettings::SetCurrent(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old folder is built afresh for each case, so a case that damaged it cannot make the
        // next one fail or pass by accident.
        fs::remove_all(Data() / kDeck);
        WriteTree(Data() / kDeck, kOld);
        const Files before = ReadTree(Data() / kDeck);
        // Comes before setUp: the 500 of the first case would otherwise answer the later ones too,
        // and the request counts would add up across cases.
        server_.ClearFaults();
        server_.ResetCounts();
        c.setUp();
        auto command = Run(kDeck, Url("decks/animals.zip"));
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(command->errorReason(), c.reason);
        EXPECT_EQ(server_.RequestCount("/decks/animals.zip", "GET"), c.gets);
        EXPECT_EQ(ReadTree(Data() / kDeck), before);
        ExpectNoStagingLeft();
    }
}

TEST_F(DownloadDeckDataCommandTest, EntriesThatWouldLeaveTheDeckFolderAreNotWritten) {
    // The process id keeps the name apart from that of another test process running at the same
    // time, since this path lies outside the temporary folder.
    const std::string absolute = "/tmp/charadix-deck-entry-" + std::to_string(::getpid());
    using Kind = NetTests::ZipItem::Kind;
    Serve("decks/animals.zip",
          ZipOf(std::vector<NetTests::ZipItem>{
              {"Deck.plist", PlistFile("plist"), Kind::File},
              {"Cover.png", ImageFile(), Kind::File},
              {"Back.png", "back", Kind::File},
              {"../x", "escaped", Kind::File},
              {"en.lproj/../../y", "escaped", Kind::File},
              {absolute, "absolute", Kind::File},
              {"link", "/etc", Kind::Symlink},
              {"Additions/", "", Kind::Directory},
              {"Additions/Additions.plist", PlistFile("additions"), Kind::File},
              {"empty/", "", Kind::Directory},
          }));
    TestSupport::LogCapture logs;
    auto command = Run(kDeck, Url("decks/animals.zip"));
    // Entries that are refused are skipped; they do not make the download fail, and the good
    // entries beside them are still installed.
    ASSERT_EQ(command->result, Result::Success);
    EXPECT_EQ(ReadTree(Data() / kDeck),
              (Files{{"Additions/", ""},
                     {"Additions/Additions.plist", PlistFile("additions")},
                     {"Back.png", "back"},
                     {"Cover.png", ImageFile()},
                     {"Deck.plist", PlistFile("plist")}}))
        << "only file entries are unpacked: the empty folder entry makes no folder";
    // "../x" seen from the deck folder is x in the data folder, which is where this looks.
    EXPECT_FALSE(fs::exists(Data() / "x"));
    EXPECT_FALSE(fs::exists(data_.path() / "y"));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(fs::exists(Data() / "link"));
}

TEST_F(DownloadDeckDataCommandTest, IdsThatNameNoFolderOfTheirOwnTouchNothing) {
    // The data folder's own files and folders, and something beside it.
    const Files keep = {{"versions", "{\"versionList\":[]}"},
                        {"deckList.json", "cached list"},
                        {"net.charadix.Deck.BuildYourOwn1.json", "custom deck"},
                        {"images/a.png", "cached image"},
                        {std::string(kDeck) + "/Deck.plist", "played before"}};
    WriteTree(Data(), keep);
    WriteTree(data_.path() / "outside", {{"file", "outside"}});
    // The name looks like an ordinary deck id, but the folder behind it lies outside the data
    // folder. Replacing its content through the link would change outside/file.
    fs::create_directory_symlink(data_.path() / "outside", Data() / "net.charadix.Deck.Link");
    // Read from the temporary folder and not from Data(), so that the folder beside it is compared
    // as well.
    const Files before = ReadTree(data_.path());
    Serve("decks/animals.zip", ZipOf(kNew));
    // The empty id, "." and "images/.." come out at the data folder itself and ".." at its parent.
    // "/abs" replaces the whole path when joined with operator/, which is why it is looked for on
    // its own at the end. ".unzip-x" has the prefix of the unpacking folders, and "deckList.json"
    // is a file already there.
    const char* ids[] = {"",
                         ".",
                         "..",
                         "a/b",
                         "/abs",
                         "../outside",
                         ".unzip-x",
                         "net.charadix.Deck.Link",
                         "deckList.json",
                         "images/.."};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        // Run is not used here because it expects IsValid to hold, and this test asks nothing
        // about that: the ids need only end in Failed with the tree unchanged.
        auto deck = std::make_shared<DeckConfig>();
        deck->deckId = id;
        deck->downloadContentsUrl = Url("decks/animals.zip");
        auto command = std::make_shared<DownloadDeckDataCommand>(deck, nullptr);
        command->Execute();
        EXPECT_TRUE(RunUntil([&] { return command->result != Result::NotSet; }));
        EXPECT_EQ(command->result, Result::Failed);
        EXPECT_EQ(ReadTree(data_.path()), before);
    }
    EXPECT_FALSE(fs::exists("/abs"));
}

TEST_F(DownloadDeckDataCommandTest, NeedsADeckWithAnAddressAndClearsLeftoverUnpackingFolders) {
    auto deck = std::make_shared<DeckConfig>();
    deck->deckId = kDeck;
    EXPECT_FALSE(DownloadDeckDataCommand(nullptr, nullptr).IsValid());
    EXPECT_FALSE(DownloadDeckDataCommand(deck, nullptr).IsValid());
    deck->downloadContentsUrl = Url("decks/animals.zip");
    auto profiling = std::make_shared<DownloadDeckDataCommand::DeckProfilingData>();
    DownloadDeckDataCommand withProfiling(deck, nullptr, profiling);
    EXPECT_TRUE(withProfiling.IsValid());
    EXPECT_EQ(withProfiling.deckProfilingData, profiling);

    // Both the unpacking folder and its ".old" twin must go, with what is in them. The prefix
    // alone does not decide: ".unzip-note" is a plain file and stays.
    WriteTree(Data(), {{".unzip-AbC123/Deck.plist", "half"},
                       {".unzip-AbC123.old/Deck.plist", "aside"},
                       {std::string(kDeck) + "/Deck.plist", "kept"},
                       {".unzip-note", "a file, not ours"}});
    DownloadDeckDataCommand::RemoveLeftoverStagingFolders();
    EXPECT_EQ(ReadTree(Data()), (Files{{".unzip-note", "a file, not ours"},
                                       {kDeck + std::string("/"), ""},
                                       {kDeck + std::string("/Deck.plist"), "kept"}}));
}

// An atomic write interrupted by the process's end leaves a hidden
// temporary beside its file; the next start's loading removes those older
// than a minute, in the data folder and in the deck folders, and nothing
// else.
TEST_F(DownloadDeckDataCommandTest, StaleTemporariesOfEveryStoreAreRemoved) {
    // The form is a dot, the name of the real file, ".tmp-" and six letters or digits. The names
    // lie at three depths: the data folder, a deck folder and a language folder inside it.
    const Files stale = {{".versions.tmp-AbC123", "half a versions file"},
                         {".deckList.json.tmp-zzz999", "half a list"},
                         {std::string(kDeck) + "/.data.json.tmp-Q1w2E3", "half a deck"},
                         {std::string(kDeck) + "/en.lproj/.CoverOverlaySmall.png.tmp-000000", "x"}};
    // Each temporary-like name fails one condition: "young1" has the right form but is new,
    // ".note" has no ".tmp-" part, and "toolong7" ends in eight characters instead of six.
    const Files kept = {{".versions.tmp-young1", "a save still running"},
                        {".note", "not a temporary"},
                        {".versions.tmp-toolong7", "not the form"},
                        {"versions", "{}"},
                        {std::string(kDeck) + "/Deck.plist", "kept"}};
    WriteTree(Data(), stale);
    WriteTree(Data(), kept);
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // Back-dating follows the writing, since writing a file sets its time to now. "young1" alone
    // keeps its fresh time, so nothing but its age spares it.
    for (const auto& [name, content] : stale) fs::last_write_time(Data() / name, old);
    for (const auto& [name, content] : kept)
        if (name != ".versions.tmp-young1") fs::last_write_time(Data() / name, old);
    // The link's own name has the full form and its target was back-dated above, so a clean-up
    // that followed links would take it for an old file.
    fs::create_symlink(Data() / "versions", Data() / ".link.tmp-AAAAAA");
    Charadix::DownloadDeckDataCommand::RemoveStaleTemporaries();
    for (const auto& [name, content] : stale) EXPECT_FALSE(fs::exists(Data() / name)) << name;
    for (const auto& [name, content] : kept) EXPECT_TRUE(fs::exists(Data() / name)) << name;
    EXPECT_TRUE(fs::is_symlink(Data() / ".link.tmp-AAAAAA")) << "a link is not followed nor taken";
}

}  // namespace
}  // namespace DeckLoadingTests
