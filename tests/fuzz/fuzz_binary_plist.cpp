// The binary property-list reader on arbitrary bytes (the "bplist00" mark
// is put in front so every input reaches the parser): no crash, no read
// outside the input, bounded nesting and expansion. Recipes (deep_inputs.h)
// stand for lists nested far past the cap, or whose references expand
// without end, damaged here and there.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/net/plist/property_list.h"
#include "tests/fuzz/deep_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes =
        FuzzInputs::BinaryPlist(std::string_view(reinterpret_cast<const char*>(data), size));
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "bplist00", 8) != 0) {
        static const char mark[] = "bplist00";
        bytes.insert(bytes.begin(), mark, mark + 8);
    }
    (void)Engine::PropertyList::ReadBinary(bytes);
    return 0;
}
