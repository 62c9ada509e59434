#pragma once
// The platform SDK's plain records that the game's lower layers read. They
// carry no behaviour, so content code may hold them without knowing the
// SDK wrapper that fills them.

#include <string>

namespace VantorSdk {

// The locale of a signed-in platform profile.
struct Locale {
    std::string language;  // a language code: "fr", "pt", "es", "en", ...
    std::string country;   // a region code: "ES", "MX", ...
};

}  // namespace VantorSdk
