/*
 * Keeps a debug button pressable only between the round's start and end events, and gives its
 * subclasses the card provider and the deck's id when it is pressed. Awake takes the dispatcher
 * and the button, the event handlers switch the button on and off, and a press goes to the
 * subclass's OnClick. Both actions call Provider() before DeckId(), because DeckId may fall back
 * on the pointer that Provider() has just refreshed.
 */
#include "game/flow/devtools/round_debug_buttons.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/datetime.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/round/cards/gameplay_password_provider.h"

namespace Charadix {

namespace {

constexpr const char* kSortSeparator = "[Card_Sort] ///////////////////////////";

}  // namespace

// Without a registry or a dispatcher nothing is registered, so the button stays disabled as
// SetPressable(false) leaves it.
void RoundDebugButton::Awake() {
    Tavrix::GameComponents* registry = componentProvider ? componentProvider->components() : nullptr;
    if (registry) {
        eventDispatcher = registry->TryGet<Tavrix::IEventDispatcher>();
        TakeServices(*registry);
    }
    if (eventDispatcher) {
        eventDispatcher->Register(GameplayEvent::START_COUNTDOWN,
                                  {this, &RoundDebugButton::OnCountdownStarted}, 0);
        eventDispatcher->Register(GameplayEvent::GAMEPLAY_TIME_END,
                                  {this, &RoundDebugButton::OnRoundEnded}, 0);
        eventDispatcher->Register(GameplayEvent::END_GAMEPLAY_EARLY,
                                  {this, &RoundDebugButton::OnRoundEnded}, 0);
    }
    button = GetComponent<Engine::Button>();
    SetPressable(false);
}

// Each pair must match one registered in Awake, or the dispatcher would keep a handler bound to a
// destroyed button.
void RoundDebugButton::OnDestroy() {
    if (!eventDispatcher) return;
    eventDispatcher->Unregister(GameplayEvent::START_COUNTDOWN,
                                {this, &RoundDebugButton::OnCountdownStarted});
    eventDispatcher->Unregister(GameplayEvent::GAMEPLAY_TIME_END,
                                {this, &RoundDebugButton::OnRoundEnded});
    eventDispatcher->Unregister(GameplayEvent::END_GAMEPLAY_EARLY,
                                {this, &RoundDebugButton::OnRoundEnded});
}

void RoundDebugButton::OnEnable() {
    if (button) button->onClick().AddListener({this, &RoundDebugButton::OnClick});
}

void RoundDebugButton::OnDisable() {
    if (button) button->onClick().RemoveListener({this, &RoundDebugButton::OnClick});
}

void RoundDebugButton::OnCountdownStarted(Tavrix::Event& event) {
    // An event of another type, or one without a deck, leaves the previous deckData in place; the
    // button is enabled either way.
    if (auto* round = dynamic_cast<GameplayEvent*>(&event); round && round->deckData)
        deckData = round->deckData;
    SetPressable(true);
}

void RoundDebugButton::OnRoundEnded(Tavrix::Event&) {
    SetPressable(false);
}

void RoundDebugButton::SetPressable(bool pressable) {
    if (button) button->setInteractable(pressable);
}

GameplayPasswordProvider* RoundDebugButton::Provider() {
    Tavrix::GameComponents* registry = componentProvider ? componentProvider->components() : nullptr;
    // Looked up again at each press rather than once in Awake, since the provider comes and goes
    // with the round; a failed look-up also overwrites the old pointer with null.
    passwordProvider = registry ? registry->TryGet<GameplayPasswordProvider>() : nullptr;
    if (!passwordProvider)
        Engine::Debug::LogWarning("No round is running: there is no card provider.", this);
    return passwordProvider;
}

std::string RoundDebugButton::DeckId() const {
    // The deck from the countdown event wins over the provider's. With neither, the id is an empty
    // string.
    if (deckData) return deckData->deckId();
    if (passwordProvider && passwordProvider->deckData()) return passwordProvider->deckData()->deckId();
    return {};
}

void ResetDeckCardIndexDebugButton::ResetDeckCurrentIndex() {
    GameplayPasswordProvider* provider = Provider();
    if (!provider) return;
    provider->ResetCurrentCardIndex();
    Engine::Debug::Log("Current Deck Index Reset: " + DeckId());
}

void ShowDeckSortDebugButton::TakeServices(Tavrix::GameComponents& registry) {
    localData = registry.TryGet<CharadixLocalData>();
}

void ShowDeckSortDebugButton::ShowCurrentDeckSorting() {
    GameplayPasswordProvider* provider = Provider();
    if (!provider) return;
    const std::string deckId = DeckId();
    Engine::Debug::Log(std::string(kSortSeparator) + "\nCurrent Deck Sort: " + deckId);
    for (const CardTextData& card : provider->passwords()) {
        // Without local data the order is still logged, with the time column left empty.
        const std::string seen =
            localData ? localData->GetLastCardSeenDateTime(deckId, card.id()).ToString() : "";
        Engine::Debug::Log("[Card_Sort] " + card.id() + " | " + card.text() + " | " + seen);
    }
    Engine::Debug::Log(kSortSeparator);
}

}  // namespace Charadix
