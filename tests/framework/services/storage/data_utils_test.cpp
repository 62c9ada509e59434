/*
 * Checks the conversion, lookup, hashing, XOR, random text and cloning helpers against fixed
 * inputs and results. The conversions share one rule: a value that can't be read gives the
 * caller's default, while a readable value that is out of range is clamped to the nearest limit.
 * Number text follows the current culture unless a call names one, so some tests switch the
 * culture for their own scope. The lookup helpers combine a search in a map or list with these
 * conversions.
 */
#include "framework/services/storage/data_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/math/random.h"

namespace Tavrix {
// The values have gaps so that a value can't be confused with a position: 2 is Angry, while the
// entry at index 2 is Happy.
enum class Mood { Calm = 0, Angry = 2, Happy = 5 };
// An explicit specialization has to stand in a namespace that encloses the primary template, which
// is why Tavrix is reopened here. The array size must match the number of entries.
template <>
struct EnumNames<Mood> {
    static constexpr std::array<std::pair<Mood, std::string_view>, 3> members{
        {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}, {Mood::Happy, "Happy"}}};
};
}  // namespace Tavrix

namespace {

using Engine::Value;
using Tavrix::DataUtils;

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

TEST(DataUtilsInt, TextNumbersAndOverflowsClampBySign) {
    struct Row {
        Value value;
        std::int32_t expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves go to the even neighbour: 4.5 gives 4, 5.5 gives 6 and -1.5 gives -2. Text and
    // numbers beyond the range stop at the limit of their sign, and NaN gives the minimum. The
    // default -7 equals no converted result, so it marks the rows that could not be read.
    const Row rows[] = {
        {"42", 42},
        {"  42  ", 42},
        {"4.5", 4},
        {"5.5", 6},
        {"-1.5", -2},
        {"", -7},
        {"abc", -7},
        {"   ", -7},
        {Value(), -7},
        {"99999999999", kIntMax},
        {"-99999999999", kIntMin},
        {"1e20", kIntMax},
        {1e20, kIntMax},
        {nan, kIntMin},
        {-1e20, kIntMin},
        {2.5, 2},
        {0.5, 0},
        {1.5f, 2},
        {true, 1},
        {std::int64_t{1} << 40, kIntMax},
        {-(std::int64_t{1} << 40), kIntMin},
        {std::uint64_t{5}, 5},
        {"1,000", 1000},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DataUtils::SafeToInt(r.value, -7), r.expected) << r.value.ToString();
}

TEST(DataUtilsInt, CommaCultureReadsItsOwnDecimalSeparator) {
    // Holds for this scope only. The comma is now the decimal separator, so "4,5" is four and a
    // half and rounds to the even 4, while in the test above "1,000" is read as one thousand.
    Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
    EXPECT_EQ(DataUtils::SafeToInt("4,5"), 4);
    EXPECT_EQ(DataUtils::SafeToInt("5,5"), 6);
    EXPECT_EQ(DataUtils::SafeToDouble("0,25"), 0.25);
    EXPECT_EQ(DataUtils::SafeToString(0.5), "0,5");
}

TEST(DataUtilsInt, OtherWidthsClampToTheirOwnLimits) {
    EXPECT_EQ(DataUtils::SafeToUnsignedInt("-5", 9), 0u);
    // Out of range is not a failure: -5 is clamped to 0, and the default 9 is not used.
    EXPECT_EQ(DataUtils::SafeToUnsignedInt(-5, 9), 0u);
    EXPECT_EQ(DataUtils::SafeToUnsignedInt("99999999999"), 4294967295u);
    EXPECT_EQ(DataUtils::SafeToByte(300), 255);
    EXPECT_EQ(DataUtils::SafeToByte(-1, 9), 0);
    // The sign is kept when the value is read; taking over the bit pattern would give 255.
    EXPECT_EQ(DataUtils::SafeToByte(std::int8_t{-1}, 9), 0);
    EXPECT_EQ(DataUtils::SafeToByte("255"), 255);
    EXPECT_EQ(DataUtils::SafeToLong(true), 1);
    EXPECT_EQ(DataUtils::SafeToLong("-99999999999999999999"),
              std::numeric_limits<std::int64_t>::min());
    // The largest 64-bit signed value is about 9.22e18, so 9.3e18 is just too large.
    EXPECT_EQ(DataUtils::SafeToLong(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DataUtils::SafeToLong("9223372036854775807"),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DataUtils::SafeToUnsignedLong("18446744073709551616"),
              std::numeric_limits<std::uint64_t>::max());
    // Rounds to zero, so it is in range for an unsigned type.
    EXPECT_EQ(DataUtils::SafeToUnsignedLong(-0.4), 0u);
    EXPECT_EQ(DataUtils::SafeToUnsignedLong(std::uint64_t{18446744073709551615u}),
              std::numeric_limits<std::uint64_t>::max());
}

TEST(DataUtilsReal, OneStageConversionsClampOverflowingText) {
    constexpr double dmax = std::numeric_limits<double>::max();
    constexpr float fmax = std::numeric_limits<float>::max();
    EXPECT_EQ(DataUtils::SafeToDouble("1e400"), 1.7976931348623157e308);
    EXPECT_EQ(DataUtils::SafeToDouble("-1e400"), -dmax);
    EXPECT_EQ(DataUtils::SafeToDouble(" 2.5 "), 2.5);
    EXPECT_EQ(DataUtils::SafeToDouble("x", 3.0), 3.0);
    // A bool counts as a number, so false gives 0 and not the default 3.
    EXPECT_EQ(DataUtils::SafeToDouble(false, 3.0), 0.0);
    // Widening keeps the float's own rounding error, so the result is not equal to the double 0.1.
    EXPECT_EQ(DataUtils::SafeToDouble(0.1f), static_cast<double>(0.1f));
    EXPECT_EQ(DataUtils::SafeToDouble(Value::NewList(), 3.0), 3.0);
    // The largest float is about 3.4e38, so this text overflows as a float although a double could
    // hold it.
    EXPECT_EQ(DataUtils::SafeToFloat("1e39"), fmax);
    EXPECT_EQ(DataUtils::SafeToFloat("-1e39"), -fmax);
    EXPECT_EQ(DataUtils::SafeToFloat("0.1"), 0.1f);
    EXPECT_EQ(DataUtils::SafeToFloat(std::int64_t{3}), 3.0f);
}

TEST(DataUtilsBoolean, TextIsOnlyTrueOrFalseNumbersByZero) {
    struct Row {
        Value value;
        bool expected;
    };
    // Numbers are true unless they equal zero, which makes NaN true. The texts "1" and "yes" are
    // not read as booleans and give the default.
    const Row rows[] = {
        {"TRUE", true},
        {"False", false},
        {"1", true /* default */},
        {"yes", true},
        {Value(), true},
        {2, true},
        {0.0, false},
        {false, false},
        {std::numeric_limits<double>::quiet_NaN(), true},
        {Value::NewMap(), true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DataUtils::SafeToBoolean(r.value, true), r.expected) << r.value.ToString();
    // The same text without an explicit default gives false, which shows that the true in the
    // table came from the default.
    EXPECT_FALSE(DataUtils::SafeToBoolean("1"));
}

TEST(DataUtilsString, TextFormsUseTheRuntimesForms) {
    EXPECT_EQ(DataUtils::SafeToString(Value(), "dflt"), "dflt");
    EXPECT_EQ(DataUtils::SafeToString(true), "True");
    EXPECT_EQ(DataUtils::SafeToString(5), "5");
    EXPECT_EQ(DataUtils::SafeToString("x"), "x");
    EXPECT_EQ(DataUtils::SafeToString(0.5), "0.5");
}

TEST(DataUtilsEnum, NamesIgnoringCaseNumbersAndDefaults) {
    using Tavrix::Mood;
    EXPECT_EQ(DataUtils::SafeToEnum<Mood>("happy", Mood::Calm), Mood::Happy);
    // The last argument turns off ignoring case, so "happy" no longer matches "Happy" and the
    // default is returned.
    EXPECT_EQ(DataUtils::SafeToEnum<Mood>("happy", Mood::Calm, false), Mood::Calm);
    EXPECT_EQ(DataUtils::SafeToEnum<Mood>(2, Mood::Calm), Mood::Angry);
    EXPECT_EQ(DataUtils::SafeToEnum<Mood>("nope", Mood::Angry), Mood::Angry);
    EXPECT_EQ(DataUtils::SafeToEnum<Mood>(Value(), Mood::Angry), Mood::Angry);
}

TEST(DataUtilsLookup, DictionaryAndListFormsFallBackToTheDefault) {
    Engine::ValueMap map;
    map.Set("n", "7");
    map.Set("name", "deck");
    map.Set("list", Value::NewList({1}));
    Engine::ValueList list{1, "2", 3};
    EXPECT_EQ(DataUtils::SafeGetInt(&map, "n", -1), 7);
    EXPECT_EQ(DataUtils::SafeGetInt(&map, "absent", -1), -1);
    // A bare nullptr would fit both the map and the list overload, so the cast picks one.
    EXPECT_EQ(DataUtils::SafeGetInt(static_cast<const Engine::ValueMap*>(nullptr), "n", -1), -1);
    // Index 1 holds the text "2", which is converted after the lookup. The valid indexes are 0 to
    // 2, so 3 and -1 give the default.
    EXPECT_EQ(DataUtils::SafeGetInt(&list, 1, -1), 2);
    EXPECT_EQ(DataUtils::SafeGetInt(&list, 3, -1), -1);
    EXPECT_EQ(DataUtils::SafeGetInt(&list, -1, -1), -1);
    EXPECT_EQ(DataUtils::SafeGetString(&map, "name"), "deck");
    EXPECT_EQ(DataUtils::SafeGetEnum<Tavrix::Mood>(&map, "absent", Tavrix::Mood::Happy),
              Tavrix::Mood::Happy);
    // A null key is a caller's error and throws, unlike a null map or an absent key.
    EXPECT_THROW(DataUtils::SafeGetInt(&map, Value(), 0), Engine::ArgumentNullException);

    const std::string* name = DataUtils::TryGetDictionaryElement<std::string>(&map, "name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "deck");
    EXPECT_EQ(DataUtils::TryGetDictionaryElement<std::string>(&map, "n")->size(), 1u);
    EXPECT_EQ(DataUtils::TryGetDictionaryElement<Engine::ValueMap>(&map, "name"), nullptr);
    EXPECT_NE(DataUtils::TryGetDictionaryElement<Engine::ValueList>(&map, "list"), nullptr);
    // The typed lookups convert nothing: element 0 is a number, so asking for text gives null.
    EXPECT_EQ(DataUtils::TryGetListElement<std::string>(&list, 0), nullptr);
    EXPECT_EQ(*DataUtils::TryGetListElement<std::string>(&list, 1), "2");
    EXPECT_EQ(DataUtils::TryGetListElement<std::string>(&list, 5), nullptr);
}

TEST(DataUtilsHash, HexAndMd5MatchKnownVectors) {
    const Engine::Bytes bytes{0x0A, 0xFF};
    EXPECT_EQ(DataUtils::BytesToHexString(bytes), "0aff");
    EXPECT_EQ(DataUtils::BytesToHexString(bytes, true), "0AFF");
    EXPECT_EQ(DataUtils::CalculateHashMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(DataUtils::CalculateHashMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const Engine::Bytes abc{'a', 'b', 'c'};
    EXPECT_EQ(DataUtils::CalculateHashMD5(abc, true), "900150983CD24FB0D6963F7D28E17F72");
    // The words of the ASCII hex text "900150983cd2..." read little-endian, paired by XOR.
    const Engine::Hash128 expected(0x0909000c, 0x02060507, 0x520e5057, 0x03525e05);
    EXPECT_EQ(DataUtils::CalculateHash128("abc"), expected);
    EXPECT_EQ(DataUtils::CalculateHash128(abc), expected);
    EXPECT_THROW(DataUtils::CalculateHash128FromMD5("abc"), Engine::ArgumentException);
}

TEST(DataUtilsXor, ArrayKeyCyclesAndSequenceKeyRestarts) {
    Engine::Bytes data{0, 0, 0, 0, 0};
    const Engine::Bytes key{1, 2};
    DataUtils::XorData(data, key);
    EXPECT_EQ(data, (Engine::Bytes{1, 2, 1, 2, 1}));

    Engine::Bytes data2{0xFF, 0xFF, 0xFF};
    // A list has no indexing, so the key is walked from the front again when it runs out: the
    // third byte uses 0x0F once more and gives 0xF0.
    std::list<std::uint8_t> sequence{0x0F, 0xF0};
    DataUtils::XorData(data2, sequence);
    EXPECT_EQ(data2, (Engine::Bytes{0xF0, 0x0F, 0xF0}));

    std::list<std::uint8_t> empty;
    Engine::Bytes none;
    // With no data no key byte is needed, so an empty key is accepted here. It is refused as soon
    // as there is a byte to change.
    EXPECT_NO_THROW(DataUtils::XorData(none, empty));
    try {
        DataUtils::XorData(data2, empty);
        FAIL();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "Key is empty.");
    }
    // The array overload reports an empty key with a different exception than the sequence
    // overload.
    EXPECT_THROW(DataUtils::XorData(data2, Engine::Bytes{}), Engine::IndexOutOfRangeException);
}

TEST(DataUtilsRandom, TextsComeFromTheChosenSets) {
    Engine::Random::InitState(12);
    std::string digits = DataUtils::GenerateRandomAlphaNumericString(8, true, false, false);
    ASSERT_EQ(digits.size(), 8u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    std::string mixed = DataUtils::GenerateRandomAlphaNumericString(200);
    EXPECT_EQ(
        mixed.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        std::string::npos);
    try {
        DataUtils::GenerateRandomString("ab", 0);
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.paramName(), "length");
    }
    // With all three character sets switched off there is nothing to pick from, and the error
    // comes from the index and not from an argument check.
    EXPECT_THROW(DataUtils::GenerateRandomAlphaNumericString(3, false, false, false),
                 Engine::IndexOutOfRangeException);
}

struct Payload {
    int a = 0;
    std::vector<int> items;
};
// The deleted copy constructor makes the type impossible to clone, yet the clone call still
// compiles and reports it as an exception at run time.
struct Unclonable {
    Unclonable() = default;
    Unclonable(const Unclonable&) = delete;
};

TEST(DataUtilsUtilities, SafeCallAndClone) {
    std::function<int(int)> twice = [](int x) { return 2 * x; };
    std::function<int(int)> missing;
    EXPECT_EQ(DataUtils::SafeCall(twice, 4), 8);
    // An empty function is skipped, and the result is the default of its return type, 0 for int.
    EXPECT_EQ(DataUtils::SafeCall(missing, 4), 0);
    std::function<void()> none;
    EXPECT_NO_THROW(DataUtils::SafeCall(none));
    // Only a missing function is handled; an exception from the function itself reaches the
    // caller.
    std::function<void()> thrower = [] { throw Engine::InvalidOperationException("x"); };
    EXPECT_THROW(DataUtils::SafeCall(thrower), Engine::InvalidOperationException);

    auto original = std::make_shared<Payload>(Payload{3, {1, 2}});
    auto copy = DataUtils::CloneSerializableObject(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), original.get());
    // Changing the copy must leave the original's two items alone, so the vector has to be copied
    // along with the object.
    copy->items.push_back(3);
    EXPECT_EQ(original->items.size(), 2u);
    EXPECT_EQ(DataUtils::CloneSerializableObject(std::shared_ptr<Payload>()), nullptr);
    try {
        DataUtils::CloneSerializableObject(std::make_shared<Unclonable>());
        FAIL();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.message(), "The type must be serializable.");
        EXPECT_EQ(e.paramName(), "source");
    }
    EXPECT_TRUE(DataUtils::IsNumber(std::uint8_t{1}));
    EXPECT_FALSE(DataUtils::IsNumber("1"));
    // A bool is not a number for this test, although the conversions above accept it as 1 or 0.
    EXPECT_FALSE(DataUtils::IsNumber(true));
}

}  // namespace

namespace {

TEST(DataUtilsCulture, NumberTextFollowsTheNamedCultureWhateverIsCurrent) {
    const Engine::Culture& comma = Engine::Culture::CommaDecimal();
    const Engine::Culture& invariant = Engine::Culture::Invariant();
    // The comma culture is current throughout, so "1.5" can be read as one and a half only when
    // the invariant culture is named. The call that names no culture reads "1,5" with the current
    // one.
    Engine::ScopedCulture current(comma);
    EXPECT_EQ(Tavrix::DataUtils::SafeToDouble("1.5", -1.0, invariant), 1.5);
    EXPECT_EQ(Tavrix::DataUtils::SafeToDouble("1,5", -1.0, comma), 1.5);
    EXPECT_EQ(Tavrix::DataUtils::SafeToDouble("1,5", -1.0), 1.5);
    EXPECT_EQ(Tavrix::DataUtils::SafeToFloat("2.25", -1.0f, invariant), 2.25f);
    EXPECT_EQ(Tavrix::DataUtils::SafeToInt("2.5", -1, invariant), 2);
    // Naming a culture leaves the rounding unchanged: 2.5 goes to the even 2 and -3.5 to the even
    // -4.
    EXPECT_EQ(Tavrix::DataUtils::SafeToLong("-3.5", -1, invariant), -4);
}

}  // namespace
