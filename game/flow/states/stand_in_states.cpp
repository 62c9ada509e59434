/*
 * Carries the main menu's phase of the flow: the first entry settles the launch flag and sends the
 * loading view away, and every entry listens for the events that lead on to a round or to
 * quitting. Hiding the loader is animated, so its removal is finished later by a callback, apart
 * from the state's own entry and exit.
 */
#include "game/flow/states/stand_in_states.h"

#include "engine/core/errors.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/flow/views/view_manager.h"

namespace Charadix {

namespace {

Tavrix::GameComponents* Required(Tavrix::GameComponents* gameComponents) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    return gameComponents;
}

}  // namespace

StandInMainMenuState::StandInMainMenuState(Tavrix::StateMachine* machine,
                                           Tavrix::GameComponents* gameComponents)
    : State(machine, "mainMenu"), gameComponents_(Required(gameComponents)) {}

void StandInMainMenuState::OnFirstEnter() {
    State::OnFirstEnter();
    // This launch reached the menu: the next one is no first launch (no
    // first-launch notice, no first-launch question when offline).
    auto& localData = gameComponents_->Get<CharadixLocalData>();
    // Written only when it changes, so later launches leave the stored value alone.
    if (localData.IsFirstLaunch()) localData.SetFirstLaunch(false);
    if (auto* loader = gameComponents_->TryGet<UIInitLoader>()) {
        // Set before the animation starts, so the callback is in place even if hiding completes at
        // once.
        loader->onHideAnimationComplete =
            Engine::Delegate<void()>(this, &StandInMainMenuState::OnLoaderHidden);
        loader->HideAnimated();
    }
}

// Looks the loader up again instead of keeping a pointer through the animation; if it has left the
// registry meanwhile, nothing is done.
void StandInMainMenuState::OnLoaderHidden() {
    auto* loader = gameComponents_->TryGet<UIInitLoader>();
    if (!loader) return;
    // Taken out of the registry first, so that no lookup can return a loader being destroyed.
    gameComponents_->Unregister(loader);
    loader->DestroyLoader();
}

// Listens anew on each entry, since the menu is entered again after every round and OnExit drops
// both listeners.
void StandInMainMenuState::OnEnter() {
    State::OnEnter();
    auto& dispatcher = gameComponents_->Get<Tavrix::EventDispatcher>();
    playDeck_.Listen(dispatcher, DeckEvent::PLAY_DECK,
                     Tavrix::EventListener(this, &StandInMainMenuState::OnPlayDeck));
    quitApplication_.Listen(dispatcher, UIEvent::QUIT_APPLICATION,
                            Tavrix::EventListener(this, &StandInMainMenuState::OnQuitApplication));
}

void StandInMainMenuState::OnPlayDeck(Tavrix::Event&) {
    if (onGoToGameplay) onGoToGameplay->Perform();
}

void StandInMainMenuState::OnQuitApplication(Tavrix::Event&) {
    if (onApplicationExit) onApplicationExit->Perform();
}

void StandInMainMenuState::OnExit() {
    playDeck_.Drop();
    quitApplication_.Drop();
    State::OnExit();
}

}  // namespace Charadix
