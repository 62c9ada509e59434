/*
 * Feeds the deck list reader, the Deck.plist reader and the strings and cards reader small
 * property lists, then checks the records, field values, log lines and exceptions that come back.
 * Plist wraps a body in the document header; the result goes to a reader as text, through Bytes as
 * a view of memory, or through Write as a file in a temporary directory. BinaryTwin turns the same
 * XML into the binary form, so that one document can be read both ways and the results compared.
 * The fixture resets ContentSettings around its tests because section parsing reads that shared
 * state.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/content/decks/deck_common_data_xml_deserializer.h"
#include "game/content/decks/deck_config_xml_deserializer.h"
#include "game/content/decks/deck_localized_data_xml_deserializer.h"
#include "game/content/settings/content_settings.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Charadix {
namespace {

using Engine::LogType;

const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Adds the header and the closing plist tag but checks nothing in between. The failure tests rely
// on this: a body that ends in a cut tag such as "<strin" reaches the parser as it stands.
std::string Plist(const std::string& body) {
    return kHeader + body + "\n</plist>\n";
}

// The XML parser reads its input ahead in chunks and stops at the first
// fault of a chunk; a fault this many ignored entries on leaves the values
// before it delivered.
std::string Padding() {
    std::string out;
    // One entry is 40 characters, so 400 of them put about 16,000 bytes between the values read
    // before and the fault. The Deck.plist reader ignores this key, but the cards reader takes the
    // entries as ordinary keyed strings.
    for (int i = 0; i < 400; ++i) out += "<key>IMPDeckType</key><string>x</string>";
    return out;
}
const std::string kPadding = Padding();

// The span does not own the text, so the string must outlive the reader call. Callers therefore
// keep the document in a named local instead of passing the result of Plist directly.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Lets a unique_ptr release a libplist tree. plist_t is a plain void pointer, so the owner is
// declared as unique_ptr<void, PlistFree>.
struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};

// The binary twin of an XML property list, written by libplist.
std::vector<std::uint8_t> BinaryTwin(const std::string& xml) {
    // Starts as null so that text libplist cannot parse shows up in the check below. That check is
    // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    plist_t tree = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &tree);
    EXPECT_NE(tree, nullptr);
    std::unique_ptr<void, PlistFree> owner(tree);
    char* bin = nullptr;
    uint32_t n = 0;
    plist_to_bin(tree, &bin, &n);
    // The bytes are copied out here because the buffer from libplist belongs to the caller and is
    // released on the next line.
    std::vector<std::uint8_t> out(bin, bin + n);
    std::free(bin);
    return out;
}

// gtest builds a new fixture object for each test, so each test has its own directory and a file
// name may be used again in another test.
class DeckReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        ContentSettings::Reset();
    }
    // The reset is repeated after the test because
    // SectionTextsAreExactIncludingTheFranchiseSettings installs changed settings. Left in place,
    // they would alter section parsing for whatever runs next in the same process.
    void TearDown() override { ContentSettings::Reset(); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir.path() / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a reader opens the path. Binary mode keeps the bytes exact, which the binary
        // property lists need.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The string is built from an iterator range, so zero bytes inside a binary list are kept
        // and do not end the text early.
        return Write(name, std::string(bytes.begin(), bytes.end()));
    }
    TestSupport::TempDir dir;
};

// Deck list ---------------------------------------------------------------

std::string DeckDict(const std::string& id, const std::string& more = {}) {
    // Both arguments are inserted as raw XML without escaping. The extra keys follow the
    // identifier, so when a reader meets a bad value there it has already seen the id it must name
    // in its warning.
    return "    <dict>\n      <key>DeckIdentifier</key>\n      <string>" + id + "</string>\n" +
           more + "    </dict>\n";
}

// The document surrounds the two records with things that must not count: a key before the list,
// an unknown key and a nested array inside a record, and a dictionary with its own DeckIdentifier
// after the list. Were that last one read, the size would be 3.
TEST_F(DeckReadersTest, DeckListGivesEveryRecordWithItsFields) {
    const std::string doc = Plist(R"(<dict>
  <key>Version</key><string>ignored</string>
  <key>Decks</key>
  <array>
    <dict>
      <key>DeckIdentifier</key><string>net.charadix.Deck.Animals</string>
      <key>MinimalAppVersion</key><string>3.1.0</string>
      <key>ContentVersion</key><integer>12</integer>
      <key>AllowInstallingUntilDate</key><string>2030-01-02T03:04:05</string>
      <key>DisplayAfterDate</key><string>2024-06-01T00:00:00Z</string>
      <key>StopDisplayingNewDate</key><string>Dec 18, 2024</string>
      <key>DownloadContentsURL</key><string>https://example.test/Animals.zip</string>
      <key>SectionID</key><string>best-sellers</string>
      <key>Unknown</key><string>skipped</string>
      <key>Tags</key><array><string>a</string></array>
    </dict>
)" + DeckDict("net.charadix.Deck.BuildYourOwn") +
                                  R"(  </array>
  <key>After</key><dict><key>DeckIdentifier</key><string>net.charadix.Deck.Stray</string></dict>
</dict>)");
    const auto decks = DeckConfigXMLDeserializer().Deserialize(doc);
    // Fatal on a mismatch, because the lines below index both elements.
    ASSERT_EQ(decks.size(), 2u);
    const DeckConfig& a = *decks[0];
    EXPECT_EQ(a.deckId, "net.charadix.Deck.Animals");
    EXPECT_EQ(a.minimalAppVersion, "3.1.0");
    EXPECT_EQ(a.contentVersion, 12);
    EXPECT_EQ(a.allowInstallingUntilDate, Engine::DateTime(2030, 1, 2, 3, 4, 5));
    // A date without a time reads as midnight of that day.
    EXPECT_EQ(a.stopDisplayingNewDate, Engine::DateTime(2024, 12, 18));
    // The date with a Z suffix is only checked for being set, so this test does not settle how the
    // zone is applied to the value.
    EXPECT_NE(a.displayAfterDate.Ticks(), 0);
    EXPECT_EQ(a.allowPlayingUntilDate.Ticks(), 0);  // not given
    EXPECT_EQ(a.downloadContentsUrl, "https://example.test/Animals.zip");
    EXPECT_EQ(a.sectionId, SectionIds::BestSellers);
    EXPECT_EQ(decks[1]->deckId, "net.charadix.Deck.BuildYourOwn");
}

// A bare string inside the Decks array belongs to no record. It costs one error line and no
// exception, and the two decks after it are read in full.
TEST_F(DeckReadersTest, DeckListStringBeforeTheFirstDeckLogsOnceAndKeepsEveryDeck) {
    TestSupport::LogCapture log;
    const std::string doc = Plist("<dict><key>Decks</key><array>\n<string>stray</string>\n" +
                                  DeckDict("net.charadix.Deck.A") +
                                  DeckDict("net.charadix.Deck.B") + "</array></dict>");
    const auto decks = DeckConfigXMLDeserializer().Deserialize(doc);
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_EQ(decks[1]->deckId, "net.charadix.Deck.B");
    EXPECT_EQ(
        log.Count(LogType::Error, "Error parsing deck config xml. No deck has been yet created!"),
        1u);
    // The total is checked as well as the text, so a further warning about the stray string or the
    // decks would fail the test.
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(DeckReadersTest, DeckListWithoutDecksIsEmptyAndASecondListAdds) {
    // A well-formed record under a key other than Decks is not a deck: the result is an empty
    // list, without an exception.
    EXPECT_TRUE(DeckConfigXMLDeserializer()
                    .Deserialize(Plist("<dict><key>Other</key><array>" +
                                       DeckDict("net.charadix.Deck.A") + "</array></dict>"))
                    .empty());
    // Empty text is not an empty list. It is no property list at all, so it raises.
    EXPECT_THROW(DeckConfigXMLDeserializer().Deserialize(""), Engine::FormatException);
    // A repeated Decks key extends the result in document order and does not replace what the
    // first list gave.
    const auto two = DeckConfigXMLDeserializer().Deserialize(Plist(
        "<dict><key>Decks</key><array>" + DeckDict("net.charadix.Deck.A") +
        "</array><key>Decks</key><array>" + DeckDict("net.charadix.Deck.B") + "</array></dict>"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1]->deckId, "net.charadix.Deck.B");
}

TEST_F(DeckReadersTest, SectionTextsAreExactIncludingTheFranchiseSettings) {
    struct Case {
        const char* text;
        SectionIds section;
    };
    // Matching is exact: "Hidden" with a capital and " new-decks" with a leading space both give
    // None, as does empty text. The two franchise rows hold for the settings that Reset installs
    // in SetUp.
    const Case cases[] = {
        {"new-decks", SectionIds::NewDecks},
        {"limited-decks", SectionIds::LimitedDecks},
        {"free-decks", SectionIds::FreeDecks},
        {"best-sellers", SectionIds::BestSellers},
        {"bundles-bonanza", SectionIds::BundleBonanza},
        {"hidden", SectionIds::Hidden},
        {"Hidden", SectionIds::None},
        {"franchise-one-decks", SectionIds::FranchiseOne},
        {"franchise-two-decks", SectionIds::FranchiseTwo},
        {" new-decks", SectionIds::None},
        {"", SectionIds::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeckConfigXMLDeserializer::ParseSectionId(c.text), c.section) << c.text;
    // These two values are pinned by number and are not adjacent, so adding or moving an
    // enumerator before them breaks the test even when the names still match.
    EXPECT_EQ(static_cast<int>(SectionIds::FranchiseOne), 5);
    EXPECT_EQ(static_cast<int>(SectionIds::FranchiseTwo), 7);

    // Works on a copy of the current settings, so only the one section text differs once the copy
    // is installed.
    ContentSettings other = ContentSettings::Current();
    other.franchiseOneSection = "heroes";
    ContentSettings::SetCurrent(other);
    EXPECT_EQ(DeckConfigXMLDeserializer::ParseSectionId("heroes"), SectionIds::FranchiseOne);
    // The configured text replaces the earlier one; it is not a second spelling beside it. Once
    // "heroes" is set, "franchise-one-decks" falls through to None.
    EXPECT_EQ(DeckConfigXMLDeserializer::ParseSectionId("franchise-one-decks"), SectionIds::None);
}

// A value that does not read costs its record, with a line naming it; the
// rest of the list stands. A document that is not a property list still
// fails whole.
TEST_F(DeckReadersTest, DeckListBadValuesDropTheirRecordOnly) {
    // Three ways for a value not to read: a number with a letter after it, a number above
    // 2147483647 and so too large for 32 bits, and text that is no date.
    const char* bodies[] = {
        "<key>ContentVersion</key><integer>12a</integer>",
        "<key>ContentVersion</key><string>99999999999</string>",
        "<key>DisplayAfterDate</key><string>someday</string>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        const std::string doc =
            Plist("<dict><key>Decks</key><array>" + DeckDict("net.charadix.Deck.A") +
                  DeckDict("net.charadix.Deck.B", body) + DeckDict("net.charadix.Deck.C") +
                  "</array></dict>");
        TestSupport::LogCapture log;
        const auto decks = DeckConfigXMLDeserializer().Deserialize(doc);
        ASSERT_EQ(decks.size(), 2u);
        EXPECT_EQ(decks[0]->deckId, "net.charadix.Deck.A");
        EXPECT_EQ(decks[1]->deckId, "net.charadix.Deck.C");
        EXPECT_EQ(log.Count(LogType::Warning, "\"net.charadix.Deck.B\""), 1u);
    }
    // Deck A is complete before the mismatched closing tag, yet no partial list is returned. The
    // Deck.plist and strings readers differ: they fill the caller's object as they go and keep
    // what was read.
    EXPECT_THROW(
        DeckConfigXMLDeserializer().Deserialize(Plist(
            "<dict><key>Decks</key><array>" + DeckDict("net.charadix.Deck.A") + "</arry></dict>")),
        Engine::FormatException);
}

TEST_F(DeckReadersTest, DeckListDropsUnacceptableIdsWithALineEach) {
    // Covers an empty id, the two dot names, ids with a slash inside, in front or after dots, and
    // an id with a foreign prefix.
    const std::vector<std::string> bad = {"", ".", "..", "a/b", "/abs", "../x", "org.other.Deck.A"};
    std::string body;
    for (const auto& id : bad) body += DeckDict(id);
    body += DeckDict("net.charadix.Deck.Good");
    TestSupport::LogCapture log;
    const auto decks = DeckConfigXMLDeserializer().Deserialize(
        Plist("<dict><key>Decks</key><array>" + body +
              "<dict><key>ContentVersion</key>"
              "<integer>1</integer></dict></array></dict>"));
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(decks[0]->deckId, "net.charadix.Deck.Good");
    // Seven ids from the list plus the last record, which has no DeckIdentifier at all, make eight
    // warnings. A missing id is thus reported in the same way as an unacceptable one.
    EXPECT_EQ(log.Count(LogType::Warning, "unacceptable deck id"), bad.size() + 1);
    // The empty and dot-only ids are covered by the count alone; these four must also appear in a
    // warning, in quotes.
    for (const auto& id : {"a/b", "/abs", "../x", "org.other.Deck.A"})
        EXPECT_TRUE(log.Contains(LogType::Warning, "\"" + std::string(id) + "\"")) << id;
}

TEST_F(DeckReadersTest, DeckListNeverFetchesOrExpandsEntities) {
    // The entity y holds an id with the accepted prefix, so expanding it would add a second deck
    // and the size check below would fail. The entity x names an external file. Neither reference
    // may yield a record, and neither may stop the third one from being read.
    const std::string doc =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/hostname\">"
        "<!ENTITY y \"net.charadix.Deck.Injected\">]>\n<plist><dict><key>Decks</key><array>"
        "<dict><key>DeckIdentifier</key><string>&y;</string></dict>"
        "<dict><key>DeckIdentifier</key><string>&x;</string></dict>"
        "<dict><key>DeckIdentifier</key><string>net.charadix.Deck.Real</string></dict>"
        "</array></dict></plist>";
    const auto decks = DeckConfigXMLDeserializer().Deserialize(doc);
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(decks[0]->deckId, "net.charadix.Deck.Real");
}

// Deck.plist and Additions.plist ------------------------------------------

std::shared_ptr<DeckData> NewDeck() {
    // Each call gives a separate deck with default fields, so a value found in it afterwards came
    // from the reader under test.
    auto config = std::make_shared<DeckConfig>();
    config->deckId = "net.charadix.Deck.Animals";
    return std::make_shared<DeckData>(config);
}

// Takes the expected components on a scale of 0 to 1, not 0 to 255. The ASSERT protects the
// dereferences below it but leaves only this helper; the calling test carries on after a failure.
void ExpectColor(const DeckColor& c, float r, float g, float b, float a) {
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(c->inited);
    EXPECT_FLOAT_EQ(c->color.r, r);
    EXPECT_FLOAT_EQ(c->color.g, g);
    EXPECT_FLOAT_EQ(c->color.b, b);
    EXPECT_FLOAT_EQ(c->color.a, a);
}

TEST_F(DeckReadersTest, ColourTexts) {
    using R = DeckCommonDataXMLDeserializer;
    // Components are divided by 255, and a missing fourth number means full opacity. Spaces around
    // the numbers are allowed: 51, 102 and 153 give 0.2, 0.4 and 0.6.
    ExpectColor(R::ParseColor("255,0,0"), 1, 0, 0, 1);
    ExpectColor(R::ParseColor("255,0,0,128"), 1, 0, 0, 128.0f / 255.0f);
    ExpectColor(R::ParseColor(" 51 , 102,153 "), 0.2f, 0.4f, 0.6f, 1);
    // The wrong count of parts is not an error but gives no colour, which is how a later file can
    // clear one. With three or four parts, a part that is empty or not a number raises instead.
    for (const char* none : {"1,2", "", "1,2,3,4,5", "255"})
        EXPECT_FALSE(R::ParseColor(none).has_value()) << none;
    for (const char* bad : {"red,0,0", "1,,3", "1,2,x,4"})
        EXPECT_THROW(R::ParseColor(bad), Engine::FormatException) << bad;
}

TEST_F(DeckReadersTest, DeckPlistFieldsAttributeSetsAndAdditionsOverride) {
    const std::string deckPlist = Plist(R"(<dict>
  <key>IMPDeckTextColor</key><string>255,255,255</string>
  <key>IMPDeckType</key><string>ignored</string>
  <key>IMPCustomRoundLength</key><string>45</string>
  <key>PlayInOrder</key><true/>
  <key>CardColorPass</key><string>0,255,0</string>
  <key>CardColorNormal</key><string>10,20,30</string>
  <key>DescriptionTopMarginPad</key><integer>-7</integer>
  <key>PromotionURL</key><string>https://sponsor.test</string>
  <key>CardCopyFontName</key><string>Card Sans</string>
  <key>CardCopyFontSizePhone</key><string> 32 </string>
  <key>ShadowColor</key><string>1,2,3</string>
  <key>CardTextAttributes</key>
  <dict>
    <key>ForegroundColor</key><string>255,0,0</string>
    <key>StrokeWidth</key><integer>2</integer>
  </dict>
  <key>Nested</key>
  <dict><key>DescriptionCopyFontName</key><string>Nested Serif</string></dict>
  <key>DeckCategoryKeys</key><array><string>animals</string><string>kids</string></array>
  <key>DeckCountryKeys</key><array><string>US</string></array>
</dict>)");
    const std::string additions = Plist(R"(<dict>
  <key>CardColorPass</key><string>0,0,255</string>
  <key>CardColorNormal</key><string>1,2</string>
  <key>DeckCategoryKeys</key><array><string>kids</string><string>new</string></array>
</dict>)");
    auto deck = NewDeck();
    DeckCommonDataXMLDeserializer reader;
    // Both files are read into the same deck, and the order matters: a key given in the second
    // file overrides the first, while keys it leaves out keep their values.
    reader.DeserializeData(Write("Deck.plist", deckPlist), *deck);
    reader.DeserializeData(Write("Additions.plist", additions), *deck);

    ExpectColor(deck->deckTextColor, 1, 1, 1, 1);
    EXPECT_EQ(deck->customRoundLength, 45);
    EXPECT_TRUE(deck->playInOrder);
    // Deck.plist gave green here and Additions.plist gave blue; the later file wins.
    ExpectColor(deck->cardColorPass, 0, 0, 1, 1);
    EXPECT_FALSE(deck->cardColorNormal.has_value());  // two numbers clear it
    EXPECT_EQ(deck->descriptionTopMarginPad, -7);
    EXPECT_EQ(deck->promotionURL, "https://sponsor.test");
    EXPECT_EQ(deck->cardCopyFontName, "Card Sans");
    // The text was " 32 ", so spaces around a number are accepted.
    EXPECT_EQ(deck->cardCopyFontSizePhone, 32);
    // This key sat inside a dictionary under an unknown key. The reader still applied it, so
    // nesting does not hide a field it knows.
    EXPECT_EQ(deck->descriptionCopyFontName, "Nested Serif");
    ASSERT_TRUE(deck->cardTextAttributes);
    ExpectColor(deck->cardTextAttributes->foregroundColor, 1, 0, 0, 1);
    EXPECT_EQ(deck->cardTextAttributes->strokeWidth, 2);
    // The shadow colour came before any attribute set: it changed nothing.
    EXPECT_FALSE(deck->cardTextAttributes->shadowColor.has_value());
    // An attribute set exists only if its key occurred; otherwise the pointer stays null and must
    // be tested before use.
    EXPECT_FALSE(deck->scoreCardWordLabelTextAttributesCorrect);
    // Lists behave unlike single values: the second file appends to the first, and "kids", present
    // in both, is kept twice.
    EXPECT_EQ(deck->categoryStringKeys,
              (std::vector<std::string>{"animals", "kids", "kids", "new"}));
    EXPECT_EQ(deck->countryStringKeys, std::vector<std::string>{"US"});
}

TEST_F(DeckReadersTest, DeckPlistValueForms) {
    struct Case {
        const char* value;
        bool playInOrder;
        int roundLength;
    };
    // Each value is given to both a boolean and an integer key, so one row shows how the two
    // fields treat it. "True" counts in any letter case but "yes" does not. Text such as "45s"
    // leaves the number at 0 without raising, unlike a bad colour, and a real element sets neither
    // field.
    const Case cases[] = {
        {"<true/>", true, 0},
        {"<false/>", false, 0},
        {"<string>True</string>", true, 0},
        {"<string>FALSE</string>", false, 0},
        {"<string>yes</string>", false, 0},
        {"<string>45</string>", false, 45},
        {"<string>45s</string>", false, 0},
        {"<integer>+45</integer>", false, 45},
        {"<real>45</real>", false, 0},
    };
    for (const Case& c : cases) {
        auto deck = NewDeck();
        const std::string doc = Plist(std::string("<dict><key>PlayInOrder</key>") + c.value +
                                      "<key>IMPCustomRoundLength</key>" + c.value + "</dict>");
        DeckCommonDataXMLDeserializer().DeserializeBytes(Bytes(doc), *deck);
        EXPECT_EQ(deck->playInOrder, c.playInOrder) << c.value;
        EXPECT_EQ(deck->customRoundLength, c.roundLength) << c.value;
    }
}

TEST_F(DeckReadersTest, DeckPlistErrorsKeepWhatWasReadBefore) {
    // The first document is well formed but holds a colour that does not read; the second has a
    // broken tag. The padding is needed only in the second, where the parser itself finds the
    // fault.
    const char* docs[] = {
        "<dict><key>CardCopyFontName</key><string>Kept</string>"
        "<key>CardColorPass</key><string>green,0,0</string>"
        "<key>CardCopyFontFileName</key><string>never.ttf</string></dict>",
        "<dict><key>CardCopyFontName</key><string>Kept</string>PADDING"
        "<key>CardCopyFontFileName</key><strin>never.ttf</string></dict>",
    };
    for (std::string body : docs) {
        // The 7 is the length of the word PADDING. The loop variable is a copy, so the replacement
        // can be made in place.
        if (const auto at = body.find("PADDING"); at != std::string::npos)
            body.replace(at, 7, kPadding);
        auto deck = NewDeck();
        const std::string doc = Plist(body);
        EXPECT_THROW(DeckCommonDataXMLDeserializer().DeserializeBytes(Bytes(doc), *deck),
                     Engine::FormatException);
        // The reader writes straight into the deck and does not undo it on failure. A caller that
        // catches the exception holds a partly filled deck: the font name before the fault is set,
        // the file name after it is not.
        EXPECT_EQ(deck->cardCopyFontName, "Kept");
        EXPECT_EQ(deck->cardCopyFontFileName, "");
    }
    auto deck = NewDeck();
    EXPECT_THROW(DeckCommonDataXMLDeserializer().DeserializeData(
                     (dir.path() / "missing.plist").string(), *deck),
                 Engine::IOException);
}

// An attribute key before any set of this file never reaches a set an
// earlier file opened (it may belong to another deck).
TEST_F(DeckReadersTest, AttributeKeysBeforeTheFilesFirstSetAreIgnored) {
    // The same reader serves both decks on purpose. With a new one for the second file, a set
    // remembered from the first file could not show up.
    DeckCommonDataXMLDeserializer reader;
    auto first = NewDeck();
    const std::string withSet = Plist(
        "<dict><key>CardTextAttributes</key><dict><key>StrokeWidth</key>"
        "<integer>2</integer></dict></dict>");
    reader.DeserializeBytes(Bytes(withSet), *first);
    auto second = NewDeck();
    const std::string stray = Plist("<dict><key>StrokeWidth</key><integer>9</integer></dict>");
    reader.DeserializeBytes(Bytes(stray), *second);
    // Still 2, not 9: the stray width was not written into the first deck's set, and it opened no
    // set in the second deck either.
    EXPECT_EQ(first->cardTextAttributes->strokeWidth, 2);
    EXPECT_FALSE(second->cardTextAttributes);
}

// Deck.strings and Cards.strings --------------------------------------------

TEST_F(DeckReadersTest, DeckStringsFieldsAndSampleWordsInFileOrder) {
    const std::string doc = Plist(R"(<dict>
  <key>DeckTitle</key><string>Animals</string>
  <key>DeckTitleBack</key><string>ANIMALS</string>
  <key>DeckDescription</key><string>Beasts &amp; birds</string>
  <key>UseCoverText</key><true/>
  <key>Word1</key><string>cat</string>
  <key>Word2</key><string>dog</string>
  <key>Word3</key><string>owl</string>
</dict>)");
    // Both forms must give the same title, description and sample words, in the same order. They
    // differ in the recorded type, the cover text flag and the warning.
    for (const bool binary : {false, true}) {
        TestSupport::LogCapture log;
        LocalizedDeckData data;
        DeckLocalizedDataXMLDeserializer reader;
        const std::string path =
            binary ? Write("bin.strings", BinaryTwin(doc)) : Write("Deck.strings", doc);
        reader.DeserializeData(path, data);
        EXPECT_EQ(data.title, "Animals");
        EXPECT_EQ(data.titleBack, "ANIMALS");
        EXPECT_EQ(data.deckDescription, "Beasts & birds");
        EXPECT_EQ(data.sampleWords, (std::vector<std::string>{"cat", "dog", "owl"}));
        EXPECT_EQ(reader.lastXmlType, binary ? DeckLocalizedDataXMLDeserializer::XmlType::Binary
                                             : DeckLocalizedDataXMLDeserializer::XmlType::Xml);
        // A binary true is no text: only the XML form sets the cover text.
        EXPECT_EQ(data.useCoverText, !binary);
        EXPECT_EQ(log.Count(LogType::Warning, "Unexpect binary plist " + path +
                                                  ". Please double check categories for decks. "
                                                  "If everything looks ok remove this warning."),
                  binary ? 1u : 0u);
    }
    // A key given again adds its word again (a binary dictionary cannot
    // hold a key twice, so only the XML form can say it).
    LocalizedDeckData words;
    // The second Word2 does not replace "dog"; "emu" goes to the end, because sample words are
    // collected as they come and not stored by key.
    const std::string again = Plist(
        "<dict><key>Word1</key><string>cat</string><key>Word2</key><string>dog</string>"
        "<key>Word3</key><string>owl</string><key>Word2</key><string>emu</string></dict>");
    DeckLocalizedDataXMLDeserializer().DeserializeDataBytes(Bytes(again), "again", words);
    EXPECT_EQ(words.sampleWords, (std::vector<std::string>{"cat", "dog", "owl", "emu"}));
}

TEST_F(DeckReadersTest, DeckStringsUnknownKeyLogsItsNameAndThenNone) {
    const std::string doc = Plist(
        "<dict><key>DeckTitl</key><string>lost</string>"
        "<key>DeckTitle</key><string>Kept</string></dict>");
    for (const bool binary : {false, true}) {
        TestSupport::LogCapture log;
        LocalizedDeckData data;
        const std::string path =
            binary ? Write("b.strings", BinaryTwin(doc)) : Write("x.strings", doc);
        DeckLocalizedDataXMLDeserializer().DeserializeData(path, data);
        EXPECT_EQ(data.title, "Kept");
        // Only errors are collected, since reading a binary file also logs a warning. Comparing
        // the whole vector fixes the number and order of the lines: first the unknown key with its
        // file, then the line with None.
        std::vector<std::string> errors;
        for (const auto& m : log.Messages())
            if (m.type == LogType::Error) errors.push_back(m.message);
        EXPECT_EQ(errors,
                  (std::vector<std::string>{"Unknown xml field detected DeckTitl for file " + path,
                                            "Unknown xml field detected None"}));
    }
}

TEST_F(DeckReadersTest, CardsKeepFileOrderAndBinaryMatchesItsXmlTwin) {
    // The string literals are split before "Ant" because a hex escape takes in as many hex digits
    // as follow, and the A would become part of it.
    const std::string doc = Plist(
        "<dict>\n<string>orphan</string>\n"
        "<key>z9</key><string>Zebra</string>\n"
        "<key>a1</key><string>Aardvark\xE3\x83\xBB"
        "Ant</string>\n"
        "<key>m5</key><string/>\n"
        "<key>b2</key><string>Bee</string>\n</dict>");
    LocalizedDeckData fromXml, fromBinary;
    DeckLocalizedDataXMLDeserializer reader;
    reader.DeserializeCards(Write("Cards.strings", doc), fromXml);
    // The order is that of the file, not of the keys. A string before the first key becomes a card
    // with an empty key, and m5, whose string is empty, gives no card.
    const std::vector<CardTextData> expected = {
        {"", "orphan"},
        {"z9", "Zebra"},
        {"a1",
         "Aardvark\xE3\x83\xBB"
         "Ant"},
        {"b2", "Bee"},
    };
    EXPECT_EQ(fromXml.cards, expected);
    // The stored text stays as written; text() adds the markup on request, wrapping the part on
    // each side of the separator by itself.
    EXPECT_EQ(fromXml.cards[2].text(), "<nobr>Aardvark</nobr>\xE3\x83\xBB<nobr>Ant</nobr>");

    // A binary dictionary holds no string without a key, so the twins are
    // written from keyed cards only.
    const std::string keyed = Plist(
        "<dict><key>z9</key><string>Zebra</string>"
        "<key>a1</key><string>Aardvark\xE3\x83\xBB"
        "Ant</string>"
        "<key>b2</key><string>Bee</string></dict>");
    LocalizedDeckData keyedXml;
    reader.DeserializeCards(Write("keyed.strings", keyed), keyedXml);
    reader.DeserializeCards(Write("keyed.bin", BinaryTwin(keyed)), fromBinary);
    EXPECT_EQ(fromBinary.cards, keyedXml.cards);
    // Guards the comparison above, which would also hold for two empty lists.
    ASSERT_EQ(fromBinary.cards.size(), 3u);

    // Cards are appended, never replaced.
    reader.DeserializeCards(Write("more.strings", keyed), fromBinary);
    // The same three keys are read a second time and give 3 + 3 = 6 cards, so equal keys are not
    // merged either.
    EXPECT_EQ(fromBinary.cards.size(), 6u);
}

TEST_F(DeckReadersTest, CardsAndStringsFailuresRaiseAndKeepWhatWasRead) {
    LocalizedDeckData data;
    DeckLocalizedDataXMLDeserializer reader;
    // The padding entries become cards here, so how many arrive before the fault depends on the
    // parser's chunks. The test therefore checks only the first card and notes the count for
    // later.
    const std::string cut =
        Plist("<dict><key>a</key><string>A</string>" + kPadding + "<key>b</key><strin");
    EXPECT_THROW(reader.DeserializeCards(Write("cut.strings", cut), data), Engine::FormatException);
    ASSERT_FALSE(data.cards.empty());
    EXPECT_EQ(data.cards.front(), CardTextData("a", "A"));
    const std::size_t readBefore = data.cards.size();

    auto bin = BinaryTwin(Plist("<dict><key>a</key><string>A</string></dict>"));
    // Halving the bytes removes the end of the file, where a binary property list keeps the
    // trailer that locates its objects. Nothing can be read from it, so the card count stays as it
    // was.
    bin.resize(bin.size() / 2);
    EXPECT_THROW(reader.DeserializeCards(Write("cut.bin", bin), data), Engine::FormatException);
    EXPECT_EQ(data.cards.size(), readBefore);
    EXPECT_THROW(reader.DeserializeData(Write("cut2.bin", bin), data), Engine::FormatException);
    EXPECT_THROW(reader.DeserializeData((dir.path() / "none").string(), data),
                 Engine::FileNotFoundException);

    // A binary root that is no dictionary gives nothing.
    LocalizedDeckData empty;
    // The root is valid but an array. Both readers return without raising and leave the data
    // untouched, in contrast to the cut file above.
    const auto array = BinaryTwin(Plist("<array><string>x</string></array>"));
    reader.DeserializeCards(Write("array.bin", array), empty);
    reader.DeserializeData(Write("array2.bin", array), empty);
    EXPECT_TRUE(empty.cards.empty());
    EXPECT_TRUE(empty.title.empty());
}

}  // namespace
}  // namespace Charadix
