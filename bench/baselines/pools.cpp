/*
 * Pushes before it pops, so front() has an element even on an empty deque and the length ends each
 * cycle unchanged.
 */
#include "bench/baselines/pools.h"

#include <benchmark/benchmark.h>

namespace PoolBaselines {

void DequeCycles(std::deque<std::shared_ptr<Action>>& deque, const std::shared_ptr<Action>& action,
                 int count) {
    for (int i = 0; i < count; ++i) {
        deque.push_back(action);
        benchmark::DoNotOptimize(deque.front());
        deque.pop_front();
    }
}

}  // namespace PoolBaselines
