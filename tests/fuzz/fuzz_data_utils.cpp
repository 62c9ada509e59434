// Every tolerant conversion on arbitrary text, in both cultures.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/culture.h"
#include "framework/services/storage/data_utils.h"

namespace {
// Wraps the raw input as a text value and, given eight bytes or more, their leading eight as a
// double, a 64-bit integer and a float, then sends each through all conversions. Results are
// dropped; only a crash or an escaping exception fails.
void ConvertAll(const Engine::Value& v) {
    using Tavrix::DataUtils;
    (void)DataUtils::SafeToBoolean(v);
    (void)DataUtils::SafeToString(v);
    (void)DataUtils::SafeToByte(v);
    (void)DataUtils::SafeToInt(v);
    (void)DataUtils::SafeToUnsignedInt(v);
    (void)DataUtils::SafeToLong(v);
    (void)DataUtils::SafeToUnsignedLong(v);
    (void)DataUtils::SafeToFloat(v);
    (void)DataUtils::SafeToDouble(v);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Engine::Value v(text);
    ConvertAll(v);
    {
        // Holds for this block only; the numbers below convert under the earlier culture.
        Engine::ScopedCulture comma(Engine::Culture::CommaDecimal());
        ConvertAll(v);
    }
    // The same bytes read as a number of each width.
    if (size >= 8) {
        double d;
        std::int64_t l;
        // Copying bytes avoids misaligned reads and lets NaN and infinities through.
        std::memcpy(&d, data, 8);
        std::memcpy(&l, data, 8);
        ConvertAll(Engine::Value(d));
        ConvertAll(Engine::Value(l));
        ConvertAll(Engine::Value(static_cast<float>(d)));
    }
    return 0;
}
