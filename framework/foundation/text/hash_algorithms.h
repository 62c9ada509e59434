#pragma once
// A 32-bit string hash over UTF-16 code units. Every scrambled preference
// key and value is derived from it, so it must never change: h = h * 31 + c
// for each code unit c (0..65535), wrapping, read as a signed int.

#include <cstdint>
#include <string_view>

namespace Tavrix::HashAlgorithms {

// Text is UTF-8; a character outside the Basic Multilingual Plane adds its
// two surrogate units. The empty text gives 0.
std::int32_t GetHashCode(std::string_view value);
// A null pointer gives 0, like the empty text.
std::int32_t GetHashCode(const char* value);
std::int32_t GetHashCode(std::u16string_view value);

}  // namespace Tavrix::HashAlgorithms
