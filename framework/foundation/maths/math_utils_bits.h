#pragma once
// Bit rotations of MathUtils for every integer width. A count is reduced to
// its non-negative remainder by the width, so -k turns the other way by k and
// no count is out of range. Signed values rotate as plain bit patterns: the
// sign bit moves like any other and nothing is sign-extended. The data
// store's scrambling depends on these bit for bit.

#include <bit>
#include <cstdint>

namespace Tavrix::MathUtils {

namespace Detail {

template <class U>
constexpr int ReducedCount(int bits) {
    constexpr int width = static_cast<int>(sizeof(U) * 8);
    int n = bits % width;
    return n < 0 ? n + width : n;
}

template <class T, class U>
constexpr T RotateRight(T value, int bits) {
    return std::bit_cast<T>(std::rotr(std::bit_cast<U>(value), ReducedCount<U>(bits)));
}

template <class T, class U>
constexpr T RotateLeft(T value, int bits) {
    return std::bit_cast<T>(std::rotl(std::bit_cast<U>(value), ReducedCount<U>(bits)));
}

}  // namespace Detail

constexpr std::uint8_t ROR(std::uint8_t value, int bits) {
    return Detail::RotateRight<std::uint8_t, std::uint8_t>(value, bits);
}
constexpr std::uint8_t ROL(std::uint8_t value, int bits) {
    return Detail::RotateLeft<std::uint8_t, std::uint8_t>(value, bits);
}
// A UTF-16 code unit.
constexpr char16_t ROR(char16_t value, int bits) {
    return Detail::RotateRight<char16_t, std::uint16_t>(value, bits);
}
constexpr char16_t ROL(char16_t value, int bits) {
    return Detail::RotateLeft<char16_t, std::uint16_t>(value, bits);
}
constexpr std::int32_t ROR(std::int32_t value, int bits) {
    return Detail::RotateRight<std::int32_t, std::uint32_t>(value, bits);
}
constexpr std::int32_t ROL(std::int32_t value, int bits) {
    return Detail::RotateLeft<std::int32_t, std::uint32_t>(value, bits);
}
constexpr std::uint32_t ROR(std::uint32_t value, int bits) {
    return Detail::RotateRight<std::uint32_t, std::uint32_t>(value, bits);
}
constexpr std::uint32_t ROL(std::uint32_t value, int bits) {
    return Detail::RotateLeft<std::uint32_t, std::uint32_t>(value, bits);
}
constexpr std::int64_t ROR(std::int64_t value, int bits) {
    return Detail::RotateRight<std::int64_t, std::uint64_t>(value, bits);
}
constexpr std::int64_t ROL(std::int64_t value, int bits) {
    return Detail::RotateLeft<std::int64_t, std::uint64_t>(value, bits);
}
constexpr std::uint64_t ROR(std::uint64_t value, int bits) {
    return Detail::RotateRight<std::uint64_t, std::uint64_t>(value, bits);
}
constexpr std::uint64_t ROL(std::uint64_t value, int bits) {
    return Detail::RotateLeft<std::uint64_t, std::uint64_t>(value, bits);
}

}  // namespace Tavrix::MathUtils
