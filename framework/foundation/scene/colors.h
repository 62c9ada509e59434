#pragma once
// Named colours, channel helpers, packed 32-bit colour integers and six-digit
// hexadecimal colour text. Nothing here clamps a channel to 0..1.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace Tavrix {

struct Colors {
    static constexpr Engine::Color black{0, 0, 0, 1};
    static constexpr Engine::Color blue{0, 0, 1, 1};
    static constexpr Engine::Color clear{0, 0, 0, 0};
    static constexpr Engine::Color cyan{0, 1, 1, 1};
    static constexpr Engine::Color gray{0.5f, 0.5f, 0.5f, 1};
    static constexpr Engine::Color green{0, 1, 0, 1};
    static constexpr Engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    static constexpr Engine::Color magenta{1, 0, 1, 1};
    static constexpr Engine::Color orange{1, 0.5f, 0, 1};
    static constexpr Engine::Color red{1, 0, 0, 1};
    static constexpr Engine::Color white{1, 1, 1, 1};
    static constexpr Engine::Color yellow{1, 1, 0, 1};

    // r, g and b plus 0.5 (Bright) or times 0.5 (Dark); alpha kept.
    static Engine::Color Bright(Engine::Color color);
    static Engine::Color Dark(Engine::Color color);
    static Engine::Color MultiplyRGB(Engine::Color color, float value);
    static Engine::Color Transparent(Engine::Color color);               // alpha 0
    static Engine::Color Transparent(Engine::Color color, float alpha);  // alpha times alpha
    static Engine::Color Opaque(Engine::Color color);                    // alpha 1

    // Packed as ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
    // RGB is the same with the top byte zero (and alpha 1 when read).
    static Engine::Color FromARGB(std::int32_t value);
    static Engine::Color FromRGB(std::int32_t value);
    // Each channel is rounded (c * 255 + 0.5, truncated) and keeps its low 8 bits.
    static std::int32_t ToARGB(Engine::Color value);
    static std::int32_t ToRGB(Engine::Color value);
};

struct ColorExtensions {
    // "RRGGBB" in upper case, each channel truncated from c * 255; a channel
    // outside 0..1 prints with more digits (negative ones as 32-bit two's complement).
    static std::string ToHex(Engine::Color color);
    // "#RRGGBB" (any first character) or "RRGGBB", either case, alpha 1. Any
    // other length gives the marker colour (1, 0, 1, 2). A pair that is not a
    // hexadecimal number raises FormatException.
    static Engine::Color ToColor(std::string_view hex);
};

}  // namespace Tavrix
