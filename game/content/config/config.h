#pragma once
// Parsing helpers shared by the configuration records, and the name of the
// content-items section the main menu lays itself out from.

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/net/json/ordered_json_fwd.h"
#include "game/common/color_wrapper.h"

namespace Charadix {

class Config {
  public:
    Config() = delete;

    static constexpr const char* DEFAULT_KEY = "default";

    // "0x" is dropped, "#" put in front, and the rest read as an HTML colour
    // ("#" with 3, 4, 6 or 8 hexadecimal digits). The wrapper is marked set
    // even when the text does not read; it then holds transparent black.
    static ColorWrapper ParseColor(std::string_view text);
    // The same reading; false when the text is not a colour.
    static bool TryParseColor(std::string_view text, ColorWrapper& result);

    // "(x,y)": the first and last characters are dropped, the rest split at
    // ",". Two parts give the vector (invariant number text, blanks allowed);
    // any other count gives the zero vector. A text shorter than two
    // characters, or a part that is not a number, throws FormatException.
    static Engine::Vector2 ParseVector2(std::string_view text);

    // The "pad" and "phone" texts of a per-device object; empty optionals
    // where the object lacks them or they are not texts.
    static void GetDeviceValues(const Engine::OrderedJson& json, std::optional<std::string>& pad,
                                std::optional<std::string>& phone);
};

}  // namespace Charadix
