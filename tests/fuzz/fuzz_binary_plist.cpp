// The binary property-list reader on arbitrary bytes (the "bplist00" mark
// is put in front so every input reaches the parser): no crash, no read
// outside the input, bounded nesting.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/net/plist/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size < 8 || std::memcmp(data, "bplist00", 8) != 0) {
        static const char mark[] = "bplist00";
        bytes.insert(bytes.begin(), mark, mark + 8);
    }
    (void)Engine::PropertyList::ReadBinary(bytes);
    return 0;
}
