#pragma once
// The byte scramble of the obscured store: each UTF-8 byte of a text is
// rotated by two entries of a byte table and mixed with two bytes of a
// generator seeded by two seed bytes; the result travels as Base64. Both
// directions re-seed, so a text's scrambled form depends only on the text,
// the seeds and the table. A reversible scramble, not a cipher.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/maths/fast_random_byte.h"

namespace Tavrix {

class ScrambleCodec {
  public:
    ScrambleCodec() = default;
    // The table is copied.
    explicit ScrambleCodec(std::span<const std::uint8_t> entropy);

    // Scrambles the UTF-8 bytes of the text with the generator seeded by the
    // two bytes; the empty text stays empty.
    std::string Encode(std::string_view value, std::uint8_t ha, std::uint8_t hb);
    // The reverse; byte sequences that are not UTF-8 come back as U+FFFD.
    // FormatException for text that is not Base64.
    std::string Decode(std::string_view value, std::uint8_t ha, std::uint8_t hb);
    // As Decode; false when the text is not Base64.
    bool TryDecode(std::string_view value, std::uint8_t ha, std::uint8_t hb, std::string& out);

  private:
    std::vector<std::uint8_t> hdata_;
    PseudoRandomNumberGenerators::FastRandomByte random_;
};

}  // namespace Tavrix
