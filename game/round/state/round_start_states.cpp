/*
 * Starts a round, either at once or after the players have answered a screen. The plain start
 * performs its transition from within OnEnter. The two screens share a base that listens for the
 * answer and, on a restart event, resets the cards and moves on. A derived OnEnter must set
 * passwordProvider before it listens or calls StartLevel, because StartLevel dereferences it.
 */
#include "game/round/state/round_start_states.h"

#include "game/content/events/game_events.h"
#include "game/round/cards/gameplay_password_provider.h"
#include "game/round/recording/recording_interfaces.h"

namespace Charadix {

// ---- START LEVEL

void GameplayStartLevelState::OnEnter() {
    GameplaySubState::OnEnter();
    // Dispatched first, because Perform may already leave this state.
    Dispatch(GameplayEvent::SHOW_INITIAL_CARD);
    if (onLevelStarted) onLevelStarted->Perform();
}

// ---- the screens before the round

void GameplayScreenWaitState::OnExit() {
    GameplaySubState::OnExit();
    RemoveListeners();
}

void GameplayScreenWaitState::ListenForAnswer() {
    Listen(GameplayEvent::BACK_TO_MAIN_MENU,
           Tavrix::EventListener(this, &GameplayScreenWaitState::OnBackToMainMenu));
    Listen(GameplayEvent::RESTART_LEVEL,
           Tavrix::EventListener(this, &GameplayScreenWaitState::OnRestartLevel));
}

void GameplayScreenWaitState::StartLevel() {
    // The reset precedes the transition, since the states that follow draw cards from the same
    // provider.
    passwordProvider->Reset();
    if (onStartLevel) onStartLevel->Perform();
}

void GameplayScreenWaitState::OnBackToMainMenu(Tavrix::Event& /*event*/) {
    // Only the wait ends here: a restart event that comes later no longer starts the round.
    RemoveListeners();
}

void GameplayScreenWaitState::OnRestartLevel(Tavrix::Event& /*event*/) {
    StartLevel();
}

void GameplayScreenWaitState::RemoveListeners() {
    StopListening(GameplayEvent::BACK_TO_MAIN_MENU);
    StopListening(GameplayEvent::RESTART_LEVEL);
}

// ---- ASK PERMISSIONS

void GameplayAskCameraPermissionsState::OnEnter() {
    GameplayScreenWaitState::OnEnter();
    passwordProvider = &gameComponents().Get<GameplayPasswordProvider>();
    // Listening starts before the screen is requested, so an answer given during the dispatch is
    // not missed.
    ListenForAnswer();
    Dispatch(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
}

// ---- LUMIGRAM CONFIG

void GameplayLumigramState::OnEnter() {
    GameplayScreenWaitState::OnEnter();
    IGameplayRecorder& recorder = gameComponents().Get<IGameplayRecorder>();
    passwordProvider = &gameComponents().Get<GameplayPasswordProvider>();
    if (!recorder.CheckPermission()) {
        // No listener has been added on this path and no screen is requested; the transition is
        // performed while OnEnter is still running.
        StartLevel();
        return;
    }
    ListenForAnswer();
    Dispatch(GameplayEvent::SHOW_EVENT_SCREEN);
}

}  // namespace Charadix
