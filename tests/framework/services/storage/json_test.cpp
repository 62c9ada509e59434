/*
 * Checks JSON::Encode and JSON::Decode against exact texts and values, so a change of a single
 * character in the output fails here. The encoder tests build documents with Map and
 * Value::NewList and compare the result with literals, with printf's number form, or with
 * ReferenceEscape, a plain second version of the string rules run over random bytes. The decoder
 * tests go the other way and pin how tolerant it is: which faults give null, which leave a partial
 * container, and how numbers get their kind. The tests share no state, and the random inputs use
 * fixed seeds.
 */
#include "framework/services/storage/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/core/errors.h"

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;
using Tavrix::JSON;

namespace {

// Entries go in through Set in the order given, which is the order the encoder tests expect. Keys
// are Values too, so 1 or true can be a key. The map comes back shared, so a test can change it
// and encode it again.
std::shared_ptr<ValueMap> Map(std::initializer_list<std::pair<Value, Value>> entries) {
    auto m = std::make_shared<ValueMap>();
    for (const auto& [k, v] : entries) m->Set(k, v);
    return m;
}

class Suit final : public Engine::ValueObject {
  public:
    std::string ToString() const override { return "Hearts"; }
};

// Offers both ToString and Serialize, with different results: the expected {"x":1,"y":2} shows
// that the encoder prefers Serialize and encodes the Value it gets back like another map.
class Point final : public Engine::ValueObject, public Tavrix::ISerializable {
  public:
    std::string ToString() const override { return "Point"; }
    Value Serialize() const override { return Value(Map({{"x", 1}, {"y", 2}})); }
};

TEST(JsonEncode, CompactMapKeepsInsertionOrderWithoutWhitespace) {
    auto m = Map({{"time", 1734514867123.25}, {"msg", "hi there"}, {"type", "Error"}});
    EXPECT_EQ(JSON::Encode(Value(m)),
              R"({"time":1734514867123.25,"msg":"hi there","type":"Error"})");
    m->Set("msg", Value());  // overwritten keys keep their place
    EXPECT_EQ(JSON::Encode(Value(m)), R"({"time":1734514867123.25,"msg":null,"type":"Error"})");
}

TEST(JsonEncode, HumanReadableLayout) {
    auto m = Map({{"a", 1}, {"b", Value::NewList({1, 2})}});
    EXPECT_EQ(JSON::Encode(Value(m), true), "{\n\t\"a\":1,\n\t\"b\":[\n\t\t1,\n\t\t2\n\t]\n}");
    // Only the outer level is broken into lines at maximum depth 1.
    EXPECT_EQ(JSON::Encode(Value(m), true, false, 1), "{\n\t\"a\":1,\n\t\"b\":[1,2]\n}");
    // Empty containers still get their line feed; the unit is the caller's.
    auto e = Map({{"x", Value::NewMap()}});
    // The arguments after the value are the readable layout, sorted keys, the number of levels
    // broken into lines, and the indent unit. INT_MAX sets no practical limit and is given only to
    // reach the unit.
    EXPECT_EQ(JSON::Encode(Value(e), true, false, INT_MAX, "  "), "{\n  \"x\":{\n  }\n}");
    EXPECT_EQ(Tavrix::JSONUtils::ToJSON(Value(m), true), JSON::Encode(Value(m), true));
}

// Doubles get at most 15 significant digits: 0.1f widens to 0.10000000149011612 and is written
// 0.100000001490116, and 1734514867123.4567 keeps only two decimals. The exponent form starts at
// 1E+15 and below 0.0001. NaN and the infinities have no JSON number and become null.
TEST(JsonEncode, Numbers) {
    // The C++ type of each initialiser decides the kind of Value, so the casts matter:
    // std::uint8_t(5) gives a quoted text, while a 16-bit integer gives a number.
    struct Case {
        Value value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.1f, "0.100000001490116"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {1e-5, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {0.0001, "0.0001"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {-0.0, "0"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1734514867123.4567, "1734514867123.46"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
        {std::int16_t(-7), "-7"},
        {std::uint16_t(65535), "65535"},
        {std::int32_t(-2147483647 - 1), "-2147483648"},
        {std::uint32_t(4294967295u), "4294967295"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {true, "true"},
        {false, "false"},
        {Value(), "null"},
        // 8-bit integers and characters are written as their text.
        {std::uint8_t(5), "\"5\""},
        {std::int8_t(-5), "\"-5\""},
        {u'x', "\"x\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JSON::Encode(c.value), c.text) << c.text;
}

TEST(JsonEncode, StringEscapes) {
    EXPECT_EQ(JSON::Encode("a\nb\"c\\d/e\tf\bg\fh\ri"), R"("a\nb\"c\\d/e\tf\bg\fh\ri")");
    EXPECT_EQ(JSON::Encode("\xC3\xA9"), R"("\u00e9")");                  // é
    EXPECT_EQ(JSON::Encode("\xF0\x9F\x98\x80!"), R"("\ud83d\ude00!")");  // U+1F600
    EXPECT_EQ(JSON::Encode(std::string("\x01\x1f\x7f", 3)), R"("\u0001\u001f\u007f")");
    EXPECT_EQ(JSON::Encode(std::string("\0", 1)), R"("\u0000")");
    // Broken UTF-8 becomes the replacement character, never raw bytes.
    EXPECT_EQ(JSON::Encode("a\xFFz"), R"("a\ufffdz")");
}

// What printf's %.15G writes, with negative zero as "0".
std::string PrintfG15(double d) {
    // True for -0.0 as well, where printf would write "-0".
    if (d == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", d);
    return buf;
}

TEST(JsonEncode, DoublesAreWrittenAsPrintfG15) {
    std::vector<double> values;
    std::mt19937_64 random(20261229);
    // Each round adds up to three values. The second takes 53 random bits, scales them to lie from
    // 0 to just under 1, and multiplies by a power of ten from 1E-20 to 1E+19.
    for (int i = 0; i < 20000; ++i) {
        // Any bit pattern: every exponent, subnormals included.
        std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // NaN and infinity are left out because the encoder writes null for them, where printf
        // writes a word.
        if (std::isfinite(d)) values.push_back(d);
        // Everyday magnitudes.
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -53) *
                         std::pow(10.0, static_cast<int>(random() % 40) - 20));
        // Floats widened.
        auto fbits = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(f)) values.push_back(static_cast<double>(f));
    }
    // Halfway between two 15-digit numbers, and the doubles on either side:
    // where rounding the shortest form again would go wrong.
    for (int i = 0; i < 20000; ++i) {
        char text[48];
        // Fifteen digits, a further 5 and an exponent: 123456789012345 with exponent -3 gives
        // 1234567890123455E-3, midway between two numbers of 15 digits. The first digit is not
        // zero and the exponent runs from -320 to 289, so the value stays finite and positive.
        std::snprintf(
            text, sizeof text, "%015llu5E%d",
            static_cast<unsigned long long>(random() % 900000000000000ull + 100000000000000ull),
            static_cast<int>(random() % 610) - 320);
        // A double can seldom hold the tie exactly, so mid lies a little to one side of it; one of
        // its two neighbours then lies on the other.
        double mid = std::strtod(text, nullptr);
        values.push_back(mid);
        values.push_back(std::nextafter(mid, 0.0));
        values.push_back(std::nextafter(mid, HUGE_VAL));
    }
    // Exact ties (16-digit integers ending in 5) round to even; carries that
    // add a digit; the edges of the plain and exponent forms.
    for (double d : {1234567890123455.0,
                     1234567890123465.0,
                     999999999999999.5,
                     9999999999999995.0,
                     0.00009999999999999995,
                     0.0001,
                     0.000099999999999999,
                     1e15,
                     999999999999999.0,
                     5e-324,
                     2.2250738585072014e-308,
                     2.2250738585072009e-308,
                     1e300,
                     1e-300,
                     0.1,
                     0.2,
                     0.3,
                     1.0 / 3,
                     2.0 / 3,
                     100.0,
                     123456.789})
        values.push_back(d);
    for (double d : values) {
        if (!std::isfinite(d)) continue;
        // ASSERT stops at the first mismatch instead of reporting some 120,000 values, and
        // std::hexfloat prints the exact value that 15 digits would hide.
        ASSERT_EQ(JSON::Encode(Value(d)), PrintfG15(d)) << std::hexfloat << d;
        ASSERT_EQ(JSON::Encode(Value(-d)), PrintfG15(-d)) << std::hexfloat << -d;
    }
}

// Every UTF-16 unit outside 32..126 escaped, the short escapes where JSON has
// one, the rest as \u with lower-case digits.
std::string ReferenceEscape(const std::string& s) {
    std::string out = "\"";
    for (char16_t unit : Engine::Utf8ToUtf16(s)) {
        switch (unit) {
            case u'"':
                out += "\\\"";
                // continue goes on with the next unit of the for loop. A break would only leave
                // the switch, and the range test below would then add the quote a second time,
                // unescaped.
                continue;
            case u'\\':
                out += "\\\\";
                continue;
            case u'\b':
                out += "\\b";
                continue;
            case u'\t':
                out += "\\t";
                continue;
            case u'\n':
                out += "\\n";
                continue;
            case u'\f':
                out += "\\f";
                continue;
            case u'\r':
                out += "\\r";
                continue;
            default:
                break;
        }
        if (unit >= 32 && unit <= 126) {
            out += static_cast<char>(unit);
        } else {
            // Room for the backslash, the u, four digits and the terminator; a 16-bit unit needs
            // no more than four digits.
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(unit));
            out += esc;
        }
    }
    return out + "\"";
}

TEST(JsonEncode, StringsOfAnyBytesAreEscapedPerUtf16Unit) {
    struct Case {
        std::string text;
        const char* json;
    } cases[] = {
        {"", R"("")"},
        {"\xE2\x82", R"("\ufffd")"},                            // cut short at the end
        {"\xE2\x82z", R"("\ufffdz")"},                          // cut short before ASCII
        {"\xC0\xAF", R"("\ufffd\ufffd")"},                      // overlong
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd\ufffd")"},
        {"\x80\xBF", R"("\ufffd\ufffd")"},  // lone continuation bytes
        {"\xC3\xA9\x80x", R"("\u00e9\ufffdx")"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", R"("\uffff\udbff\udfff")"},
        {"\x7F~ ", R"("\u007f~ ")"},
        {"0123456\"89abcdef\\", R"("0123456\"89abcdef\\")"},
        {"plain text longer than one machine word, then \xC3\xA9 at last",
         R"("plain text longer than one machine word, then \u00e9 at last")"},
    };
    for (const auto& c : cases) EXPECT_EQ(JSON::Encode(Value(c.text)), c.json) << c.json;

    // Random texts over the bytes that matter, at every offset.
    static const char kBytes[] =
        "aZ09 ~\"\\/\x7F\x01\x1F\b\t\n\f\r\x80\xBF\xC2\xC3\xA9\xDF\xE0\xA0\xE2\x82\xAC\xED\x9F"
        "\xA0\xEF\xBF\xF0\x90\x9F\x98\xF4\x8F\xF5\xFF";
    // With the zero byte the literal ends with.
    const std::string alphabet(kBytes, sizeof kBytes);
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        std::string s(random() % 40, ' ');
        for (char& ch : s) ch = alphabet[random() % alphabet.size()];
        ASSERT_EQ(JSON::Encode(Value(s)), ReferenceEscape(s)) << i;
    }
    std::string all;
    // In this order the bytes from 0x80 up form no character at all: the continuation bytes come
    // before the first lead byte, and a lead byte is followed by one that cannot continue it. So
    // they must all turn into replacement characters.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(JSON::Encode(Value(all)), ReferenceEscape(all));
}

TEST(JsonEncode, NestingAndEmptyContainersInEveryLayout) {
    auto doc = Map({{"empty", Value::NewMap()},
                    {"none", Value::NewList()},
                    {"list", Value::NewList({Value::NewList({}), Value(Map({{"k", -1.5}})),
                                             Value::NewList({Value::NewList({1})})})},
                    {"deep", Value(Map({{"a", Value(Map({{"b", Value(Map({{"c", "d"}}))}}))}}))}});
    EXPECT_EQ(
        JSON::Encode(Value(doc)),
        R"({"empty":{},"none":[],"list":[[],{"k":-1.5},[[1]]],"deep":{"a":{"b":{"c":"d"}}}})");
    EXPECT_EQ(
        JSON::Encode(Value(doc), true),
        "{\n\t\"empty\":{\n\t},\n\t\"none\":[\n\t],\n\t\"list\":[\n\t\t[\n\t\t],\n\t\t{\n\t\t\t"
        "\"k\":-1.5\n\t\t},\n\t\t[\n\t\t\t[\n\t\t\t\t1\n\t\t\t]\n\t\t]\n\t],\n\t\"deep\":{\n\t\t"
        "\"a\":{\n\t\t\t\"b\":{\n\t\t\t\t\"c\":\"d\"\n\t\t\t}\n\t\t}\n\t}\n}");
    // With two levels broken into lines, whatever lies deeper is written compactly: list opens on
    // lines of its own, but its element [[1]] stays on one line.
    EXPECT_EQ(
        JSON::Encode(Value(doc), true, false, 2, "  "),
        "{\n  \"empty\":{\n  },\n  \"none\":[\n  ],\n  \"list\":[\n    [],\n    {\"k\":-1.5},\n"
        "    [[1]]\n  ],\n  \"deep\":{\n    \"a\":{\"b\":{\"c\":\"d\"}}\n  }\n}");
    // An empty unit removes the indent but keeps the line feeds; sorting moves deep to the front.
    EXPECT_EQ(
        JSON::Encode(Value(doc), true, true, 1, ""),
        "{\n\"deep\":{\"a\":{\"b\":{\"c\":\"d\"}}},\n\"empty\":{},\n\"list\":[[],{\"k\":-1.5},"
        "[[1]]],\n\"none\":[]\n}");
    // A list of maps as the root, and a lone empty container.
    EXPECT_EQ(JSON::Encode(Value::NewList({Value(Map({})), Value(Map({{"x", Value()}}))}), true),
              "[\n\t{\n\t},\n\t{\n\t\t\"x\":null\n\t}\n]");
    EXPECT_EQ(JSON::Encode(Value::NewList(), true), "[\n]");
}

TEST(JsonEncode, ObjectsAndSerializables) {
    EXPECT_EQ(JSON::Encode(Value(std::make_shared<Suit>())), "\"Hearts\"");
    EXPECT_EQ(JSON::Encode(Value::NewList({Value(std::make_shared<Point>())})),
              R"([{"x":1,"y":2}])");
    // Non-text keys are written as their kind.
    EXPECT_EQ(JSON::Encode(Value(Map({{1, "one"}, {true, "t"}}))), R"({1:"one",true:"t"})");
}

// Sorting reaches into nested maps. It affects the output only: the second call, without the flag,
// still finds b before a.
TEST(JsonEncode, SortedKeys) {
    auto m = Map({{"b", 1}, {"a", 2}, {"c", Value(Map({{"z", 1}, {"y", 2}}))}});
    EXPECT_EQ(JSON::Encode(Value(m), false, true), R"({"a":2,"b":1,"c":{"y":2,"z":1}})");
    EXPECT_EQ(JSON::Encode(Value(m)), R"({"b":1,"a":2,"c":{"z":1,"y":2}})");
    // A text key and a number key cannot be ordered against each other, so sorting throws instead
    // of choosing some order.
    auto mixed = Map({{"a", 1}, {2, 2}});
    EXPECT_THROW(JSON::Encode(Value(mixed), false, true), Engine::InvalidOperationException);
}

TEST(JsonDecode, EmptyInputsGiveNull) {
    EXPECT_TRUE(JSON::Decode(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_TRUE(JSON::Decode("").IsNull());
    EXPECT_TRUE(JSON::Decode(" \t\r\n").IsNull());
}

// The spelling picks the kind: a point or an exponent gives a double, a minus sign a signed 64-bit
// integer, and plain digits an unsigned one, even with a plus sign in front.
TEST(JsonDecode, NumberKinds) {
    // A null inside an array is dropped, so three elements leave two and the later one moves up.
    // In an object a null value is kept.
    Value list = JSON::Decode("[1,null,2]");
    ASSERT_TRUE(list.IsList());
    ASSERT_EQ(list.AsList().size(), 2u);
    EXPECT_EQ(list.AsList()[0], Value(std::uint64_t{1}));
    EXPECT_EQ(list.AsList()[1], Value(std::uint64_t{2}));

    // A number out of range becomes the largest double with its sign, not the nearest double:
    // 99999999999999999999 gives about 1.8E+308, not 1E+20. One too small to hold, 1e-400, becomes
    // 0.
    const double maxD = std::numeric_limits<double>::max();
    struct Case {
        const char* text;
        Value expected;
    } cases[] = {
        {"-3", Value(std::int64_t{-3})},
        {"+3", Value(std::uint64_t{3})},
        {"3.0", Value(3.0)},
        {"3e0", Value(3.0)},
        {"-2.5E-3", Value(-0.0025)},
        {"18446744073709551615", Value(std::numeric_limits<std::uint64_t>::max())},
        {"-9223372036854775808", Value(std::numeric_limits<std::int64_t>::min())},
        {"99999999999999999999", Value(maxD)},
        {"-99999999999999999999", Value(-maxD)},
        {"1e400", Value(maxD)},
        {"-1e400", Value(-maxD)},
        {"1e-400", Value(0.0)},
        {"true", Value(true)},
        {"trueish", Value(true)},
        {"false", Value(false)},
        {"null", Value()},
    };
    for (const auto& c : cases) EXPECT_EQ(JSON::Decode(c.text), c.expected) << c.text;

    // Out of range also as the last thing of a container and before a comma.
    Value tail = JSON::Decode("[99999999999999999999]");
    ASSERT_TRUE(tail.IsList());
    EXPECT_EQ(tail.AsList().at(0), Value(maxD));
    Value comma = JSON::Decode("[-99999999999999999999,1]");
    ASSERT_TRUE(comma.IsList());
    EXPECT_EQ(comma.AsList().at(0), Value(-maxD));
    EXPECT_EQ(comma.AsList().at(1), Value(std::uint64_t{1}));
}

TEST(JsonDecode, MalformedNumbersGiveNull) {
    // A number is judged as a whole: "1-2" does not stop after 1 but fails altogether, unlike
    // "trueish" above.
    for (const char* text : {"1-2", "1.2.3", "e5", "+-1", "++1", "-", "+", "1e", ".", "x", "-+1.0"})
        EXPECT_TRUE(JSON::Decode(text).IsNull()) << text;
}

TEST(JsonDecode, ObjectsAndArrays) {
    // The decoder accepts a missing comma after 1, three commas in a row and a word after the
    // closing brace. The entry whose key is null is passed over.
    Value v = JSON::Decode(
        R"( {"a": 1 "b":[true, "x"],,, "a": 3, null: 4, 7: "seven", "n": null} trailing)");
    ASSERT_TRUE(v.IsMap());
    const ValueMap& m = v.AsMap();
    // Six entries are read: the second a falls together with the first and the null key goes,
    // which leaves a, b, 7 and n.
    ASSERT_EQ(m.Count(), 4u);
    // A repeated key replaces the value and keeps its first position.
    EXPECT_EQ(m.Entries()[0].first, Value("a"));
    EXPECT_EQ(m.Entries()[0].second, Value(std::uint64_t{3}));
    EXPECT_EQ(m.At("b").AsList().size(), 2u);
    EXPECT_EQ(m.At(Value(std::uint64_t{7})), Value("seven"));
    EXPECT_TRUE(m.ContainsKey("n"));
    EXPECT_TRUE(m.At("n").IsNull());
    EXPECT_FALSE(m.ContainsKey(Value()));
}

TEST(JsonDecode, RepeatedKeysAtEverySize) {
    // Small objects are searched one by one, larger ones through a table:
    // both keep the first position and the last value, and tell 1 from "1".
    for (int size : {2, 7, 8, 9, 40}) {
        // For size 2 the text holds k0:0, k1:1, k0:"again", 1:"number", "1":"text" and k1:-1,
        // which makes four distinct keys, with k0 and k1 given twice.
        std::string text = "{";
        for (int i = 0; i < size; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k0\":\"again\",1:\"number\",\"1\":\"text\",\"k" + std::to_string(size - 1) +
                "\":-1}";
        Value v = JSON::Decode(text);
        ASSERT_TRUE(v.IsMap()) << size;
        const ValueMap& m = v.AsMap();
        ASSERT_EQ(m.Count(), static_cast<std::size_t>(size) + 2) << size;
        EXPECT_EQ(m.Entries()[0].first, Value("k0"));
        EXPECT_EQ(m.Entries()[0].second, Value("again"));
        EXPECT_EQ(m.At("k" + std::to_string(size - 1)), Value(std::int64_t{-1}));
        EXPECT_EQ(m.At(Value(std::uint64_t{1})), Value("number"));
        EXPECT_EQ(m.At("1"), Value("text"));
        EXPECT_EQ(m.Entries().back().first, Value("1"));
        for (int i = 1; i + 1 < size; ++i)
            EXPECT_EQ(m.At("k" + std::to_string(i)), Value(std::uint64_t(i))) << size;
    }
}

TEST(JsonDecode, FaultsStopEnclosingContainers) {
    // A failing value leaves the members read before it.
    Value partial = JSON::Decode(R"({"a":1,"b":tru})");
    ASSERT_TRUE(partial.IsMap());
    EXPECT_EQ(partial.AsMap().Count(), 1u);
    EXPECT_EQ(partial.AsMap().At("a"), Value(std::uint64_t{1}));

    Value nested = JSON::Decode(R"([1,[2,"open)");
    ASSERT_TRUE(nested.IsList());
    ASSERT_EQ(nested.AsList().size(), 1u);  // the inner list is dropped as its level stops

    // Here the container or text itself is broken: a missing colon, or an input that ends before
    // the closing bracket, gives null for the whole, even when a member such as "a":1 was already
    // read. In the cases above only a value inside failed, and the container survived.
    for (const char* text : {R"({"a" 1})", R"({"a":1)", "{ ", "{", "[1,2", "[", R"("abc)", R"("a\)",
                             R"("\x")", R"("\u12")", R"("\u12G4")"})
        EXPECT_TRUE(JSON::Decode(text).IsNull()) << text;
}

TEST(JsonDecode, StringsAndEscapes) {
    EXPECT_EQ(JSON::Decode(R"("a\"b\\c\/d\b\f\n\r\t")"), Value("a\"b\\c/d\b\f\n\r\t"));
    EXPECT_EQ(JSON::Decode(R"("\u00e9\u00E9")"), Value("\xC3\xA9\xC3\xA9"));
    // Escaped surrogate pairs are one character; lone halves have no text form.
    EXPECT_EQ(JSON::Decode(R"("\ud83d\ude00")"), Value("\xF0\x9F\x98\x80"));
    for (const char* text : {R"("\ud83d")", R"("\ude00")", R"("\ud83dx")", R"("\ud83d\u0041")"})
        EXPECT_TRUE(JSON::Decode(text).IsNull()) << text;
    // A lone half is a failing value, so the list ends before it and "never" does not get in.
    Value list = JSON::Decode(R"(["ok","\udfff","never"])");
    ASSERT_TRUE(list.IsList());
    ASSERT_EQ(list.AsList().size(), 1u);
    // Raw UTF-8 and control characters pass through; broken bytes are replaced.
    EXPECT_EQ(JSON::Decode("\"\xC3\xA9\x01\""), Value("\xC3\xA9\x01"));
    EXPECT_EQ(JSON::Decode("\"a\xC3\""), Value("a\xEF\xBF\xBD"));
}

TEST(JsonDecode, NestingIsCapped) {
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    Value ok = JSON::Decode(nested(JSON::MAX_DECODE_DEPTH));
    ASSERT_TRUE(ok.IsList());
    EXPECT_TRUE(JSON::Decode(nested(600)).IsNull());
    EXPECT_TRUE(JSON::Decode(std::string(100000, '{')).IsNull());
    // Unlike other failing values, one that is nested too deeply leaves no partial container: the
    // outer object is lost as well, not just its member.
    EXPECT_TRUE(JSON::Decode("{\"a\":" + nested(600) + "}").IsNull());
    // One cap for every reader of outside JSON.
    EXPECT_EQ(JSON::MAX_DECODE_DEPTH, Engine::OutsideJson::kMaxDepth);
    EXPECT_TRUE(JSON::Decode(nested(JSON::MAX_DECODE_DEPTH + 1)).IsNull());
}

TEST(JsonRoundTrip, DocumentSurvivesEncodeAndDecode) {
    // The name is split into literals because a hex escape takes as many digits as it can: the c
    // of "ck" would be read as part of \xA9. The integers have the kinds the decoder picks itself,
    // unsigned 1 and signed -2, and the list holds no null, which decoding would drop.
    auto doc =
        Map({{"name",
              "D\xC3\xA9"
              "ck \xF0\x9F\x98\x80 \"1\""},
             {"cards", Value::NewList({std::uint64_t{1}, std::int64_t{-2}, 0.25, true, "x\n"})},
             {"meta", Value(Map({{"nested", Value(Map({}))}}))}});
    std::string text = JSON::Encode(Value(doc), true);
    Value back = JSON::Decode(text);
    // Equal text after a second encoding shows that order, values and nesting came through; the
    // name is then also compared as a Value.
    EXPECT_EQ(JSON::Encode(back, true), text);
    EXPECT_EQ(back.AsMap().At("name"), doc->At("name"));
}

}  // namespace
