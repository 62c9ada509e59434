/*
 * Folds text, as UTF-16 code units, into a 32-bit hash; null and empty text give 0.
 */
#include "framework/foundation/hash_algorithms.h"

#include "engine/core/encoding.h"

namespace Tavrix::HashAlgorithms {

std::int32_t GetHashCode(std::u16string_view value) {
    // Unsigned arithmetic makes overflow wrap; "ab" gives 97 * 31 + 98 = 3105.
    std::uint32_t h = 0;
    for (char16_t unit : value) h = h * 31u + static_cast<std::uint16_t>(unit);
    return static_cast<std::int32_t>(h);
}

std::int32_t GetHashCode(std::string_view value) {
    if (value.empty()) return 0;
    return GetHashCode(std::u16string_view(Engine::Utf8ToUtf16(value)));
}

std::int32_t GetHashCode(const char* value) {
    return value ? GetHashCode(std::string_view(value)) : 0;
}

}  // namespace Tavrix::HashAlgorithms
