#pragma once
// The platform SDK's plain records that the game's lower layers read. They
// carry no behaviour, so content code may hold them without knowing the
// SDK wrapper that fills them.

#include <string>

namespace VantorSdk {

// The locale of a signed-in platform profile, as the platform states it;
// an absent member is the empty text.
struct Locale {
    std::string language;  // a language code: "fr", "pt", "es", "en", ...
    std::string country;   // a region code: "ES", "MX", ...
    std::string variant = {};

    friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace VantorSdk
