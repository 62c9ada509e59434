/*
 * Keeps the game's language and player profile in step with the platform. Start registers a
 * consumer for platform events and listens for locale changes. A login picks a locale and selects
 * it if it differs from the current one; SelectedLocaleChanged then records it and announces it to
 * the game. Both paths share vantorProfile_, which decides whether a language is remembered as the
 * player's own choice, and both need the service pointers that Awake fills.
 */
#include "platform/handlers/vantor_app_event_handler.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/available_locales.h"
#include "game/content/locale/language_util.h"
#include "game/content/localdata/charadix_local_data.h"
#include "platform/analytics/analytics_handler.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/sdk/vx_log.h"

namespace Charadix {

using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

namespace {

std::string NameOf(const LocalePtr& locale) { return locale ? locale->name() : "none"; }

// Add and Remove both build their delegate here, so the one removed matches the one added.
Engine::Delegate<void(LocalePtr)> LocaleListener(VantorAppEventHandler* handler) {
    return Engine::Delegate<void(LocalePtr)>(handler, &VantorAppEventHandler::SelectedLocaleChanged);
}

}  // namespace

void VantorEventConsumer::OnVantorUIVisible() { VxLog::Log("Event received: OnVantorUIVisible"); }

void VantorEventConsumer::OnVantorUIHidden() { VxLog::Log("Event received: OnVantorUIHidden"); }

void VantorEventConsumer::OnUserStateChange(const VantorSdk::VantorSdkState& sdkState) {
    VxLog::Log("Event received: OnUserStateChange");
    // Without a handler the event is logged and otherwise dropped.
    if (VantorAppEventHandler* handler = vantorAppEventHandler.get())
        handler->ProcessUserStateChange(sdkState);
}

void VantorAppEventHandler::Awake() {
    Tavrix::GameComponents* registry = gameComponents->components();
    if (!registry)
        throw Engine::NullReferenceException("The components provider holds no registry.");
    eventDispatcher_ = &registry->Get<Tavrix::EventDispatcher>();
    localData_ = &registry->Get<CharadixLocalData>();
    gameData_ = &registry->Get<GameData>();
    analyticsHandler_ = &registry->Get<AnalyticsHandler>();
}

void VantorAppEventHandler::Start() {
    Vantor::Event::RegisterEventReceiver(std::make_shared<VantorEventConsumer>(this));
    // Listening before the first run, so a fallback chosen by that run is
    // settled like any later change.
    LocalizationSettings::SelectedLocaleChanged().Add(LocaleListener(this));
    listening_ = true;
    // The locale selected before listening began raises no event here, so it is passed through by
    // hand.
    SelectedLocaleChanged(LocalizationSettings::SelectedLocale());
}

void VantorAppEventHandler::OnDestroy() {
    // Start may not have run before destruction; then there is nothing to remove.
    if (listening_) LocalizationSettings::SelectedLocaleChanged().Remove(LocaleListener(this));
    listening_ = false;
}

void VantorAppEventHandler::SelectedLocaleChanged(LocalePtr newLocale) {
    VxLog::Log("Locale changed to " + NameOf(newLocale));
    if (availableLocales->IsLocaleAllowed(newLocale)) {
        gameData_->locale = newLocale;
        const std::string code = LanguageUtil::GetLanguageCode(newLocale);
        VantorSdk::SetLocale(VantorSdk::Locale{code, {}});
        // Without a profile there is nothing to compare with, so the saved language is left alone.
        // With a profile whose locale converts to "de", selecting "de" clears the saved language,
        // while selecting "fr" saves it.
        if (vantorProfile_) {
            localData_->setProfileID(vantorProfile_->gamerProfileId);
            if (code == LanguageUtil::ConvertVantorToLocaleCode(vantorProfile_->locale))
                localData_->ClearSavedLanguage();
            else
                localData_->SaveSelectedLanguage(newLocale);
        }
    } else {
        const LocalePtr& fallback = availableLocales->GetFallbackLocale();
        Engine::Debug::LogWarning("Selected locale not allowed, switching to " + NameOf(fallback));
        SelectLocale(fallback);
    }
    // Sent for a refused locale too, after the fallback has been requested.
    DispatchNamed(UIEvent::LOCALE_CHANGED);
}

void VantorAppEventHandler::ProcessUserStateChange(const VantorSdk::VantorSdkState& state) {
    if (state.currentProfile) {
        const VantorSdk::VantorProfile& current = *state.currentProfile;
        // A repeated event for the stored id ends here, so it neither reselects the language nor
        // dispatches LOGIN_COMPLETED again.
        if (current.gamerProfileId == localData_->profileID()) return;

        // Must be set before a locale is selected: SelectedLocaleChanged writes this profile's id
        // to the local data and compares the new language with this profile's. With the previous
        // profile still in place, both would go wrong.
        vantorProfile_ = current;
        localData_->setProfileID(current.gamerProfileId);

        const LocalePtr profileLanguage =
            AllowedLocaleOfCode(LanguageUtil::ConvertVantorToLocaleCode(current.locale));
        const LocalePtr chosenLanguage = localData_->GetSavedLanguage();
        // A saved language wins over the profile's: saved "fr" with profile "de" gives "fr", and
        // with nothing saved "de" is used if allowed.
        LocalePtr locale = chosenLanguage ? chosenLanguage : profileLanguage;
        if (!locale) {
            locale = availableLocales->GetFallbackLocale();
            Engine::Debug::LogWarning("Profile language not allowed, switching to " +
                                      NameOf(locale));
        }
        // Nothing changes in this case, so the game is told directly instead of through the locale
        // listener.
        if (locale == LocalizationSettings::SelectedLocale())
            DispatchNamed(UIEvent::LOCALE_CHANGED);
        else
            SelectLocale(locale);

        analyticsHandler_->ChangeProfile(state);
        DispatchNamed(LoginEvent::LOGIN_COMPLETED);
        // Only on going from no profile to one; a switch between two profiles skips it.
        if (!state.previousProfile) VantorSdk::ShowVantorAccessButton();
        return;
    }
    if (state.previousProfile) {
        VantorSdk::CheckUserAuth();
        analyticsHandler_->StopCollecting();
        vantorProfile_.reset();
        // Emptied so that the same player signing in again is not stopped by the id comparison
        // above.
        localData_->setProfileID(std::string());
    }
}

bool VantorAppEventHandler::WasLoggedOut(const VantorSdk::VantorSdkState* state) {
    return state && !state->currentProfile && state->previousProfile;
}

LocalePtr VantorAppEventHandler::AllowedLocaleOfCode(const std::string& code) const {
    // Codes must match exactly: "pt" does not find "pt-BR". Null entries are skipped, and the
    // first match wins.
    for (const LocalePtr& locale : availableLocales->GetLocales())
        if (locale && locale->code() == code) return locale;
    return nullptr;
}

void VantorAppEventHandler::SelectLocale(const LocalePtr& locale) {
    // No fallback to select: the selection stays as it is.
    if (!locale) return;
    LocalizationSettings::SetSelectedLocale(locale);
}

void VantorAppEventHandler::DispatchNamed(const char* name) {
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_, name);
}

}  // namespace Charadix
