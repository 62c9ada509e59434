#pragma once
// Names of enumeration members, which C++ cannot list by itself. An
// enumeration that is parsed from text or stepped through joins with one
// specialisation:
//
//   template <> struct Tavrix::EnumNames<Tavrix::Side> {
//       static constexpr std::array<std::pair<Side, std::string_view>, 2> members{
//           {{Side::Left, "Left"}, {Side::Right, "Right"}}};
//   };
//
// Members are listed in declaration order; two names may share a value.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/culture.h"

namespace Tavrix {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::members;
};

namespace EnumDetail {

template <class E>
std::uint64_t UnsignedValue(E e) {
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    return static_cast<U>(static_cast<std::underlying_type_t<E>>(e));
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && Engine::IsNumberWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && Engine::IsNumberWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace EnumDetail

// Every member value in the platform's order: ascending by unsigned value,
// a value declared under two names listed twice.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& m : EnumNames<E>::members) values.push_back(m.first);
    std::stable_sort(values.begin(), values.end(), [](E a, E b) {
        return EnumDetail::UnsignedValue(a) < EnumDetail::UnsignedValue(b);
    });
    return values;
}

// The name of the first member with the value; empty when none has it.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& m : EnumNames<E>::members)
        if (m.first == value) return m.second;
    return {};
}

// The platform's enumeration parse: a decimal number (any value of the
// underlying type), or one name or a comma-separated list of names whose
// values are combined as flags. White space around each piece is ignored.
template <NamedEnum E>
bool TryParseEnum(std::string_view text, bool ignoreCase, E& result) {
    using U = std::underlying_type_t<E>;
    std::string_view t = EnumDetail::Trim(text);
    if (t.empty()) return false;
    if ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+') {
        auto parsed = Engine::Culture::Invariant().ParseInteger<U>(t);
        if (!parsed.ok()) return false;
        result = static_cast<E>(parsed.value);
        return true;
    }
    std::uint64_t bits = 0;
    while (true) {
        std::size_t comma = t.find(',');
        std::string_view piece = EnumDetail::Trim(t.substr(0, comma));
        bool found = false;
        for (const auto& m : EnumNames<E>::members) {
            bool same = ignoreCase
                            ? Engine::StringEquals(piece, m.second,
                                                   Engine::StringComparison::OrdinalIgnoreCase)
                            : piece == m.second;
            if (same) {
                bits |= EnumDetail::UnsignedValue(m.first);
                found = true;
                break;
            }
        }
        if (!found) return false;
        if (comma == std::string_view::npos) break;
        t = t.substr(comma + 1);
    }
    using UU = std::make_unsigned_t<U>;
    result = static_cast<E>(static_cast<U>(static_cast<UU>(bits)));
    return true;
}

}  // namespace Tavrix
