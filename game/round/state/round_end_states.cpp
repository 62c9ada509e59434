/*
 * Closes a round in two stages: a card announcing that the time is up, held by a timer, and then
 * the results, held until an event arrives. The first stage leaves through a delayed callback that
 * performs its transition; the second registers its listeners, announces the session result and
 * reacts to the answer. The transitions are pointers set from outside, and when one is null the
 * machine simply stays where it is.
 */
#include "game/round/state/round_end_states.h"

#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/round/cards/gameplay_password_provider.h"

namespace Charadix {

// ---- TIMES UP

void GameplayTimesUpState::OnFirstEnter() {
    GameplaySubState::OnFirstEnter();
    Dispatcher();
}

void GameplayTimesUpState::OnEnter() {
    GameplaySubState::OnEnter();
    // Call aborts a timer kept from an earlier entry before it arms this one, so the state never
    // holds two.
    delayedCall_.Call(kDuration, Tavrix::Call::Delegate(this, &GameplayTimesUpState::Continue));
    Dispatch(GameplayEvent::TIMES_UP);
    GameplayEvent card(GameplayEvent::SHOW_NEW_CARD,
                       LanguageUtil::GetLocalizedString(LanguageUtil::TIME_UP));
    Dispatch(card);
    Listen(DeckEvent::HIDE_CARDS, Tavrix::EventListener(this, &GameplayTimesUpState::OnHideCards));
}

void GameplayTimesUpState::OnExit() {
    GameplaySubState::OnExit();
    StopListening(DeckEvent::HIDE_CARDS);
}

void GameplayTimesUpState::Clean() {
    delayedCall_.Abort();
    StopListening(DeckEvent::HIDE_CARDS);
}

void GameplayTimesUpState::Release() {
    GameplaySubState::Release();
    delayedCall_.Abort();
}

void GameplayTimesUpState::Continue() {
    // This runs from the timer itself, so the handle is forgotten, not aborted. It goes before
    // Perform because the transition may lead to code that arms a new timer, which must not be
    // dropped afterwards.
    delayedCall_.Forget();
    if (onComplete) onComplete->Perform();
}

// Cancels the timer without performing onComplete, so the machine stays in this state.
void GameplayTimesUpState::OnHideCards(Tavrix::Event& /*event*/) {
    Clean();
}

// ---- SHOW RESULTS

void GameplayShowResultsState::OnEnter() {
    GameplaySubState::OnEnter();
    passwordProvider = &gameComponents().Get<GameplayPasswordProvider>();
    sessionResult = &gameComponents().Get<GameplaySessionResult>();
    // The listeners are in place before the results go out, so an answer sent during that dispatch
    // is heard.
    Listen(GameplayEvent::BACK_TO_MAIN_MENU,
           Tavrix::EventListener(this, &GameplayShowResultsState::OnBackToMainMenu));
    Listen(GameplayEvent::RESTART_LEVEL,
           Tavrix::EventListener(this, &GameplayShowResultsState::OnRestartLevel));
    Listen(GameplayEvent::CAMERA_PERMISSION_GRANTED,
           Tavrix::EventListener(this, &GameplayShowResultsState::OnCameraPermissionGranted));
    // shared_from_this needs the session result to be owned by a shared_ptr already.
    GameplayEvent results(GameplayEvent::SHOW_RESULT_SCREEN, sessionResult->shared_from_this());
    Dispatch(results);
}

void GameplayShowResultsState::OnExit() {
    GameplaySubState::OnExit();
    RemoveListeners();
}

void GameplayShowResultsState::OnRestartLevel(Tavrix::Event& /*event*/) {
    // Both are emptied before Perform, since the states it leads to may draw a card or add a
    // result at once.
    passwordProvider->Reset();
    sessionResult->Clear();
    if (onRestartLevel) onRestartLevel->Perform();
}

void GameplayShowResultsState::OnCameraPermissionGranted(Tavrix::Event& /*event*/) {
    passwordProvider->Reset();
    sessionResult->Clear();
    if (onGainPermission) onGainPermission->Perform();
}

void GameplayShowResultsState::OnBackToMainMenu(Tavrix::Event& /*event*/) {
    // With the listeners gone, a later restart event no longer reaches this state. No transition
    // is performed here.
    RemoveListeners();
    sessionResult->Clear();
}

void GameplayShowResultsState::RemoveListeners() {
    StopListening(GameplayEvent::BACK_TO_MAIN_MENU);
    StopListening(GameplayEvent::RESTART_LEVEL);
    StopListening(GameplayEvent::CAMERA_PERMISSION_GRANTED);
}

}  // namespace Charadix
