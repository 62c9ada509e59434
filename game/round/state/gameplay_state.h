#pragma once
// The application state of one round ("gameplay"). On entry it takes the
// deck the menu chose out of the flow's value cache, sets up the round's
// settings, card provider and results, shows the round screens and hands a
// new round machine (GameplayStateStateMachine) to the state-machine
// ticker. While it is current it runs the round timer with its low-time
// warning loop, ends the round when the time or the cards run out, stops
// the recording a few seconds after the time is up, sends the players back
// to the menu when the application loses its focus in a sub-state that
// allows it, and leads back to the menu on "BACK_TO_MAIN_MENU".
//
// The flow makes one for its whole life and sets onGoToMainMenu. The
// registry must hold, by the first entry: the "app" dispatcher
// (IEventDispatcher), the round screen container (IGameplayContainer), the
// state-machine ticker (IStateMachineTicker), GameData, the sound manager
// and the recorder (IGameplayRecorder); and, for the round's sub-states,
// the device pose (DeviceOrientationProxy). DebugSettings, the recorded
// files (IVideoFiles) and CharadixLocalData are optional. These services
// must outlive the state.
//
// Recorded videos are deleted when a round begins, restarts and is left,
// but never while a copy of them to the movies folder runs: then once it
// has ended (VideoFilesCleanup).
//
// Main thread only. Each frame the flow is ticked before the round machine,
// so the timer runs before the sub-state's pose check.

#include <memory>

#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "framework/sound/played_sound.h"
#include "game/common/round_results_query.h"
#include "game/round/recording/video_files_cleanup.h"
#include "game/round/state/round_hooks.h"

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class CharadixLocalData;
class DebugSettings;
class DeckData;
class GameData;
class GameplayManager;
class GameplayPasswordProvider;
class GameplaySessionResult;
class GameplayStateStateMachine;
class IGameplayContainer;
class IGameplayRecorder;
class IStateMachineTicker;

class GameplayState final : public Tavrix::State, public IRoundResultsQuery {
  public:
    static constexpr const char* kName = "gameplay";
    // The warning loop plays from this many seconds left.
    static constexpr float kWarningTimeLeft = 10.0f;
    // Seconds from "TIMES_UP" to the end of the recording.
    static constexpr float kStopRecordingDelay = 3.0f;

    // ArgumentNullException naming "gameComponents" for no registry.
    GameplayState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents);
    ~GameplayState() override;

    // Set by the flow: leads to the main menu's re-entry.
    Tavrix::Transition* onGoToMainMenu = nullptr;

    // The round screen container shows the results (false before the first
    // entry).
    bool IsOnResultsScreen() const override;

    // ---- what the round is at (for the developer tools and tests)
    // The round's machine; null before the first entry. After the state is
    // left it is the last round's, released and no longer ticked.
    GameplayStateStateMachine* gameplayMachine() const noexcept { return gameplayMachine_.get(); }
    const std::shared_ptr<DeckData>& deckData() const noexcept { return deckData_; }
    GameplayManager* gameplayManager() const noexcept { return gameplayManager_.get(); }
    GameplayPasswordProvider* passwordProvider() const noexcept { return passwordProvider_.get(); }
    GameplaySessionResult* sessionResult() const noexcept { return sessionResult_.get(); }
    float gameplayTimeLeft() const noexcept { return gameplayTimeLeft_; }
    bool isTimerOn() const noexcept { return isTimerOn_; }
    bool warningLoopPlaying() const noexcept { return timerLoopSound_ != nullptr; }
    bool recordingStopPending() const noexcept { return delayedCall_.held(); }

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

  private:
    void OnBackToMainMenu(Tavrix::Event& event);
    void OnStartGameplayTime(Tavrix::Event& event);
    void OnOutOfPasswords(Tavrix::Event& event);
    void OnHideCards(Tavrix::Event& event);
    void OnInitRecording(Tavrix::Event& event);
    void OnTimesUp(Tavrix::Event& event);
    void OnFocusLost(Tavrix::Event& event);
    void OnRestartLevel(Tavrix::Event& event);

    void FinishGameplay();
    void StopRecordingAfterTimesUp();
    void StopWarningLoop();
    // No deck to play: back to the menu the way a round is left.
    void LeaveWithoutRound(const std::string& reason);

    Tavrix::GameComponents* gameComponents_;
    Tavrix::IEventDispatcher* eventDispatcher_ = nullptr;
    IGameplayContainer* uiGameplay_ = nullptr;
    IStateMachineTicker* stateMachineTicker_ = nullptr;
    GameData* gameData_ = nullptr;
    Tavrix::SFX::SoundManager* soundManager_ = nullptr;
    IGameplayRecorder* gameplayRecorder_ = nullptr;
    DebugSettings* debugSettings_ = nullptr;
    CharadixLocalData* localData_ = nullptr;
    VideoFilesCleanup videoCleanup_;

    std::unique_ptr<GameplayManager> gameplayManager_;
    std::unique_ptr<GameplayStateStateMachine> gameplayMachine_;
    bool machineTicked_ = false;
    std::shared_ptr<GameplayPasswordProvider> passwordProvider_;
    std::shared_ptr<GameplaySessionResult> sessionResult_;
    std::shared_ptr<DeckData> deckData_;

    float gameplayTimeLeft_ = 0.0f;
    bool isTimerOn_ = false;
    Tavrix::SFX::PlayedSoundPtr timerLoopSound_;
    // The warning loop was stopped before the time ran out (the round
    // screen slid away): the rest of this round time stays quiet.
    bool warningLoopOver_ = false;
    RoundSequence delayedCall_;
    RoundListeners listeners_;
};

}  // namespace Charadix
