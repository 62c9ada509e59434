#include "framework/foundation/scene/colors.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/encoding.h"
#include "engine/core/errors.h"

namespace Tavrix {

using Engine::Color;

namespace {

// The runtime's float-to-int conversion, made defined for values no int holds:
// those give the lowest int, as the original platform's conversion did.
std::int32_t TruncateToInt(float v) {
    if (!(v > -2147483904.f && v < 2147483648.f)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::uint32_t Byte(float channel) {
    return static_cast<std::uint32_t>(TruncateToInt(channel * 255.f + 0.5f)) & 0xFFu;
}

float Channel(std::uint32_t packed, int shift) {
    return static_cast<float>((packed >> shift) & 0xFFu) / 255.f;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One pair of hexadecimal digits; surrounding white space is allowed, as the
// runtime's hexadecimal number parsing allows it.
int ParsePair(std::string_view pair) {
    while (!pair.empty() && IsWhite(pair.front())) pair.remove_prefix(1);
    while (!pair.empty() && IsWhite(pair.back())) pair.remove_suffix(1);
    if (pair.empty()) throw Engine::FormatException("Input string was not in a correct format.");
    int value = 0;
    for (char c : pair) {
        int d = HexDigit(c);
        if (d < 0) throw Engine::FormatException("Input string was not in a correct format.");
        value = value * 16 + d;
    }
    return value;
}

}  // namespace

Color Colors::Bright(Color c) {
    return {c.r + 0.5f, c.g + 0.5f, c.b + 0.5f, c.a};
}
Color Colors::Dark(Color c) {
    return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a};
}
Color Colors::MultiplyRGB(Color c, float v) {
    return {c.r * v, c.g * v, c.b * v, c.a};
}
Color Colors::Transparent(Color c) {
    return {c.r, c.g, c.b, 0};
}
Color Colors::Transparent(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}
Color Colors::Opaque(Color c) {
    return {c.r, c.g, c.b, 1};
}

Color Colors::FromARGB(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    return {Channel(v, 16), Channel(v, 8), Channel(v, 0), Channel(v, 24)};
}

Color Colors::FromRGB(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    return {Channel(v, 16), Channel(v, 8), Channel(v, 0), 1.f};
}

std::int32_t Colors::ToARGB(Color c) {
    return static_cast<std::int32_t>(Byte(c.a) << 24 | Byte(c.r) << 16 | Byte(c.g) << 8 |
                                     Byte(c.b));
}

std::int32_t Colors::ToRGB(Color c) {
    return static_cast<std::int32_t>(Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b));
}

std::string ColorExtensions::ToHex(Color c) {
    std::string out;
    char buf[16];
    for (float channel : {c.r, c.g, c.b}) {
        std::snprintf(buf, sizeof buf, "%02X",
                      static_cast<std::uint32_t>(TruncateToInt(channel * 255.f)));
        out += buf;
    }
    return out;
}

Color ColorExtensions::ToColor(std::string_view hex) {
    // Lengths count UTF-16 units, as the text type of the original runtime did;
    // for any text that can be a colour this is its byte count.
    std::size_t units = Engine::Utf16Length(hex);
    if (units == 7) {
        std::u16string wide = Engine::Utf8ToUtf16(hex);
        std::string rest = Engine::Utf16ToUtf8(std::u16string_view(wide).substr(1));
        return ToColor(rest);
    }
    if (units != 6) return {1, 0, 1, 2};
    if (hex.size() != 6) throw Engine::FormatException("Input string was not in a correct format.");
    return {ParsePair(hex.substr(0, 2)) / 255.f, ParsePair(hex.substr(2, 2)) / 255.f,
            ParsePair(hex.substr(4, 2)) / 255.f, 1.f};
}

}  // namespace Tavrix
