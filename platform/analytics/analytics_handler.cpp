/*
 * Builds a named analytics event in each handler that reports, appends the deck fields where they
 * apply and passes it to one sending function. The play handler stores the deck and language code;
 * restarts and finished cards reuse them until the next play, so those fields are filled only
 * after a play. One listener table serves both registration and removal, which keeps the two in
 * step. Listening begins with Init, while profile changes stop and start the service separately.
 */
#include "platform/analytics/analytics_handler.h"

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

namespace {

using Engine::Telemetry::Analytics;
using Engine::Telemetry::AnalyticsEvent;
using Listener = Tavrix::EventListener;

}  // namespace

// The listeners in the order they are registered and removed.
template <class F>
void AnalyticsHandler::ForEachListener(F f) {
    // Listeners are built anew on each pass, so Init and OnDestroy hand over the same name, object
    // and method, not the same Listener instance. An event added here is registered and removed
    // with no other change.
    f(DeckEvent::PLAY_DECK, Listener(this, &AnalyticsHandler::OnPlayDeck));
    f(GameplayEvent::PASSWORD_CORRECT, Listener(this, &AnalyticsHandler::OnPasswordCorrect));
    f(GameplayEvent::PASSWORD_PASSED, Listener(this, &AnalyticsHandler::OnPasswordPassed));
    f(GameplayEvent::RESTART_LEVEL, Listener(this, &AnalyticsHandler::OnRestartLevel));
    f(UIEvent::PUSH_NOTIFICATIONS_ACCEPTED,
      Listener(this, &AnalyticsHandler::OnPushNotificationsAccepted));
    f(InitEvent::DOWNLOAD_FAILED, Listener(this, &AnalyticsHandler::OnDownloadFailed));
}

void AnalyticsHandler::Start() {
    Engine::Telemetry::IAnalyticsService& service = Analytics::Service();
    service.SetLogLevel(Engine::Telemetry::AnalyticsLogLevel::Debug);
    // The callback captures nothing and fetches the service again, so it does not depend on this
    // handler still existing when the answer arrives.
    service.RequestPiplConsentRequired([](bool required) {
        if (required) Analytics::Service().SetPiplConsents(false, false);
    });
}

void AnalyticsHandler::Init(GameData& gameData, Tavrix::IEventDispatcher& eventDispatcher) {
    eventDispatcher_ = &eventDispatcher;
    ForEachListener([&](const char* name, const Listener& listener) {
        eventDispatcher.Register(name, listener, 0);
    });
    gameData_ = &gameData;
}

void AnalyticsHandler::OnDestroy() {
    // Without Init there is nothing to remove; the null set below makes a repeated call return
    // here too.
    if (!eventDispatcher_) return;
    ForEachListener([this](const char* name, const Listener& listener) {
        eventDispatcher_->Unregister(name, listener);
    });
    eventDispatcher_ = nullptr;
}

void AnalyticsHandler::ChangeProfile(const VantorSdk::VantorSdkState& sdkState) {
    Engine::Telemetry::IAnalyticsService& service = Analytics::Service();
    // Stopping comes before the profile check, so a state without a profile still ends the
    // previous profile's collection.
    if (service.hasStarted()) StopCollecting();
    if (!sdkState.currentProfile) return;
    service.Start(sdkState.currentProfile->gamerProfileId);
    service.RegisterForPushNotifications();
}

void AnalyticsHandler::StopCollecting() { Analytics::Service().Stop(); }

AnalyticsEvent& AnalyticsHandler::AddCurrentDeckParameters(AnalyticsEvent& analyticsEvent) const {
    // Before the first play, or after one that yielded no deck, the name is empty and the version
    // 0. The version is also 0 until Init supplies the game data.
    const std::string deckName = currentDeckData_ ? currentDeckData_->shortDeckId() : std::string();
    const int deckVersion =
        currentDeckData_ && gameData_ ? gameData_->contentList.GetVersion(currentDeckData_->deckId())
                                      : 0;
    return analyticsEvent.Add("deckName", deckName)
        .Add("deckLanguage", currentLanguageCode_)
        .Add("deckVersion", deckVersion);
}

void AnalyticsHandler::Send(AnalyticsEvent event) {
    Engine::Telemetry::AnalyticsFollowUp send = Analytics::Service().RecordEvent(std::move(event));
    // The follow-up returned by the service may be empty, so it is tested before being run.
    if (send) send();
}

void AnalyticsHandler::OnPlayDeck(Tavrix::Event& event) {
    std::shared_ptr<DeckData> deck;
    if (auto* deckEvent = dynamic_cast<DeckEvent*>(&event)) {
        // The icon's deck wins; the deck carried by the event is read only when there is no icon,
        // no delegate or no match.
        if (UIDeckIcon* icon = deckEvent->deckIcon().get(); icon && deckOfIcon)
            deck = deckOfIcon(*icon);
        if (!deck) deck = deckEvent->deckData();
    }
    // Assigned even when null, so a play without a deck clears the previous one instead of
    // crediting later events to it.
    currentDeckData_ = std::move(deck);
    // The language is sampled at play time; a locale change during the deck shows up only with the
    // next play.
    currentLanguageCode_ =
        LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
    AnalyticsEvent start("startDeck");
    start.Add("isReplay", false);
    // The returned reference is the local event itself, so the move empties it into Send's
    // parameter; it must not be used afterwards.
    Send(std::move(AddCurrentDeckParameters(start)));
}

void AnalyticsHandler::OnRestartLevel(Tavrix::Event&) {
    AnalyticsEvent start("startDeck");
    start.Add("isReplay", true);
    Send(std::move(AddCurrentDeckParameters(start)));
}

void AnalyticsHandler::OnPasswordCorrect(Tavrix::Event& event) { SendCardCompleted(event, true); }
void AnalyticsHandler::OnPasswordPassed(Tavrix::Event& event) { SendCardCompleted(event, false); }

void AnalyticsHandler::SendCardCompleted(Tavrix::Event& event, bool success) {
    // An event of another type gives null here, and the card is still reported, with an empty ID.
    const auto* gameplay = dynamic_cast<const GameplayEvent*>(&event);
    AnalyticsEvent card("cardCompleted");
    card.Add("cardID", gameplay ? gameplay->cardID() : std::string()).Add("success", success);
    Send(std::move(AddCurrentDeckParameters(card)));
}

void AnalyticsHandler::OnPushNotificationsAccepted(Tavrix::Event&) {
    Engine::Debug::LogWarning(
        "Push notifications should be on by default for Android - How did we get here?");
}

void AnalyticsHandler::OnDownloadFailed(Tavrix::Event&) {
    // Failures 1 to 5 return here; the sixth makes the count 6, is sent and resets it to 0, so the
    // next report comes at the twelfth.
    if (++numDownloadsFailed_ <= MAX_FAILED_DOWNLOADS_BEFORE_REPORT) return;
    Send(AnalyticsEvent("downloadFailed"));
    numDownloadsFailed_ = 0;
}

}  // namespace Charadix
