#pragma once
// Eight bytes of text at a time for the JSON reader and writer: runs of
// plain string bytes and of indentation are long, and testing them word by
// word is several times quicker than byte by byte. Internal to the codec.

#include <bit>
#include <cstdint>
#include <cstring>

namespace Tavrix::JsonWords {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

inline std::uint64_t Load(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The top bit of each byte of `w` that is `byte` (< 0x80). A borrow can also
// flag bytes after a true one, so only the first flagged byte is certain.
constexpr std::uint64_t BytesEqual(std::uint64_t w, unsigned char byte) {
    const std::uint64_t x = w ^ (kOnes * byte);
    return (x - kOnes) & ~x & kHighBits;
}

// The same for bytes below `bound` (at most 0x80).
constexpr std::uint64_t BytesBelow(std::uint64_t w, unsigned char bound) {
    return (w - kOnes * bound) & ~w & kHighBits;
}

// How many bytes come before the first byte with a bit set in `flags` (not 0).
inline int FirstFlagged(std::uint64_t flags) {
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(flags) / 8;
    else
        return std::countl_zero(flags) / 8;
}

}  // namespace Tavrix::JsonWords
