// Date texts read with a format that came from outside too. The first byte
// gives the format's length, the format follows, the text is the rest (NULs
// and all). The try forms answer without throwing; the throwing forms throw
// FormatException only; a parsed date writes back in the same format.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/errors.h"
#include "engine/system/datetime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t formatSize = std::min<std::size_t>(data[0], size - 1);
    const std::string_view format(reinterpret_cast<const char*>(data + 1), formatSize);
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + formatSize),
                                size - 1 - formatSize);
    Engine::DateTime result;
    const bool exact = Engine::DateTime::TryParseExact(text, format, result);
    try {
        const Engine::DateTime thrown = Engine::DateTime::ParseExact(text, format);
        if (!exact || thrown != result) std::abort();
        (void)thrown.ToString(format);
    } catch (const Engine::FormatException&) {
        if (exact) std::abort();
    }
    (void)Engine::DateTime::TryParse(text, result);
    Engine::TimeSpan span;
    (void)Engine::TimeSpan::TryParse(text, span);
    try {
        (void)Engine::DateTime(2024, 12, 18, 9, 41, 7).ToString(format);
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
