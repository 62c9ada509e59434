/*
 * Reads property lists in XML and binary form and checks the resulting trees, the error texts and
 * the limits on size and depth. One sample document serves both forms: it is read as XML, then
 * turned into binary through libplist so that the two trees can be compared. The other tests give
 * malformed, entity-laden, deeply nested or self-referencing input and expect a refusal or a
 * bounded result. A local content server counts requests, which shows whether parsing reached for
 * anything outside the document.
 */
#include "engine/net/plist/property_list.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <chrono>
#include <cstdlib>

#include "engine/net/plist/xml_walker.h"
#include "engine/net/server/content_server.h"
#include "tests/support/deep_documents.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::PlistKind;
using Engine::PlistNode;
using Engine::XmlWalker;
namespace PropertyList = Engine::PropertyList;

// The span borrows the characters without copying them, so the string behind it must outlive every
// use of the span. The length comes from the view, so a NUL byte wouldn't cut it short.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Keys out of alphabetical order, every value kind, nesting both ways.
const std::string kDeck = std::string(kHeader) + R"(<plist version="1.0">
<dict>
  <key>zeta</key><string>Z &amp; z</string>
  <key>alpha</key><integer>-42</integer>
  <key>mid</key><real>2.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2024-12-18T09:41:07Z</date>
  <key>blob</key><data>AAEC/w==</data>
  <key>Cards</key>
  <array>
    <dict><key>b</key><string>second key first</string><key>a</key><string></string></dict>
    <array><integer>1</integer><integer>2</integer></array>
  </array>
  <key>empty</key><dict/>
</dict>
</plist>)";

// Lists the keys as the dictionary iterates them, without sorting, so comparing with an expected
// list checks their order as well as their names.
std::vector<std::string> Keys(const PlistNode& dict) {
    std::vector<std::string> out;
    for (const auto& [k, v] : dict.dictionary) out.push_back(k);
    return out;
}

TEST(XmlPropertyList, ReadsEveryKindInFileOrder) {
    std::string error;
    const auto root = PropertyList::ReadXml(AsBytes(kDeck), &error);
    ASSERT_TRUE(root) << error;
    ASSERT_EQ(root->kind, PlistKind::Dictionary);
    EXPECT_EQ(Keys(*root), (std::vector<std::string>{"zeta", "alpha", "mid", "yes", "no", "when",
                                                     "blob", "Cards", "empty"}));
    EXPECT_EQ(root->Find("zeta")->string, "Z & z");
    EXPECT_EQ(root->Find("alpha")->integer, -42);
    EXPECT_DOUBLE_EQ(root->Find("mid")->real, 2.5);
    EXPECT_TRUE(root->Find("yes")->boolean);
    // The kind is checked too, since a false value alone wouldn't show that the element was read
    // as a Boolean.
    EXPECT_EQ(root->Find("no")->kind, PlistKind::Boolean);
    EXPECT_FALSE(root->Find("no")->boolean);
    EXPECT_EQ(root->Find("when")->date,
              Engine::DateTime(2024, 12, 18, 9, 41, 7, Engine::DateTimeKind::Utc));
    // Base64 "AAEC" gives the bytes 0, 1, 2, and "/w==" gives the single byte 255.
    EXPECT_EQ(root->Find("blob")->data, (Engine::Bytes{0, 1, 2, 255}));
    const PlistNode& cards = *root->Find("Cards");
    ASSERT_EQ(cards.array.size(), 2u);
    EXPECT_EQ(Keys(cards.array[0]), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(cards.array[1].array[1].integer, 2);
    EXPECT_TRUE(root->Find("empty")->dictionary.empty());
    EXPECT_EQ(root->Find("missing"), nullptr);
}

TEST(XmlPropertyList, DamagedDocumentsAreReportedFailures) {
    // The entries fail at different stages: no XML at all, broken markup, a wrong key and value
    // pairing, an unknown element, or text that doesn't fit its type. "12x" begins with valid
    // digits, so it is refused only if the whole text must be a number.
    const std::vector<std::string> bad = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>x</string></dict></plist>",  // value without key
        "<plist><integer>12x</integer></plist>",
        "<plist><date>yesterday</date></plist>",
        "<plist><data>@@@</data></plist>",
        "<plist><dict><key>a</key><string>open</dict></plist>",  // not well-formed
        "<plist><unknown/></plist>",
        "<plist><array><string>x</string>",  // ends early
        "<other/>",
    };
    for (const auto& doc : bad) {
        SCOPED_TRACE(doc);
        // Declared inside the loop so that a message left by one document can't satisfy the check
        // for the next.
        std::string error;
        EXPECT_FALSE(PropertyList::ReadXml(AsBytes(doc), &error));
        EXPECT_FALSE(error.empty());
    }
    // Nesting past the bound stops, without exhausting the stack.
    std::string deep = "<plist>";
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    EXPECT_FALSE(PropertyList::ReadXml(AsBytes(deep)));
}

TEST(XmlWalker, WalksElementsAndTheTextAfterThem) {
    XmlWalker w(std::string_view(
        "<plist><dict><key>A</key><string>text</string><string/><true/></dict></plist>"));
    std::vector<std::string> seen;
    while (w.Read()) {
        if (w.nodeType() == XmlWalker::NodeType::Element) {
            std::string text;
            // The empty flag and the name are taken before ReadFollowingText, which looks beyond
            // the start tag and may leave the walker on another node. When it finds no text, as
            // for plist followed directly by dict, the next Read still delivers dict.
            const bool empty = w.isEmptyElement();
            const std::string name = w.name();
            if (w.ReadFollowingText(text))
                seen.push_back(name + "=" + text);
            else
                seen.push_back(name + (empty ? "/" : ""));
        } else if (w.nodeType() == XmlWalker::NodeType::EndElement) {
            seen.push_back("/" + w.name());
        }
    }
    // Read returning false ends the loop; failed() then tells a finished document from a broken
    // one.
    EXPECT_FALSE(w.failed());
    EXPECT_EQ(seen, (std::vector<std::string>{"plist", "dict", "key=A", "/key", "string=text",
                                              "/string", "string/", "true/", "/dict", "/plist"}));
}

class HostileXml : public ::testing::Test {
  protected:
    // A fatal failure here makes googletest skip the test body, so the body can rely on a running
    // server when it asks for the base URL.
    void SetUp() override { ASSERT_TRUE(server_.Start()); }
    TestSupport::TempDir dir_;
    // Must stay declared after dir_, whose path it takes at construction. Members are destroyed in
    // reverse order, so the server also goes before its directory.
    Engine::ContentServer server_{dir_.str()};
};

TEST_F(HostileXml, ExternalEntitiesAndDtdsAreNeverFetched) {
    const std::string url = server_.baseUrl();
    // Four ways to point outside the document: an entity naming a local file, an entity naming a
    // URL, an external DTD, and a parameter entity that is used inside the DTD itself. The URLs
    // lead to the fixture's server, so a fetch would be counted there.
    const std::vector<std::string> docs = {
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"
        "<plist><dict><key>k</key><string>&xxe;</string></dict></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY xxe SYSTEM \"" + url +
            "/secret\">]>"
            "<plist><dict><key>k</key><string>&xxe;</string></dict></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"" + url +
            "/external.dtd\">"
            "<plist><dict><key>k</key><string>plain</string></dict></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY % p SYSTEM \"" + url +
            "/p.dtd\"> %p;]>"
            "<plist><dict><key>k</key><string>plain</string></dict></plist>",
    };
    for (const auto& doc : docs) {
        SCOPED_TRACE(doc);
        const auto root = PropertyList::ReadXml(AsBytes(doc));
        // Refusing the document and reading it are both accepted. If it reads, the text must not
        // hold "root:", which is how a passwd file usually begins.
        if (root) {
            const PlistNode* k = root->Find("k");
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->string.find("root:"), std::string::npos);
        }
        // The walker itself never hands out expanded text either.
        XmlWalker w(doc);
        while (w.Read()) EXPECT_EQ(w.value().find("root:"), std::string::npos);
    }
    EXPECT_EQ(server_.TotalRequests(), 0u);
}

TEST(XmlPropertyListSafety, BillionLaughsIsNotExpanded) {
    std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY lol0 \"lol\">";
    // Each entity names the one before it ten times, so lol1 stands for 10 copies of "lol" and
    // lol9 for 10^9, about 3 GB of text from a very short document.
    for (int i = 1; i <= 9; ++i) {
        doc += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) doc += "&lol" + std::to_string(i - 1) + ";";
        doc += "\">";
    }
    doc += "]><plist><dict><key>k</key><string>&lol9;</string></dict></plist>";
    const auto root = PropertyList::ReadXml(AsBytes(doc));
    if (root) {
        ASSERT_NE(root->Find("k"), nullptr);
        EXPECT_LT(root->Find("k")->string.size(), 1000u);
    }
    XmlWalker w(doc);
    // Adds up the values of all nodes, so expansion spread over several nodes would count as well.
    std::size_t text = 0;
    while (w.Read()) text += w.value().size();
    EXPECT_LT(text, 1000u);
}

// Lets a unique_ptr own a libplist tree: plist_t is a plain void pointer, which the default
// deleter can't release.
struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};

// The binary twin of an XML document, written by libplist.
Engine::Bytes BinaryTwin(const std::string& xml) {
    plist_t tree = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &tree);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_NE(tree, nullptr);
    std::unique_ptr<void, PlistFree> owner(tree);
    char* bin = nullptr;
    uint32_t n = 0;
    plist_to_bin(tree, &bin, &n);
    Engine::Bytes out(bin, bin + n);
    // libplist allocated this buffer, and out already holds its own copy. The tree is released
    // separately, by owner on return.
    std::free(bin);
    return out;
}

TEST(BinaryPropertyList, GivesTheSameTreeAsItsXmlTwinInTheSameOrder) {
    const Engine::Bytes bin = BinaryTwin(kDeck);
    ASSERT_TRUE(PropertyList::IsBinary(bin));
    std::string error;
    const auto fromBinary = PropertyList::Read(bin, &error);
    ASSERT_TRUE(fromBinary) << error;
    const auto fromXml = PropertyList::Read(AsBytes(kDeck));
    ASSERT_TRUE(fromXml);
    // Key order is compared by itself first, so a difference shows up as two readable lists before
    // the whole trees are compared.
    EXPECT_EQ(Keys(*fromBinary), Keys(*fromXml));
    EXPECT_EQ(Keys(fromBinary->Find("Cards")->array[0]), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(*fromBinary, *fromXml);
}

TEST(BinaryPropertyList, DamagedDataIsAReportedFailure) {
    Engine::Bytes bin = BinaryTwin(kDeck);
    std::string error;
    EXPECT_FALSE(PropertyList::ReadBinary(Engine::ToBytes("bplist00"), &error));
    EXPECT_FALSE(PropertyList::ReadBinary(Engine::ToBytes("<plist/>"), &error));
    // Keeping only the first half drops the 32-byte trailer at the end of the file, which a reader
    // needs to find the objects.
    Engine::Bytes cut(bin.begin(), bin.begin() + static_cast<std::ptrdiff_t>(bin.size() / 2));
    EXPECT_FALSE(PropertyList::ReadBinary(cut, &error));
    // A text holding a NUL, as a key and as a value, is refused, not a crash.
    for (const char* doc : {"<plist><dict><key>azb</key><string>v</string></dict></plist>",
                            "<plist><dict><key>k</key><string>azb</string></dict></plist>"}) {
        Engine::Bytes withNul = BinaryTwin(doc);
        // XML can't carry a NUL, so the letter z holds its place and is overwritten in the binary
        // form. The text keeps its length, so the file's offsets stay valid. The search starts
        // after the 8-byte magic.
        const auto q = std::find(withNul.begin() + 8, withNul.end(), 'z');
        ASSERT_NE(q, withNul.end());
        *q = 0;
        EXPECT_FALSE(PropertyList::ReadBinary(withNul, &error));
        EXPECT_NE(error.find("NUL"), std::string::npos);
    }
    // Every single-byte change in the trailer (offset sizes, counts, root)
    // either reads or fails; none crashes.
    for (std::size_t i = bin.size() - 32; i < bin.size(); ++i) {
        Engine::Bytes damaged = bin;
        // Flips all eight bits, so the byte is certain to change: 0x01 becomes 0xFE. Each round
        // starts from a fresh copy, which keeps the damage to one byte.
        damaged[i] ^= 0xFF;
        (void)PropertyList::ReadBinary(damaged, &error);
    }
}

// libplist recurses once per level (in time growing with the square of the
// depth) and copies a shared object once per reference, so what it must
// not see is refused from the object table first: fast, and whatever the
// file claims.
TEST(BinaryPropertyList, DeepOrExplodingStructuresAreRefusedBeforeLibplist) {
    struct Case {
        const char* name;
        std::uint32_t depth;
        unsigned fanout;
        const char* problem;  // null: it reads
    };
    // The two cases around the cap pin its exact edge: kMaxDepth + 1 reads and kMaxDepth + 2
    // doesn't. With a fanout of 2 the values double per level, so 10 levels give about a thousand
    // while 40 give about 10^12, though the file itself holds few objects.
    const Case cases[] = {
        {"200,000 nested arrays", 200'000, 1, "nests too deeply"},
        {"one level past the cap", PropertyList::kMaxDepth + 2, 1, "nests too deeply"},
        {"as deep as the cap allows", PropertyList::kMaxDepth + 1, 1, nullptr},
        {"40 levels of two references each (2^40 values)", 40, 2, "too many values"},
        {"a few shared references stay readable", 10, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock also covers building the input, which happens in the call below.
        const auto started = std::chrono::steady_clock::now();
        std::string error;
        const auto root =
            PropertyList::ReadBinary(TestSupport::DeepBinaryPlist(c.depth, c.fanout), &error);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        if (c.problem) {
            EXPECT_FALSE(root);
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        } else {
            ASSERT_TRUE(root) << error;
            EXPECT_EQ(root->kind, PlistKind::Array);
        }
    }
    // An array that holds itself.
    Engine::Bytes loop = TestSupport::DeepBinaryPlist(2);
    // Bytes 0 to 7 are the magic and byte 8 is the first array's marker, so byte 9 is its
    // reference. This relies on one-byte references, which a file this small uses.
    loop[9] = 0;  // the first array's one reference now names object 0
    std::string error;
    EXPECT_FALSE(PropertyList::ReadBinary(loop, &error));
    EXPECT_NE(error.find("inside itself"), std::string::npos) << error;
}

}  // namespace
