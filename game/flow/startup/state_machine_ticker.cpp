/*
 * Keeps the list of state machines and walks it once a pass, with inLoop_ deciding whether a
 * change goes straight into the list or waits.
 */
#include "game/flow/startup/state_machine_ticker.h"

#include <algorithm>

namespace Charadix {

bool StateMachineTicker::Contains(const Tavrix::StateMachine* machine) const {
    return std::find(machines_.begin(), machines_.end(), machine) != machines_.end();
}

void StateMachineTicker::Register(Tavrix::StateMachine* machine) {
    // Only the live list is searched, so a machine registered twice during one pass is queued
    // twice; the check at the end of the pass lets it in once.
    if (!machine || Contains(machine)) return;
    (inLoop_ ? machinesToAdd_ : machines_).push_back(machine);
}

void StateMachineTicker::Unregister(Tavrix::StateMachine* machine) {
    if (!machine || !Contains(machine)) return;
    if (inLoop_) {
        machinesToRemove_.push_back(machine);
        return;
    }
    machines_.erase(std::find(machines_.begin(), machines_.end(), machine));
}

void StateMachineTicker::UpdateMachines() {
    inLoop_ = true;
    auto& list = machines_;
    for (Tavrix::StateMachine* machine : list) machine->Update();
    auto& toRemove = machinesToRemove_;
    for (Tavrix::StateMachine* machine : toRemove) {
        auto it = std::find(list.begin(), list.end(), machine);
        // A machine unregistered twice in one pass is queued twice, and the second search finds
        // nothing.
        if (it != list.end()) list.erase(it);
    }
    toRemove.clear();
    auto& toAdd = machinesToAdd_;
    for (Tavrix::StateMachine* machine : toAdd)
        if (!Contains(machine)) list.push_back(machine);
    toAdd.clear();
    inLoop_ = false;
}

}  // namespace Charadix
