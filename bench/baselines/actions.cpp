/*
 * Runs each action's virtual Step once, in vector order, with the same dt.
 */
#include "bench/baselines/actions.h"

#include "framework/presentation/actions/base_action.h"

namespace ActionBaselines {

void StepAll(const std::vector<Tavrix::BaseAction*>& actions, float dt) {
    for (Tavrix::BaseAction* a : actions) a->Step(dt);
}

}  // namespace ActionBaselines
