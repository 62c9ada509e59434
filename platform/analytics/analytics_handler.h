#pragma once
// Turns the game's events into analytics events: a deck started or
// restarted ("startDeck"), each card finished ("cardCompleted") and every
// sixth failed download ("downloadFailed"). It also settles the analytics
// service's consent question when it starts and restarts the service under
// the platform profile at every sign-in. The service is the process's
// (Engine::Telemetry::Analytics); nothing leaves the machine.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/telemetry/analytics.h"
#include "platform/sdk/vantor_records.h"

namespace Tavrix {
class Event;
class IEventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class DeckData;
class GameData;
class UIDeckIcon;

class AnalyticsHandler : public Engine::Behaviour {
  public:
    static constexpr int MAX_FAILED_DOWNLOADS_BEFORE_REPORT = 5;

    // The deck a played deck icon shows. The icon belongs to the menus,
    // above this layer, so whoever builds both sets this; without it (or
    // when it finds none) the deck the event itself carries is taken.
    Engine::Delegate<std::shared_ptr<DeckData>(UIDeckIcon&)> deckOfIcon;

    // Called once, by the loading state: listens from then on.
    void Init(GameData& gameData, Tavrix::IEventDispatcher& eventDispatcher);
    // A sign-in or a switch: the service restarts under the new profile
    // (stays stopped when the state has no current profile).
    void ChangeProfile(const VantorSdk::VantorSdkState& sdkState);
    void StopCollecting();

    // Adds the deck of the last "PLAY_DECK": "deckName", "deckLanguage",
    // "deckVersion".
    Engine::Telemetry::AnalyticsEvent& AddCurrentDeckParameters(
        Engine::Telemetry::AnalyticsEvent& analyticsEvent) const;

    const std::shared_ptr<DeckData>& currentDeckData() const noexcept { return currentDeckData_; }
    const std::string& currentLanguageCode() const noexcept { return currentLanguageCode_; }
    int numDownloadsFailed() const noexcept { return numDownloadsFailed_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    template <class F>
    void ForEachListener(F f);
    void OnPlayDeck(Tavrix::Event& event);
    void OnPasswordCorrect(Tavrix::Event& event);
    void OnPasswordPassed(Tavrix::Event& event);
    void OnRestartLevel(Tavrix::Event& event);
    void OnPushNotificationsAccepted(Tavrix::Event& event);
    void OnDownloadFailed(Tavrix::Event& event);
    void SendCardCompleted(Tavrix::Event& event, bool success);
    static void Send(Engine::Telemetry::AnalyticsEvent event);

    Tavrix::IEventDispatcher* eventDispatcher_ = nullptr;
    GameData* gameData_ = nullptr;
    std::shared_ptr<DeckData> currentDeckData_;
    std::string currentLanguageCode_;
    int numDownloadsFailed_ = 0;
};

}  // namespace Charadix
