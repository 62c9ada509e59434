// JSON.Decode on arbitrary text, then the writer on whatever came back.
#include <cstdint>
#include <string_view>

#include "framework/services/storage/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Value v = Tavrix::JSON::Decode(text);
    (void)Tavrix::JSON::Encode(v);
    (void)Tavrix::JSON::Encode(v, true);
    return 0;
}
