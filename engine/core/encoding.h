#pragma once
// Text and byte encodings. Text is UTF-8 in std::string; where the original
// runtime counted or indexed characters it counted UTF-16 code units, so the
// conversions and counts below are what callers use to reproduce that.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

// Bad input (invalid UTF-8 sequences, lone surrogates) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view utf32);
// Decodes the code point that starts at byte i and moves i past it, with
// the same replacement of bad input as Utf8ToUtf16; for walking a text
// without building a converted copy. i must be below utf8.size().
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i);
// Appends one code point as UTF-8 (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);
// The runtime's white space: the Unicode space separators, line and
// paragraph separators, and U+0009-U+000D, U+0085.
constexpr bool IsWhiteSpace(char32_t c) noexcept {
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}
// Number of UTF-16 code units the text takes ("é" is 1, U+1F600 is 2).
std::size_t Utf16Length(std::string_view utf8);

Bytes ToBytes(std::string_view s);
std::string FromBytes(const Bytes& b);

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(const std::uint8_t* data, std::size_t size);
// The same into a text whose storage is reused (for callers that encode often).
void Base64EncodeInto(const std::uint8_t* data, std::size_t size, std::string& out);
inline std::string Base64Encode(const Bytes& b) {
    return Base64Encode(b.data(), b.size());
}
inline std::string Base64Encode(std::string_view s) {
    return Base64Encode(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}
// False (and out untouched) when the text is not valid padded Base64.
// White space is skipped, as the original runtime's decoder did.
bool TryBase64Decode(std::string_view text, Bytes& out);
// The same into a buffer whose storage is reused (for callers that decode
// often); the buffer's content is unspecified when it returns false.
bool TryBase64DecodeInto(std::string_view text, Bytes& buffer);
// Throws FormatException on invalid input.
Bytes Base64Decode(std::string_view text);

// MD5 digest (16 bytes) through OpenSSL.
std::array<std::uint8_t, 16> Md5(const std::uint8_t* data, std::size_t size);
inline std::array<std::uint8_t, 16> Md5(std::string_view s) {
    return Md5(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}
std::string HexString(const std::uint8_t* data, std::size_t size, bool uppercase = false);

}  // namespace Engine
