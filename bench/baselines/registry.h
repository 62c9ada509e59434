#pragma once
// The registry's baseline, compiled apart from the benchmark.

#include <unordered_map>

namespace RegistryBaselines {

// `count` finds of `key` in the map, each result kept.
[[gnu::noinline]] void FindMany(const std::unordered_map<const void*, void*>& map,
                                const void* key, int count);

}  // namespace RegistryBaselines
