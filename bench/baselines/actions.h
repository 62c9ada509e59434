#pragma once
// The action manager's baseline, compiled apart from the benchmark.

#include <vector>

namespace Tavrix {
class BaseAction;
}

namespace ActionBaselines {

// A plain loop of the actions' virtual steps.
[[gnu::noinline]] void StepAll(const std::vector<Tavrix::BaseAction*>& actions, float dt);

}  // namespace ActionBaselines
