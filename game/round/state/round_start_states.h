#pragma once
// The sub-states a round can begin with: the plain start, the request for
// the recording permission, and the photo-print player's name.

#include "game/round/state/gameplay_sub_state.h"

namespace Charadix {

class GameplayPasswordProvider;
class IGameplayRecorder;

// Shows the first card and moves on at once.
class GameplayStartLevelState final : public GameplaySubState {
  public:
    static constexpr const char* kName = "START LEVEL";
    GameplayStartLevelState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                            std::string stateName = kName)
        : GameplaySubState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onLevelStarted = nullptr;

    bool CanCloseOnLostFocus() const override { return true; }

  protected:
    void OnEnter() override;
};

// A screen the players answer before the round: "RESTART_LEVEL" (they go
// on) starts the round with the cards from the top, "BACK_TO_MAIN_MENU"
// (they leave) only ends the wait; the round state leads back to the menu.
class GameplayScreenWaitState : public GameplaySubState {
  public:
    using GameplaySubState::GameplaySubState;

    Tavrix::Transition* onStartLevel = nullptr;
    GameplayPasswordProvider* passwordProvider = nullptr;

    bool CanCloseOnLostFocus() const override { return false; }

  protected:
    void OnExit() override;
    // Waits for the answer.
    void ListenForAnswer();
    // Cards from the top, then the round.
    void StartLevel();

  private:
    void OnBackToMainMenu(Tavrix::Event& event);
    void OnRestartLevel(Tavrix::Event& event);
    void RemoveListeners();
};

// Puts up the permission screen and waits for the players' answer.
class GameplayAskCameraPermissionsState final : public GameplayScreenWaitState {
  public:
    static constexpr const char* kName = "ASK PERMISSIONS";
    GameplayAskCameraPermissionsState(Tavrix::StateMachine* machine,
                                      Tavrix::GameComponents* gameComponents,
                                      std::string stateName = kName)
        : GameplayScreenWaitState(machine, std::move(stateName), gameComponents) {}

  protected:
    void OnEnter() override;
};

// The photo-print event's name entry: puts up the name screen and waits
// for a name; without the recording permission there is no photo-print
// video, so it moves on at once.
class GameplayLumigramState final : public GameplayScreenWaitState {
  public:
    static constexpr const char* kName = "LUMIGRAM CONFIG";
    GameplayLumigramState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                          std::string stateName = kName)
        : GameplayScreenWaitState(machine, std::move(stateName), gameComponents) {}

  protected:
    void OnEnter() override;
};

}  // namespace Charadix
