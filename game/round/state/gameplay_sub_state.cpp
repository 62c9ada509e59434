/*
 * Gives the round's sub-states their shared access to the dispatcher, looked up once and then
 * kept, and lets timed ones leave through onTimeOff when the round time ends.
 */
#include "game/round/state/gameplay_sub_state.h"

namespace Charadix {

GameplaySubState::GameplaySubState(Tavrix::StateMachine* machine, std::string stateName,
                                   Tavrix::GameComponents* gameComponents)
    : Tavrix::State(machine, std::move(stateName)), gameComponents_(gameComponents) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
}

Tavrix::IEventDispatcher& GameplaySubState::Dispatcher() {
    if (!dispatcher_) dispatcher_ = &gameComponents_->Get<Tavrix::IEventDispatcher>();
    return *dispatcher_;
}

void GameplaySubState::Dispatch(std::string_view name) {
    Tavrix::EventDispatcherExtensions::Dispatch(Dispatcher(), name);
}

void GameplayTimedState::OnEnter() {
    GameplaySubState::OnEnter();
    // Held only while the state is current, so a time end elsewhere in the round cannot perform
    // this state's transition.
    Listen(kTimeEnd, Tavrix::EventListener(this, &GameplayTimedState::OnTimeEnd));
}

void GameplayTimedState::OnExit() {
    GameplaySubState::OnExit();
    StopListening(kTimeEnd);
}

void GameplayTimedState::OnTimeEnd(Tavrix::Event& /*event*/) {
    if (onTimeOff) onTimeOff->Perform();
}

}  // namespace Charadix
