// The culture's number reading on arbitrary text. The first byte picks the
// culture (invariant or comma decimal); every kind must answer without a
// crash, and a number read as a double writes and reads back to itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/culture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Engine::Culture& culture =
        data[0] & 1 ? Engine::Culture::CommaDecimal() : Engine::Culture::Invariant();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)culture.ParseInteger<std::int32_t>(text);
    (void)culture.ParseInteger<std::int64_t>(text);
    (void)culture.ParseInteger<std::uint64_t>(text);
    (void)culture.ParseInteger<std::uint8_t>(text);
    (void)culture.ParseFloat(text);
    const auto number = culture.ParseDouble(text);
    if (number.ok() && std::isfinite(number.value)) {
        const auto again = culture.ParseDouble(culture.ToString(number.value, "R"));
        if (!again.ok() || again.value != number.value) std::abort();
    }
    return 0;
}
