#pragma once
// An 8-bit pseudo-random byte generator with a two-byte state: the running
// value and a step counter mixed into every output. The scrambling data
// store re-seeds one for every scramble, so each output must stay exactly as
// it is computed here.

#include <cstdint>

namespace Tavrix::PseudoRandomNumberGenerators {

class FastRandomByte {
  public:
    FastRandomByte() = default;
    FastRandomByte(std::uint8_t seedA, std::uint8_t seedB) : s_(seedA), a_(seedB) {}

    // Stores the two bytes only; the next GetNext mixes them.
    void SetSeed(std::uint8_t seedA, std::uint8_t seedB) {
        s_ = seedA;
        a_ = seedB;
    }

    std::uint8_t GetNext() {
        const auto t = static_cast<std::uint8_t>(s_ ^ (s_ << 3));
        const auto next = static_cast<std::uint8_t>(t ^ (t >> 5) ^ (a_ >> 2));
        ++a_;  // wraps from 255 to 0
        s_ = next;
        return next;
    }

  private:
    std::uint8_t s_ = 0;  // after each step, the byte just returned
    std::uint8_t a_ = 0;  // the step counter
};

}  // namespace Tavrix::PseudoRandomNumberGenerators
