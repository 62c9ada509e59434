#pragma once
// The dispatcher's baseline, compiled apart from the benchmark.

#include <functional>
#include <vector>

namespace Tavrix {
class Event;
}

namespace DispatchBaselines {

// A plain loop calling each function with the event.
[[gnu::noinline]] void CallAll(const std::vector<std::function<void(Tavrix::Event&)>>& fns,
                               Tavrix::Event& event);

}  // namespace DispatchBaselines
