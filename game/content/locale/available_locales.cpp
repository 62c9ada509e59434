/*
 * Decides whether a locale may be selected by searching the asset's list, by object or by code,
 * and makes the first enabled asset the shared instance.
 */
#include "game/content/locale/available_locales.h"

#include <algorithm>

namespace Charadix {

bool AvailableLocales::IsLocaleAllowed(const Engine::Localization::LocalePtr& locale) const {
    // Without this test a null entry in the list would match a null argument.
    if (!locale) return false;
    return std::find(allowedLocales.begin(), allowedLocales.end(), locale) != allowedLocales.end();
}

bool AvailableLocales::IsLocaleAllowed(const std::string& code) const {
    return std::any_of(allowedLocales.begin(), allowedLocales.end(),
                       [&](const auto& locale) { return locale && locale->code() == code; });
}

void AvailableLocales::OnEnable() {
    if (!instance_) instance_ = this;
}

}  // namespace Charadix
