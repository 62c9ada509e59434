#pragma once
// The pools' baseline, compiled apart from the benchmark.

#include <deque>
#include <memory>

namespace PoolBaselines {

struct Action {
    int step = 0;
};

// `count` push_back + front + pop_front cycles of the same pointer.
[[gnu::noinline]] void DequeCycles(std::deque<std::shared_ptr<Action>>& deque,
                                   const std::shared_ptr<Action>& action, int count);

}  // namespace PoolBaselines
