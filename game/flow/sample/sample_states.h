#pragma once
// The sample flow's own states: "start", the main menu, the level
// selector and the gameplay that counts wins and losses (quitting is the
// game's own "applicationExit"). Each
// listens on the registry's dispatcher while it is the current state and
// moves on only by performing its own transition.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "framework/services/storage/data_store.h"

namespace Tavrix {
class Popup;
class PopupFactory;
class PopupManager;
}  // namespace Tavrix

namespace Charadix::Sample {

class SampleResultPopup;

// A state whose listeners are bound to it and dropped when it is left.
class SampleState : public Tavrix::State, public Engine::Lifetime {
  public:
    // ArgumentNullException naming "gameComponents" for no registry.
    SampleState(Tavrix::StateMachine* machine, std::string stateName,
                Tavrix::GameComponents* gameComponents);

  protected:
    void Listen(const std::string& eventName, Tavrix::EventListener listener);
    void DropListeners();
    // The listener that performs a transition (nothing for none).
    Tavrix::EventListener Performing(Tavrix::Transition* const& transition);

    Tavrix::GameComponents* gameComponents_;
    Tavrix::IEventDispatcher* dispatcher_ = nullptr;

  private:
    std::vector<std::pair<std::string, Tavrix::EventListener>> listening_;
};

// "start": goes on at once.
class InitState : public SampleState {
  public:
    using SampleState::SampleState;
    Tavrix::Transition* onInitComplete = nullptr;

  protected:
    void OnEnter() override;
};

// "mainMenu": the menu's music; its play button leads to the level
// selector, its quit button out.
class MainMenuState : public SampleState {
  public:
    using SampleState::SampleState;
    Tavrix::Transition* onGoToGameplay = nullptr;
    Tavrix::Transition* onApplicationExit = nullptr;

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

};

// "levelSelector": twenty levels; a selected one is handed to the
// gameplay through the flow's value cache.
class LevelSelectorState : public SampleState {
  public:
    static constexpr int kLevelCount = 20;
    using SampleState::SampleState;
    Tavrix::Transition* goToMainMenu = nullptr;
    Tavrix::Transition* goToGameplay = nullptr;

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnLevelSelected(Tavrix::Event& event);
    Tavrix::StateMachine* machine_ = nullptr;
};

// "gameplay": the selected level on the HUD; a win or a loss is counted in
// the data store and shown in the result popup, whose finish button leads
// back to the level selector.
class GameplayState : public SampleState {
  public:
    using SampleState::SampleState;
    Tavrix::Transition* onGoToMainMenu = nullptr;

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnWin(Tavrix::Event& event);
    void OnLose(Tavrix::Event& event);
    void ShowResult(bool won);
    void OnResultFinished(SampleResultPopup* popup);
    void OnResultClosed(Tavrix::Popup* popup);

    Tavrix::IDataStore* dataStore_ = nullptr;
    Tavrix::PopupManager* popupManager_ = nullptr;
    Tavrix::PopupFactory* popupFactory_ = nullptr;
};

}  // namespace Charadix::Sample
