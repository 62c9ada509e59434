#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrix {

class AppSettings;

// The scramble text and table of an installation. They are settings
// ("preferences-secret", and "preferences-entropy" as Base64) so a second
// install may choose its own; the built-in pair is fixed for ever, since
// every stored entry of an installation can only be read again with it.
// Never logged.
struct ObscuredDataStoreSettings {
    static constexpr std::string_view SecretSetting = "preferences-secret";
    static constexpr std::string_view EntropySetting = "preferences-entropy";

    std::string secret;
    std::vector<std::uint8_t> entropy;

    static ObscuredDataStoreSettings BuiltIn();
    // Each part from its setting when that is set and not empty (an empty one
    // is logged as a warning), else the built-in part.
    static ObscuredDataStoreSettings FromSettings(const AppSettings& settings);
};

}  // namespace Tavrix
