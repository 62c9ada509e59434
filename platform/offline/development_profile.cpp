#include "platform/offline/development_profile.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/services/storage/app_settings.h"

namespace Vantor {

namespace {

void Refuse(std::string_view name, std::string_view rule) {
    Engine::Debug::LogWarning("DevelopmentProfileSettings: \"" + std::string(name) + "\" " +
                              std::string(rule) + "; the default is kept.");
}

void TakeNonEmpty(const Tavrix::AppSettings& settings, std::string_view name, std::string& field) {
    std::optional<std::string> value = settings.GetString(name);
    if (!value) return;
    if (value->empty()) return Refuse(name, "must not be empty");
    field = std::move(*value);
}

bool IsLowerHexKey(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

DevelopmentProfileSettings& Held() {
    static DevelopmentProfileSettings current;
    return current;
}

}  // namespace

std::optional<VantorSdk::VantorProfile> DevelopmentProfileSettings::StartProfile() const {
    if (startSignedOut) return std::nullopt;
    VantorSdk::VantorProfile profile;
    profile.gamerProfileId = profileId;
    profile.loggingId = loggingId;
    profile.locale.language = language;
    profile.locale.country = country;
    return profile;
}

DevelopmentProfileSettings DevelopmentProfileSettings::FromSettings(
    const Tavrix::AppSettings& settings) {
    DevelopmentProfileSettings s;
    TakeNonEmpty(settings, ProfileIdName, s.profileId);
    TakeNonEmpty(settings, LoggingIdName, s.loggingId);
    TakeNonEmpty(settings, LanguageName, s.language);
    if (std::optional<std::string> country = settings.GetString(CountryName))
        s.country = std::move(*country);
    if (std::optional<std::string> signedOut = settings.GetString(SignedOutName)) {
        if (*signedOut == "true")
            s.startSignedOut = true;
        else if (*signedOut == "false")
            s.startSignedOut = false;
        else
            Refuse(SignedOutName, "must be \"true\" or \"false\"");
    }
    if (std::optional<std::string> key = settings.GetString(CrashReporterKeyName)) {
        if (IsLowerHexKey(*key))
            s.crashReporterKey = std::move(*key);
        else
            Refuse(CrashReporterKeyName, "must be 32 lower-case hexadecimal characters");
    }
    return s;
}

const DevelopmentProfileSettings& DevelopmentProfileSettings::Current() { return Held(); }

void DevelopmentProfileSettings::SetCurrent(DevelopmentProfileSettings settings) {
    Held() = std::move(settings);
}

void DevelopmentProfileSettings::Reset() { Held() = DevelopmentProfileSettings{}; }

}  // namespace Vantor
