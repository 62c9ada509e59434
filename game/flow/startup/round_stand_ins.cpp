/*
 * Answers a round's events with further events, so that the round can go on with nothing drawn.
 * Awake takes the dispatcher from the registry; after that, switching the object on or off adds or
 * removes the handlers through Listen. The set-up events store the deck and gameplay manager, and
 * the delayed answers read them when they fire, not when they are scheduled. Without an earlier
 * set-up, those answers carry a null deck.
 */
#include "game/flow/startup/round_stand_ins.h"

#include <utility>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

// ---- HeadlessGameplayContainer

void HeadlessGameplayContainer::SetContainerActive(bool active) {
    sceneObject()->SetActive(active);
}

// Keeps the stored deck, gameplay manager and event registrations; only the results flag is
// cleared.
void HeadlessGameplayContainer::Reset() {
    onResults_ = false;
    resets_ = resets_ + 1;
}

void HeadlessGameplayContainer::Awake() {
    Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr;
    if (!registry)
        throw Engine::NullReferenceException(
            "The round container has no components provider with a registry.");
    eventDispatcher_ = &registry->Get<Tavrix::IEventDispatcher>();
}

void HeadlessGameplayContainer::OnEnable() {
    Listen(true);
}

void HeadlessGameplayContainer::OnDisable() {
    Listen(false);
    // Once the handlers are gone, no event could clear this flag, so it must not stay set while
    // the object is off.
    onResults_ = false;
}

void HeadlessGameplayContainer::Listen(bool on) {
    Tavrix::IEventDispatcher* d = eventDispatcher_;
    // Repeated calls with the same value do nothing, so no handler is registered twice.
    if (!d || on == listening_.value()) return;
    listening_ = on;
    using Handler = void (HeadlessGameplayContainer::*)(Tavrix::Event&);
    const std::pair<const char*, Handler> table[] = {
        {GameplayEvent::INIT_GAMEPLAY, &HeadlessGameplayContainer::OnRoundSetUp},
        {GameplayEvent::RESTART_LEVEL, &HeadlessGameplayContainer::OnRoundSetUp},
        {GameplayEvent::SHOW_INSTRUCTION, &HeadlessGameplayContainer::OnShowInstruction},
        {GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN,
         &HeadlessGameplayContainer::OnShowPermissionScreen},
        {GameplayEvent::SHOW_RESULT_SCREEN, &HeadlessGameplayContainer::OnShowResultScreen},
        {GameplayEvent::BACK_TO_MAIN_MENU, &HeadlessGameplayContainer::OnRoundLeft},
    };
    for (const auto& [name, handler] : table) {
        // Built afresh for both directions, so removal depends on the same object and handler pair
        // as registration.
        Tavrix::EventListener listener(this, handler);
        if (on)
            d->Register(name, listener, 0);
        else
            d->Unregister(name, listener);
    }
}

void HeadlessGameplayContainer::OnRoundSetUp(Tavrix::Event& event) {
    onResults_ = false;
    auto* g = dynamic_cast<GameplayEvent*>(&event);
    // An event of another type still clears the results flag but leaves the previous deck and
    // manager in place.
    if (!g) return;
    deckData_ = g->deckData;
    gameplayManager_ = g->gameplayManager;
}

void HeadlessGameplayContainer::OnShowInstruction(Tavrix::Event&) {
    GameplayManager* settings = gameplayManager_.value().get();
    // The manager's own delay wins; the constant serves only when no manager is stored or it no
    // longer exists.
    const float delay = settings ? settings->instructionDelay : GameplayManager::kInstructionDelay;
    // A round left during the delay finds the container switched off.
    Tavrix::Delayed::Call(delay, Tavrix::Call::Delegate::Bound(this, [this] {
                              if (!isActiveAndEnabled() || !eventDispatcher_.value()) return;
                              GameplayEvent start(GameplayEvent::START_COUNTDOWN, deckData_.value());
                              eventDispatcher_.value()->Dispatch(start);
                          }));
}

void HeadlessGameplayContainer::OnShowPermissionScreen(Tavrix::Event&) {
    // The state listens for the answer once it has asked: the answer comes
    // in a later frame, as the players' would.
    Tavrix::Delayed::Call(0, Tavrix::Call::Delegate::Bound(this, [this] {
                              if (!isActiveAndEnabled() || !eventDispatcher_.value()) return;
                              // This class hears this event too: OnRoundSetUp stores the same deck
                              // and manager again, so both must be passed on or they would be
                              // lost.
                              GameplayEvent restart(GameplayEvent::RESTART_LEVEL, deckData_.value(),
                                                    gameplayManager_.value());
                              eventDispatcher_.value()->Dispatch(restart);
                          }));
}

void HeadlessGameplayContainer::OnShowResultScreen(Tavrix::Event&) {
    onResults_ = true;
}

void HeadlessGameplayContainer::OnRoundLeft(Tavrix::Event&) {
    onResults_ = false;
}

}  // namespace Charadix
