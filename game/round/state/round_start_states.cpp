#include "game/round/state/round_start_states.h"

#include "game/content/events/game_events.h"
#include "game/round/cards/gameplay_password_provider.h"
#include "game/round/recording/recording_interfaces.h"

namespace Charadix {

// ---- START LEVEL

void GameplayStartLevelState::OnEnter() {
    GameplaySubState::OnEnter();
    Dispatch(GameplayEvent::SHOW_INITIAL_CARD);
    if (onLevelStarted) onLevelStarted->Perform();
}

// ---- ASK PERMISSIONS

void GameplayAskCameraPermissionsState::OnEnter() {
    GameplaySubState::OnEnter();
    passwordProvider = &gameComponents().Get<GameplayPasswordProvider>();
    Listen(GameplayEvent::BACK_TO_MAIN_MENU,
           Tavrix::EventListener(this, &GameplayAskCameraPermissionsState::OnBackToMainMenu));
    Listen(GameplayEvent::RESTART_LEVEL,
           Tavrix::EventListener(this, &GameplayAskCameraPermissionsState::OnRestartLevel));
    Dispatch(GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN);
}

void GameplayAskCameraPermissionsState::OnExit() {
    GameplaySubState::OnExit();
    RemoveListeners();
}

void GameplayAskCameraPermissionsState::OnBackToMainMenu(Tavrix::Event& /*event*/) {
    RemoveListeners();
}

void GameplayAskCameraPermissionsState::OnRestartLevel(Tavrix::Event& /*event*/) {
    passwordProvider->Reset();
    if (onStartLevel) onStartLevel->Perform();
}

void GameplayAskCameraPermissionsState::RemoveListeners() {
    StopListening(GameplayEvent::BACK_TO_MAIN_MENU);
    StopListening(GameplayEvent::RESTART_LEVEL);
}

// ---- LUMIGRAM CONFIG

void GameplayLumigramState::OnEnter() {
    GameplaySubState::OnEnter();
    IGameplayRecorder& recorder = gameComponents().Get<IGameplayRecorder>();
    passwordProvider = &gameComponents().Get<GameplayPasswordProvider>();
    if (!recorder.CheckPermission()) {
        StartLevel();
        return;
    }
    Listen(GameplayEvent::BACK_TO_MAIN_MENU,
           Tavrix::EventListener(this, &GameplayLumigramState::OnBackToMainMenu));
    Listen(GameplayEvent::RESTART_LEVEL,
           Tavrix::EventListener(this, &GameplayLumigramState::OnRestartLevel));
    Dispatch(GameplayEvent::SHOW_EVENT_SCREEN);
}

void GameplayLumigramState::OnExit() {
    GameplaySubState::OnExit();
    RemoveListeners();
}

void GameplayLumigramState::OnBackToMainMenu(Tavrix::Event& /*event*/) {
    RemoveListeners();
}

void GameplayLumigramState::OnRestartLevel(Tavrix::Event& /*event*/) {
    StartLevel();
}

void GameplayLumigramState::StartLevel() {
    passwordProvider->Reset();
    if (onStartLevel) onStartLevel->Perform();
}

void GameplayLumigramState::RemoveListeners() {
    StopListening(GameplayEvent::BACK_TO_MAIN_MENU);
    StopListening(GameplayEvent::RESTART_LEVEL);
}

}  // namespace Charadix
