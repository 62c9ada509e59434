// The served tree as its readers will meet it: every document parses, the
// deck list and the zips agree, every zip holds a deck folder, and the
// pictures and sounds decode.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "app/content/sample_content.h"
#include "app/content/synth.h"
#include "engine/media/apng.h"
#include "engine/media/image_io.h"
#include "engine/media/mp3_decoder.h"
#include "engine/net/archive/zip_archive.h"
#include "engine/net/plist/property_list.h"
#include "tests/app/content/content_tree_support.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Charadix::SampleContent;
using ContentTest::BuiltTree;
using ContentTest::Text;
using Engine::PlistKind;
using Engine::PlistNode;
using Json = nlohmann::ordered_json;

// Default settings, so the literal paths and deck ids expected below hold only as long as the
// defaults produce them.
const Charadix::ContentSettings kSettings{};

// A missing path records a failure and gives back an empty buffer. The buffer is static, so the
// returned reference stays valid and the caller can carry on.
const Engine::Bytes& File(const std::string& path) {
    static const Engine::Bytes none;
    const auto it = BuiltTree().find(path);
    EXPECT_NE(it, BuiltTree().end()) << path << " is not in the tree";
    return it == BuiltTree().end() ? none : it->second;
}

// For a missing path, File has already recorded its failure by the time the parse throws on the
// empty input.
Json Document(const std::string& path) {
    return Json::parse(Text(File(path)));  // throws, failing the test, when it does not parse
}

// A failed read records the reader's own error text and returns a default node, so the caller goes
// on and can report further problems in the same run.
PlistNode Plist(const Engine::Bytes& bytes, const std::string& what) {
    std::string error;
    auto node = Engine::PropertyList::Read(bytes, &error);
    EXPECT_TRUE(node) << what << ": " << error;
    return node ? *node : PlistNode{};
}

// The list is parsed on the first call and kept in a static, so references and iterators into the
// records stay valid across calls. A list with no "Decks" key gives an empty vector.
const std::vector<PlistNode>& DeckRecords() {
    static const PlistNode list = Plist(File(DeckListPath(kSettings)), "deck list");
    static const std::vector<PlistNode> none;
    const PlistNode* decks = list.Find("Decks");
    return decks ? decks->array : none;
}

// A missing key and a value of another kind both come back as an empty string, so callers have
// only one case to test for.
std::string StringOf(const PlistNode& dict, const char* key) {
    const PlistNode* n = dict.Find(key);
    return n && n->kind == PlistKind::String ? n->string : std::string();
}

// The address-placeholder-relative path of a record's zip.
std::string ZipPathOf(const PlistNode& record) {
    const std::string url = StringOf(record, "DownloadContentsURL");
    // A record without a download address has no zip. Callers take the empty path to mean that and
    // skip it.
    if (url.empty()) return {};
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(url.rfind(kBaseUrlPlaceholder, 0), 0u) << url;
    // Cutting off the placeholder leaves a key of the built tree, so the placeholder followed by
    // "a/b.zip" gives "a/b.zip".
    return url.substr(kBaseUrlPlaceholder.size());
}

TEST(ServedTree, HoldsEveryFileOfTheServersAddressTable) {
    const std::vector<std::string> paths = {std::string(kVersionPath),
                                            std::string(kStatusPath),
                                            "charadix/net.charadix.Charadix.Decks.plist",
                                            "charadix-categories/index-8.json",
                                            "charadix-bundles/index-7.json",
                                            "charadix-content-items/index-4.json",
                                            "charadix-special-events/index-2.json",
                                            "charadix-weekly-specials/index-4.json",
                                            "charadix-welcome-offers/index-3.json"};
    for (const std::string& path : paths) EXPECT_TRUE(BuiltTree().count(path)) << path;
    // The other tests reach the deck list through DeckListPath, so its result is tied here to the
    // literal path checked above.
    EXPECT_EQ(DeckListPath(kSettings), "charadix/net.charadix.Charadix.Decks.plist");
}

TEST(ServedTree, VersionAndConfigurationDocumentsParseWithWhatTheMenusNeed) {
    const Json version = Document(std::string(kVersionPath));
    // Fatal, because get<std::string> below throws on a value of another type.
    ASSERT_TRUE(version["version"].is_string());
    // regex_match has to cover the whole string: "1.2.3" passes, while "1.2" and "1.2.3-beta"
    // fail.
    EXPECT_TRUE(
        std::regex_match(version["version"].get<std::string>(), std::regex(R"(\d+\.\d+\.\d+)")));
    EXPECT_TRUE(version["privacyPolicy"].is_number_integer());
    EXPECT_TRUE(version["contentVersion"].is_number_integer());

    // The five index documents share one root form.
    for (const char* path :
         {"charadix-bundles/index-7.json", "charadix-content-items/index-4.json",
          "charadix-special-events/index-2.json", "charadix-weekly-specials/index-4.json",
          "charadix-welcome-offers/index-3.json"}) {
        SCOPED_TRACE(path);
        const Json doc = Document(path);
        for (const auto& [key, value] : doc.items())
            EXPECT_TRUE(key == "index" || key == "abtests" || key == "items" || key == "bundles")
                << key;
        ASSERT_TRUE(doc["index"].is_object());
        // Index entries are looked up under "bundles" where the document has that key, and under
        // "items" otherwise.
        const Json& items = doc.contains("bundles") ? doc["bundles"] : doc["items"];
        ASSERT_TRUE(items.is_object());
        // Every static entry and alternate names an item of the file.
        std::function<void(const Json&)> entries = [&](const Json& list) {
            // The lambda sits in a std::function that it captures by reference, which lets it call
            // itself for nested lists.
            for (const Json& e : list) {
                const std::string type = e.value("type", "");
                // An entry without a type counts as static. Entries of other types are not looked
                // up themselves, but their alternates and slots are still walked.
                if (type == "static" || type.empty()) {
                    // The id is used when there is one, and the name only when there is not.
                    EXPECT_TRUE(items.contains(e.value("id", e.value("name", "")))) << e.dump();
                }
                if (e.contains("alternates")) entries(e["alternates"]);
                if (e.contains("slots")) entries(e["slots"]);
            }
        };
        for (const auto& [section, list] : doc["index"].items()) entries(list);
    }
    const Json bundles = Document("charadix-bundles/index-7.json");
    EXPECT_GE(bundles["bundles"].size(), 1u);
    EXPECT_TRUE(bundles["abtests"].is_object());
    // Kept in a named variable because the loop below runs over references into it, which would
    // dangle if the document were a temporary.
    const Json items = Document("charadix-content-items/index-4.json");
    ASSERT_TRUE(items["index"].contains("default"));
    std::set<std::string> types;
    for (const auto& [name, item] : items["items"].items())
        types.insert(item.value("content-type", ""));
    // Only missing types fail; a type that is not in this list is let through.
    for (const char* t :
         {"particle-effect", "screen-side-borders", "decks-collection-music", "welcome-offer",
          "weekly-specials", "my-decks", "bundle", "deck-section", "footer"})
        EXPECT_TRUE(types.count(t)) << t;
    EXPECT_GE(Document("charadix-weekly-specials/index-4.json")["items"].size(), 2u);
    const Json events = Document("charadix-special-events/index-2.json");
    // Iterating over a JSON object this way gives its values, so e is the item itself and its key
    // is not seen.
    EXPECT_TRUE(std::any_of(events["items"].begin(), events["items"].end(), [](const Json& e) {
        return e.value("type", "") == "deck-custom-gameplay" && e.contains("deck-name");
    }));
    EXPECT_GE(Document("charadix-welcome-offers/index-3.json")["items"].size(), 1u);
    const Json categories = Document("charadix-categories/index-8.json");
    ASSERT_TRUE(categories["categories"].is_object());
    for (const auto& [name, category] : categories["categories"].items()) {
        EXPECT_TRUE(category["theme"].is_number_integer()) << name;
        EXPECT_TRUE(category["decks"].is_object()) << name;
    }
}

TEST(ServedTree, EveryAssetTheDocumentsNameIsThereAndDecodes) {
    // Documents name their assets relative to their own folder: "a.png" in
    // charadix-bundles/index-7.json is looked up as charadix-bundles/a.png.
    const std::pair<const char*, const char*> folders[] = {
        {"charadix-bundles/index-7.json", "charadix-bundles/"},
        {"charadix-content-items/index-4.json", "charadix-content-items/"},
        {"charadix-special-events/index-2.json", "charadix-special-events/"},
        {"charadix-weekly-specials/index-4.json", "charadix-weekly-specials/"},
        {"charadix-welcome-offers/index-3.json", "charadix-welcome-offers/"}};
    int animated = 0, sounds = 0, images = 0;
    for (const auto& [doc, folder] : folders) {
        std::function<void(const Json&)> walk = [&](const Json& n) {
            // Arrays and objects are both iterated by value, so object keys are never taken for
            // file names.
            if (n.is_structured()) {
                for (const Json& c : n) walk(c);
                return;
            }
            if (!n.is_string()) return;
            const std::string name = n.get<std::string>();
            // A string counts as an asset by its ending alone, wherever it stands in the document,
            // so a new field that names a picture or sound is covered without a change here. The
            // endings are case-sensitive.
            const bool png = name.ends_with(".png"), mp3 = name.ends_with(".mp3");
            if (!png && !mp3) return;
            const Engine::Bytes& bytes = File(folder + name);
            if (png) {
                ++images;
                EXPECT_TRUE(Engine::ImageFiles::Decode(bytes)) << name;
                if (!Engine::Apng::Split(bytes).isPlainPng) ++animated;
            } else {
                ++sounds;
                auto audio = Engine::DecodeMp3(bytes);
                // A failure here returns from this call of the lambda only, and the walk goes on
                // with the next value.
                ASSERT_TRUE(audio) << name;
                // Asks for more than a tenth of kSoundRate in frames; a rate of 44100, for
                // example, would need more than 4410.
                EXPECT_GT(audio->frames(), kSoundRate / 10) << name;
            }
        };
        walk(Document(doc));
    }
    // Without these lower limits, a walk that met no asset names at all would pass. A file named
    // twice is counted twice.
    EXPECT_GT(images, 10);
    EXPECT_GE(sounds, 2);
    EXPECT_GE(animated, 1);  // the event's animation
}

TEST(ServedTree, DeckListAndDeckZipsNameEachOther) {
    const auto& records = DeckRecords();
    ASSERT_FALSE(records.empty());
    std::set<std::string> ids, zipsNamed;
    for (const PlistNode& r : records) {
        const std::string id = StringOf(r, "DeckIdentifier");
        EXPECT_EQ(id.rfind(kSettings.deckIdPrefix + "Deck.", 0), 0u) << id;
        // insert reports false for an id already in the set, which is how duplicates are caught.
        EXPECT_TRUE(ids.insert(id).second) << id << " twice";
        // Fatal, because the next line dereferences the node that was found.
        ASSERT_TRUE(r.Find("ContentVersion"));
        EXPECT_EQ(r.Find("ContentVersion")->kind, PlistKind::Integer);
        const std::string zip = ZipPathOf(r);
        if (!zip.empty()) {
            EXPECT_TRUE(BuiltTree().count(zip)) << zip;
            zipsNamed.insert(zip);
        }
    }
    // The reverse direction: the loop above checks that each named zip exists, and this one that
    // each zip in the deck folder is named by some record.
    for (const auto& [path, bytes] : BuiltTree())
        if (path.rfind(kDeckZipFolder, 0) == 0) {
            EXPECT_TRUE(zipsNamed.count(path)) << path << " is named by no deck";
        }
    for (const char* initial :
         {"net.charadix.Deck.Animals", "net.charadix.Deck.Movies", "net.charadix.Deck.Food"})
        EXPECT_TRUE(ids.count(initial)) << initial;
    EXPECT_EQ(kSettings.initialDeckIds,
              "net.charadix.Deck.Animals,net.charadix.Deck.Movies,net.charadix.Deck.Food");
    // The build-your-own record stands for the player's slots: no zip of its own.
    const auto byo = std::find_if(records.begin(), records.end(), [](const PlistNode& r) {
        return StringOf(r, "DeckIdentifier") == "net.charadix.Deck.BuildYourOwn";
    });
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(byo, records.end());
    EXPECT_TRUE(ZipPathOf(*byo).empty());
    EXPECT_TRUE(ids.count("net.charadix.Deck." + kSettings.sponsorBuildYourOwn));
    // Sections: every text the deck list reader knows appears.
    std::set<std::string> sections;
    for (const PlistNode& r : records) sections.insert(StringOf(r, "SectionID"));
    for (const std::string& s :
         {std::string("new-decks"), std::string("limited-decks"), std::string("free-decks"),
          std::string("best-sellers"), std::string("bundles-bonanza"), std::string("hidden"),
          kSettings.franchiseOneSection, kSettings.franchiseTwoSection})
        EXPECT_TRUE(sections.count(s)) << s;
}

// What the deck folder reader needs of every zip, and the counts the
// content promises: twelve playable decks of forty cards, three languages
// of which one is written right to left.
TEST(ServedTree, EveryDeckZipUnpacksIntoACompleteDeckFolder) {
    const std::set<std::string> allowed = {"en", "fr-FR", "pt-BR", "es", "es-ES", "ar", "he"};
    std::set<std::string> languages;
    int playable = 0, binaryCards = 0, withSounds = 0;
    for (const PlistNode& record : DeckRecords()) {
        const std::string zipPath = ZipPathOf(record);
        if (zipPath.empty()) continue;
        const std::string id = StringOf(record, "DeckIdentifier");
        SCOPED_TRACE(id);
        std::string error;
        auto zip = Engine::ZipArchive::Open(File(zipPath), &error);
        ASSERT_TRUE(zip) << error;
        // A missing entry fails the test and yields empty bytes, so the remaining files of the zip
        // are still checked.
        auto read = [&](const std::string& name) {
            Engine::Bytes bytes;
            const Engine::ZipEntry* entry = zip->GetEntry(name);
            EXPECT_TRUE(entry) << name;
            if (entry) {
                EXPECT_TRUE(zip->ReadEntry(*entry, bytes));
            }
            return bytes;
        };
        const PlistNode deck = Plist(read("Deck.plist"), "Deck.plist");
        EXPECT_EQ(deck.kind, PlistKind::Dictionary);
        EXPECT_EQ(Plist(read("Additions/Additions.plist"), "Additions.plist").kind,
                  PlistKind::Dictionary);
        for (const char* image :
             {"Cover.png", "Back.png", "Additions/words-scored-overlay@2x~iphone.png",
              "Additions/words-scored-overlay@2x~ipad.png",
              "Additions/scrolling-banner@2x~ipad.png", "Additions/gameoverlay@2x~ipad.png"})
            EXPECT_TRUE(Engine::ImageFiles::Decode(read(image))) << image;
        // Matched as a substring, so longer ids that begin with the build-your-own name count too.
        // These decks are excused from the card checks.
        const bool custom = id.find("Deck.BuildYourOwn") != std::string::npos;
        // SIZE_MAX stands for no card file read yet. The smallest language decides: 45 cards in
        // one and 38 in another leave 38, and the deck is not counted as playable.
        std::size_t fewestCards = SIZE_MAX;
        for (const Engine::ZipEntry& entry : zip->entries()) {
            // Each Deck.strings marks one language folder, so the languages are found from the zip
            // itself instead of from a fixed list.
            if (entry.isDirectory || entry.name != "Deck.strings") continue;
            // "en.lproj/Deck.strings" gives "en.lproj". With no slash the whole name is taken, and
            // the .lproj check below rejects it.
            const std::string folder = entry.fullName.substr(0, entry.fullName.find('/'));
            ASSERT_TRUE(folder.ends_with(".lproj")) << entry.fullName;
            // 6 is the length of ".lproj", so "pt-BR.lproj" gives "pt-BR". The check above keeps
            // the subtraction from going below zero.
            const std::string code = folder.substr(0, folder.size() - 6);
            EXPECT_TRUE(allowed.count(code)) << code;
            languages.insert(code);
            const PlistNode strings = Plist(read(entry.fullName), entry.fullName);
            EXPECT_FALSE(StringOf(strings, "DeckTitle").empty());
            for (const char* image : {"CoverOverlay.png", "BackOverlay.png"})
                EXPECT_TRUE(Engine::ImageFiles::Decode(read(folder + "/" + image)))
                    << folder << image;
            if (custom) continue;
            const Engine::Bytes cardBytes = read(folder + "/Cards.strings");
            // Plist reads the cards in either form; the count is there to show that at least one
            // deck uses the binary one.
            if (Engine::PropertyList::IsBinary(cardBytes)) ++binaryCards;
            const PlistNode cards = Plist(cardBytes, folder + "/Cards.strings");
            fewestCards = std::min(fewestCards, cards.dictionary.size());
            for (const auto& [cardId, text] : cards.dictionary)
                EXPECT_FALSE(text.string.empty()) << cardId;
        }
        // SIZE_MAX has to be ruled out by itself, since a deck with no card files would otherwise
        // pass the test for 40 cards.
        if (!custom && StringOf(record, "SectionID") != "hidden" && fewestCards != SIZE_MAX &&
            fewestCards >= 40)
            ++playable;
        // This one chime tells whether a deck brings its own sounds. If it does, every name in
        // RoundSoundNames must be there and decode; if not, none is asked for.
        if (zip->GetEntry("Additions/mp3/Correct Chime A.mp3")) {
            ++withSounds;
            for (const std::string& name : RoundSoundNames()) {
                auto audio = Engine::DecodeMp3(read("Additions/mp3/" + name + ".mp3"));
                EXPECT_TRUE(audio && audio->frames() > 0) << name;
            }
        }
        // Unpacked by the safe extractor, nothing is refused.
        TestSupport::TempDir dir;
        // Extracts the whole zip, including entries that the checks above never read.
        const auto result = Engine::ExtractZipToNewFolder(File(zipPath), dir.str());
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.refused.empty());
    }
    EXPECT_GE(playable, 12);
    EXPECT_GE(languages.size(), 3u);
    EXPECT_TRUE(languages.count("ar") || languages.count("he"));
    EXPECT_GE(binaryCards, 1);
    EXPECT_GE(withSounds, 1);
}

// The binary cards file reads back in the word list's order.
TEST(ServedTree, BinaryCardsFileKeepsTheWordListOrder) {
    auto zip = Engine::ZipArchive::Open(File(DeckZipPath(kSettings, "Food")));
    ASSERT_TRUE(zip);
    Engine::Bytes bytes;
    ASSERT_TRUE(zip->ReadEntry(*zip->GetEntry("en.lproj/Cards.strings"), bytes));
    ASSERT_TRUE(Engine::PropertyList::IsBinary(bytes));
    const PlistNode cards = Plist(bytes, "Cards.strings");
    // A list that can't be opened yields no words, which then shows up as a difference in size.
    std::ifstream list(ContentTest::kSources + "/decks/Food/en.txt");
    std::vector<std::string> words;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) words.push_back(line);
    // Fatal, so that the indexing below stays within both lists.
    ASSERT_EQ(cards.dictionary.size(), words.size());
    // Compared by position and not by card id, so cards that are all present but in another order
    // still fail.
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(cards.dictionary[i].second.string, words[i]);
}

}  // namespace
