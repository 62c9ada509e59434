#include "framework/foundation/text/value_conversion.h"

#include <cmath>
#include <limits>

#include "engine/core/culture.h"

namespace Tavrix {

using Engine::Culture;
using Engine::Value;
using Kind = Engine::Value::Kind;

std::string ValueToText(const Value& v) {
    const Culture& culture = Culture::Current();
    switch (v.kind()) {
        case Kind::Float:
            return culture.ToString(v.AsFloat());
        case Kind::Double:
            return culture.ToString(v.AsDouble());
        default:
            if (v.IsSignedInteger()) return culture.ToString(v.IntegerAsInt64());
            if (v.IsInteger()) return culture.ToString(v.IntegerAsUInt64());
            return v.ToString();
    }
}

template <class T>
bool TryDirectToInteger(const Value& v, T& out, const Culture& culture) {
    switch (v.kind()) {
        case Kind::String: {
            auto r = culture.ParseInteger<T>(v.AsString());
            if (!r.ok()) return false;
            out = r.value;
            return true;
        }
        case Kind::Bool:
            out = v.AsBool() ? T{1} : T{0};
            return true;
        case Kind::Char: {
            auto c = static_cast<std::uint64_t>(v.AsChar());
            if (c > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(c);
            return true;
        }
        case Kind::Float:
        case Kind::Double: {
            double d = v.NumberAsDouble();
            if (std::isnan(d)) return false;
            double r = std::nearbyint(d);  // halves to even
            if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  r < std::ldexp(1.0, std::numeric_limits<T>::digits)))
                return false;
            out = static_cast<T>(r);
            return true;
        }
        default:
            break;
    }
    if (v.IsSignedInteger()) {
        std::int64_t x = v.IntegerAsInt64();
        if constexpr (std::is_signed_v<T>) {
            if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
                return false;
        } else {
            if (x < 0 || static_cast<std::uint64_t>(x) > std::numeric_limits<T>::max())
                return false;
        }
        out = static_cast<T>(x);
        return true;
    }
    if (v.IsInteger()) {
        std::uint64_t x = v.IntegerAsUInt64();
        if (x > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(x);
        return true;
    }
    return false;
}

template bool TryDirectToInteger<std::int8_t>(const Value&, std::int8_t&, const Culture&);
template bool TryDirectToInteger<std::uint8_t>(const Value&, std::uint8_t&, const Culture&);
template bool TryDirectToInteger<std::int16_t>(const Value&, std::int16_t&, const Culture&);
template bool TryDirectToInteger<std::uint16_t>(const Value&, std::uint16_t&, const Culture&);
template bool TryDirectToInteger<std::int32_t>(const Value&, std::int32_t&, const Culture&);
template bool TryDirectToInteger<std::uint32_t>(const Value&, std::uint32_t&, const Culture&);
template bool TryDirectToInteger<std::int64_t>(const Value&, std::int64_t&, const Culture&);
template bool TryDirectToInteger<std::uint64_t>(const Value&, std::uint64_t&, const Culture&);

namespace {

template <class T>
bool ToInteger(const Value& v, T& out) {
    return TryDirectToInteger<T>(v, out, Culture::Current());
}

template <class F>
bool ToFloating(const Value& v, F& out) {
    if (v.IsString()) {
        Engine::NumberParseResult<F> r;
        if constexpr (std::is_same_v<F, float>)
            r = Culture::Current().ParseFloat(v.AsString());
        else
            r = Culture::Current().ParseDouble(v.AsString());
        if (!r.ok()) return false;
        out = r.value;
        return true;
    }
    if (v.IsBool()) {
        out = v.AsBool() ? F{1} : F{0};
        return true;
    }
    if (v.kind() == Kind::Float) {
        out = static_cast<F>(v.AsFloat());
        return true;
    }
    if (v.IsSignedInteger()) {
        out = static_cast<F>(v.IntegerAsInt64());
        return true;
    }
    if (v.IsNumber()) {
        out = v.IsInteger() ? static_cast<F>(v.IntegerAsUInt64())
                            : static_cast<F>(v.NumberAsDouble());
        return true;
    }
    return false;
}

}  // namespace

template <>
bool ChangeType<bool>(const Value& v, bool& out) {
    if (v.IsBool()) {
        out = v.AsBool();
        return true;
    }
    if (v.IsString()) {
        std::string_view t = v.AsString();
        while (!t.empty() && Engine::IsNumberWhiteSpace(t.front())) t.remove_prefix(1);
        while (!t.empty() && Engine::IsNumberWhiteSpace(t.back())) t.remove_suffix(1);
        if (Engine::StringEquals(t, "true", Engine::StringComparison::OrdinalIgnoreCase))
            out = true;
        else if (Engine::StringEquals(t, "false", Engine::StringComparison::OrdinalIgnoreCase))
            out = false;
        else
            return false;
        return true;
    }
    if (v.IsNumber()) {
        out = v.NumberAsDouble() != 0.0 || (v.IsInteger() && v.IntegerAsUInt64() != 0);
        return true;
    }
    return false;
}

template <>
bool ChangeType<std::string>(const Value& v, std::string& out) {
    if (v.IsString() || v.IsNumber() || v.IsBool() || v.IsChar()) {
        out = ValueToText(v);
        return true;
    }
    return false;
}

#define TAVRIX_DEFINE_CHANGE_TYPE(T, How)        \
    template <>                                  \
    bool ChangeType<T>(const Value& v, T& out) { \
        return How<T>(v, out);                   \
    }
TAVRIX_DEFINE_CHANGE_TYPE(std::int8_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(std::uint8_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(std::int16_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(std::uint16_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(std::int32_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(std::uint32_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(std::int64_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(std::uint64_t, ToInteger)
TAVRIX_DEFINE_CHANGE_TYPE(float, ToFloating)
TAVRIX_DEFINE_CHANGE_TYPE(double, ToFloating)
#undef TAVRIX_DEFINE_CHANGE_TYPE

}  // namespace Tavrix
