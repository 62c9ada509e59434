/*
 * Issues the keys that keep separately wrapped callables unequal.
 */
#include "engine/core/delegate.h"

namespace Engine::detail {

std::uintptr_t NextUniqueDelegateKey() noexcept {
    static std::atomic<std::uintptr_t> next{1};
    // Relaxed suffices: only distinctness matters.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Engine::detail
