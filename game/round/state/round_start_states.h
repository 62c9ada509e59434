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

// Puts up the permission screen and waits for the players to go on
// ("RESTART_LEVEL") or leave ("BACK_TO_MAIN_MENU").
class GameplayAskCameraPermissionsState final : public GameplaySubState {
  public:
    static constexpr const char* kName = "ASK PERMISSIONS";
    GameplayAskCameraPermissionsState(Tavrix::StateMachine* machine,
                                      Tavrix::GameComponents* gameComponents,
                                      std::string stateName = kName)
        : GameplaySubState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onStartLevel = nullptr;
    GameplayPasswordProvider* passwordProvider = nullptr;

    bool CanCloseOnLostFocus() const override { return false; }

  protected:
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnBackToMainMenu(Tavrix::Event& event);
    void OnRestartLevel(Tavrix::Event& event);
    void RemoveListeners();
};

// The photo-print event's name entry: puts up the name screen and waits
// for a name ("RESTART_LEVEL"); without the recording permission there is
// no photo-print video, so it moves on at once.
class GameplayLumigramState final : public GameplaySubState {
  public:
    static constexpr const char* kName = "LUMIGRAM CONFIG";
    GameplayLumigramState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents,
                          std::string stateName = kName)
        : GameplaySubState(machine, std::move(stateName), gameComponents) {}

    Tavrix::Transition* onStartLevel = nullptr;
    GameplayPasswordProvider* passwordProvider = nullptr;

    bool CanCloseOnLostFocus() const override { return false; }

  protected:
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnBackToMainMenu(Tavrix::Event& event);
    void OnRestartLevel(Tavrix::Event& event);
    void StartLevel();
    void RemoveListeners();
};

}  // namespace Charadix
