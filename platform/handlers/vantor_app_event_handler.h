#pragma once
// The game's side of the platform's events. It registers the game's
// receiver, keeps the signed-in player's profile, makes the game's
// language follow the profile (or the language the player chose for that
// profile), tells the platform the game's language, restarts analytics for
// each profile, and announces the outcome on the "app" dispatcher:
// "LOGIN_COMPLETED" when a profile with a new id signs in, "LOCALE_CHANGED"
// whenever the language is settled.
//
// "LOGIN_COMPLETED" goes out once per new profile id, so a waiter that
// registers after the profile arrived asks HasProfile() first.
//
// Main thread only.

#include <memory>
#include <optional>

#include "engine/localization/localization.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "platform/sdk/vantor_records.h"

namespace Tavrix {
class EventDispatcher;
}

namespace Charadix {

class AnalyticsHandler;
class AvailableLocales;
class CharadixLocalData;
class ComponentsProvider;
class GameData;
class VantorAppEventHandler;

// The receiver the platform wrapper calls; it forwards state changes to
// its handler while that lives.
class VantorEventConsumer final : public Vantor::Event::VantorEventReceiver {
  public:
    explicit VantorEventConsumer(VantorAppEventHandler* handler) : vantorAppEventHandler(handler) {}
    void OnVantorUIVisible() override;
    void OnVantorUIHidden() override;
    void OnUserStateChange(const VantorSdk::VantorSdkState& sdkState) override;

    Engine::Ref<VantorAppEventHandler> vantorAppEventHandler;
};

class VantorAppEventHandler : public Engine::Behaviour {
  public:
    // Set by the scene's builder.
    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<AvailableLocales> availableLocales;

    // Runs whenever the selected locale changes, and once at start.
    void SelectedLocaleChanged(Engine::Localization::LocalePtr newLocale);
    void ProcessUserStateChange(const VantorSdk::VantorSdkState& state);
    // A previous and no current profile; false for no state.
    static bool WasLoggedOut(const VantorSdk::VantorSdkState* state);

    // A profile is signed in.
    bool HasProfile() const noexcept { return vantorProfile_.has_value(); }
    const std::optional<VantorSdk::VantorProfile>& vantorProfile() const noexcept {
        return vantorProfile_;
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Localization::LocalePtr AllowedLocaleOfCode(const std::string& code) const;
    void SelectLocale(const Engine::Localization::LocalePtr& locale);
    void DispatchNamed(const char* name);

    Tavrix::EventDispatcher* eventDispatcher_ = nullptr;
    CharadixLocalData* localData_ = nullptr;
    GameData* gameData_ = nullptr;
    AnalyticsHandler* analyticsHandler_ = nullptr;
    std::optional<VantorSdk::VantorProfile> vantorProfile_;
    bool listening_ = false;
};

}  // namespace Charadix
