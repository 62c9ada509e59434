#pragma once
// Documents that nest far deeper than any real one, the way a hostile
// server can send them: JSON of nested arrays or objects, and binary
// property lists of nested arrays (or of arrays whose every slot refers to
// the next one, which a naive reader expands without end). Built by hand,
// header-only, so the unit tests, the hostile-server suite and the fuzz
// targets share them.

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// `depth` nested arrays ("[[[...]]]") or objects ({"k":{"k":...}}) around
// `core`.
inline std::string DeepJson(int depth, bool objects = false, const std::string& core = "1") {
    std::string text;
    text.reserve(static_cast<std::size_t>(depth) * (objects ? 6 : 2) + core.size());
    for (int i = 0; i < depth; ++i) text += objects ? "{\"k\":" : "[";
    text += core;
    for (int i = 0; i < depth; ++i) text += objects ? '}' : ']';
    return text;
}

// A "bplist00" document of `depth` arrays, each holding `fanout`
// references to the next one (the last holds none); fanout 1 is a plain
// chain, 2 or more a small file standing for fanout^depth values.
inline std::vector<std::uint8_t> DeepBinaryPlist(std::uint32_t depth, unsigned fanout = 1) {
    const std::uint32_t count = depth;
    const unsigned refSize = count <= 0xFF ? 1 : count <= 0xFFFF ? 2 : 4;
    std::vector<std::uint8_t> out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    const auto be = [&out](std::uint64_t v, unsigned n) {
        for (unsigned i = n; i-- > 0;) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    std::vector<std::uint64_t> offsets;
    offsets.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        offsets.push_back(out.size());
        const unsigned n = i + 1 < count ? fanout : 0;
        if (n < 15) {
            out.push_back(static_cast<std::uint8_t>(0xA0 | n));
        } else {
            out.push_back(0xAF);
            out.push_back(0x10);
            out.push_back(static_cast<std::uint8_t>(n));
        }
        for (unsigned k = 0; k < n; ++k) be(i + 1, refSize);
    }
    const std::uint64_t table = out.size();
    const unsigned offsetSize = table <= 0xFF ? 1 : table <= 0xFFFF ? 2 : table <= 0xFFFFFF ? 3 : 4;
    for (const std::uint64_t at : offsets) be(at, offsetSize);
    for (int i = 0; i < 6; ++i) out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(offsetSize));
    out.push_back(static_cast<std::uint8_t>(refSize));
    be(count, 8);
    be(0, 8);  // the top object
    be(table, 8);
    return out;
}

}  // namespace TestSupport
