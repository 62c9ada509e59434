#pragma once
// The profile the offline platform signs in on a desktop, from the
// installation's settings (Tavrix::AppSettings, "settings.json"); a name
// the settings do not set keeps its default, so a desktop signs in a
// development player out of the box. docs/platform-settings.md lists them.
//
// None of these values is ever logged: a bad one is reported by setting
// name only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/vantor_records.h"

namespace Tavrix {
class AppSettings;
}

namespace Vantor {

struct DevelopmentProfileSettings {
    static constexpr std::string_view ProfileIdName = "platform-dev-profile-id";
    static constexpr std::string_view LoggingIdName = "platform-dev-logging-id";
    static constexpr std::string_view LanguageName = "platform-dev-language";
    static constexpr std::string_view CountryName = "platform-dev-country";
    static constexpr std::string_view SignedOutName = "platform-dev-signed-out";
    static constexpr std::string_view CrashReporterKeyName = "platform-dev-crash-reporter-key";

    static constexpr std::string_view DefaultProfileId = "dev-player-1";
    static constexpr std::string_view DefaultLoggingId = "dev-logging-1";
    static constexpr std::string_view DefaultLanguage = "en";
    static constexpr std::string_view DefaultCountry = "US";
    static constexpr std::string_view DefaultCrashReporterKey = "5f0c6a2e9b1d47e38a4c0f7d2b9e6a13";

    std::string profileId{DefaultProfileId};
    std::string loggingId{DefaultLoggingId};
    std::string language{DefaultLanguage};
    std::string country{DefaultCountry};
    // The offline platform starts with no one signed in.
    bool startSignedOut = false;
    // 32 lower-case hexadecimal characters.
    std::string crashReporterKey{DefaultCrashReporterKey};

    // The profile signed in at start; none when starting signed out.
    std::optional<VantorSdk::VantorProfile> StartProfile() const;

    // The defaults overlaid with the settings. A value that breaks its rule
    // (an empty id, a signed-out flag other than "true" or "false", a key
    // that is not 32 lower-case hexadecimal characters) is logged by name
    // and the default kept.
    static DevelopmentProfileSettings FromSettings(const Tavrix::AppSettings& settings);

    // What the process runs with: set once by the start-up; tests put the
    // defaults back with Reset().
    static const DevelopmentProfileSettings& Current();
    static void SetCurrent(DevelopmentProfileSettings settings);
    static void Reset();
};

}  // namespace Vantor
