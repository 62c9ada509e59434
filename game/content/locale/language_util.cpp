/*
 * Maps between locales, language codes and interface texts without keeping any state. The
 * locale-taking methods all start from GetLanguageCode, so a null locale behaves as English
 * throughout. Text lookup always returns something that can be displayed or an empty string, never
 * an error to handle.
 */
#include "game/content/locale/language_util.h"

#include <array>
#include <string_view>

#include "engine/core/log.h"

namespace Charadix {

using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

std::string LanguageUtil::GetLanguageCode(const LocalePtr& locale) {
    if (!locale || locale->code().empty()) return DEFAULT_LANGUAGE_CODE;
    return locale->code();
}

std::string LanguageUtil::GetLocalizedString(const std::string& key) {
    if (key == UNDEFINED) {
        Engine::Debug::LogError("Trying to localize undefined string");
        return {};
    }
    if (auto value = LocalizationSettings::GetLocalizedString(STRING_TABLE, key)) return *value;
    std::string missing = "Key " + key + " doesn't have a value for current locale";
    Engine::Debug::LogWarning(missing);
    return missing;
}

bool LanguageUtil::IsRightToLeft(const LocalePtr& locale) {
    const std::string code = GetLanguageCode(locale);
    return code == ARABIC_LANGUAGE_CODE || code == HEBREW_LANGUAGE_CODE;
}

std::string LanguageUtil::GetLocaleImageAddress(const LocalePtr& locale) {
    return GetLanguageCode(locale);
}

std::string LanguageUtil::GetVantorLanguageCode(const LocalePtr& locale) {
    // Only the two codes listed below lose their region; "es-ES" goes out unchanged.
    // ConvertVantorToLocaleCode restores these regions, so a change to one mapping needs its
    // counterpart there.
    const std::string code = GetLanguageCode(locale);
    if (code == "fr-FR") return "fr";
    if (code == "pt-BR") return "pt";
    return code;
}

std::string LanguageUtil::ConvertVantorToLocaleCode(const VantorSdk::Locale& locale) {
    if (locale.language == "fr") return "fr-FR";
    if (locale.language == "pt") return "pt-BR";
    // Spanish is the one language for which the country matters: "es" with "GQ" gives "es-ES",
    // while "es" with "MX", or with no country, gives "es".
    if (locale.language == "es") {
        // The countries whose Spanish is the European one.
        static constexpr std::array<std::string_view, 4> european = {"ES", "GQ", "PH", "AD"};
        for (auto country : european)
            if (locale.country == country) return "es-ES";
        return "es";
    }
    // Passed through unchecked, so the result may be a code for which the game has no locale.
    return locale.language;
}

}  // namespace Charadix
