/*
 * Pins down the text helpers by exact input and output: tag and plural substitution, natural
 * ordering, number formatting, identifier casing and path joining. Most checks call a static
 * function on a literal and compare the result, so the tests share no state. Null text is passed
 * as std::nullopt, and its treatment differs by function: it may sort last, compare equal, throw
 * or count as empty. Formatting depends on the current culture, which one test switches for the
 * rest of its scope.
 */
#include "framework/foundation/text/text_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/culture.h"

namespace {

using Tavrix::AlphanumComparatorFast;
using Tavrix::PathExtensions;
using Tavrix::StringExtensions;
using Tavrix::TextUtils;

TEST(TextUtilsTags, FillTagsReplacesEveryKeyInOrder) {
    std::vector<std::pair<std::string, std::string>> tags{{"{remaining-time}", "2d 05h"},
                                                          {"{price}", "1.99"}};
    EXPECT_EQ(TextUtils::FillTags("Ends in {remaining-time}", tags), "Ends in 2d 05h");
    EXPECT_EQ(TextUtils::FillTags("{price} or {price}", tags), "1.99 or 1.99");
    EXPECT_EQ(TextUtils::FillTags("nothing here", tags), "nothing here");
    // A later entry sees what an earlier one wrote.
    std::vector<std::pair<std::string, std::string>> chain{{"{a}", "{b}"}, {"{b}", "x"}};
    // The first entry turns "{a}" into "{b}" and the second turns that into "x". With the entries
    // swapped the result would be "{b}", so the order of the list matters.
    EXPECT_EQ(TextUtils::FillTags("{a}", chain), "x");

    Engine::ValueMap untyped;
    untyped.Set("{n}", 3);
    untyped.Set("{ok}", true);
    EXPECT_EQ(TextUtils::FillTags("{n} {ok}", untyped), "3 True");
    untyped.Set("{null}", Engine::Value());
    // The text has no tag at all, yet the null value still throws, so values are converted whether
    // or not their key occurs.
    EXPECT_THROW(TextUtils::FillTags("x", untyped), Engine::NullReferenceException);
}

TEST(TextUtilsTags, PluralTagsPickTheSingularOnlyForOne) {
    for (auto [count, expected] :
         {std::pair{1, "card"}, std::pair{0, "cards"}, std::pair{2, "cards"}}) {
        std::map<std::string, int> counts{{"n", count}};
        EXPECT_EQ(TextUtils::HandlePlurarl("<n:card:cards>", counts), expected) << count;
    }
    std::map<std::string, int> counts{{"d", 1}, {"c", 5}};
    // A name without a count, such as x, leaves its tag untouched, and d may be used by more than
    // one tag.
    EXPECT_EQ(
        TextUtils::HandlePlurarl("<d:deck:decks>, <c:card:cards>, <d:it:them>, <x:a:b>", counts),
        "deck, cards, it, <x:a:b>");
    // The plural form may hold ":", the singular may not; an unclosed tag stays.
    EXPECT_EQ(TextUtils::HandlePlurarl("<c:a:b:c> <c:open", counts), "b:c <c:open");
}

TEST(TextUtilsNatural, DigitRunsCompareAsNumbersAndNullsSortLast) {
    auto cmp = [](Tavrix::NullableText a, Tavrix::NullableText b) {
        return TextUtils::CompareNaturalAscending(a, b);
    };
    // Compared character by character, "a10" would come first because '1' is below '2'; as
    // numbers, 2 is below 10.
    EXPECT_LT(cmp("a2", "a10"), 0);
    EXPECT_GT(cmp("a10", "a2"), 0);
    EXPECT_LT(cmp("file", "file1"), 0);
    EXPECT_EQ(cmp("abc", "ABC"), 0);
    EXPECT_GT(TextUtils::CompareNaturalAscendingCaseSensitive("abc", "ABC"), 0);
    EXPECT_EQ(TextUtils::CompareNaturalAscendingCaseInsensitive("x7y", "X7Y"), 0);
    EXPECT_LT(cmp("a", std::nullopt), 0);
    EXPECT_GT(cmp(std::nullopt, "a"), 0);
    EXPECT_EQ(cmp(std::nullopt, std::nullopt), 0);
    // A number part sorts before a text part; a run beyond 32 bits is text.
    EXPECT_LT(cmp("1", "a"), 0);
    // 99999999999 does not fit in 32 bits and becomes a text part, which sorts after the number 5.
    EXPECT_GT(cmp("x99999999999", "x5"), 0);

    std::vector<std::string> names{"deck10", "deck2", "Deck1", "deck"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return TextUtils::CompareNaturalAscending(a, b) < 0;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"deck", "Deck1", "deck2", "deck10"}));
}

TEST(TextUtilsNatural, AlphanumComparatorChunksDigitsAndText) {
    AlphanumComparatorFast c;
    EXPECT_LT(c.Compare("img2", "img10"), 0);
    EXPECT_EQ(c.Compare("img12", "img12b"), -1);
    EXPECT_EQ(c.Compare("same7", "same7"), 0);
    // Null on either side gives 0 here, whereas CompareNaturalAscending puts null last, so the two
    // are not interchangeable for lists that hold nulls.
    EXPECT_EQ(c.Compare(std::nullopt, "x"), 0);
    EXPECT_EQ(c.Compare("x", std::nullopt), 0);
    // Both runs exceed 32 bits and are still ordered by value, 11 digits before 12, unlike in
    // CompareNaturalAscending, where such runs are text.
    EXPECT_LT(c.Compare("a99999999999", "a100000000000"), 0);
    EXPECT_LT(c.Compare("apple2", "Banana1"), 0);  // culture order, not ordinal
}

TEST(TextUtilsText, CommonPartSplitAndContains) {
    EXPECT_EQ(TextUtils::ReturnCommonPart({"abc", "abd", "abe"}), "ab");
    // Only the last entry differs, so the prefix must be checked against the whole list.
    EXPECT_EQ(TextUtils::ReturnCommonPart({"xa", "xa", "xa", "xb"}), "x");
    EXPECT_EQ(TextUtils::ReturnCommonPart({"only"}), "only");
    EXPECT_EQ(TextUtils::ReturnCommonPart({}), "");
    EXPECT_EQ(TextUtils::ReturnCommonPart({"préfix", "prédire"}), "pré");
    EXPECT_EQ(TextUtils::SplitWithWhiteSpaces("  a\tb\r\n c  "),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(TextUtils::SplitWithWhiteSpaces(" \t ").empty());
    EXPECT_TRUE(
        TextUtils::ContainsAny("Hello", {"x", "ELL"}, Engine::StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(TextUtils::ContainsAny("Hello", {"x", "ELL"}, Engine::StringComparison::Ordinal));
    EXPECT_FALSE(TextUtils::ContainsAny("Hello", {}, Engine::StringComparison::Ordinal));
    // An empty candidate is contained in any text, while an empty candidate list above matches
    // nothing.
    EXPECT_TRUE(TextUtils::ContainsAny("Hello", {""}, Engine::StringComparison::Ordinal));
}

TEST(TextUtilsNumbers, PreciseToStringPadsAfterRoundingToTheTypesPrecision) {
    EXPECT_EQ(TextUtils::PreciseToString(0.1f), "0.10000000");
    // A double is rounded to 15 significant digits and then padded to 16 decimals, which explains
    // the final 0.
    EXPECT_EQ(TextUtils::PreciseToString(1.0 / 3), "0.3333333333333330");
    EXPECT_EQ(TextUtils::PreciseToString(-2.5f), "-2.50000000");
    // A float keeps 7 significant digits, so 123456.789 becomes 123456.8 before it is padded to 8
    // decimals.
    EXPECT_EQ(TextUtils::PreciseToString(123456.789f), "123456.80000000");
    EXPECT_EQ(TextUtils::PreciseToString(Engine::Vector2(1, 2)), "(1.00000000,2.00000000)");
    EXPECT_EQ(TextUtils::PreciseToString(Engine::Vector3(1, 2, 3)),
              "(1.00000000,2.00000000,3.00000000)");
    // Comes last because it changes the decimal mark until the end of the test. The separator
    // between vector components stays a comma in either culture.
    Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
    EXPECT_EQ(TextUtils::PreciseToString(0.1f), "0,10000000");
    EXPECT_EQ(TextUtils::PreciseToString(Engine::Vector2(1, 2)), "(1,00000000,2,00000000)");
}

TEST(TextUtilsCase, WordsSplitOnUnicodeWhiteSpaceAndAnyLengthIsSafe) {
    struct Case {
        const char* text;
        const char* snake;
        const char* pascal;
    } cases[] = {
        {"deck\u2003name", "deck_name", "DeckName"},  // em space
        {"deck\u00A0name\u3000list", "deck_name_list", "DeckNameList"},
        {"\u2028line\u2029para\u0085", "line_para", "LinePara"},
        {"a\u200Bb", "a\u200Bb", "A\u200Bb"},  // zero width: no white space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtils::ToSnakeCase(c.text), c.snake);
        EXPECT_EQ(TextUtils::ToPascalCase(c.text), c.pascal);
    }

    // Long texts without and with spaces: no recursion to exhaust.
    const std::string letters(30000, 'a');
    EXPECT_EQ(TextUtils::ToSnakeCase(letters), letters);
    std::string spaced;
    for (int i = 0; i < 20000; ++i) spaced += "ab ";
    // Each of the 20000 "ab " groups becomes "Ab": two letters kept, the space dropped.
    EXPECT_EQ(TextUtils::ToPascalCase(spaced).size(), 40000u);
}

TEST(TextUtilsCase, IdentifierCasesAndTheirErrors) {
    EXPECT_EQ(TextUtils::ToCamelCase("Hello big World"), "helloBigWorld");
    EXPECT_EQ(TextUtils::ToPascalCase("Hello big World"), "HelloBigWorld");
    EXPECT_EQ(TextUtils::ToSnakeCase("Hello big World"), "hello_big_world");
    EXPECT_EQ(TextUtils::ToSnakeCase(" \t\n "), "");
    EXPECT_EQ(TextUtils::ToPascalCase("élan vital"), "ÉlanVital");
    // Null throws and names the parameter, in contrast to blank text, which gives an empty string
    // above.
    for (auto f : {&TextUtils::ToCamelCase, &TextUtils::ToPascalCase, &TextUtils::ToSnakeCase}) {
        try {
            f(std::nullopt);
            FAIL();
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.paramName(), "text");
        }
    }
    EXPECT_EQ(StringExtensions::ToSentenceCase("helloWorldAgain"), "Hello world again");
    EXPECT_EQ(StringExtensions::ToTitleCase("helloWorldAgain"), "Hello World Again");
    EXPECT_EQ(StringExtensions::ToSentenceCase(""), "");
    // Upper-casing first turns "aBC" into "ABC", which has no step from lower to upper case to
    // split at; scanning first would find one between "a" and "B".
    EXPECT_EQ(StringExtensions::ToTitleCase("aBC"),
              "ABC");  // the first letter is upper-cased before the scan
}

TEST(TextUtilsBuilders, AppendingContentsAndCollections) {
    std::string sb = "ab";
    TextUtils::AppenStringBuilderContents(sb, "cd");
    EXPECT_EQ(sb, "abcd");
    TextUtils::Clear(sb);
    EXPECT_EQ(sb, "");
    TextUtils::AppendCollection(sb, {"a", "b", "c"}, ", ");
    EXPECT_EQ(sb, "a, b, c");
    // Without a separator the items are joined directly, and nothing is put between them and the
    // text already there.
    TextUtils::AppendCollection(sb, {"x", "y"});
    EXPECT_EQ(sb, "a, b, cxy");
    std::string text = "a";
    // An empty search text would match at every position, so it is rejected.
    EXPECT_THROW(TextUtils::ReplaceAll(text, "", "b"), Engine::ArgumentException);
}

TEST(PathExtensionsTest, ConvertAndCombine) {
    EXPECT_EQ(PathExtensions::CombineRemotePath("assets/", "/decks/a.png"), "assets/decks/a.png");
    // Just one slash is evened out at the joint: "a//" loses one and the join adds one back, so a
    // double slash survives.
    EXPECT_EQ(PathExtensions::CombineRemotePath("a//", "b"), "a//b");
    EXPECT_EQ(PathExtensions::CombineRemotePath("a\\b", "c"), "a/b/c");
    // With false as the last argument backslashes are not converted, so the one ending "a\" does
    // not count as a separator and a "/" is still added.
    EXPECT_EQ(PathExtensions::CombinePath("a\\", "b", '/', false), "a\\/b");
    EXPECT_EQ(PathExtensions::ToAbsoluteRemotePath("x\\y"), "/x/y");
    EXPECT_EQ(PathExtensions::ToAbsoluteRemotePath("/x"), "/x");
    // Empty and null paths both give the root, and a leading slash that is already there is not
    // doubled.
    EXPECT_EQ(PathExtensions::ToAbsoluteRemotePath(""), "/");
    EXPECT_EQ(PathExtensions::ToAbsoluteRemotePath(std::nullopt), "/");
    EXPECT_EQ(PathExtensions::ConvertPath("a/b\\c", '|'), "a|b|c");
    EXPECT_EQ(PathExtensions::ToLocalPath("a\\b"), "a/b");
}

}  // namespace
