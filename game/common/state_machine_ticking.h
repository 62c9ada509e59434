#pragma once
// What a state that runs a machine of its own needs of the component that
// updates every registered state machine once per frame: to hand its
// machine over and to take it back. The start-up's ticker implements it and
// is registered in the registry, where the round finds it.

namespace Tavrix {
class StateMachine;
}

namespace Charadix {

class IStateMachineTicker {
  public:
    virtual ~IStateMachineTicker() = default;
    // Updated from the next pass on, after the machines registered before
    // it; nothing for a machine already registered.
    virtual void Register(Tavrix::StateMachine* machine) = 0;
    // No longer updated; nothing for a machine not registered.
    virtual void Unregister(Tavrix::StateMachine* machine) = 0;
};

}  // namespace Charadix
