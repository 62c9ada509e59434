// A deck folder on disk read into its deck: which files count, the JSON
// copy that spares later starts the property lists, the languages the game
// allows, and the half-size copies of low-memory mode.

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/files.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/content/deckfiles/deck_cover_pool.h"
#include "game/content/deckfiles/deck_image.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/locale/available_locales.h"
#include "game/content/remote/game_statics.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Charadix;
using Command = LoadDeckDataFromDiskCommand;
using DeckFolders::Key;
using DeckFolders::Plist;
using DeckFolders::Png;
using DeckFolders::Write;
namespace fs = std::filesystem;

const std::string kId = "com.acme.Deck.Animals";

// The text of one language's strings file: the title under test and a single word, which is enough
// for the deck to have content.
std::string DeckStrings(const std::string& title) {
    return Plist(Key("DeckTitle", title) + Key("Word1", "cat"));
}

// Builds deck folders on disk and runs whole reads on them. Tests go through MakeDeck, change what
// they need, then call Read and look at the command, the game data and the files left behind. Two
// globals steer a read, the allowed languages and low-memory mode, and both are put back after
// every test.
class DeckFolderReader : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        locales = Engine::ScriptableObject::CreateInstance<AvailableLocales>();
        for (const char* code : {"en", "fr-FR"})
            locales->allowedLocales.push_back(std::make_shared<Engine::Localization::Locale>(code));
        AvailableLocales::SetInstance(locales);
        gameData = std::make_shared<GameData>();
        // The mode is a static shared by the whole process, so it is set to a known value on the
        // way in and reset on the way out; a test that turns it on needs no clean-up of its own.
        GameStatics::lowMemoryMode = false;
    }
    void TearDown() override {
        GameStatics::lowMemoryMode = false;
        // The locales are destroyed before the base fixture takes its scene down, the reverse of
        // the order in which they were made.
        Engine::Object::DestroyImmediate(locales);
        AvailableLocales::SetInstance(nullptr);
        SceneFixture::TearDown();
    }

    // A complete deck: cover, back, common data, two allowed languages and
    // one the game does not offer.
    fs::path MakeDeck(const std::string& id = kId) {
        // The id becomes the folder's name directly, so a test can also build a deck under a
        // temporary name and move it later.
        const fs::path d = folder.Deck(id);
        Write(d / "Cover.png", Png(8, 6));
        Write(d / "Back.png", Png(8, 6));
        // Gives one value of each kind to look for later: a colour as three numbers, a plain text
        // and a list.
        Write(d / "Deck.plist",
              Plist(Key("CardColorPass", "255,0,0") + Key("CardCopyFontName", "Chalk") +
                    "<key>DeckCategoryKeys</key><array><string>animals</string></array>\n"));
        Write(d / "en.lproj" / "Deck.strings", DeckStrings("Animals"));
        Write(d / "en.lproj" / "BackOverlay.png", Png(2, 2));
        Write(d / "fr-FR.lproj" / "Deck.strings", DeckStrings("Animaux"));
        // The folder is complete apart from its language not being allowed, so a read that leaves
        // it out does so for that reason alone.
        Write(d / "xx.lproj" / "Deck.strings", DeckStrings("Nope"));
        Write(d / "Additions" / "scrolling-banner@2x~ipad.png", Png(2, 2));
        return d;
    }

    // Keeps the command alive after the read, because the deck, the fail reason and the problem
    // text are all asked of it.
    struct Outcome {
        std::shared_ptr<Command> command;
        int successes = 0, fails = 0;
    };
    // Performs one read from start to end with a new config and a new deck, so nothing is carried
    // over from an earlier read except what is on disk and in gameData. The handlers refer to a
    // local, which is why the command has to report before Execute returns.
    Outcome Read(const std::string& id = kId, bool custom = false) {
        auto config = std::make_shared<DeckConfig>();
        config->deckId = id;
        std::shared_ptr<DeckData> deck =
            custom ? std::make_shared<CustomDeckData>(config) : std::make_shared<DeckData>(config);
        Outcome o;
        o.command = std::make_shared<Command>(config, deck, gameData.get());
        o.command->onSuccess += [&o](Tavrix::BaseCommand&) { ++o.successes; };
        o.command->onFail += [&o](Tavrix::BaseCommand&) { ++o.fails; };
        // Expected for every id, good or bad: a missing or refused folder shows up as a failure of
        // Execute, not as an invalid command.
        EXPECT_TRUE(o.command->IsValid());
        // The gathering is queued before the cover's decode, and both before Execute, which then
        // takes their results.
        if (ahead) {
            o.command->PrepareFolderAhead(*ahead);
            o.command->DecodeCoverAhead(*ahead);
        }
        o.command->Execute();
        EXPECT_EQ(o.successes + o.fails, 1);  // reported inside Execute
        return o;
    }

    DeckFolders::DataFolder folder;
    // Set: each read has its folder gathered and its cover decoded there first.
    DeckCoverPool* ahead = nullptr;
    AvailableLocales* locales = nullptr;
    // The fixture owns it, since commands get only a raw pointer. Tests replace it before a second
    // read so that the deck from the first is not in it.
    std::shared_ptr<GameData> gameData;
};

TEST_F(DeckFolderReader, ReadsTheFolderIntoTheDeckAndAddsItToTheGameData) {
    const fs::path d = MakeDeck();
    // macOS leaves such files in folders it has shown; neither the deck's folder nor a language
    // folder may stumble over them.
    Write(d / ".DS_Store", std::string("junk"));
    Write(d / "en.lproj" / ".DS_Store", std::string("junk"));
    Outcome o = Read();
    ASSERT_EQ(o.successes, 1);
    const auto& deck = o.command->deckData;
    // The same object, not a copy: what later changes in the deck is seen through the game data
    // too.
    EXPECT_EQ(gameData->GetDeckData(kId), deck);
    ASSERT_TRUE(deck->cover);
    EXPECT_EQ(deck->cover->activeTexture2D()->width(), 8);
    // Only file names are compared, because the folder part may come back in resolved form.
    EXPECT_EQ(fs::path(deck->backTexturePath).filename(), "Back.png");
    EXPECT_FALSE(deck->back);  // located only, decoded on demand
    EXPECT_EQ(fs::path(deck->bannerTexturePath).filename(), "scrolling-banner@2x~ipad.png");
    EXPECT_EQ(deck->cardCopyFontName, "Chalk");
    EXPECT_EQ(deck->categoryStringKeys, std::vector<std::string>{"animals"});
    ASSERT_EQ(deck->localizedDeckData.count("en"), 1u);
    EXPECT_EQ(deck->localizedDeckData.at("en")->title, "Animals");
    EXPECT_EQ(fs::path(deck->localizedDeckData.at("en")->backOverlayTexturePath).filename(),
              "BackOverlay.png");
    EXPECT_EQ(deck->localizedDeckData.at("fr-FR")->title, "Animaux");
    EXPECT_EQ(deck->localizedDeckData.count("xx"), 0u);  // not allowed: ignored
    EXPECT_EQ(deck->serializedLocalizedDeckData.size(), 2u);
    EXPECT_EQ(o.command->ToString(), "LoadDeckDataFromDisk (" + kId + ")");
}

// Tells the two reasons apart: no folder at all is a missing deck, while a folder without its
// cover or back is a corrupted one. A custom deck needs neither image.
TEST_F(DeckFolderReader, MissingAndCorruptedDecksFail) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool custom;
        bool ok;
        // Looked at only where ok is false; the successful cases fill it with an empty value.
        Command::FailReason reason;
    };
    const Case cases[] = {
        {"no folder", [](const fs::path&) {}, false, false, Command::FailReason::DeckMissing},
        {"cover without back", [](const fs::path& d) { Write(d / "Cover.png", Png(2, 2)); }, false,
         false, Command::FailReason::DeckCorrupted},
        {"back without cover", [](const fs::path& d) { Write(d / "Back.png", Png(2, 2)); }, false,
         false, Command::FailReason::DeckCorrupted},
        {"small back counts",
         [](const fs::path& d) {
             // The back exists only in its half-size form, which has to count as a back just as
             // the large one does.
             Write(d / "Cover.png", Png(2, 2));
             Write(d / "BackSmall.png", Png(2, 2));
         },
         false,
         true,
         {}},
        {"custom deck needs neither",
         [](const fs::path& d) { fs::create_directories(d); },
         true,
         true,
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets an id and a folder of its own, because the cases share one data folder
        // and one gameData.
        const std::string id = "com.acme.Deck.Case" + std::to_string(n++);
        c.make(folder.Deck(id));
        Outcome o = Read(id, c.custom);
        EXPECT_EQ(o.successes == 1, c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(o.command->failReason(), c.reason) << c.name;
            // A failed read leaves no trace: the deck is not offered to the game, and no
            // "data.json" is written that a later read would take for a finished one.
            EXPECT_EQ(gameData->GetDeckData(id), nullptr) << c.name;
            EXPECT_FALSE(fs::exists(folder.Deck(id) / "data.json")) << c.name;
        }
    }
}

// Ids are outside input: one that names no folder of its own is a missing
// deck, and nothing is written for it.
TEST_F(DeckFolderReader, IdsThatLeaveTheDataFolderAreMissingDecks) {
    // The folder has to exist for "inner/../.." to lead somewhere. That path ends in the temporary
    // root, where the next two lines put a cover and a back, so without a check of the id it would
    // read as a complete deck.
    MakeDeck("inner");
    Write(folder.root() / "Cover.png", Png(2, 2));
    Write(folder.root() / "Back.png", Png(2, 2));
    // The empty id and "." name the data folder itself, ".." and "inner/../.." the root above it,
    // and "../data" leaves and comes back. None is a folder of the deck's own, and all have to
    // give the same reason.
    for (const char* id : {"", ".", "..", "a/b", "/abs", "inner/../..", "../data"}) {
        Outcome o = Read(id);
        EXPECT_EQ(o.fails, 1) << id;
        EXPECT_EQ(o.command->failReason(), Command::FailReason::DeckMissing) << id;
    }
    EXPECT_FALSE(fs::exists(folder.root() / "data.json"));
    EXPECT_FALSE(fs::exists(folder.data() / "data.json"));
}

// Links in the data folder are not followed by a read: a deck folder that
// is one is a missing deck (wherever it leads), a linked "Additions" or
// language folder is left out, and a linked cover does not read.
TEST_F(DeckFolderReader, LinksInTheDataFolderAreNotFollowed) {
    // A complete deck inside the data folder. The link to it fails although its target would read
    // well, so being a link is the only thing wrong.
    const fs::path real = MakeDeck("com.acme.Deck.Real");
    fs::create_directory_symlink(real, folder.data() / "com.acme.Deck.Linked");
    Outcome linked = Read("com.acme.Deck.Linked");
    EXPECT_EQ(linked.fails, 1);
    EXPECT_EQ(linked.command->failReason(), Command::FailReason::DeckMissing);

    const fs::path d = folder.Deck("com.acme.Deck.Parts");
    Write(d / "Cover.png", Png(8, 6));
    Write(d / "Back.png", Png(8, 6));
    fs::create_directory_symlink(real / "Additions", d / "Additions");
    fs::create_directory_symlink(real / "en.lproj", d / "en.lproj");
    Outcome parts = Read("com.acme.Deck.Parts");
    // The cover and back are real files here, so the deck reads; only the linked parts are absent,
    // with no banner and no languages.
    ASSERT_EQ(parts.successes, 1);
    EXPECT_EQ(parts.command->deckData->bannerTexturePath, "");
    EXPECT_TRUE(parts.command->deckData->localizedDeckData.empty());

    const fs::path c = folder.Deck("com.acme.Deck.LinkedCover");
    Write(c / "Back.png", Png(8, 6));
    // The linked image is a good PNG and the back is a real file, so the failure can come only
    // from the link.
    fs::create_symlink(real / "Cover.png", c / "Cover.png");
    Outcome cover = Read("com.acme.Deck.LinkedCover");
    EXPECT_EQ(cover.fails, 1);
    EXPECT_EQ(cover.command->failReason(), Command::FailReason::DeckCorrupted);
    EXPECT_NE(cover.command->problem().find("symbolic link"), std::string::npos)
        << cover.command->problem();
    // The real deck is never read under its own id in this test, so a "data.json" there could only
    // have been written through one of the links.
    EXPECT_FALSE(fs::exists(real / "data.json")) << "nothing written through a link";
}

// A cover decoded ahead on the pool is the one the read shows; one decoded
// for another file, or not decoding, changes nothing in what the read gives.
TEST_F(DeckFolderReader, ACoverDecodedAheadIsTakenByItsRead) {
    // A single worker is enough, as each command queues one decode.
    DeckCoverPool pool(1);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        bool ok;
    };
    const Case cases[] = {
        {"a cover that decodes", [](const fs::path&) {}, true},
        {"a cover that does not", [](const fs::path& d) { Write(d / "Cover.png", "not a png"); },
         false},
        {"only a small cover", [](const fs::path& d) {
             fs::rename(d / "Cover.png", d / "CoverSmall.png");
         }, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "com.acme.Deck.Ahead" + std::to_string(n++);
        c.change(MakeDeck(id));
        auto config = std::make_shared<DeckConfig>();
        config->deckId = id;
        // The command is built by hand instead of through Read, because only the cover is prepared
        // here and the folder is left for Execute to list.
        auto command = std::make_shared<Command>(config, std::make_shared<DeckData>(config),
                                                 gameData.get());
        int successes = 0, fails = 0;
        command->onSuccess += [&](Tavrix::BaseCommand&) { ++successes; };
        command->onFail += [&](Tavrix::BaseCommand&) { ++fails; };
        command->DecodeCoverAhead(pool);
        command->Execute();
        EXPECT_EQ(successes, c.ok ? 1 : 0);
        EXPECT_EQ(fails, c.ok ? 0 : 1);
        if (!c.ok) {
            EXPECT_EQ(command->failReason(), Command::FailReason::DeckCorrupted);
            // The failure has to name the file even though the decoding took place on the pool,
            // before the read itself began.
            EXPECT_NE(command->problem().find("Cover.png"), std::string::npos)
                << command->problem();
            continue;
        }
        ASSERT_TRUE(command->deckData->cover);
        // All covers come from MakeDeck at 8 by 6; the small one is the same file renamed, so its
        // size is the same.
        EXPECT_EQ(command->deckData->cover->activeTexture2D()->width(), 8);
        EXPECT_EQ(command->deckData->cover->activeTexture2D()->height(), 6);
    }
}

// A read whose folder's listings and "data.json" were gathered ahead on
// the pool ends as one that lists and reads them itself: on the folder's
// first read, on a later one that takes "data.json", and on one whose
// "data.json" a crash tore (logged, rebuilt from the property lists).
TEST_F(DeckFolderReader, AReadGatheredAheadEndsAsOneThatIsNot) {
    // Every case runs twice on equal folders, first plain and then gathered ahead, and the two
    // results are compared field by field.
    DeckCoverPool pool(1);
    struct Case {
        const char* name;
        // Run on the folder after a first read wrote its "data.json".
        std::function<void(const fs::path&)> change;
        bool logsTheTornCopy;
    };
    const Case cases[] = {
        {"the first read", [](const fs::path& d) { fs::remove(d / "data.json"); }, false},
        {"a later read", [](const fs::path&) {}, false},
        {"a torn data.json", [](const fs::path& d) { Write(d / "data.json", "{\"backTex"); },
         true},
    };
    // Plain copies of what a read gave, so the two runs can be compared after their decks and
    // folders are done with.
    struct Seen {
        int successes = 0;
        std::string font, en, fr, back, banner, dataJson;
        bool initialized = false, logged = false;
        int coverWidth = 0;
        std::size_t languages = 0;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen[2];
        for (int gathered = 0; gathered < 2; ++gathered) {
            // The two runs of a case get neighbouring numbers such as 4 and 5, an even one and the
            // next odd one, which have equally many digits. The paths inside their "data.json"
            // files are thus equally long, and the sizes compared at the end can match.
            const std::string id = "com.acme.Deck.Gathered" + std::to_string(n++);
            const fs::path d = MakeDeck(id);
            ASSERT_EQ(Read(id).successes, 1);
            // Text the property lists no longer say: a read that takes
            // "data.json" keeps what the first read wrote.
            Write(d / "Deck.plist", Plist(Key("CardCopyFontName", "Other")));
            // Runs after the property list has changed, so the font tells the source: "Chalk"
            // comes from the first read's "data.json", "Other" from the list, which is read when
            // the copy is gone or torn.
            c.change(d);
            gameData = std::make_shared<GameData>();
            // Set just for the read under test and cleared after it, so the first read of the next
            // folder is again a plain one.
            ahead = gathered ? &pool : nullptr;
            // Opened after the first read, so only messages of the second one are seen.
            TestSupport::LogCapture log;
            Outcome o = Read(id);
            ahead = nullptr;
            Seen& s = seen[gathered];
            s.successes = o.successes;
            const auto& deck = o.command->deckData;
            s.font = deck->cardCopyFontName;
            s.initialized = deck->isInitialized;
            // Asking first leaves the text empty when a language is absent, where at() would throw
            // and end the test.
            if (deck->localizedDeckData.count("en")) s.en = deck->localizedDeckData.at("en")->title;
            if (deck->localizedDeckData.count("fr-FR"))
                s.fr = deck->localizedDeckData.at("fr-FR")->title;
            s.languages = deck->localizedDeckData.size();
            s.back = fs::path(deck->backTexturePath).filename().string();
            s.banner = fs::path(deck->bannerTexturePath).filename().string();
            if (deck->cover) s.coverWidth = deck->cover->activeTexture2D()->width();
            s.logged = log.Contains(Engine::LogType::Error, "data.json failed! ");
            s.dataJson = Engine::File::ReadAllText((d / "data.json").string());
        }
        EXPECT_EQ(seen[0].successes, 1);
        EXPECT_EQ(seen[1].successes, 1);
        EXPECT_EQ(seen[0].logged, c.logsTheTornCopy);
        EXPECT_EQ(seen[1].logged, c.logsTheTornCopy);
        EXPECT_EQ(seen[1].font, seen[0].font);
        EXPECT_EQ(seen[1].initialized, seen[0].initialized);
        // Compared with a fixed text as well, since two reads that both found nothing would be
        // equal too.
        EXPECT_EQ(seen[1].en, "Animals");
        EXPECT_EQ(seen[1].en, seen[0].en);
        EXPECT_EQ(seen[1].fr, seen[0].fr);
        EXPECT_EQ(seen[1].languages, seen[0].languages);
        EXPECT_EQ(seen[1].back, "Back.png");
        EXPECT_EQ(seen[1].banner, "scrolling-banner@2x~ipad.png");
        EXPECT_EQ(seen[1].coverWidth, 8);
        // The copy on disk is the one the ungathered read leaves, paths aside.
        EXPECT_EQ(seen[1].dataJson.size(), seen[0].dataJson.size());
    }
}

// The read takes what was gathered rather than reading the folder again:
// a "data.json" replaced after the gathering is not what it reads (which is
// why nothing may replace a folder between the two; the deck loading drops
// early work for a folder that a download replaces).
TEST_F(DeckFolderReader, AReadTakesWhatWasGatheredForIt) {
    const fs::path d = MakeDeck();
    // Writes the "data.json" that the gathering is going to pick up.
    ASSERT_EQ(Read().successes, 1);
    // One worker, first in first out: once the cover's decode has begun,
    // the gathering queued before it has ended.
    DeckCoverPool pool(1);
    std::promise<void> begun, release;
    // A shared future can be copied, so the decoder holds its own copy and stays copyable itself.
    std::shared_future<void> released = release.get_future().share();
    // Holds the worker inside the decode until the test lets go, then decodes as usual. The
    // promise can be set only once, so a second decode would throw; the read has to use the cover
    // decoded here.
    DeckImage::SetDecoderForTests([&begun, released](std::span<const std::uint8_t> bytes) {
        begun.set_value();
        released.wait();
        return std::make_shared<Tavrix::AdvancedTexture>(bytes, true);
    });
    auto config = std::make_shared<DeckConfig>();
    config->deckId = kId;
    auto command =
        std::make_shared<Command>(config, std::make_shared<DeckData>(config), gameData.get());
    int successes = 0;
    command->onSuccess += [&](Tavrix::BaseCommand&) { ++successes; };
    // The order matters: with one worker, the gathering runs to its end before the decode queued
    // behind it can begin.
    command->PrepareFolderAhead(pool);
    command->DecodeCoverAhead(pool);
    // From here on the folder has been gathered and the worker is held, so the file can be changed
    // at a known moment without sleeping or guessing.
    begun.get_future().wait();
    auto replaced = Engine::OrderedJson::parse(Engine::File::ReadAllText((d / "data.json").string()));
    replaced["cardCopyFontName"] = "Replaced";
    Write(d / "data.json", replaced.dump());
    // Has to come before Execute, which needs the cover that the held decode is to deliver.
    release.set_value();
    command->Execute();
    // The decoder refers to this test's locals, so it is taken out before the checks, where an
    // early return could leave it behind.
    DeckImage::SetDecoderForTests(nullptr);
    ASSERT_EQ(successes, 1);
    // "Replaced" here would mean that the file was read a second time.
    EXPECT_EQ(command->deckData->cardCopyFontName, "Chalk");
    ASSERT_TRUE(command->deckData->cover);
    EXPECT_EQ(command->deckData->cover->activeTexture2D()->width(), 8);
}

TEST_F(DeckFolderReader, TheFirstReadWritesDataJsonAndLaterReadsSkipThePropertyLists) {
    const fs::path d = MakeDeck();
    ASSERT_EQ(Read().successes, 1);
    ASSERT_TRUE(fs::exists(d / "data.json"));
    const auto json =
        Engine::OrderedJson::parse(Engine::File::ReadAllText((d / "data.json").string()));
    // The whole key list is compared in order, so the file's layout is fixed: a new, missing or
    // moved field has to be changed here too.
    std::vector<std::string> keys;
    for (const auto& [k, v] : json.items()) keys.push_back(k);
    const std::vector<std::string> expected{"backTexturePath",
                                            "bannerTexturePath",
                                            "deckTextColor",
                                            "customRoundLength",
                                            "playInOrder",
                                            "deckGridPerspectiveTopTintColor",
                                            "deckGridPerspectiveBottomTintColor",
                                            "cardColorNormal",
                                            "cardColorCorrect",
                                            "cardColorPass",
                                            "cardColorTimeIsUp",
                                            "scoreCardWordLabelTextColorCorrect",
                                            "scoreCardWordLabelTextColorPass",
                                            "scoreCardBackgroundColor",
                                            "scoreCardAssetTintColor",
                                            "scoreCardHeaderTintColor",
                                            "descriptionTopMarginPad",
                                            "promotionURL",
                                            "cardCopyFontName",
                                            "cardCopyFontFileName",
                                            "cardCopyFontSizePad",
                                            "descriptionCopyFontName",
                                            "descriptionCopyFontFileName",
                                            "descriptionCopyFontSizePad",
                                            "scoreCardWordLabelTextAttributesCorrect",
                                            "cardTextAttributes",
                                            "descriptionTextAttributes",
                                            "serializedLocalizedDeckData",
                                            "categoryStringKeys",
                                            "countryStringKeys"};
    EXPECT_EQ(keys, expected);
    // The property list says "255,0,0"; 255 becomes 1.0, and the alpha it does not mention becomes
    // fully opaque.
    EXPECT_EQ(json["cardColorPass"],
              (Engine::OrderedJson{{"color", {{"r", 1.0}, {"g", 0.0}, {"b", 0.0}, {"a", 1.0}}},
                                   {"inited", true}}));
    EXPECT_EQ(json["deckTextColor"]["inited"], false);
    EXPECT_EQ(json["promotionURL"], "");
    ASSERT_EQ(json["serializedLocalizedDeckData"].size(), 2u);  // "xx" is not in it
    for (const auto& l : json["serializedLocalizedDeckData"]) EXPECT_NE(l["language"], "xx");

    // Changed property lists have no effect until the folder is downloaded again.
    Write(d / "Deck.plist", Plist(Key("CardCopyFontName", "Other")));
    Write(d / "en.lproj" / "Deck.strings", DeckStrings("Changed"));
    // With an empty game data and changed property lists, the old values below can come only from
    // "data.json".
    gameData = std::make_shared<GameData>();
    Outcome second = Read();
    ASSERT_EQ(second.successes, 1);
    const auto& deck = second.command->deckData;
    // A deck filled from "data.json" counts as initialized, though its property lists were not
    // opened.
    EXPECT_TRUE(deck->isInitialized);
    EXPECT_EQ(deck->cardCopyFontName, "Chalk");
    EXPECT_EQ(deck->localizedDeckData.at("en")->title, "Animals");
    ASSERT_TRUE(deck->cardColorPass);
    EXPECT_EQ(deck->cardColorPass->color.r, 1.0f);
    EXPECT_EQ(deck->localizedDeckData.count("xx"), 0u);
    // Paths always come from the folder itself.
    EXPECT_EQ(fs::path(deck->backTexturePath).filename(), "Back.png");
}

// A folder checked before it was put in place is parsed once: the read of
// that same folder (renamed into place) takes what the check parsed, with
// its paths moved to the deck's folder, and ends as a fresh read of the
// folder would, "data.json" and all. Any other folder in its place (a copy,
// here one changed since the check) is read whole.
TEST_F(DeckFolderReader, AFolderCheckedBeforeItsSwapIsParsedOnce) {
    struct Case {
        const char* name;
        // A rename keeps the folder the check looked at, while a copy makes a new one with the
        // same contents. The read has to tell them apart, since only the first may reuse the
        // parsed values.
        bool renamed;  // the checked folder itself, else a copy changed after the check
        int parsedByTheRead;
        const char* title;
    };
    const Case cases[] = {
        {"the checked folder put in place", true, 0, "Animals"},
        {"another folder put in its place", false, 4, "Changed"},
    };
    std::map<std::string, int> parsed;
    // Counts every parse by the file's path below the data folder. The same counter serves the
    // check and the read, and is cleared between them.
    Command::SetParseObserverForTests([&](const std::string& file) {
        ++parsed[fs::relative(file, folder.data()).string()];
    });
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "com.acme.Deck.Checked" + std::to_string(n);
        const std::string staged = ".unzip-case" + std::to_string(n++);
        // The deck is made under a temporary name inside the data folder, so it can be renamed to
        // its final place in one step.
        const fs::path s = MakeDeck(staged);
        // Adds the phone sizes, which "data.json" does not hold. They reach the deck only from a
        // parse, so they show that the check's own values were taken over.
        Write(s / "Deck.plist",
              Plist(Key("CardCopyFontName", "Chalk") + Key("CardCopyFontSizePhone", "31") +
                    Key("DescriptionTopMarginPhone", "7") +
                    "<key>DeckCategoryKeys</key><array><string>animals</string></array>\n"));
        Write(s / "Additions" / "Additions.plist", Plist(Key("PromotionURL", "https://x.test")));
        Write(s / "Additions" / "words-scored-overlay@2x~ipad.png", Png(2, 2));
        Write(s / "fr-FR.lproj" / "CoverOverlay.png", Png(2, 2));
        auto config = std::make_shared<DeckConfig>();
        config->deckId = id;
        Command::ValidatedDeck validated;
        parsed.clear();
        // An empty text means that nothing was wrong; what was parsed on the way is handed out
        // through the last argument.
        ASSERT_EQ(Command::Validate(config, s.string(), nullptr, &validated), "");
        // The four are Deck.plist, Additions.plist and the strings of "en" and "fr-FR". The
        // strings of "xx" exist but are not opened.
        EXPECT_EQ(parsed.size(), 4u) << "the check parses each property list and allowed strings";
        // The size above counts different files, so a file parsed twice would be noticed only
        // here.
        for (const auto& [file, times] : parsed) EXPECT_EQ(times, 1) << file;

        const fs::path d = folder.Deck(id);
        if (c.renamed) {
            fs::rename(s, d);
        } else {
            fs::copy(s, d, fs::copy_options::recursive);
            fs::remove_all(s);
            // The change comes after the check, so "Animals" in the result would mean that
            // outdated values were used for a folder that was never checked.
            Write(d / "en.lproj" / "Deck.strings", DeckStrings("Changed"));
        }
        parsed.clear();
        auto command =
            std::make_shared<Command>(config, std::make_shared<DeckData>(config), gameData.get());
        int successes = 0;
        command->onSuccess += [&](Tavrix::BaseCommand&) { ++successes; };
        // The parsed deck is moved into the command, so validated must not be used after this.
        command->UseValidatedDeck(std::move(validated));
        command->Execute();
        ASSERT_EQ(successes, 1);
        int byTheRead = 0;
        for (const auto& [file, times] : parsed) byTheRead += times;
        // Zero for the renamed folder, and all four files again for the copy.
        EXPECT_EQ(byTheRead, c.parsedByTheRead);
        const auto read = command->deckData;
        EXPECT_EQ(read->localizedDeckData.at("en")->title, c.title);
        const std::string json = Engine::File::ReadAllText((d / "data.json").string());
        // The check saw the files under the temporary name. If a path kept that name, the saved
        // copy would point to a folder that is gone.
        EXPECT_EQ(json.find(".unzip-"), std::string::npos) << json;

        // What a fresh read of the same folder gives.
        fs::remove(d / "data.json");
        // With "data.json" removed, this read starts from the property lists and gives the
        // yardstick for everything below.
        gameData = std::make_shared<GameData>();
        Outcome fresh = Read(id);
        ASSERT_EQ(fresh.successes, 1);
        const auto& f = fresh.command->deckData;
        // Equal to the last byte, so later starts cannot tell which way the copy was made.
        EXPECT_EQ(Engine::File::ReadAllText((d / "data.json").string()), json);
        EXPECT_EQ(read->cardCopyFontSizePhone, 31);
        EXPECT_EQ(read->cardCopyFontSizePhone, f->cardCopyFontSizePhone);
        EXPECT_EQ(read->descriptionTopMarginPhone, f->descriptionTopMarginPhone);
        EXPECT_EQ(read->promotionURL, "https://x.test");
        EXPECT_EQ(read->backTexturePath, f->backTexturePath);
        EXPECT_EQ(read->bannerTexturePath, f->bannerTexturePath);
        EXPECT_EQ(read->customCustomizeOverlayIPadPath, f->customCustomizeOverlayIPadPath);
        EXPECT_EQ(read->customCustomizeOverlayIPadPath,
                  (d / "Additions" / "words-scored-overlay@2x~ipad.png").string());
        // An assertion, because the loop uses the same index in both lists.
        ASSERT_EQ(read->serializedLocalizedDeckData.size(), f->serializedLocalizedDeckData.size());
        for (std::size_t i = 0; i < f->serializedLocalizedDeckData.size(); ++i) {
            const auto& mine = *read->serializedLocalizedDeckData[i];
            const auto& theirs = *f->serializedLocalizedDeckData[i];
            EXPECT_EQ(mine.language, theirs.language);
            EXPECT_EQ(mine.title, theirs.title);
            EXPECT_EQ(mine.sampleWords, theirs.sampleWords);
            EXPECT_EQ(mine.coverOverlayTexturePath, theirs.coverOverlayTexturePath);
            EXPECT_EQ(mine.backOverlayTexturePath, theirs.backOverlayTexturePath);
        }
    }
    // The observer writes to a map of this test, so it is taken off before the map goes.
    Command::SetParseObserverForTests(nullptr);
}

// A "data.json" that does not read is what a crash leaves of a copy that
// had not reached the disk: it is removed, the property lists it stood for
// are read, and the read writes the copy again.
TEST_F(DeckFolderReader, ADataJsonThatDoesNotReadIsRebuiltFromThePropertyLists) {
    const fs::path d = MakeDeck();
    ASSERT_EQ(Read().successes, 1);
    // The good copy serves twice: the broken variants are cut from it, and the rebuilt file has to
    // equal it.
    const std::string whole = Engine::File::ReadAllText((d / "data.json").string());
    ASSERT_GT(whole.size(), 2u);
    struct Case {
        const char* what;
        std::string text;
    };
    // The variants go from plainly wrong text to a copy that lacks one character. The last has the
    // right length but only zero bytes, so judging by size alone would accept it.
    const std::vector<Case> cases = {
        {"not JSON at all", "{not json"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"cut before its last brace", whole.substr(0, whole.size() - 1)},
        {"empty", ""},
        {"zeros of its length", std::string(whole.size(), '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(d / "data.json", c.text);
        gameData = std::make_shared<GameData>();
        TestSupport::LogCapture log;
        Outcome o = Read();
        ASSERT_EQ(o.successes, 1);
        // The path is logged in resolved form, so the expected text is resolved as well.
        EXPECT_TRUE(log.Contains(
            Engine::LogType::Error,
            "Loading " + (fs::weakly_canonical(d) / "data.json").string() + " failed! "));
        // Read from the property lists, as on the folder's first read.
        const auto& deck = o.command->deckData;
        EXPECT_EQ(deck->cardCopyFontName, "Chalk");
        ASSERT_EQ(deck->localizedDeckData.count("en"), 1u);
        EXPECT_EQ(deck->localizedDeckData.at("en")->title, "Animals");
        // The property lists have not changed, so the rebuilt copy has to match byte for byte. It
        // also gives the next case a sound starting point.
        EXPECT_EQ(Engine::File::ReadAllText((d / "data.json").string()), whole);
    }
}

// The copy only spares later reads some work, so failing to write it is logged as an error but
// takes nothing from the deck just read.
TEST_F(DeckFolderReader, ADataJsonThatCannotBeWrittenDoesNotFailTheRead) {
    const fs::path d = MakeDeck();
    // A folder in the file's place: nothing can be written there.
    fs::create_directories(d / "data.json" / "blocked");
    TestSupport::LogCapture log;
    Outcome o = Read();
    EXPECT_EQ(o.successes, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't save "));
}

TEST_F(DeckFolderReader, OrbitfallDecksAlwaysGetABlackNormalCardColour) {
    const std::string id = "com.acme.Deck.Orbitfall2";
    const fs::path d = MakeDeck(id);
    // The list asks for 10,20,30 while black is expected below, so the rule tied to the id has to
    // win over the file.
    Write(d / "Deck.plist", Plist(Key("CardColorNormal", "10,20,30")));
    Outcome o = Read(id);
    ASSERT_EQ(o.successes, 1);
    ASSERT_TRUE(o.command->deckData->cardColorNormal);
    EXPECT_EQ(*o.command->deckData->cardColorNormal, ColorWrapper(Engine::Color(0, 0, 0, 1)));
    const auto json =
        Engine::OrderedJson::parse(Engine::File::ReadAllText((d / "data.json").string()));
    // The forced black is in the saved copy too, so a later read that skips the property lists
    // gets the same colour.
    EXPECT_EQ(json["cardColorNormal"],
              (Engine::OrderedJson{{"color", {{"r", 0.0}, {"g", 0.0}, {"b", 0.0}, {"a", 1.0}}},
                                   {"inited", true}}));
}

TEST_F(DeckFolderReader, LowMemoryModeReplacesLargeImagesByHalfSizeCopies) {
    // Set before the read, as the copies are made while the folder is being read.
    GameStatics::lowMemoryMode = true;
    const fs::path d = MakeDeck();
    // The sizes test the rounding. 1024 by 768 halves evenly; 501 by 503 gives 250.5 and 251.5,
    // which become 250 and 252; 3 by 5 gives 1.5 and 2.5, which both become 2. Halves go to the
    // even neighbour, so plain truncation or rounding up would fail.
    Write(d / "Cover.png", Png(1024, 768));
    Write(d / "Back.png", Png(501, 503));
    Write(d / "en.lproj" / "CoverOverlay.png", Png(3, 5));
    Outcome o = Read();
    ASSERT_EQ(o.successes, 1);
    struct Expect {
        fs::path large, small;
        int width, height;
    };
    for (const Expect& e :
         {Expect{d / "Cover.png", d / "CoverSmall.png", 512, 384},
          Expect{d / "Back.png", d / "BackSmall.png", 250, 252},
          Expect{d / "en.lproj/CoverOverlay.png", d / "en.lproj/CoverOverlaySmall.png", 2, 2}}) {
        // The large file is gone once its copy exists: the mode replaces images and does not keep
        // both.
        EXPECT_FALSE(fs::exists(e.large)) << e.large;
        auto image = Engine::ImageFiles::Load(e.small.string());
        ASSERT_TRUE(image) << e.small;
        EXPECT_EQ(image->width, e.width) << e.small;
        EXPECT_EQ(image->height, e.height) << e.small;
    }
    const auto& deck = o.command->deckData;
    ASSERT_TRUE(deck->cover);
    // The deck shows the small cover already in the read that made it, not just from the next one
    // on.
    EXPECT_EQ(deck->cover->activeTexture2D()->width(), 512);
    EXPECT_EQ(fs::path(deck->backTexturePath).filename(), "BackSmall.png");
    EXPECT_EQ(fs::path(deck->localizedDeckData.at("en")->coverOverlayTexturePath).filename(),
              "CoverOverlaySmall.png");
    // Nearest-point sampling, not a crop or a blend: the copy's pixel (x, y)
    // is the original's (2x, 2y) counted from the bottom row, as textures
    // keep their rows; from the top of a 768-row file that is row 2y + 1.
    auto copy = Engine::ImageFiles::Load((d / "CoverSmall.png").string());
    ASSERT_TRUE(copy);
    // The maker stores x in red and the row in green. Pixel (10, 7) of the copy comes from column
    // 20 and, by the rule above, row 2 * 7 + 1 = 15.
    EXPECT_EQ(copy->at(10, 7).r, 20);
    EXPECT_EQ(copy->at(10, 7).g, 15);

    // The next read uses the small files directly.
    gameData = std::make_shared<GameData>();
    Outcome again = Read();
    ASSERT_EQ(again.successes, 1);
    // Still 512: a small image is not halved again, which would give 256.
    EXPECT_EQ(again.command->deckData->cover->activeTexture2D()->width(), 512);
}

TEST_F(DeckFolderReader, ALowResolutionCopyThatCannotBeWrittenKeepsTheLargeImage) {
    GameStatics::lowMemoryMode = true;
    const fs::path d = MakeDeck();
    // A folder that is not empty sits where the copy would go, so writing the copy fails while the
    // large cover is intact.
    fs::create_directories(d / "CoverSmall.png" / "blocked");
    TestSupport::LogCapture log;
    Outcome o = Read();
    ASSERT_EQ(o.successes, 1);
    // Logged as plain information and not as an error, because the deck is still complete without
    // the copy.
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "SaveLowResTexture error: "));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "SaveLowResTexture"));
    // The large image may be removed only after its copy is written; removed earlier, the deck
    // would be left without a cover.
    EXPECT_TRUE(fs::exists(d / "Cover.png"));
    ASSERT_TRUE(o.command->deckData->cover);
    // A width of 8 is the large cover's own, so the read fell back to it and did not take the
    // folder named like the small one.
    EXPECT_EQ(o.command->deckData->cover->activeTexture2D()->width(), 8);
}

}  // namespace
