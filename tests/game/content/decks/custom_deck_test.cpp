/*
 * Follows a custom deck's record from memory to disk and back. A CustomDeckData holds a
 * CustomDeckSerializedData; after Init, the manager writes the record to the deck's json file when
 * the deck reports a change, and CustomDeckFile::Read brings it back into a held record. Prep,
 * Merge and Validate decide which values count as the player's. The data path, settings,
 * localization and rename hook are shared by the whole process, so the fixture sets them around
 * each test. The last test kills child processes in the middle of saving to see what stays on
 * disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/services/registry/game_components.h"
#include "game/content/deckfiles/custom_deck_data_manager.h"
#include "game/content/deckfiles/custom_deck_file.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/settings/content_settings.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Charadix {
namespace {

using Engine::LogType;
using Engine::Vector2;
using Engine::Vector3;
namespace fs = std::filesystem;

const std::string kSlot = "net.charadix.Deck.BuildYourOwn07";

// The defaults give a record with counter 0 and no address. The address is what makes a custom
// deck report additional data.
DeckConfigPtr Config(const std::string& id, int counter = 0, std::string url = {}) {
    auto c = std::make_shared<DeckConfig>();
    c->deckId = id;
    c->multiplePurchaseCounter = counter;
    c->downloadContentsUrl = std::move(url);
    return c;
}

// Passes true so that the cards keep their text; with false they would come out without one.
std::vector<CustomCard> Cards(std::initializer_list<const char*> texts) {
    std::vector<CustomCard> out;
    for (const char* t : texts) out.emplace_back(t, true);
    return out;
}

// Reads the bytes as they are. A missing file gives an empty string, so tests that care about
// absence ask fs::exists.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CustomDeckTest : public ::testing::Test {
  protected:
    // Resets shared state here as well as in TearDown, so whatever ran earlier in the process does
    // not matter. The data path points into this test's own temporary folder, and saved decks land
    // there.
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        ContentSettings::Reset();
        Engine::Localization::LocalizationSettings::ResetForTests();
        Engine::Application::SetPersistentDataPath(dir.str());
    }
    void TearDown() override {
        // The hook belongs to the process, not to the fixture; one left set would run in the
        // atomic writes of later tests.
        Engine::File::SetBeforeAtomicRenameHook(nullptr);
        Engine::Localization::LocalizationSettings::ResetForTests();
        ContentSettings::Reset();
    }
    std::string FileOf(const std::string& id) const {
        return (dir.path() / (id + ".json")).string();
    }
    TestSupport::TempDir dir;
};

TEST_F(CustomDeckTest, CardsKeepTextOnlyWhenMadeFromText) {
    EXPECT_EQ(CustomCard("cat", true).text, "cat");
    // The given text is dropped, not kept as an empty one: having no text and having "" are
    // different states.
    EXPECT_FALSE(CustomCard("cat", false).text.has_value());
    EXPECT_FALSE(CustomCard().text.has_value());
}

TEST_F(CustomDeckTest, PrepMarksWhatIsSetAndNeverClearsAMark) {
    CustomDeckSerializedData onlyCards;
    onlyCards.cards = Cards({"a"});
    onlyCards.Prep();
    EXPECT_TRUE(onlyCards.hasCards);
    // The title's mark has three states and stays unset here, while the other marks are plain
    // booleans that are false.
    EXPECT_FALSE(onlyCards.isCustomTitle.has_value());
    EXPECT_FALSE(onlyCards.isCustomDescription);
    EXPECT_FALSE(onlyCards.isCustomCover);
    onlyCards.Validate();
    EXPECT_FALSE(onlyCards.title.has_value());

    CustomDeckSerializedData data;
    data.title = "";  // an empty text counts
    data.description = "mine";
    data.customCoverPath = "/photos/cover.jpg";
    data.Prep();
    EXPECT_EQ(data.isCustomTitle, true);
    EXPECT_TRUE(data.isCustomDescription && data.isCustomCover);
    data.description.reset();
    data.cards.clear();
    // Set by hand with an empty list: Prep does not work the mark out again from the cards. The
    // test that reads a saved file relies on this, since a set mark with no cards means the player
    // removed them all.
    data.hasCards = true;
    data.Prep();
    EXPECT_TRUE(data.isCustomDescription);
    EXPECT_TRUE(data.hasCards);

    // Validate keeps only a title the player set.
    CustomDeckSerializedData read;
    read.title = "From file";
    read.Validate();
    EXPECT_FALSE(read.title.has_value());
    read.title = "Mine";
    read.isCustomTitle = true;
    read.Validate();
    EXPECT_EQ(read.title, "Mine");
}

TEST_F(CustomDeckTest, MergeTakesSetValuesAndPlacementsAwayFromTheDefaults) {
    struct Case {
        Vector3 heldScale, savedScale, expected;
    };
    // A saved scale equal to the default {1, 1, 1} counts as not placed. So 1.5 replaces the held
    // 2, while 1 and 1.000001, which is within the tolerance, leave it at 2. It follows that
    // merging cannot bring a held scale back to the default.
    const Case cases[] = {
        {{2, 2, 2}, {1, 1, 1}, {2, 2, 2}},
        {{2, 2, 2}, {1.5f, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f}},
        {{2, 2, 2}, {1.000001f, 1, 1}, {2, 2, 2}},  // within the tolerance
    };
    for (const Case& c : cases) {
        CustomDeckSerializedData held, saved;
        held.customCoverScale = c.heldScale;
        saved.customCoverScale = c.savedScale;
        held.Merge(saved);
        EXPECT_TRUE(held.customCoverScale == c.expected) << c.savedScale.x;
    }

    // One value of each kind. The saved empty title does not replace "Held", although Prep counts
    // an empty title as set. The saved position is still the default and leaves {3, 4}; the saved
    // rotation of 45 differs from the default and replaces 90.
    CustomDeckSerializedData held;
    held.title = "Held";
    held.description = "Held text";
    held.customCoverPosition = {3, 4};
    held.customCoverRotation = {0, 0, 90};
    CustomDeckSerializedData saved;
    saved.title = "";
    saved.description = "Saved text";
    saved.customCoverPath = "/p.jpg";
    saved.customCoverRotation = {0, 0, 45};
    held.Merge(saved);
    EXPECT_EQ(held.title, "Held");
    EXPECT_EQ(held.description, "Saved text");
    EXPECT_EQ(held.customCoverPath, "/p.jpg");
    EXPECT_TRUE(held.customCoverPosition == Vector2(3, 4));
    EXPECT_TRUE(held.customCoverRotation == Vector3(0, 0, 45));
    EXPECT_TRUE(held.isCustomDescription && held.isCustomCover);  // Prep ran
}

// A newer reading's cards replace the held ones: a deck read twice never
// shows its cards twice. A reading without cards keeps them.
TEST_F(CustomDeckTest, MergeReplacesCardsInsteadOfRepeatingThem) {
    CustomDeckSerializedData held;
    held.cards = Cards({"one", "two"});
    CustomDeckSerializedData saved;
    saved.cards = Cards({"a", "b", "c"});
    // Merged twice on purpose: if cards were appended, 2 + 3 + 3 = 8 of them would be held here
    // instead of 3.
    held.Merge(saved);
    held.Merge(saved);
    EXPECT_EQ(held.cards, Cards({"a", "b", "c"}));
    // A new record has no cards and no hasCards mark, which means it knows nothing about cards,
    // not that the deck was emptied.
    held.Merge(CustomDeckSerializedData());
    EXPECT_EQ(held.cards, Cards({"a", "b", "c"}));
    EXPECT_TRUE(held.hasCards);
}

TEST_F(CustomDeckTest, ACustomDeckTakesItsRecordsSlotAndAddress) {
    const CustomDeckData slot(Config(kSlot, 7));
    EXPECT_TRUE(slot.isCustomDeck);
    EXPECT_FALSE(slot.hasAdditionalData);
    EXPECT_EQ(slot.multiplePurchaseCounter, 7);
    EXPECT_TRUE(slot.HasLoadedCards());  // even with no cards
    EXPECT_TRUE(slot.IsValid());

    const CustomDeckData sponsor(
        Config("net.charadix.Deck.BuildYourOwnSponsor", 0, "https://example.test/s.zip"));
    EXPECT_TRUE(sponsor.hasAdditionalData);
    EXPECT_EQ(sponsor.multiplePurchaseCounter, 0);
}

TEST_F(CustomDeckTest, TitleFromLanguageThenPlayerThenTheEmptyText) {
    CustomDeckData deck(Config(kSlot));
    {
        // An empty title from the player counts as none, so the lookup runs out of titles, logs
        // the error and gives the empty text.
        TestSupport::LogCapture log;
        deck.setCustomTitle("");
        EXPECT_EQ(deck.GetTitle(), "");
        EXPECT_TRUE(log.Contains(LogType::Error, "Trying to localize undefined string"));
    }
    deck.setCustomTitle("Family night");
    EXPECT_EQ(deck.GetTitle(), "Family night");
    EXPECT_EQ(deck.customTitle(), "Family night");
    // Added in two steps to show that the language record alone changes nothing: the player's
    // title gives way once that record has a title of its own.
    auto en = std::make_shared<LocalizedDeckData>();
    en->language = "en";
    deck.localizedDeckData["en"] = en;
    EXPECT_EQ(deck.GetTitle(), "Family night");  // a language without a title
    en->title = "Sponsor's deck";
    EXPECT_EQ(deck.GetTitle(), "Sponsor's deck");
    deck.setCustomDescription("d");
    EXPECT_EQ(deck.customDeckSerializedData.description, "d");
}

// A custom deck's box is where its words are written, so the deck is offered
// in every language before it has a word; a bundled deck still needs cards in
// the language.
TEST_F(CustomDeckTest, ACustomDeckIsAvailableInEveryLanguageEvenWithoutCards) {
    CustomDeckData empty(Config(kSlot, 7));
    CustomDeckData sponsor(Config("net.charadix.Deck.BuildYourOwnSponsor"));
    CustomDeckData withWords(Config("net.charadix.Deck.BuildYourOwn08", 8));
    withWords.customDeckSerializedData.cards = Cards({"kite"});
    // The contrast to the custom decks: it has one card in "en" and a record without cards in
    // "fr-FR".
    DeckData bundled(Config("net.charadix.Deck.Animals"));
    auto en = std::make_shared<LocalizedDeckData>();
    en->language = "en";
    en->cards.emplace_back("1", "cat");
    bundled.localizedDeckData["en"] = en;
    auto fr = std::make_shared<LocalizedDeckData>();
    fr->language = "fr-FR";  // a record without cards
    bundled.localizedDeckData["fr-FR"] = fr;

    struct Case {
        const char* code;
        bool bundledShown;
    };
    // For the bundled deck, the empty code asks for no particular language and passes, "en" has a
    // card, "fr-FR" has a record but no card, and "es" and "ar" have no record. The custom decks
    // answer true in all five.
    const Case cases[] = {{"", true}, {"en", true}, {"fr-FR", false}, {"es", false}, {"ar", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("language '") + c.code + "'");
        EXPECT_TRUE(empty.IsAvailableInLocale(c.code));
        EXPECT_TRUE(sponsor.IsAvailableInLocale(c.code));
        EXPECT_TRUE(withWords.IsAvailableInLocale(c.code));
        // Through the base, as the menus ask.
        const DeckData& asDeck = empty;
        EXPECT_TRUE(asDeck.IsAvailableInLocale(c.code));
        EXPECT_EQ(bundled.IsAvailableInLocale(c.code), c.bundledShown);
    }
}

TEST_F(CustomDeckTest, CustomMergeTakesTheSlotAndTheContent) {
    TestSupport::LogCapture log;
    CustomDeckData held(Config(kSlot, 7));
    held.customDeckSerializedData.cards = Cards({"x"});
    // A null deck is logged once and changes nothing, so the counter is still 7.
    held.Merge(static_cast<const DeckData*>(nullptr));
    EXPECT_EQ(log.Count(LogType::Error, "Cannot merge a null DeckData"), 1u);
    EXPECT_EQ(held.multiplePurchaseCounter, 7);

    // The id ends in 07 but the counter is 8, so the 8 seen after the merge comes from the
    // record's counter and not from the digits of the id.
    CustomDeckData newer(Config(kSlot, 8, "https://example.test/extra.zip"));
    newer.customDeckSerializedData.title = "New";
    newer.customDeckSerializedData.cards = Cards({"y", "z"});
    held.Merge(&newer);
    EXPECT_EQ(held.multiplePurchaseCounter, 8);
    EXPECT_TRUE(held.hasAdditionalData);
    EXPECT_EQ(held.customDeckSerializedData.title, "New");
    EXPECT_EQ(held.customDeckSerializedData.cards, Cards({"y", "z"}));

    // A plain deck merges only the deck part.
    DeckData plain(Config(kSlot));
    // The plain deck brings its round length, but it has no slot of its own to give, so the
    // counter stays at 8.
    plain.customRoundLength = 90;
    held.Merge(&plain);
    EXPECT_EQ(held.customRoundLength, 90);
    EXPECT_EQ(held.multiplePurchaseCounter, 8);

    // Through the table: a custom deck added again merges as a custom deck.
    GameData data;
    auto first = std::make_shared<CustomDeckData>(Config(kSlot, 7));
    first->customDeckSerializedData.cards = Cards({"a"});
    data.AddData(first);
    // Same id as the deck already in the table, so AddData merges it into that one and returns the
    // held object, not the new one. One "a" and not two shows that the cards were replaced.
    auto again = std::make_shared<CustomDeckData>(Config(kSlot, 7));
    again->customDeckSerializedData.cards = Cards({"a"});
    EXPECT_EQ(data.AddData(again), first);
    EXPECT_EQ(first->customDeckSerializedData.cards, Cards({"a"}));
}

TEST_F(CustomDeckTest, ManagerHooksCustomDecksAndEachReportSavesTheWholeRecord) {
    GameData data;
    auto slot = std::make_shared<CustomDeckData>(Config(kSlot, 7));
    auto plain = std::make_shared<DeckData>(Config("net.charadix.Deck.Animals"));
    auto sponsor =
        std::make_shared<CustomDeckData>(Config("net.charadix.Deck.BuildYourOwnSponsor"));
    data.AddData(slot);
    data.AddData(plain);
    data.AddData(sponsor);
    // Declared after the data and before the manager. The components take the data's address and
    // the manager refers to the components, so destruction in reverse order leaves neither
    // pointing at something gone.
    Tavrix::GameComponents components;
    components.Register(&data);

    // Before Init a report saves nothing.
    slot->customDeckSerializedData.cards = Cards({"early"});
    slot->NotifyChange();
    EXPECT_FALSE(fs::exists(FileOf(kSlot)));

    CustomDeckDataManager manager(components);
    EXPECT_EQ(&manager.gameComponents(), &components);
    manager.Init();
    EXPECT_EQ(manager.gameData(), &data);
    // The plain deck is left out, and the custom decks keep the order in which they were added.
    EXPECT_EQ(manager.customDecks(), (std::vector<CustomDeckDataPtr>{slot, sponsor}));

    slot->setCustomTitle("Ours");
    slot->customDeckSerializedData.cards.emplace_back("late", true);
    slot->customDeckSerializedData.customCoverScale = {2, 2, 2};
    slot->NotifyChange();
    const std::string text = ReadText(FileOf(kSlot));
    // Exact text, so key order and number form are pinned too. Unset texts are written as null and
    // untouched placements with their defaults. The title's mark is not written at all.
    EXPECT_EQ(text, R"({"title":"Ours","description":null,"isCustomDescription":false,)"
                    R"("cards":[{"text":"early"},{"text":"late"}],"hasCards":true,)"
                    R"("customCoverPath":null,"isCustomCover":false,)"
                    R"("customCoverPosition":{"x":0.0,"y":0.0},)"
                    R"("customCoverRotation":{"x":0.0,"y":0.0,"z":0.0},)"
                    R"("customCoverScale":{"x":2.0,"y":2.0,"z":2.0}})");
    // The sponsor deck reported nothing, so it gets no file.
    EXPECT_FALSE(fs::exists(FileOf("net.charadix.Deck.BuildYourOwnSponsor")));
}

TEST_F(CustomDeckTest, ReadingTheSavedFileReplacesTheCardsAndValidates) {
    CustomDeckSerializedData saved;
    saved.title = "Saved title";
    saved.cards = Cards({"a", "b", "c"});
    saved.customCoverPosition = {1, 2};
    ASSERT_TRUE(CustomDeckFile::Save(kSlot, saved));
    // Save prepares the record it is given, so the caller's own object carries the marks
    // afterwards.
    EXPECT_EQ(saved.isCustomTitle, true);

    CustomDeckSerializedData held;
    // Stands for what was in memory before the file was read. It must be gone afterwards, and the
    // second read must not double the three cards.
    held.cards = Cards({"stale"});
    EXPECT_EQ(CustomDeckFile::Read(kSlot, held), CustomDeckFile::ReadResult::Read);
    EXPECT_EQ(CustomDeckFile::Read(kSlot, held), CustomDeckFile::ReadResult::Read);
    EXPECT_EQ(held.cards, Cards({"a", "b", "c"}));
    EXPECT_TRUE(held.customCoverPosition == Vector2(1, 2));
    // The merge marks the title it took as the player's, so it stays.
    EXPECT_EQ(held.title, "Saved title");
    EXPECT_EQ(ReadText(FileOf(kSlot)).find("isCustomTitle"), std::string::npos);

    // The player removed every card: the file says so, and reading says so.
    saved.cards.clear();
    // The first save left hasCards set and clear() does not touch it, so the file now has an empty
    // list with the mark on. That empties the held deck, where a record without the mark would
    // have left its cards alone.
    ASSERT_TRUE(CustomDeckFile::Save(kSlot, saved));
    CustomDeckFile::Read(kSlot, held);
    EXPECT_TRUE(held.cards.empty());

    CustomDeckSerializedData untouched;
    untouched.cards = Cards({"mine"});
    // With no file to read, the caller's record is left as it was.
    EXPECT_EQ(CustomDeckFile::Read("net.charadix.Deck.BuildYourOwn08", untouched),
              CustomDeckFile::ReadResult::Missing);
    EXPECT_EQ(untouched.cards, Cards({"mine"}));
    // An id with a path separator gets an empty path instead of one outside the data folder.
    // Reading then reports Missing, and saving returns false.
    EXPECT_EQ(CustomDeckFile::Read("../escape", untouched), CustomDeckFile::ReadResult::Missing);
    EXPECT_EQ(CustomDeckFile::PathFor("../escape"), "");
    EXPECT_FALSE(CustomDeckFile::Save("a/b", untouched));
}

TEST_F(CustomDeckTest, AnUnreadableFileIsMovedAsideNeverOverwritten) {
    const std::string path = FileOf(kSlot);
    // Four kinds of damage: JSON that breaks off, an array where an object belongs, a card whose
    // text is a number and a scale that is a string.
    const char* damaged[] = {"{\"cards\": [", "[1,2]", R"({"cards": [{"text": 5}]})",
                             R"({"customCoverScale": "big"})"};
    // One name per damaged file, in the order they are expected to be taken: ".bad", then
    // ".bad.1", ".bad.2" and ".bad.3".
    std::vector<std::string> asides = {path + ".bad"};
    for (int i = 1; i < 4; ++i) asides.push_back(path + ".bad." + std::to_string(i));
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        // The stream is a temporary and closes at the end of the statement, so the whole text is
        // on disk before Read opens it. The path is free in each round because the round before
        // had its file moved away.
        std::ofstream(path) << damaged[i];
        TestSupport::LogCapture log;
        CustomDeckSerializedData held;
        held.cards = Cards({"kept"});
        EXPECT_EQ(CustomDeckFile::Read(kSlot, held), CustomDeckFile::ReadResult::Unreadable)
            << damaged[i];
        // A failed reading leaves the held record alone, even in the third case, where the cards
        // are the very part that does not read.
        EXPECT_EQ(held.cards, Cards({"kept"}));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(ReadText(asides[i]), damaged[i]);
        EXPECT_TRUE(log.Contains(LogType::Error, "moved aside to " + asides[i]));
    }
    // The next save writes a fresh file beside the kept ones.
    CustomDeckSerializedData fresh;
    fresh.cards = Cards({"new"});
    ASSERT_TRUE(CustomDeckFile::Save(kSlot, fresh));
    // The first file set aside still has its own text after three more were moved and a new deck
    // was saved.
    EXPECT_EQ(ReadText(asides[0]), damaged[0]);
    CustomDeckSerializedData back;
    EXPECT_EQ(CustomDeckFile::Read(kSlot, back), CustomDeckFile::ReadResult::Read);
    EXPECT_EQ(back.cards, Cards({"new"}));
}

// The save is killed at many points: after the rename's preparation, after
// N bytes of the temporary file (the file-size limit stops the writer
// there), and at many moments of a stream of saves. The deck's file is
// always the old record or a new one, whole and readable.
TEST_F(CustomDeckTest, KillingTheWriterAlwaysLeavesAReadableOldOrNewFile) {
    CustomDeckSerializedData oldRecord;
    oldRecord.cards = Cards({"old one", "old two"});
    ASSERT_TRUE(CustomDeckFile::Save(kSlot, oldRecord));
    const std::string path = FileOf(kSlot);
    const std::string oldText = ReadText(path);

    // The card texts carry n, so records from different saves differ, and 200 cards make a file
    // long enough to be cut at many points.
    const auto newRecord = [](int n) {
        CustomDeckSerializedData r;
        for (int i = 0; i < 200; ++i)
            r.cards.emplace_back("new card " + std::to_string(n) + "/" + std::to_string(i), true);
        return r;
    };
    int newOutcomes = 0;
    // Accepts the old text or a complete new record: it must read, have all 200 cards and start
    // with a new card. The file is not put back between rounds, so once a new one is in place the
    // later rounds count as new as well.
    const auto expectOldOrNew = [&](const std::string& why) {
        const std::string text = ReadText(path);
        CustomDeckSerializedData read;
        ASSERT_EQ(CustomDeckFile::Read(kSlot, read), CustomDeckFile::ReadResult::Read) << why;
        if (text != oldText) {
            ++newOutcomes;
            ASSERT_EQ(read.cards.size(), 200u) << why;
            EXPECT_EQ(read.cards.front().text->rfind("new card ", 0), 0u) << why;
        }
    };
    // Runs the body in a forked copy and returns the child's pid, which the caller has to wait
    // for. The child leaves through _exit and never returns into the test: unwinding there would
    // run the fixture's destructors, and the temporary folder is shared with the parent.
    const auto runChild = [&](auto&& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            body();
            ::_exit(0);
        }
        return pid;
    };

    // Killed just before the rename: the old file stays.
    pid_t pid = runChild([&] {
        // Set in the child's copy of memory, so the parent's saves never see this hook. SIGKILL
        // cannot be caught, so the child ends before the rename can happen.
        Engine::File::SetBeforeAtomicRenameHook([](const std::string&) { ::raise(SIGKILL); });
        auto r = newRecord(0);
        CustomDeckFile::Save(kSlot, r);
    });
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // If the hook were not reached, the child would end through _exit(0) and this check would
    // fail, so an unchanged file cannot pass for the wrong reason.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(ReadText(path), oldText);

    // Stopped after N bytes of the new file.
    const std::size_t newSize = CustomDeckSerializedData::JsonMap().WriteText(newRecord(0)).size();
    // Spreads at most 23 limits over the length of the new text, starting at 0. With 2300 bytes
    // the step is 2300 / 23 + 1 = 101, giving 0, 101 and so on up to 2222. The + 1 also keeps the
    // step from being 0.
    for (std::size_t limit = 0; limit < newSize; limit += newSize / 23 + 1) {
        pid = runChild([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            // A write past the limit raises SIGXFSZ, whose default action ends the process, so the
            // child stops with a partly written file. The limit is set after the fork and binds
            // the child alone.
            const rlimit cap{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            ::setrlimit(RLIMIT_FSIZE, &cap);
            auto r = newRecord(0);
            CustomDeckFile::Save(kSlot, r);
            ::raise(SIGKILL);  // a save that could not write ends here too
        });
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The child ends by SIGXFSZ inside the save or by the SIGKILL after it. Both are fine, so
        // the signal itself is not compared.
        ASSERT_TRUE(WIFSIGNALED(status)) << limit;
        EXPECT_EQ(ReadText(path), oldText) << limit;
    }

    // SIGKILL from outside at many moments of a stream of saves.
    for (int round = 0; round < 30; ++round) {
        // A pipe for one byte that tells the parent the child is running. The delay before the
        // kill then counts from there and not from the fork, whose cost varies. It grows by 150
        // microseconds a round, from 0 to 29 * 150 = 4350.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid = runChild([&] {
            ::close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(2);
            // Has no end of its own; the parent's kill stops it wherever it happens to be.
            for (int n = 1;; ++n) {
                auto r = newRecord(n);
                CustomDeckFile::Save(kSlot, r);
            }
        });
        ::close(ready[1]);
        char go = 0;
        // The parent has closed its own writing end, so if the child dies early this returns 0 and
        // fails instead of waiting for ever.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(round * 150));
        ::kill(pid, SIGKILL);
        // Waiting comes before the check: once the child is gone, nothing can replace the file
        // between reading its text and parsing it.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        expectOldOrNew("round " + std::to_string(round));
    }
    // Recorded and not asserted, because how many rounds end with a new file depends on timing.
    RecordProperty("roundsEndingWithANewFile", newOutcomes);
}

}  // namespace
}  // namespace Charadix
