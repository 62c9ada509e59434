#pragma once
// The byte scramble of the obscured store: each UTF-8 byte of a text is
// rotated by two entries of a byte table and mixed with two bytes of a
// generator seeded by two seed bytes; the result travels as Base64. Both
// directions re-seed, so a text's scrambled form depends only on the text,
// the seeds and the table. A reversible scramble, not a cipher.

#include <cstddef>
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

    // The per-position steps of this seed pair are kept from now on, so the
    // pairs a caller uses again and again cost one table walk each.
    void KeepSteps(std::uint8_t ha, std::uint8_t hb);

    // Scrambles the UTF-8 bytes of the text with the generator seeded by the
    // two bytes; the empty text stays empty.
    std::string Encode(std::string_view value, std::uint8_t ha, std::uint8_t hb);
    // As Encode, into a text whose storage is reused.
    void EncodeInto(std::string_view value, std::uint8_t ha, std::uint8_t hb, std::string& out);
    // The reverse; byte sequences that are not UTF-8 come back as U+FFFD.
    // FormatException for text that is not Base64.
    std::string Decode(std::string_view value, std::uint8_t ha, std::uint8_t hb);
    // As Decode; false when the text is not Base64.
    bool TryDecode(std::string_view value, std::uint8_t ha, std::uint8_t hb, std::string& out);

  private:
    // Byte i of a text is scrambled as b ^ ROR(a ^ ROR(byte, r1), r2), with
    // a and b the generator's next two outputs and r1, r2 the table entries
    // i and i + 1. Rotation spreads over XOR, so that is mask ^ ROR(byte, t)
    // with mask = b ^ ROR(a, r2) and t = r1 + r2 (mod 8): two bytes per
    // position, which depend on nothing but the seed pair and the table.
    // For kept pairs they are computed once, up to kCachedSteps positions,
    // and continued on the fly beyond. Masks and rotations lie in arrays of
    // their own, so a run of positions loads as one vector of each.
    struct Steps {
        std::uint8_t ha = 0, hb = 0;
        std::vector<std::uint8_t> masks, rotations;
        PseudoRandomNumberGenerators::FastRandomByte generator;  // after the last step kept
    };
    struct StepRun {
        const std::uint8_t* masks;
        const std::uint8_t* rotations;
    };
    static constexpr std::size_t kCachedSteps = 4096;
    // The steps of the pair's first n positions: those kept, or, for a pair
    // that is not kept or a text longer than the kept positions, made in
    // `spare`.
    StepRun StepsFor(std::uint8_t ha, std::uint8_t hb, std::size_t n, Steps& spare);
    void Extend(Steps& steps, std::size_t n) const;

    std::vector<std::uint8_t> hdata_;
    std::vector<Steps> kept_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace Tavrix
