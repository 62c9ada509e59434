/*
 * Pins down number formatting and parsing, letter casing and string order by comparing results
 * with literal expected values. Formatting goes from a value and an optional format to text;
 * parsing goes back and returns a value with a status, which separates malformed text from a
 * number out of range. The invariant culture serves for the bulk of the checks, with the
 * comma-decimal one as contrast where separators matter. Only the first test replaces the current
 * culture, through a scope object.
 */
#include "engine/core/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/errors.h"

namespace {

using Engine::Culture;
using Engine::NumberParseStatus;

// Addresses are compared, not contents: Current() must return the very Invariant() object before
// the inner block and again once the guard is destroyed at its closing brace.
TEST(Culture, InvariantIsCurrentByDefaultAndScopedCultureRestoresIt) {
    EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
    {
        // The guard needs a name. An unnamed temporary would end at the semicolon, and the checks
        // below would see the invariant culture again.
        Engine::ScopedCulture comma(Culture::CommaDecimal());
        EXPECT_EQ(Culture::Current().decimalSeparator(), ",");
        EXPECT_EQ(Culture::Current().name(), "de-DE");
        EXPECT_EQ(Culture::Current().ToString(0.5), "0,5");
    }
    EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
}

TEST(Culture, HalfRoundTripsThroughEachCulture) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ(inv.ToString(0.5), "0.5");
    auto back = inv.ParseDouble("0.5");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value, 0.5);

    const Culture& de = Culture::CommaDecimal();
    EXPECT_EQ(de.ToString(0.5), "0,5");
    EXPECT_EQ(de.ParseDouble("0,5").value, 0.5);
    // The group separator of one culture is the decimal point of the other.
    EXPECT_EQ(de.ParseDouble("1.234,5").value, 1234.5);
    EXPECT_EQ(inv.ParseDouble("1,234.5").value, 1234.5);
}

TEST(Culture, ShortestFormsSwitchToExponentWhereTheRuntimeDid) {
    const Culture& c = Culture::Invariant();
    struct Row {
        double value;
        const char* text;
    };
    // The rows straddle both switch points: 1e14 is written out but 1e15 takes an exponent, and
    // 0.0001 is written out but 0.00001 becomes "1E-05". Exponents carry a sign and at least two
    // digits, and negative zero keeps its minus.
    for (Row r :
         {Row{0.1, "0.1"}, Row{1.0 / 3, "0.3333333333333333"}, Row{-2.5, "-2.5"}, Row{0.0, "0"},
          Row{-0.0, "-0"}, Row{1e14, "100000000000000"}, Row{1e15, "1E+15"}, Row{0.0001, "0.0001"},
          Row{0.00001, "1E-05"}, Row{1.7976931348623157e308, "1.7976931348623157E+308"},
          Row{123456789012345680.0, "1.2345678901234568E+17"}})
        EXPECT_EQ(c.ToString(r.value), r.text) << r.value;
    // The float must be formatted as a float. Widened to double first, 0.1f would show digits such
    // as 0.10000000149.
    EXPECT_EQ(c.ToString(0.1f), "0.1");
    // Size alone doesn't decide the switch for floats: 16777216 needs all eight digits and is
    // written out, while the smaller 1e7f has one significant digit and takes an exponent.
    EXPECT_EQ(c.ToString(16777216.0f), "16777216");
    EXPECT_EQ(c.ToString(1e7f), "1E+07");
    EXPECT_EQ(c.ToString(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(c.ToString(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(c.ToString(0.1, "R"), "0.1");
}

TEST(Culture, FixedAndGroupedFormsRoundHalfAwayFromZero) {
    const Culture& c = Culture::Invariant();
    // 2.5 is an exact tie in binary, so it tells the rule apart from rounding half to even, which
    // would give "2".
    EXPECT_EQ(c.ToString(2.5, "F0"), "3");
    EXPECT_EQ(c.ToString(-2.5, "F0"), "-3");
    EXPECT_EQ(c.ToString(1.005, "F2"), "1.00");  // the binary value lies below the half
    EXPECT_EQ(c.ToString(3.14159, "F"), "3.14");
    EXPECT_EQ(c.ToString(1234567.891, "N2"), "1,234,567.89");
    EXPECT_EQ(Culture::CommaDecimal().ToString(1234567.891, "N1"), "1.234.567,9");
    // Rounding carries through every nine and adds an integer digit.
    EXPECT_EQ(c.ToString(999.999, "F2"), "1000.00");
    EXPECT_EQ(c.ToString(std::int64_t{-1234}, "N0"), "-1,234");
    EXPECT_EQ(c.ToString(42, "F2"), "42.00");
    // The minimum has no positive counterpart in 64 bits, so its digits can't be had by simply
    // negating it.
    EXPECT_EQ(c.ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    // Patterns round to the type's precision first, then to the pattern.
    EXPECT_EQ(c.ToString(0.1f, "0.00000000"), "0.10000000");
    // A double is cut to 15 significant digits first, which leaves 0.333333333333333, and the
    // sixteenth place is then filled with a zero.
    EXPECT_EQ(c.ToString(1.0 / 3, "0.0000000000000000"), "0.3333333333333330");
    // A negative value that the pattern rounds to zero loses its sign, unlike -0.0 without a
    // format.
    EXPECT_EQ(c.ToString(-0.0000001, "0.00"), "0.00");
    EXPECT_THROW(c.ToString(1.0, "X4"), Engine::FormatException);
}

TEST(Culture, IntegerGrammarAndStatus) {
    const Culture& c = Culture::Invariant();
    EXPECT_EQ(c.ParseInteger<int>("  42 \t").value, 42);
    EXPECT_EQ(c.ParseInteger<int>("-2147483648").value, std::numeric_limits<int>::min());
    EXPECT_EQ(c.ParseInteger<int>("+7").value, 7);
    // A minus sign is allowed for unsigned types as long as the value is zero; "-5" below is well
    // formed and so counts as Overflow.
    EXPECT_EQ(c.ParseInteger<unsigned>("-0").value, 0u);
    EXPECT_EQ(c.ParseInteger<std::uint64_t>("18446744073709551615").value,
              std::numeric_limits<std::uint64_t>::max());
    // Integers take no group separators, so "1,000" fails here although ParseDouble accepts
    // "1,234.5".
    for (const char* bad : {"", " ", "4.5", "1,000", "1e3", "--1", "12a", "+"})
        EXPECT_EQ(c.ParseInteger<int>(bad).status, NumberParseStatus::FormatError) << bad;
    // The last text is too long even for 64 bits, yet must still be reported as Overflow and not
    // wrap into range.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999999"})
        EXPECT_EQ(c.ParseInteger<int>(big).status, NumberParseStatus::Overflow) << big;
    EXPECT_EQ(c.ParseInteger<unsigned>("-5").status, NumberParseStatus::Overflow);
    EXPECT_EQ(c.ParseInteger<std::uint8_t>("256").status, NumberParseStatus::Overflow);
}

TEST(Culture, FloatGrammarAndStatus) {
    const Culture& c = Culture::Invariant();
    EXPECT_EQ(c.ParseDouble(" -1.5e3 ").value, -1500.0);
    EXPECT_EQ(c.ParseDouble(".5").value, 0.5);
    EXPECT_EQ(c.ParseDouble("5.").value, 5.0);
    EXPECT_EQ(c.ParseDouble("2E-2").value, 0.02);
    // NaN is unequal to itself, so an equality check would fail here.
    EXPECT_TRUE(std::isnan(c.ParseDouble("nan").value));
    EXPECT_EQ(c.ParseDouble("-Infinity").value, -std::numeric_limits<double>::infinity());
    for (const char* bad : {"", ".", "e5", "1e", "1.2.3", ",5", "abc", "1 2"})
        EXPECT_EQ(c.ParseDouble(bad).status, NumberParseStatus::FormatError) << bad;
    EXPECT_EQ(c.ParseDouble("1e400").status, NumberParseStatus::Overflow);
    EXPECT_EQ(c.ParseDouble("-1e400").status, NumberParseStatus::Overflow);
    // Too small isn't an error: underflow succeeds with zero, whereas too large gives Overflow.
    auto tiny = c.ParseDouble("1e-400");
    EXPECT_TRUE(tiny.ok());
    EXPECT_EQ(tiny.value, 0.0);
    // This fits a double but exceeds the largest float, about 3.4028e38, so the range check must
    // use the target type.
    EXPECT_EQ(c.ParseFloat("3.5e38").status, NumberParseStatus::Overflow);
    EXPECT_EQ(c.ParseFloat("0.1").value, 0.1f);
    EXPECT_EQ(Culture::CommaDecimal().ParseDouble("0.5").value, 5.0);  // "." groups there
}

TEST(Culture, CasingCoversLatinGreekAndCyrillicLetters) {
    const Culture& c = Culture::Invariant();
    EXPECT_EQ(c.ToUpper("hello World"), "HELLO WORLD");
    EXPECT_EQ(c.ToUpper("straße éÿ"), "STRAßE ÉŸ");  // one-to-one: ß stays
    // The last sigma becomes σ, not the word-final ς, because letters are mapped without regard to
    // their neighbours.
    EXPECT_EQ(c.ToLower("ÀÉÎÕÜ ŁŹ ΣΑΣ ПРИВЕТ"), "àéîõü łź σασ привет");
    EXPECT_EQ(c.ToUpper(U'ą'), U'Ą');
}

TEST(Culture, CultureOrderPutsBaseLettersFirstThenAccentsThenCase) {
    const Culture& c = Culture::Invariant();
    // Byte order would put "Banana" first, since capitals have lower codes than small letters.
    EXPECT_LT(c.Compare("apple", "Banana"), 0);
    EXPECT_LT(c.Compare("Banana", "cherry"), 0);
    // Case decides only when the letters are otherwise equal, and small comes before capital, the
    // reverse of the ordinal order tested below.
    EXPECT_LT(c.Compare("a", "A"), 0);
    EXPECT_EQ(c.Compare("a", "A", true), 0);
    EXPECT_LT(c.Compare("e", "é"), 0);
    EXPECT_LT(c.Compare("é", "f"), 0);
    EXPECT_LT(c.Compare("img12", "img12b"), 0);
    EXPECT_LT(c.Compare("-", "1"), 0);
    EXPECT_LT(c.Compare("1", "a"), 0);
    EXPECT_EQ(c.Compare("same", "same"), 0);
}

TEST(Culture, OrdinalComparisonsUseUtf16Units) {
    using Engine::StringComparison;
    EXPECT_LT(Engine::CompareStrings("ABC", "abc", StringComparison::Ordinal), 0);
    EXPECT_EQ(Engine::CompareStrings("ABC", "abc", StringComparison::OrdinalIgnoreCase), 0);
    // U+FF21 sorts after a surrogate pair's first unit in UTF-16, though before it in UTF-8.
    EXPECT_GT(Engine::CompareStrings("\xEF\xBC\xA1", "\xF0\x9F\x98\x80", StringComparison::Ordinal),
              0);
    EXPECT_TRUE(Engine::StringContains("Hello", "ELL", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(Engine::StringContains("Hello", "ELL", StringComparison::Ordinal));
    // An empty search text is found in any string, as with std::string::find.
    EXPECT_TRUE(Engine::StringContains("Hello", "", StringComparison::Ordinal));
}

}  // namespace
