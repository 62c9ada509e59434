#pragma once
// Language codes, interface-text lookup, right-to-left scripts and the
// conversion between the game's locale codes and the platform's language
// codes. Main thread only.

#include <string>

#include "engine/localization/localization.h"
#include "platform/sdk_types/vantor_locale.h"

namespace Charadix {

class LanguageUtil {
  public:
    LanguageUtil() = delete;

    static constexpr const char* DEFAULT_LANGUAGE_CODE = "en";
    static constexpr const char* ARABIC_LANGUAGE_CODE = "ar";
    static constexpr const char* HEBREW_LANGUAGE_CODE = "he";
    static constexpr const char* STRING_TABLE = "StringTable";
    static constexpr const char* UNDEFINED = "UNDEFINED";
    static constexpr const char* GET_READY = "GetReady";
    static constexpr const char* TIME_UP = "TimeUp";
    static constexpr const char* PASS = "Pass";
    static constexpr const char* CORRECT = "Correct";
    static constexpr const char* MAIL_TOPIC = "ShareVideoThroughMail";

    // The locale's code; "en" for no locale or an empty code.
    static std::string GetLanguageCode(const Engine::Localization::LocalePtr& locale);
    // The entry of "StringTable" in the selected locale. "UNDEFINED" logs an
    // error and gives the empty text; a key without an entry gives a text
    // saying so, shown in place of the missing one.
    static std::string GetLocalizedString(const std::string& key);
    // Only the exact codes "ar" and "he".
    static bool IsRightToLeft(const Engine::Localization::LocalePtr& locale);
    // The address of the locale's flag image: its code.
    static std::string GetLocaleImageAddress(const Engine::Localization::LocalePtr& locale);
    // "fr-FR" -> "fr", "pt-BR" -> "pt", every other code unchanged; "en"
    // for no locale or code.
    static std::string GetVantorLanguageCode(const Engine::Localization::LocalePtr& locale);
    // The game's locale code for a platform profile's locale.
    static std::string ConvertVantorToLocaleCode(const VantorSdk::Locale& locale);
};

}  // namespace Charadix
