#include "framework/services/storage/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/errors.h"

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;
using Tavrix::JSON;

namespace {

std::shared_ptr<ValueMap> Map(std::initializer_list<std::pair<Value, Value>> entries) {
    auto m = std::make_shared<ValueMap>();
    for (const auto& [k, v] : entries) m->Set(k, v);
    return m;
}

class Suit final : public Engine::ValueObject {
  public:
    std::string ToString() const override { return "Hearts"; }
};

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
    EXPECT_EQ(JSON::Encode(Value(e), true, false, INT_MAX, "  "), "{\n  \"x\":{\n  }\n}");
    EXPECT_EQ(Tavrix::JSONUtils::ToJSON(Value(m), true), JSON::Encode(Value(m), true));
}

TEST(JsonEncode, Numbers) {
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

TEST(JsonEncode, ObjectsAndSerializables) {
    EXPECT_EQ(JSON::Encode(Value(std::make_shared<Suit>())), "\"Hearts\"");
    EXPECT_EQ(JSON::Encode(Value::NewList({Value(std::make_shared<Point>())})),
              R"([{"x":1,"y":2}])");
    // Non-text keys are written as their kind.
    EXPECT_EQ(JSON::Encode(Value(Map({{1, "one"}, {true, "t"}}))), R"({1:"one",true:"t"})");
}

TEST(JsonEncode, SortedKeys) {
    auto m = Map({{"b", 1}, {"a", 2}, {"c", Value(Map({{"z", 1}, {"y", 2}}))}});
    EXPECT_EQ(JSON::Encode(Value(m), false, true), R"({"a":2,"b":1,"c":{"y":2,"z":1}})");
    EXPECT_EQ(JSON::Encode(Value(m)), R"({"b":1,"a":2,"c":{"z":1,"y":2}})");
    auto mixed = Map({{"a", 1}, {2, 2}});
    EXPECT_THROW(JSON::Encode(Value(mixed), false, true), Engine::InvalidOperationException);
}

TEST(JsonDecode, EmptyInputsGiveNull) {
    EXPECT_TRUE(JSON::Decode(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_TRUE(JSON::Decode("").IsNull());
    EXPECT_TRUE(JSON::Decode(" \t\r\n").IsNull());
}

TEST(JsonDecode, NumberKinds) {
    Value list = JSON::Decode("[1,null,2]");
    ASSERT_TRUE(list.IsList());
    ASSERT_EQ(list.AsList().size(), 2u);
    EXPECT_EQ(list.AsList()[0], Value(std::uint64_t{1}));
    EXPECT_EQ(list.AsList()[1], Value(std::uint64_t{2}));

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
    for (const char* text : {"1-2", "1.2.3", "e5", "+-1", "++1", "-", "+", "1e", ".", "x", "-+1.0"})
        EXPECT_TRUE(JSON::Decode(text).IsNull()) << text;
}

TEST(JsonDecode, ObjectsAndArrays) {
    Value v = JSON::Decode(
        R"( {"a": 1 "b":[true, "x"],,, "a": 3, null: 4, 7: "seven", "n": null} trailing)");
    ASSERT_TRUE(v.IsMap());
    const ValueMap& m = v.AsMap();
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

TEST(JsonDecode, FaultsStopEnclosingContainers) {
    // A failing value leaves the members read before it.
    Value partial = JSON::Decode(R"({"a":1,"b":tru})");
    ASSERT_TRUE(partial.IsMap());
    EXPECT_EQ(partial.AsMap().Count(), 1u);
    EXPECT_EQ(partial.AsMap().At("a"), Value(std::uint64_t{1}));

    Value nested = JSON::Decode(R"([1,[2,"open)");
    ASSERT_TRUE(nested.IsList());
    ASSERT_EQ(nested.AsList().size(), 1u);  // the inner list is dropped as its level stops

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
    EXPECT_TRUE(JSON::Decode("{\"a\":" + nested(600) + "}").IsNull());
}

TEST(JsonRoundTrip, DocumentSurvivesEncodeAndDecode) {
    auto doc =
        Map({{"name",
              "D\xC3\xA9"
              "ck \xF0\x9F\x98\x80 \"1\""},
             {"cards", Value::NewList({std::uint64_t{1}, std::int64_t{-2}, 0.25, true, "x\n"})},
             {"meta", Value(Map({{"nested", Value(Map({}))}}))}});
    std::string text = JSON::Encode(Value(doc), true);
    Value back = JSON::Decode(text);
    EXPECT_EQ(JSON::Encode(back, true), text);
    EXPECT_EQ(back.AsMap().At("name"), doc->At("name"));
}

}  // namespace
