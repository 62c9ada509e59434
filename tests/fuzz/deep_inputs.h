#pragma once
// Inputs that stand for documents nested far deeper than the fuzzer could
// write byte by byte in an input of sane size. An input that begins with
// the byte 0xDE is a recipe, not a document: bytes 1-3 give a depth
// (big-endian, up to 16 million), byte 4 a shape, and the rest is laid
// into the document the recipe builds. Any other input is the document
// itself. The kept corpus holds recipes and whole documents alike.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/deep_documents.h"

namespace FuzzInputs {

struct Recipe {
    std::uint32_t depth = 0;
    std::uint8_t shape = 0;
    std::string_view rest;
};

inline bool ReadRecipe(std::string_view input, Recipe& recipe) {
    if (input.size() < 5 || static_cast<std::uint8_t>(input[0]) != 0xDE) return false;
    recipe.depth = (std::uint32_t(std::uint8_t(input[1])) << 16) |
                   (std::uint32_t(std::uint8_t(input[2])) << 8) | std::uint8_t(input[3]);
    recipe.shape = static_cast<std::uint8_t>(input[4]);
    recipe.rest = input.substr(5);
    return true;
}

// JSON: arrays (even shape) or objects (odd shape) around the rest.
inline std::string Json(std::string_view input) {
    Recipe r;
    if (!ReadRecipe(input, r)) return std::string(input);
    return TestSupport::DeepJson(static_cast<int>(r.depth), r.shape % 2 == 1,
                                 r.rest.empty() ? "1" : std::string(r.rest));
}

// A binary property list of nested arrays, each with shape % 4 + 1
// references to the next; the rest, two bytes at a time, overwrites bytes
// of it (position modulo its size, then the new value), so the walk of the
// object table meets damaged chains too.
inline std::vector<std::uint8_t> BinaryPlist(std::string_view input) {
    Recipe r;
    if (!ReadRecipe(input, r)) return {input.begin(), input.end()};
    // Two million levels are far past any cap and still cheap to build.
    const std::uint32_t depth =
        std::min<std::uint32_t>(std::max<std::uint32_t>(1, r.depth), 1u << 21);
    std::vector<std::uint8_t> bytes = TestSupport::DeepBinaryPlist(depth, r.shape % 4 + 1);
    for (std::size_t i = 0; i + 1 < r.rest.size(); i += 2)
        bytes[(std::uint8_t(r.rest[i]) * 7919u) % bytes.size()] = std::uint8_t(r.rest[i + 1]);
    return bytes;
}

}  // namespace FuzzInputs
