#pragma once
// The sub-states after the time is up: the times-up card for a few seconds,
// then the results until the players restart or leave.

#include "game/round/cards/gameplay_session_result.h"
#include "game/round/state/gameplay_sub_state.h"

namespace Charadix {

class GameplayPasswordProvider;

// Shows the times-up card and moves on to the results after kDuration,
// unless the round screen slides away first ("HIDE_CARDS").
class GameplayTimesUpState final : public GameplaySubState, public ICleanableState {
  public:
    static constexpr const char* kName = "TIMES UP";
    static constexpr float kDuration = 3.5f;
    GameplayTimesUpState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                         std::string stateName = kName)
        : GameplaySubState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onComplete = nullptr;

    // The results are still to come.
    bool continuationPending() const noexcept { return delayedCall_.held(); }

    bool CanCloseOnLostFocus() const override { return false; }
    // The results never come.
    void Clean() override;
    void Release() override;

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void Continue();
    void OnHideCards(Tavrix::Event& event);

    RoundSequence delayedCall_;
};

// Hands the results to the results screen and waits: "RESTART_LEVEL" plays
// the deck again, "CAMERA_PERMISSION_GRANTED" goes back to the photo-print
// name entry (for a photo-print deck), "BACK_TO_MAIN_MENU" ends here.
class GameplayShowResultsState final : public GameplaySubState, public ICleanableState {
  public:
    static constexpr const char* kName = "SHOW RESULTS";
    GameplayShowResultsState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                             std::string stateName = kName)
        : GameplaySubState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onRestartLevel = nullptr;
    // Unset but for a photo-print deck.
    Tavrix::Transition* onGainPermission = nullptr;
    GameplayPasswordProvider* passwordProvider = nullptr;
    GameplaySessionResult* sessionResult = nullptr;

    bool CanCloseOnLostFocus() const override { return false; }
    void Clean() override { RemoveListeners(); }

  protected:
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnRestartLevel(Tavrix::Event& event);
    void OnCameraPermissionGranted(Tavrix::Event& event);
    void OnBackToMainMenu(Tavrix::Event& event);
    void RemoveListeners();
};

}  // namespace Charadix
