#include "framework/services/storage/data_utils.h"

#include <cmath>
#include <limits>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/math/random.h"
#include "framework/foundation/text/value_conversion.h"

namespace Tavrix {

using Engine::Culture;
using Engine::NumberParseStatus;
using Engine::Value;
using Kind = Engine::Value::Kind;

namespace {

enum class Outcome { Ok, Overflow, Fail };

// Rounds half to even and converts when the result fits T.
template <class T>
Outcome DoubleToInteger(double d, T& out) {
    if (std::isnan(d)) return Outcome::Overflow;
    double r = std::nearbyint(d);
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double highExclusive = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (!(r >= low && r < highExclusive)) return Outcome::Overflow;
    out = static_cast<T>(r);
    return Outcome::Ok;
}

Outcome FromParse(NumberParseStatus s) {
    switch (s) {
        case NumberParseStatus::Ok:
            return Outcome::Ok;
        case NumberParseStatus::Overflow:
            return Outcome::Overflow;
        case NumberParseStatus::FormatError:
            break;
    }
    return Outcome::Fail;
}

// The general conversion to a double: text parsed, booleans 1/0, numbers as they are.
Outcome ToDouble(const Value& v, double& out, const Culture& culture) {
    if (v.IsString()) {
        auto r = culture.ParseDouble(v.AsString());
        out = r.value;
        return FromParse(r.status);
    }
    if (v.IsBool()) {
        out = v.AsBool() ? 1.0 : 0.0;
        return Outcome::Ok;
    }
    if (v.IsNumber()) {
        out = v.NumberAsDouble();
        return Outcome::Ok;
    }
    return Outcome::Fail;
}

template <class T>
T TwoStage(const Value& value, T defaultValue, const Culture& culture) {
    if (value.IsNull()) return defaultValue;
    T out{};
    if (TryDirectToInteger<T>(value, out, culture)) return out;  // stage 1
    double d = 0;
    Outcome stage2 = ToDouble(value, d, culture);
    if (stage2 == Outcome::Ok) stage2 = DoubleToInteger<T>(d, out);
    switch (stage2) {
        case Outcome::Ok:
            return out;
        case Outcome::Overflow:
            return DataUtils::HandleOverflowException<T>(
                value, defaultValue, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        case Outcome::Fail:
            break;
    }
    return defaultValue;
}

std::string_view TrimWhiteSpace(std::string_view s) {
    auto space = [](char c) { return Engine::IsNumberWhiteSpace(c); };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

DataUtils::Side DataUtils::OverflowSide(const Value& value) {
    switch (value.kind()) {
        case Kind::String: {
            std::string_view t = TrimWhiteSpace(value.AsString());
            if (t.empty()) return Side::Default;
            return t.front() == '-' ? Side::Min : Side::Max;
        }
        case Kind::Float:
        case Kind::Double:
            return value.NumberAsDouble() > 0 ? Side::Max : Side::Min;
        // Signed 8-bit values clamp by sign like the wider ones.
        case Kind::Int8:
        case Kind::Int16:
        case Kind::Int32:
        case Kind::Int64:
            return value.IntegerAsInt64() <= 0 ? Side::Min : Side::Max;
        case Kind::UInt8:
        case Kind::UInt16:
        case Kind::UInt32:
        case Kind::UInt64:
            return value.IntegerAsUInt64() == 0 ? Side::Min : Side::Max;
        case Kind::Bool:
            return value.AsBool() ? Side::Max : Side::Min;
        case Kind::Char:
            return value.AsChar() == 0 ? Side::Min : Side::Max;
        default:
            return Side::Default;
    }
}

bool DataUtils::SafeToBoolean(const Value& value, bool defaultValue) {
    if (value.IsNull()) return defaultValue;
    if (value.IsString()) {
        const std::string& s = value.AsString();
        if (Engine::StringEquals(s, TRUE_STRING, Engine::StringComparison::OrdinalIgnoreCase))
            return true;
        if (Engine::StringEquals(s, FALSE_STRING, Engine::StringComparison::OrdinalIgnoreCase))
            return false;
        return defaultValue;
    }
    if (value.IsBool()) return value.AsBool();
    if (value.IsNumber()) return SafeToFloat(value, 0.0f) != 0.0f;  // NaN counts as true
    return defaultValue;
}

std::string DataUtils::SafeToString(const Value& value, std::string defaultValue) {
    if (value.IsNull()) return defaultValue;
    return ValueToText(value);
}

std::uint8_t DataUtils::SafeToByte(const Value& value, std::uint8_t defaultValue,
                                   const Culture& culture) {
    return TwoStage<std::uint8_t>(value, defaultValue, culture);
}
std::int32_t DataUtils::SafeToInt(const Value& value, std::int32_t defaultValue,
                                  const Culture& culture) {
    return TwoStage<std::int32_t>(value, defaultValue, culture);
}
std::uint32_t DataUtils::SafeToUnsignedInt(const Value& value, std::uint32_t defaultValue,
                                           const Culture& culture) {
    return TwoStage<std::uint32_t>(value, defaultValue, culture);
}
std::int64_t DataUtils::SafeToLong(const Value& value, std::int64_t defaultValue,
                                   const Culture& culture) {
    return TwoStage<std::int64_t>(value, defaultValue, culture);
}
std::uint64_t DataUtils::SafeToUnsignedLong(const Value& value, std::uint64_t defaultValue,
                                            const Culture& culture) {
    return TwoStage<std::uint64_t>(value, defaultValue, culture);
}

float DataUtils::SafeToFloat(const Value& value, float defaultValue, const Culture& culture) {
    if (value.IsNull()) return defaultValue;
    constexpr float max = std::numeric_limits<float>::max();
    if (value.IsString()) {
        auto r = culture.ParseFloat(value.AsString());
        switch (r.status) {
            case NumberParseStatus::Ok:
                return r.value;
            case NumberParseStatus::Overflow:
                return HandleOverflowException<float>(value, defaultValue, -max, max);
            case NumberParseStatus::FormatError:
                break;
        }
        return defaultValue;
    }
    if (value.IsBool()) return value.AsBool() ? 1.0f : 0.0f;
    if (value.kind() == Kind::Float) return value.AsFloat();
    if (value.IsSignedInteger()) return static_cast<float>(value.IntegerAsInt64());
    if (value.IsInteger()) return static_cast<float>(value.IntegerAsUInt64());
    if (value.IsNumber()) return static_cast<float>(value.NumberAsDouble());
    return defaultValue;
}

double DataUtils::SafeToDouble(const Value& value, double defaultValue, const Culture& culture) {
    if (value.IsNull()) return defaultValue;
    constexpr double max = std::numeric_limits<double>::max();
    double d = 0;
    switch (ToDouble(value, d, culture)) {
        case Outcome::Ok:
            return d;
        case Outcome::Overflow:
            return HandleOverflowException<double>(value, defaultValue, -max, max);
        case Outcome::Fail:
            break;
    }
    return defaultValue;
}

const Value* DataUtils::Lookup(const Engine::ValueMap* dictionary, const Value& key) {
    if (key.IsNull()) throw Engine::ArgumentNullException("key");
    return dictionary ? dictionary->Find(key) : nullptr;
}

const Value* DataUtils::Lookup(const Engine::ValueList* list, int index) {
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

std::string DataUtils::GenerateRandomAlphaNumericString(int length, bool numeric, bool lowerCase,
                                                        bool upperCase) {
    std::string set;
    if (numeric) set += "0123456789";
    if (lowerCase) set += "abcdefghijklmnopqrstuvwxyz";
    if (upperCase) set += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return GenerateRandomString(set, length);
}

std::string DataUtils::GenerateRandomString(std::string_view charsSet, int length) {
    if (length <= 0) throw Engine::ArgumentOutOfRangeException("length");
    if (charsSet.empty())
        throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        out.push_back(charsSet[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(charsSet.size())))]);
    return out;
}

std::string DataUtils::CalculateHashMD5(std::string_view text) {
    auto digest = Engine::Md5(text);
    return Engine::HexString(digest.data(), digest.size(), false);
}

std::string DataUtils::CalculateHashMD5(std::span<const std::uint8_t> bytes, bool uppercase) {
    auto digest = Engine::Md5(bytes.data(), bytes.size());
    return Engine::HexString(digest.data(), digest.size(), uppercase);
}

std::string DataUtils::BytesToHexString(std::span<const std::uint8_t> bytes, bool uppercase) {
    return Engine::HexString(bytes.data(), bytes.size(), uppercase);
}

void DataUtils::XorData(std::span<std::uint8_t> data, std::span<const std::uint8_t> key) {
    if (data.empty()) return;
    if (key.empty())
        throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(data[i] ^ key[i % key.size()]);
}

Engine::Hash128 DataUtils::CalculateHash128(std::string_view text) {
    return CalculateHash128FromMD5(CalculateHashMD5(text));
}

Engine::Hash128 DataUtils::CalculateHash128(std::span<const std::uint8_t> bytes) {
    return CalculateHash128FromMD5(CalculateHashMD5(bytes, false));
}

Engine::Hash128 DataUtils::CalculateHash128FromMD5(std::string_view md5str) {
    if (md5str.size() < 32)
        throw Engine::ArgumentException(
            "Destination array is not long enough to copy all the items in the collection. Check "
            "array index and "
            "length.");
    auto word = [&](std::size_t i) {
        std::uint32_t w = 0;
        for (std::size_t b = 0; b < 4; ++b)
            w |= static_cast<std::uint32_t>(static_cast<unsigned char>(md5str[i * 4 + b]))
                 << (8 * b);
        return w;
    };
    return Engine::Hash128(word(0) ^ word(1), word(2) ^ word(3), word(4) ^ word(5),
                           word(6) ^ word(7));
}

}  // namespace Tavrix
