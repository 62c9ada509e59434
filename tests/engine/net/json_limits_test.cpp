#include "engine/net/json/json_limits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "tests/support/deep_documents.h"

namespace {

namespace OutsideJson = Engine::OutsideJson;
using TestSupport::DeepJson;

TEST(OutsideJson, MeasuresNestingOutsideStrings) {
    struct Case {
        const char* name;
        std::string text;
        int limit;
        bool deeper;
    };
    const Case cases[] = {
        {"flat", R"({"a":1,"b":[1,2]})", 2, false},
        {"one past", R"({"a":[[1]]})", 2, true},
        {"brackets inside a string", R"({"a":"[[[[{{{{"})", 1, false},
        {"an escaped quote keeps the string open", R"(["\"[[[[", 1])", 1, false},
        {"an escaped backslash ends the escape", R"(["\\", [[1]]])", 2, true},
        {"closers first never go below zero", "]]]][[", 2, false},
        {"not JSON is measured too", "[[[ garbage", 2, true},
        {"empty", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutsideJson::NestsDeeperThan(c.text, c.limit), c.deeper);
    }
}

// A hundred thousand levels (about 200 KB) would end the process wherever
// a value is copied, written or walked; it is refused before it is parsed,
// quickly, while the deepest document the cap allows still reads.
TEST(OutsideJson, RefusesDocumentsPastTheCapBeforeParsing) {
    for (const bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        const auto started = std::chrono::steady_clock::now();
        std::string error;
        const auto refused = OutsideJson::Parse(DeepJson(100'000, objects), &error);
        EXPECT_TRUE(refused.is_discarded());
        EXPECT_NE(error.find("nests deeper than 512"), std::string::npos) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

        const auto atCap = OutsideJson::Parse(DeepJson(OutsideJson::kMaxDepth, objects), &error);
        ASSERT_FALSE(atCap.is_discarded()) << error;
        const auto copy = atCap;  // copies recurse: within the cap they are safe
        EXPECT_EQ(copy, atCap);
        EXPECT_TRUE(
            OutsideJson::Parse(DeepJson(OutsideJson::kMaxDepth + 1, objects)).is_discarded());
    }
    std::string error;
    EXPECT_TRUE(OutsideJson::Parse("{\"a\":", &error).is_discarded());
    EXPECT_EQ(error, "the text is not JSON");
}

}  // namespace
