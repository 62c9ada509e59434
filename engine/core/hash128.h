#pragma once
// The engine's 128-bit hash value: four 32-bit words.

#include <cstdint>

namespace Engine {

struct Hash128 {
    std::uint32_t u32_0 = 0;
    std::uint32_t u32_1 = 0;
    std::uint32_t u32_2 = 0;
    std::uint32_t u32_3 = 0;

    constexpr Hash128() = default;
    constexpr Hash128(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
        : u32_0(a), u32_1(b), u32_2(c), u32_3(d) {}
    friend constexpr bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace Engine
