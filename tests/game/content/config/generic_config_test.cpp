/*
 * Exercises the generic container with a bare item type, mostly on one shared document whose
 * entries each stand for a different case. Read takes the text through the parser and the
 * deserializer; the tests then ask the config for details by entry, by section or by name. Index
 * entries and items are separate: an entry names an item, and it keeps a result of its own when
 * that is a copy or a test variant. Many results depend on the date, so the fixture fixes the
 * clock first. The last tests cover sparse and refused documents.
 */
#include "game/content/config/generic_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/content/config/json_config_deserializer.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::DateTime;
using Engine::LogType;
using Engine::OrderedJson;

// The smallest item type the container can hold. IsAssetsLoaded always answers true, so the
// results below come from the active switch, the dates and the entries, not from assets.
class TestItem : public ConfigItem {
  public:
    bool IsAssetsLoaded() override { return true; }
};
using TestConfig = GenericConfig<TestItem>;

// Keeps order and duplicates, because the expected lists depend on both: the same item may be
// reached through several entries. A null pointer shows up as a marker instead of crashing the
// test.
std::vector<std::string> Names(const std::vector<std::shared_ptr<TestItem>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item ? item->name() : "<null>");
    return names;
}

class GenericConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        Engine::SetLocalTimeZone("UTC");
        // This day lies after the end of O (2020) and before the start of F (2030) and the end of
        // X (2035). Moving it past one of these dates changes the expected lists.
        const auto ticks = DateTime(2025, 6, 15, 12, 0, 0).Ticks();
        Engine::SetUtcClockSource([ticks] { return ticks; });
    }
    void TearDown() override {
        Engine::SetUtcClockSource(nullptr);
        Engine::SetLocalTimeZone("");
    }
    // Returns null both for text that does not parse and for a document the deserializer refuses,
    // so a caller cannot tell the two apart from the result.
    std::shared_ptr<TestConfig> Read(const char* text) {
        auto json = JSONConfigDeserializer::ParseDocument(text);
        return json ? JSONConfigDeserializer::DeserializeConfig<TestItem>(json) : nullptr;
    }
};

// A: switched off, B: valid, F: in the future, O: outdated, X copies Y with
// its own end date, T: an A/B test.
constexpr const char* kDocument = R"({
  "index": {
    "main": [
      {"id": "A", "type": "static", "alternates": [{"id": "B", "type": "static"},
                                                   {"id": "F", "type": "static"}]},
      {"name": "missing", "type": "static", "alternates": [{"id": "B", "type": "static"},
                                                           {"id": "O", "type": "static"}]},
      {"id": "X", "type": "static"},
      {"id": "T", "type": "abtest", "alternates": [{"id": "B", "type": "static"}]},
      {"id": "rot", "type": "iterator", "slots": [{"id": "B", "type": "static"}]}
    ],
    "side": [{"id": "F", "type": "static"}, {"id": "B", "type": "static"}]
  },
  "abtests": {
    "T": {"beckon-resource-uid": "res", "values": {"control": {"name": "B", "overrides": {"active": false}}}},
    "dropped": {"values": {}}
  },
  "items": {
    "A": {"active": false},
    "B": {},
    "F": {"start-date": "01/01/2030"},
    "O": {"end-date": "01/01/2020"},
    "Y": {"end-date": "01/01/2040", "keep": 1},
    "X": {"#COPY_ITEM": "Y", "end-date": "01/01/2035"}
  },
  "extras": 5
})";

TEST_F(GenericConfigTest, ReadsTheDocumentAndLogsUnknownRootKeys) {
    // The capture has to exist before Read, since the message is logged while the document is
    // being read. An unknown root key is reported but does not refuse the document.
    TestSupport::LogCapture log;
    auto config = Read(kDocument);
    ASSERT_TRUE(config);
    EXPECT_TRUE(log.Contains(LogType::Error, "Unknown element extras at root level"));
    ASSERT_TRUE(config->index);
    EXPECT_EQ(config->index->size(), 2u);
    EXPECT_EQ(config->index->begin()->first, "main");
    EXPECT_EQ(config->abtests->size(), 1u);  // a test without its resource is dropped
    // Y is counted although no index entry names it; it serves as the source that X copies.
    EXPECT_EQ(config->items->size(), 6u);
    const auto& rot = config->index->at("main")[4];
    EXPECT_EQ(rot->type, "iterator");
    EXPECT_EQ(rot->slots.size(), 1u);
    // The slots of an iterator entry are read and stored, but the entry itself yields no details.
    EXPECT_FALSE(config->GenerateDetails(rot));
}

TEST_F(GenericConfigTest, ActiveDetailsFallBackToValidAlternates) {
    auto config = Read(kDocument);
    ASSERT_TRUE(config);
    // A is off, so its alternate B stands in; X yields its copy, which bears the name Y. The
    // entries "missing", T and rot add nothing to the list.
    EXPECT_EQ(Names(*config->GetActiveDetails("main")), (std::vector<std::string>{"B", "Y"}));
    EXPECT_EQ(Names(*config->GetActiveDetails("")),
              (std::vector<std::string>{"B", "Y", "B"}));  // side: F is in the future
    const auto& all = config->GetAllDetailsWithAlternates();
    // This list is not filtered by validity: A is off and F has not started, yet both appear. The
    // alternates of "missing" and T are absent, as those entries have no details of their own.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"A", "B", "F", "Y", "F", "B"}));
    // The result is a reference to a list with a fixed address, not a new list for each call.
    EXPECT_EQ(&config->GetAllDetailsWithAlternates(), &all);
    EXPECT_EQ(Names(config->GetAllActiveDetails()), (std::vector<std::string>{"B", "Y", "B"}));
    // F is the other alternate of this entry and drops out because it starts in 2030.
    EXPECT_EQ(Names(config->GetValidAlternates(config->index->at("main")[0])),
              std::vector<std::string>{"B"});
    // The raw switch and the end date decide; future items stay in.
    EXPECT_EQ(Names(config->GetAllNotOutdatedItems()),
              (std::vector<std::string>{"B", "F", "B", "Y", "B", "F", "B"}));

    TestSupport::LogCapture log;
    // An unknown section gives null, not an empty list, so the result must be tested before it is
    // dereferenced. An empty name is different: it stands for all sections.
    EXPECT_FALSE(config->GetActiveDetails("nowhere"));
    EXPECT_TRUE(log.Contains(LogType::Error, "no such section as nowhere in "));
}

TEST_F(GenericConfigTest, CopiedItemsAreNamedLikeTheirSourceAndKept) {
    auto config = Read(kDocument);
    ASSERT_TRUE(config);
    const auto& entry = config->index->at("main")[2];
    const auto copy = config->GenerateDetails(entry);
    ASSERT_TRUE(copy);
    // The entry asks for X, but the copy carries the name of its source. Code that looks for "X"
    // by the item's name would not find it.
    EXPECT_EQ(copy->name(), "Y");
    // X's own keys win over those of Y: 2035 replaces 2040, while "keep", which X does not give,
    // comes through from Y.
    EXPECT_EQ(copy->endDate(), DateTime(2035, 1, 1));
    EXPECT_EQ(copy->CopyItem(), "Y");
    EXPECT_EQ((*copy->GetMetaData())["keep"], 1);
    // The same pointer comes back because the entry keeps its copy. The checks that follow show
    // the copy is a separate object and that its date did not leak into Y.
    EXPECT_EQ(config->GenerateDetails(entry), copy);
    EXPECT_NE(copy, config->items->at("Y"));
    EXPECT_EQ(config->items->at("Y")->endDate(), DateTime(2040, 1, 1));
    // A plain static entry hands out the file's own item.
    EXPECT_EQ(config->GenerateDetails(config->index->at("side")[1]), config->items->at("B"));
    // The entry stays empty after handing out a shared item, so a filled item field marks an entry
    // that has made its own.
    EXPECT_FALSE(config->index->at("side")[1]->item);
}

TEST_F(GenericConfigTest, AbTestEntries) {
    auto config = Read(kDocument);
    ASSERT_TRUE(config);
    const auto& entry = config->index->at("main")[3];
    // The engagement service answers "": no variant, and the alternates are
    // not tried.
    EXPECT_FALSE(config->GenerateDetails(entry));
    EXPECT_FALSE(config->GenerateActiveDetails(entry));

    // The manager is static and shared by all tests, so the old one is saved and put back.
    const auto saved = ABTestItem::engagementManager;
    // Handing back the fallback leads to "control", the one value the document lists: item B with
    // its active switch overridden to false.
    ABTestItem::engagementManager = [](auto, auto, std::string_view fallback) {
        return std::string(fallback);
    };
    const auto variant = config->GenerateDetails(entry);
    // Restored before the ASSERT, which leaves the function on failure and would otherwise let the
    // replacement leak into later tests.
    ABTestItem::engagementManager = saved;
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->name(), "B");
    EXPECT_FALSE(variant->active());
    // The override applies to the variant alone; the shared item B that other entries hand out
    // stays active.
    EXPECT_TRUE(config->items->at("B")->active());
    // The original manager is back by now, and it gave no variant before. The entry still returns
    // one because it kept the first result.
    EXPECT_EQ(config->GenerateDetails(entry), variant);
}

TEST_F(GenericConfigTest, LookupsByName) {
    auto config = Read(kDocument);
    ASSERT_TRUE(config);
    TestSupport::LogCapture log;
    // A lookup works before details are generated, but logs an error; the flag is what silences
    // it.
    EXPECT_EQ(config->GetDetails("B"), config->items->at("B"));
    EXPECT_EQ(log.Count(LogType::Error, "Bundle details have not yet been generated!"), 1u);
    EXPECT_EQ(config->GetDetails("F", "side"), config->items->at("F"));
    // A section name limits the search: A exists in main, but that does not help a search in side.
    EXPECT_FALSE(config->GetDetails("A", "side"));
    EXPECT_FALSE(config->GetDetails("A", "nowhere"));
    EXPECT_FALSE(config->GetDetails("missing"));  // found, but its item is not in the file
    // Names are matched by exact case, so "b" does not find B.
    EXPECT_FALSE(config->GetDetails("b"));

    // The overload without arguments covers the whole index and sets the flag. X's entry now holds
    // its copy without having been asked for.
    config->GenerateDetails();
    EXPECT_TRUE(config->detailsGenerated);
    EXPECT_TRUE(config->index->at("main")[2]->item);
    // A second capture starts empty, so the error logged by the first lookup does not count here.
    TestSupport::LogCapture quiet;
    config->GetDetails("B");
    EXPECT_EQ(quiet.Count(LogType::Error), 0u);

    // A kind container shares the index, tests and items.
    TestConfig shared(*config);
    EXPECT_EQ(shared.items, config->items);
    EXPECT_EQ(shared.index, config->index);
    // The flag belongs to each container and is not taken over, even though the shared entries are
    // already filled.
    EXPECT_FALSE(shared.detailsGenerated);
}

TEST_F(GenericConfigTest, DocumentsWithoutIndexOrWithEmptyResultsAreQuiet) {
    // "bundles" is accepted as a root key for items, just like "items".
    auto config = Read(R"({"bundles": {"A": {"active": false}}})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->items->size(), 1u);
    // Without an index the empty section name still gives a list, merely an empty one, so
    // dereferencing it is valid here.
    EXPECT_TRUE(config->GetActiveDetails("")->empty());
    EXPECT_TRUE(config->GetAllDetailsWithAlternates().empty());
    EXPECT_TRUE(config->GetAllNotOutdatedItems().empty());

    // A root key given again replaces what the first made.
    auto twice = Read(R"({"items": {"A": {}}, "index": {}, "items": {"B": {"x": 1, "x": 2}}})");
    ASSERT_TRUE(twice);
    // The second "items" replaces the first instead of merging with it: B is left and A is gone.
    // The repeated key "x" inside B is accepted as well, whereas a repeated item name is refused
    // in the next test.
    ASSERT_EQ(twice->items->size(), 1u);
    EXPECT_EQ(twice->items->begin()->first, "B");

    // An entry without a name shows nothing, even beside an item named "".
    auto nameless = Read(R"({"index": {"s": [{"type": "static"}]}, "items": {"": {}}})");
    ASSERT_TRUE(nameless);
    EXPECT_TRUE(nameless->GetActiveDetails("s")->empty());
}

TEST_F(GenericConfigTest, DamagedDocumentsAreRefusedWithALogLine) {
    // The cases damage one level at a time, from the root down to single fields, and end with text
    // that breaks off. Repeated names of items and sections are included because one of the two
    // would otherwise be lost without notice.
    const char* cases[] = {
        "[1, 2]",
        R"({"index": []})",
        R"({"index": {"main": {"id": "A"}}})",
        R"({"index": {"main": [5]}})",
        R"({"index": {"main": [{"id": 5}]}})",
        R"({"index": {"main": [{"id": "A", "alternates": {}}]}})",
        R"({"abtests": {"T": 3}})",
        R"({"abtests": {"T": {"beckon-resource-uid": "r", "values": []}}})",
        R"({"items": []})",
        // An item must be an object: anything else would read every key as
        // absent and count as a valid item of defaults.
        R"({"items": {"A": 5}})",
        R"({"items": {"A": {}, "B": "oops"}})",
        R"({"bundles": {"A": [1, 2]}})",
        R"({"items": {"A": null}})",
        R"({"items": {"A": {}, "A": {"active": false}}})",
        R"({"index": {"main": [], "main": []}})",
        "{\"items\": ",
    };
    for (const char* text : cases) {
        // A new capture for each case keeps the counts apart, so exactly one refusal line is
        // required per document, whether the parser or the deserializer turned it down.
        TestSupport::LogCapture log;
        EXPECT_FALSE(Read(text)) << text;
        EXPECT_EQ(log.Count(LogType::Error, "Configuration document refused"), 1u) << text;
    }
}

}  // namespace
}  // namespace Charadix
