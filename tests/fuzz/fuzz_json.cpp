// JSON.Decode on arbitrary text, then the writer on whatever came back;
// recipes (deep_inputs.h) stand for documents nested past the cap.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/services/storage/json.h"
#include "tests/fuzz/deep_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        FuzzInputs::Json(std::string_view(reinterpret_cast<const char*>(data), size));
    Engine::Value v = Tavrix::JSON::Decode(text);
    (void)Tavrix::JSON::Encode(v);
    (void)Tavrix::JSON::Encode(v, true);
    return 0;
}
