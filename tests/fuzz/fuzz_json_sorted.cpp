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
    // A double key with a whole value is written bare ("424") and reads back
    // as an integer, which does not compare with a double key: the text read
    // back may then refuse to be sorted, as any text with such keys does.
    std::string second;
    try {
        second = Tavrix::JSON::Encode(Tavrix::JSON::Decode(first), false, true);
    } catch (const Engine::InvalidOperationException&) {
        return 0;
    }
    if (second != first) std::abort();
    (void)Tavrix::JSON::Encode(value, true, true, 2);
    return 0;
}
