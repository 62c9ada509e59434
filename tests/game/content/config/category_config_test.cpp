/*
 * Checks how a categories document is read into a container, what happens to members of the wrong
 * kind and how one category is written back as text. Read returns whether the document as a whole
 * was usable and reports problems to the log, so the tests look at the return value, the filled
 * container and the captured lines together.
 */
#include "game/content/config/category_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::LogType;

TEST(CategoryConfigTest, ReadsCategoriesInDocumentOrder) {
    Engine::Debug::SetConsoleEcho(false);
    CategoryConfigContainer container;
    // Opened before the read, so the zero below also shows that the unknown keys "colour" and
    // "version" are passed over silently.
    TestSupport::LogCapture log;
    ASSERT_TRUE(CategoryConfigContainer::Read(R"({
        "categories": {
          "Movies": {"theme": 2, "decks": {"classics": ["a.Deck.Noir"], "new": ["a.Deck.Space", "a.Deck.Heist"]}},
          "Animals": {"theme": -1, "colour": "red"},
          "Food": {"decks": {}}
        },
        "version": 3})",
                                              container));
    EXPECT_EQ(log.Messages().size(), 0u);
    ASSERT_EQ(container.categories.size(), 3u);
    // Document order, not key order: a sorted map would begin with "Animals".
    EXPECT_EQ(container.categories.begin()->first, "Movies");
    const CategoryConfig& movies = container.categories.at("Movies");
    EXPECT_EQ(movies.theme, 2);
    ASSERT_EQ(movies.decks.size(), 2u);
    EXPECT_EQ(movies.decks.begin()->first, "classics");
    EXPECT_EQ(movies.decks.at("new"), (std::vector<std::string>{"a.Deck.Space", "a.Deck.Heist"}));
    EXPECT_EQ(container.categories.at("Animals").theme, -1);
    EXPECT_TRUE(container.categories.at("Animals").decks.empty());
    EXPECT_EQ(container.categories.at("Food").theme, 0);

    // Written back in field order.
    EXPECT_EQ(
        CategoryConfig::Map().WriteText(movies),
        R"({"theme":2,"decks":{"classics":["a.Deck.Noir"],"new":["a.Deck.Space","a.Deck.Heist"]}})");
}

// The depth of the mistake decides. A document, a "categories" member or a category that is no
// object fails the whole read, while a wrong value deeper down is reported and the category stays.
TEST(CategoryConfigTest, MembersOfTheWrongKindAreReportedAndSkipped) {
    Engine::Debug::SetConsoleEcho(false);
    struct Case {
        const char* text;
        bool read;
        std::size_t categories;
    };
    const Case cases[] = {
        {"not json", false, 0},
        {"[1]", false, 0},
        {R"({"categories": []})", false, 0},
        {R"({"categories": {"A": 5}})", false, 0},
        // A category field of the wrong kind keeps its default, the rest reads.
        {R"({"categories": {"A": {"theme": "two", "decks": {"g": ["x"]}}}})", true, 1},
        {R"({"categories": {"A": {"decks": {"g": [1]}}, "B": {"theme": 1}}})", true, 2},
        {"{}", true, 0},
    };
    for (const Case& c : cases) {
        CategoryConfigContainer container;
        TestSupport::LogCapture log;
        EXPECT_EQ(CategoryConfigContainer::Read(c.text, container), c.read) << c.text;
        EXPECT_EQ(container.categories.size(), c.categories) << c.text;
        // Everything but the empty document has something to report.
        EXPECT_EQ(log.Count(LogType::Error, "Categories document") > 0, std::string(c.text) != "{}")
            << c.text;
    }
    CategoryConfigContainer container;
    // Looks at the values that the table only counts: "two" is no number, so the theme stays 0,
    // and the decks after it are still read.
    CategoryConfigContainer::Read(
        R"({"categories": {"A": {"theme": "two", "decks": {"g": ["x"]}}}})", container);
    EXPECT_EQ(container.categories.at("A").theme, 0);
    EXPECT_EQ(container.categories.at("A").decks.at("g"), std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace Charadix
