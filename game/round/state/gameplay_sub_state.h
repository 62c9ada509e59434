#pragma once
// The bases of the round's sub-states. Each sub-state only dispatches named
// events on the "app" dispatcher and waits for others (or for a pose, or a
// timed call); the round screens follow the events, so the states decide
// nothing about what is shown.
//
// A sub-state takes its services from the registry when it first needs
// them; a missing required one raises the registry's exception then. Its
// listeners and timed calls are held so that Release, or the state's
// destruction, lets go of all of them without leaving the state: the
// round's machine is dropped at the end of a round, never exited.

#include <string>
#include <string_view>

#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/round/state/round_hooks.h"

namespace Charadix {

// A sub-state whose pending timer and onward listeners can be stopped
// without leaving it (the round screen slid away, or the round is left).
class ICleanableState {
  public:
    virtual ~ICleanableState() = default;
    virtual void Clean() = 0;
};

class GameplaySubState : public Tavrix::State {
  public:
    GameplaySubState(Tavrix::StateMachine* machine, std::string stateName,
                     Tavrix::GameComponents* gameComponents);

    // Losing the application's focus in this sub-state sends the players
    // back to the main menu.
    virtual bool CanCloseOnLostFocus() const = 0;
    // Lets go of every listener and timed call, staying as it is.
    virtual void Release() { listeners_.RemoveAll(); }

    Tavrix::GameComponents& gameComponents() const noexcept { return *gameComponents_; }

  protected:
    // The "app" dispatcher, taken from the registry on first use.
    Tavrix::IEventDispatcher& Dispatcher();
    // A plain event of that name.
    void Dispatch(std::string_view name);
    void Dispatch(Tavrix::Event& event) { Dispatcher().Dispatch(event); }
    void Listen(std::string_view name, const Tavrix::EventListener& listener) {
        listeners_.Add(Dispatcher(), name, listener);
    }
    void StopListening(std::string_view name) { listeners_.Remove(name); }

    RoundListeners listeners_;

  private:
    Tavrix::GameComponents* gameComponents_;
    Tavrix::IEventDispatcher* dispatcher_ = nullptr;
};

// A sub-state that ends when the round time (or the deck) runs out:
// "GAMEPLAY_TIME_END" performs onTimeOff while it is current.
class GameplayTimedState : public GameplaySubState, public ICleanableState {
  public:
    using GameplaySubState::GameplaySubState;

    // Unset: the end of the time changes nothing here.
    Tavrix::Transition* onTimeOff = nullptr;

    bool CanCloseOnLostFocus() const override { return true; }
    // Only the time-end listener goes.
    void Clean() override { StopListening(kTimeEnd); }

  protected:
    static constexpr const char* kTimeEnd = "GAMEPLAY_TIME_END";

    void OnEnter() override;
    void OnExit() override;

  private:
    void OnTimeEnd(Tavrix::Event& event);
};

}  // namespace Charadix
