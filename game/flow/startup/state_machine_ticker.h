#pragma once
// Updates every registered state machine once per frame, in registration
// order. A machine registered or unregistered while that pass runs (a state
// that starts or ends a sub-machine) only joins a pending list, applied when
// the pass is over, so the list being walked never changes under the walk.
//
// A machine whose update throws ends the pass: the machines after it wait
// for the next frame, and the pending lists for the end of the next whole
// pass. The ticker does not own the machines; whoever does unregisters a
// machine before it goes.

#include <vector>

#include "framework/services/registry/scene_singleton.h"
#include "game/common/state_machine_ticking.h"
#include "framework/services/state/state_machine.h"

namespace Charadix {

class StateMachineTicker : public Tavrix::SceneSingleton<StateMachineTicker>,
                           public IStateMachineTicker {
  public:
    StateMachineTicker() { setKeepAcrossSceneLoads(true); }
    StateMachineTicker(const StateMachineTicker&) = default;
    StateMachineTicker& operator=(const StateMachineTicker&) = default;

    // Nothing for a machine already in the list or for none.
    void Register(Tavrix::StateMachine* machine) override;
    // Nothing for a machine not in the list.
    void Unregister(Tavrix::StateMachine* machine) override;

    // The machines updated each frame, in order.
    const std::vector<Tavrix::StateMachine*>& machines() const noexcept { return machines_; }
    bool inLoop() const noexcept { return inLoop_; }

    // One pass, as every frame runs it.
    void UpdateMachines();

  protected:
    void Update() override { UpdateMachines(); }

  private:
    bool Contains(const Tavrix::StateMachine* machine) const;

    std::vector<Tavrix::StateMachine*> machines_;
    std::vector<Tavrix::StateMachine*> machinesToAdd_;
    std::vector<Tavrix::StateMachine*> machinesToRemove_;
    bool inLoop_ = false;
};

}  // namespace Charadix
