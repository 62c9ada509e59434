// JSON written with sorted keys, read back and written again: the second
// text equals the first, whatever the first input was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/errors.h"
#include "framework/services/storage/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::Value value = Tavrix::JSON::Decode(text);
    std::string first;
    try {
        first = Tavrix::JSON::Encode(value, false, true);
    } catch (const Engine::InvalidOperationException&) {
        return 0;  // keys of kinds that do not compare
    }
    const std::string second = Tavrix::JSON::Encode(Tavrix::JSON::Decode(first), false, true);
    if (second != first) std::abort();
    (void)Tavrix::JSON::Encode(value, true, true, 2);
    return 0;
}
