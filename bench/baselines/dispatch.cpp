/*
 * Calls every function in vector order with the one event they share.
 */
#include "bench/baselines/dispatch.h"

namespace DispatchBaselines {

void CallAll(const std::vector<std::function<void(Tavrix::Event&)>>& fns, Tavrix::Event& event) {
    for (auto& f : fns) f(event);
}

}  // namespace DispatchBaselines
