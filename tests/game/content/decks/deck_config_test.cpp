/*
 * Exercises the deck list and the content version list by filling them through AddDecks,
 * FromJsonText or SetVersion and reading the result back through lookups, JSON text and captured
 * log lines. A build-your-own record is expanded into fifty numbered slots on its way in, so
 * expected sizes count slots and not that record. The accepted id prefix and the deck limit come
 * from the current ContentSettings, state shared by the tests, which is why the fixture resets it
 * around each one. A test that changes a setting has to call SetCurrent before it adds or reads
 * decks.
 */
#include "game/content/decks/deck_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/settings/content_settings.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogType;

// The tests expect ids with this prefix to pass under freshly reset settings. It must stay above
// kBuildYourOwn, which is built from it: globals of one source file are initialised from top to
// bottom.
const std::string kPrefix = "net.charadix.";
const std::string kBuildYourOwn = kPrefix + "Deck.BuildYourOwn";

// Makes a new object on each call, so two records of the same id are still separate objects and a
// replacement can be told by its version.
DeckConfigPtr Record(const std::string& id, int version = 1) {
    auto r = std::make_shared<DeckConfig>();
    r->deckId = id;
    r->contentVersion = version;
    return r;
}

// Keeps the order of allDecks, so comparing the result checks positions as well as which decks are
// held.
std::vector<std::string> Ids(const DeckConfigList& list) {
    std::vector<std::string> ids;
    for (const auto& r : list.allDecks()) ids.push_back(r->deckId);
    return ids;
}

// Settings are reset on both sides because some tests leave a deck limit of 1 or another id prefix
// in place, and a later test would otherwise drop its own records.
class DeckConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        ContentSettings::Reset();
    }
    void TearDown() override { ContentSettings::Reset(); }
};

// The slot number is 9 in the original and 0 in the copy; the other fields compared here keep
// their values.
TEST_F(DeckConfigTest, CopyTakesEveryFieldButTheSlotNumber) {
    DeckConfig original;
    original.deckId = kPrefix + "Deck.Animals";
    original.minimalAppVersion = "3.1.0";
    original.contentVersion = 7;
    original.displayAfterDate = DateTime(2024, 5, 1, 0, 0, 0, DateTimeKind::Utc);
    original.downloadContentsUrl = "https://example.test/animals.zip";
    original.sectionId = SectionIds::BestSellers;
    original.multiplePurchaseCounter = 9;
    // Set directly, without touching stopDisplayingNewDate, to show that the copy takes the stored
    // number as it is.
    original.stopDisplayingNewDateSerialized = 42;

    const DeckConfig copy(original);
    EXPECT_EQ(copy.deckId, original.deckId);
    EXPECT_EQ(copy.minimalAppVersion, "3.1.0");
    EXPECT_EQ(copy.contentVersion, 7);
    EXPECT_EQ(copy.displayAfterDate, original.displayAfterDate);
    EXPECT_EQ(copy.downloadContentsUrl, original.downloadContentsUrl);
    EXPECT_EQ(copy.sectionId, SectionIds::BestSellers);
    EXPECT_EQ(copy.stopDisplayingNewDateSerialized, 42);
    EXPECT_EQ(copy.multiplePurchaseCounter, 0);
}

// The marker makes a deck custom even with text after it, as in BuildYourOwnSponsor, but only an
// id that ends in it is multi-slot. Case counts, so buildyourown is neither. A slot such as
// BuildYourOwn07 is custom without being multi-slot, so it is not expanded again.
TEST_F(DeckConfigTest, CustomAndMultiSlotFollowTheBuildYourOwnMarker) {
    struct Case {
        std::string id;
        bool custom, multiSlot;
    };
    const Case cases[] = {
        {kBuildYourOwn, true, true},
        {kBuildYourOwn + "07", true, false},
        {kPrefix + "Deck.BuildYourOwnSponsor", true, false},
        {kPrefix + "Deck.Animals", false, false},
        {kPrefix + "Deck.buildyourown", false, false},
    };
    for (const Case& c : cases) {
        DeckConfig r;
        r.deckId = c.id;
        EXPECT_EQ(r.isCustomDeck(), c.custom) << c.id;
        EXPECT_EQ(r.isMultiSlot(), c.multiSlot) << c.id;
    }
}

TEST_F(DeckConfigTest, BuildYourOwnExpandsIntoFiftySlotsAndNoBaseRecord) {
    DeckConfigList list;
    auto base = Record(kBuildYourOwn, 3);
    // A number no slot can have, so a slot that inherited it from the base record would fail the
    // comparison with n below.
    base->multiplePurchaseCounter = 77;
    list.AddDecks({Record(kPrefix + "Deck.Animals"), base, Record(kPrefix + "Deck.Food")});
    // The second round must put the slots where they already are: the size stays 1 + 50 + 1 = 52
    // and Food stays last.
    list.AddDecks({base});  // present twice

    const auto all = list.allDecks();
    ASSERT_EQ(all.size(), 52u);
    EXPECT_EQ(all.front()->deckId, kPrefix + "Deck.Animals");
    EXPECT_EQ(all.back()->deckId, kPrefix + "Deck.Food");
    // Animals holds index 0, so n is both the slot number and its index: slot 7 is all[7] with the
    // id ending in 07, slot 50 is all[50], and Food follows at 51.
    for (int n = 1; n <= 50; ++n) {
        const auto& slot = all[static_cast<std::size_t>(n)];
        const std::string digits = (n < 10 ? "0" : "") + std::to_string(n);
        EXPECT_EQ(slot->deckId, kBuildYourOwn + digits);
        EXPECT_EQ(slot->multiplePurchaseCounter, n);
        EXPECT_EQ(slot->contentVersion, 3);
        EXPECT_TRUE(slot->isCustomDeck());
        EXPECT_FALSE(slot->isMultiSlot());
    }
    // The base record is only a template; asking for its own id finds nothing once the slots stand
    // in for it.
    EXPECT_EQ(list.GetDeck(kBuildYourOwn), nullptr);
    // Each slot is a record of its own.
    EXPECT_NE(list.GetDeck(kBuildYourOwn + "01"), list.GetDeck(kBuildYourOwn + "02"));
}

// The ids rule holds for what is stored: the slots, two digits longer than
// the build-your-own record. A record whose slots would be too long is
// dropped; one whose slots fit keeps all fifty through "deckList.json".
TEST_F(DeckConfigTest, BuildYourOwnSlotIdsMustPassTheIdRuleThemselves) {
    // Pads the middle with x to reach exactly the wanted length. Prefix and tail take 13 + 17 = 30
    // characters, so 126 needs 96 of them; a length under 30 would wrap the unsigned subtraction.
    const auto base = [](std::size_t length) {
        const std::string tail = "Deck.BuildYourOwn";
        return kPrefix + std::string(length - kPrefix.size() - tail.size(), 'x') + tail;
    };
    struct Case {
        std::size_t baseLength;
        std::size_t slots;
    };
    // The limit is 128 characters. A base of 126 gives slots of 128, which fit; 127 gives 129, one
    // too many; 128 would pass as an id itself, but its slots would be 130 long.
    for (const Case c : {Case{126, 50}, Case{127, 0}, Case{128, 0}}) {
        SCOPED_TRACE(c.baseLength);
        // Captured afresh for each case, so a warning from one length cannot satisfy the check for
        // the next.
        TestSupport::LogCapture logs;
        DeckConfigList list;
        list.AddDecks({Record(base(c.baseLength)), Record(kPrefix + "Deck.Animals")});
        // The extra one is Animals, which must stay even when the record beside it is dropped.
        EXPECT_EQ(list.allDecks().size(), c.slots + 1);
        const auto read = DeckConfigList::FromJsonText(list.ToJsonText());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->allDecks().size(), c.slots + 1) << "what was stored reads back";
        if (c.slots == 0) {
            EXPECT_TRUE(logs.Contains(LogType::Warning, "unacceptable deck id"));
        }
    }
}

// The server cannot make the game hold more decks than the setting allows:
// records past it are dropped with one line; the build-your-own record
// counts as one deck, and a record replacing one already held still does.
TEST_F(DeckConfigTest, RecordsPastTheDeckLimitAreDropped) {
    ContentSettings settings;
    settings.maxDecks = 3;
    ContentSettings::SetCurrent(settings);
    // These three fill the limit of 3 between them, with the fifty slots counted as one deck, so
    // the N records that follow find no room.
    std::vector<DeckConfigPtr> records = {Record(kPrefix + "Deck.A"), Record(kBuildYourOwn),
                                          Record(kPrefix + "Deck.B")};
    for (int i = 0; i < 5000; ++i)
        records.push_back(Record(kPrefix + "Deck.N" + std::to_string(i)));
    // Comes after the limit is reached but is still taken, because its id is already held: Deck.A
    // goes from version 1 to 9 without using another place.
    records.push_back(Record(kPrefix + "Deck.A", 9));
    TestSupport::LogCapture logs;
    DeckConfigList list;
    list.AddDecks(records);
    EXPECT_EQ(list.allDecks().size(), 2u + 50u);
    EXPECT_EQ(list.GetDeck(kPrefix + "Deck.A")->contentVersion, 9);
    EXPECT_EQ(list.GetDeck(kPrefix + "Deck.N0"), nullptr);
    // Of the 5004 records given, three are held and one replaces a held deck, which leaves exactly
    // the 5000 that the message counts.
    EXPECT_TRUE(logs.Contains(LogType::Warning, "5000 records past the limit of 3 decks"));
    // The saved list reads back under the same limit.
    const auto read = DeckConfigList::FromJsonText(list.ToJsonText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->allDecks().size(), 52u);
    // Under a limit of 1 the same saved text still gives 51 of its 52 records, so saved slots are
    // not counted against the limit one by one.
    settings.maxDecks = 1;
    ContentSettings::SetCurrent(settings);
    EXPECT_EQ(DeckConfigList::FromJsonText(list.ToJsonText())->allDecks().size(), 51u);
}

// The replacement keeps the position of the first A. Removing the old record and appending the new
// one would give B, A instead of A, B.
TEST_F(DeckConfigTest, ALaterRecordOfTheSameIdReplacesTheEarlierInItsPlace) {
    DeckConfigList list;
    list.AddDecks({Record(kPrefix + "Deck.A", 1), Record(kPrefix + "Deck.B", 1),
                   Record(kPrefix + "Deck.A", 2)});
    EXPECT_EQ(Ids(list), (std::vector<std::string>{kPrefix + "Deck.A", kPrefix + "Deck.B"}));
    EXPECT_EQ(list.GetDeck(kPrefix + "Deck.A")->contentVersion, 2);
}

// A short id is what follows "Deck." in the full id and has to match completely: Animals is found,
// Anim is not. Slots can be looked up this way, while the bare BuildYourOwn cannot.
TEST_F(DeckConfigTest, LookupsByIdAndShortId) {
    DeckConfigList list;
    list.AddDecks({Record(kPrefix + "Deck.Animals"), Record(kBuildYourOwn)});
    EXPECT_EQ(list.GetDeck(kPrefix + "Deck.Unknown"), nullptr);
    EXPECT_EQ(list.GetDeck(kPrefix + "deck.animals"), nullptr);  // case-sensitive

    const auto seventh = list.GetDeckShortId("BuildYourOwn07");
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->multiplePurchaseCounter, 7);
    EXPECT_EQ(list.GetDeckShortId("BuildYourOwn"), nullptr);
    EXPECT_EQ(list.GetDeckShortId("Anim"), nullptr);
    EXPECT_EQ(list.GetDeckShortId("Animals")->deckId, kPrefix + "Deck.Animals");

    // The list handed out is new: changing it leaves the deck list alone.
    auto all = list.allDecks();
    all.clear();
    EXPECT_EQ(list.allDecks().size(), 51u);
}

TEST_F(DeckConfigTest, UnacceptableIdsAreDroppedWithOneLineNamingThem) {
    // Covers empty and dot-only ids, path pieces, a foreign prefix, a slash, a space, non-ASCII
    // letters, 129 characters and a line break that could pass for a second log line.
    const std::vector<std::string> bad = {
        "",
        ".",
        "..",
        "a/b",
        "/abs",
        "../x",
        "org.other.Deck.Animals",
        kPrefix + "Deck/Animals",
        kPrefix + "Deck.Ani mals",
        kPrefix + "Deck.\xC3\xA9t\xC3\xA9",
        kPrefix + std::string(129 - kPrefix.size(), 'a'),
        kPrefix + "Deck.\n[Error] forged",
    };
    // The longest id that passes, 13 characters of prefix and 115 letters. Added next to each bad
    // id, it shows that only the bad record is dropped.
    const std::string longest = kPrefix + std::string(128 - kPrefix.size(), 'a');
    for (const std::string& id : bad) {
        TestSupport::LogCapture log;
        DeckConfigList list;
        list.AddDecks({Record(id), Record(longest)});
        EXPECT_EQ(Ids(list), std::vector<std::string>{longest}) << id;
        const auto messages = log.Messages();
        ASSERT_EQ(messages.size(), 1u) << id;
        EXPECT_NE(messages[0].message.find("unacceptable deck id"), std::string::npos);
        // The id ending in a forged entry contains a line break; the message must not carry it
        // through, or one warning would read as two lines in the log.
        EXPECT_EQ(messages[0].message.find('\n'), std::string::npos);
        if (id == "a/b" || id == "../x") {
            EXPECT_NE(messages[0].message.find(id), std::string::npos);
        }
    }
    EXPECT_TRUE(IsAcceptableDeckId(kPrefix + "Deck.My_Deck-2.v1"));

    // The prefix is the content's setting.
    ContentSettings other = ContentSettings::Current();
    other.deckIdPrefix = "org.other.";
    ContentSettings::SetCurrent(other);
    EXPECT_TRUE(IsAcceptableDeckId("org.other.Deck.Animals"));
    EXPECT_FALSE(IsAcceptableDeckId(kPrefix + "Deck.Animals"));
}

TEST_F(DeckConfigTest, DeckListJsonRoundTripsTheSavedFields) {
    DeckConfigList list;
    auto animals = Record(kPrefix + "Deck.Animals", 12);
    animals->minimalAppVersion = "3.2.0";
    animals->downloadContentsUrl = "https://example.test/Animals.zip";
    animals->sectionId = SectionIds::FranchiseTwo;
    // The dates mix Local, Utc and unspecified kinds on purpose: only ticks are saved, so the
    // checks on kind below show what reading assigns to each field.
    animals->allowInstallingUntilDate = DateTime(2030, 1, 2, 3, 4, 5, DateTimeKind::Local);
    animals->displayAfterDate = DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Local);
    animals->allowPlayingUntilDate = DateTime(2031, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    animals->showNewCardsStickerBeginDate = DateTime(2024, 6, 2);
    animals->stopDisplayingNewDate = DateTime(2024, 7, 1, 8, 30, 15, 250);
    auto slots = Record(kBuildYourOwn, 4);
    slots->sectionId = SectionIds::Hidden;
    list.AddDecks({animals, slots});

    const std::string text = list.ToJsonText();
    const Engine::OrderedJson json = Engine::OrderedJson::parse(text);
    ASSERT_TRUE(json.contains("serializedDeckData"));
    const auto& first = json["serializedDeckData"][0];
    // The parsed object keeps the order of the text, so this comparison fixes the order of the
    // keys as well as their names.
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "deckId", "minimalAppVersion", "contentVersion", "downloadContentsUrl",
                  "sectionId", "multiplePurchaseCounter", "allowInstallingUntilDateSerialized",
                  "displayAfterDateSerialized", "allowPlayingUntilDateSerialized",
                  "showNewCardsStickerBeginDateSerialized", "stopDisplayingNewDateSerialized"}));
    EXPECT_EQ(first["sectionId"], 7);
    EXPECT_EQ(first["stopDisplayingNewDateSerialized"], animals->stopDisplayingNewDate.Ticks());

    const auto read = DeckConfigList::FromJsonText(text);
    ASSERT_TRUE(read.has_value());
    const auto before = list.allDecks();
    const auto after = read->allDecks();
    // Animals plus fifty slots. The assertion has to stop the test on a mismatch, since the loop
    // below indexes both lists by the same position.
    ASSERT_EQ(after.size(), 51u);
    EXPECT_EQ(read->GetDeck(kBuildYourOwn), nullptr);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const DeckConfig& a = *before[i];
        const DeckConfig& b = *after[i];
        EXPECT_EQ(b.deckId, a.deckId);
        EXPECT_EQ(b.minimalAppVersion, a.minimalAppVersion);
        EXPECT_EQ(b.contentVersion, a.contentVersion);
        EXPECT_EQ(b.downloadContentsUrl, a.downloadContentsUrl);
        EXPECT_EQ(b.sectionId, a.sectionId);
        // Unlike the copy constructor, the JSON keeps the slot number, so slots read back still
        // know which one they are.
        EXPECT_EQ(b.multiplePurchaseCounter, a.multiplePurchaseCounter);
        EXPECT_EQ(b.allowInstallingUntilDate.Ticks(), a.allowInstallingUntilDate.Ticks());
        EXPECT_EQ(b.displayAfterDate.Ticks(), a.displayAfterDate.Ticks());
        EXPECT_EQ(b.allowPlayingUntilDate.Ticks(), a.allowPlayingUntilDate.Ticks());
        EXPECT_EQ(b.showNewCardsStickerBeginDate.Ticks(), a.showNewCardsStickerBeginDate.Ticks());
        EXPECT_EQ(b.stopDisplayingNewDate.Ticks(), a.stopDisplayingNewDate.Ticks());
        // The kind depends on the field and not on what was saved: displayAfterDate went in as
        // Local and comes back as Utc with the same ticks, while allowPlayingUntilDate went in as
        // Utc and comes back unspecified.
        EXPECT_EQ(b.displayAfterDate.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(b.stopDisplayingNewDate.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(b.allowInstallingUntilDate.Kind(), DateTimeKind::Unspecified);
        EXPECT_EQ(b.allowPlayingUntilDate.Kind(), DateTimeKind::Unspecified);
        EXPECT_EQ(b.showNewCardsStickerBeginDate.Kind(), DateTimeKind::Unspecified);
    }
}

TEST_F(DeckConfigTest, DamagedDeckListCachesReadAsMissingOrDropTheBadRecord) {
    // Text of the wrong shape gives no list at all. That includes a deckId of the wrong type,
    // which fails the whole text and not just its record.
    for (const char* text : {"", "not json", "[]", "{}", R"({"serializedDeckData": 3})",
                             R"({"serializedDeckData": [{"deckId": 5}]})"})
        EXPECT_FALSE(DeckConfigList::FromJsonText(text).has_value()) << text;

    // Starts after the loop above, so the count of two warnings covers this text only: one for the
    // path-like id and one for the negative date. The unknown key "extra" is ignored, and the
    // second Good replaces the first.
    TestSupport::LogCapture log;
    const auto read = DeckConfigList::FromJsonText(R"({"serializedDeckData": [
        {"deckId": "net.charadix.Deck.Good", "contentVersion": 2, "extra": true},
        {"deckId": "../../etc", "contentVersion": 1},
        {"deckId": "net.charadix.Deck.Late", "displayAfterDateSerialized": -5},
        {"deckId": "net.charadix.Deck.Good", "contentVersion": 3}
    ]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(Ids(*read), std::vector<std::string>{kPrefix + "Deck.Good"});
    EXPECT_EQ(read->GetDeck(kPrefix + "Deck.Good")->contentVersion, 3);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "../../etc"));
}

// An id that was not set reads as version 0. Setting A again updates its entry in place, so the
// list stays at two entries with A first, and the dirty flag is not part of the saved text.
TEST_F(DeckConfigTest, ContentVersionsSetGetAndTheirFile) {
    ContentVersionList versions;
    EXPECT_FALSE(versions.isDirty());
    EXPECT_EQ(versions.GetVersion("net.charadix.Deck.A"), 0);

    versions.SetVersion("net.charadix.Deck.A", 3);
    EXPECT_TRUE(versions.isDirty());
    versions.SetVersion("net.charadix.Deck.B", 1);
    versions.SetVersion("net.charadix.Deck.A", 4);
    ASSERT_EQ(versions.versionList.size(), 2u);
    EXPECT_EQ(versions.versionList[0]->deckId, "net.charadix.Deck.A");
    EXPECT_EQ(versions.versionList[0]->contentVersion, 4);
    EXPECT_EQ(versions.GetVersion("net.charadix.Deck.A"), 4);
    EXPECT_EQ(versions.GetVersion("net.charadix.Deck.B"), 1);

    const std::string text = versions.ToJsonText();
    EXPECT_EQ(text, R"({"versionList":[{"deckId":"net.charadix.Deck.A","contentVersion":4},)"
                    R"({"deckId":"net.charadix.Deck.B","contentVersion":1}]})");
    auto read = ContentVersionList::FromJsonText(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->isDirty());
    EXPECT_EQ(read->GetVersion("net.charadix.Deck.A"), 0);  // not indexed before Init
    // Init builds the lookup from versionList and has to run after FromJsonText; until then the
    // entries are present but GetVersion does not find them.
    read->Init();
    EXPECT_EQ(read->GetVersion("net.charadix.Deck.A"), 4);
    EXPECT_EQ(read->GetVersion("net.charadix.Deck.B"), 1);

    // A later entry of the same id wins.
    auto twice = ContentVersionList::FromJsonText(
        R"({"versionList":[{"deckId":"d","contentVersion":1},{"deckId":"d","contentVersion":2}]})");
    ASSERT_TRUE(twice.has_value());
    twice->Init();
    EXPECT_EQ(twice->GetVersion("d"), 2);

    for (const char* bad : {"", "{}", R"({"versionList":[{"contentVersion":"x"}]})"})
        EXPECT_FALSE(ContentVersionList::FromJsonText(bad).has_value()) << bad;
}

}  // namespace
}  // namespace Charadix
