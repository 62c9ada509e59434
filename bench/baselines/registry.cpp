/*
 * Repeats one lookup and dereferences its result without a check, so the key must be in the map.
 */
#include "bench/baselines/registry.h"

#include <benchmark/benchmark.h>

namespace RegistryBaselines {

void FindMany(const std::unordered_map<const void*, void*>& map, const void* key, int count) {
    for (int i = 0; i < count; ++i) {
        void* found = map.find(key)->second;
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace RegistryBaselines
