#include "framework/foundation/text/hash_algorithms.h"

#include "engine/core/encoding.h"

namespace Tavrix::HashAlgorithms {

namespace {

constexpr std::uint32_t Step(std::uint32_t h, char16_t unit) {
    return h * 31u + static_cast<std::uint16_t>(unit);
}

}  // namespace

std::int32_t GetHashCode(std::u16string_view value) {
    std::uint32_t h = 0;
    for (char16_t unit : value) h = Step(h, unit);
    return static_cast<std::int32_t>(h);
}

std::int32_t GetHashCode(std::string_view value) {
    // Walks the UTF-16 units of the UTF-8 text in place: the data store
    // hashes every key it touches, so no converted copy is made.
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < value.size();) {
        char32_t cp = Engine::DecodeUtf8(value, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            h = Step(h, static_cast<char16_t>(0xD800 + (cp >> 10)));
            h = Step(h, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            h = Step(h, static_cast<char16_t>(cp));
        }
    }
    return static_cast<std::int32_t>(h);
}

std::int32_t GetHashCode(const char* value) {
    return value ? GetHashCode(std::string_view(value)) : 0;
}

}  // namespace Tavrix::HashAlgorithms
