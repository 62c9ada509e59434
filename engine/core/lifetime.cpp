#include "engine/core/lifetime.h"

#include <mutex>
#include <new>
#include <vector>

namespace Engine {

namespace {

// Never destroyed: objects still alive at exit end their lifetimes late.
struct SlotAllocator {
    std::mutex mutex;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t next = 1;  // slot 0 is the empty stamp's
};

SlotAllocator& Allocator() {
    static auto* allocator = new SlotAllocator();
    return *allocator;
}

std::atomic<std::uint32_t>& Generation(std::uint32_t slot) noexcept {
    return detail::lifetimeGenerations[slot];
}

}  // namespace

Lifetime::Lifetime() {
    SlotAllocator& a = Allocator();
    std::lock_guard lock(a.mutex);
    std::uint32_t slot;
    if (!a.freeSlots.empty()) {
        slot = a.freeSlots.back();
        a.freeSlots.pop_back();
    } else {
        if (a.next >= detail::kLifetimeSlots) throw std::bad_alloc();
        slot = a.next++;
    }
    stamp_ = {slot, Generation(slot).load(std::memory_order_relaxed)};
}

void Lifetime::EndLifetime() noexcept {
    SlotAllocator& a = Allocator();
    std::lock_guard lock(a.mutex);
    // Ended already: the slot's generation has moved on (and the slot may
    // belong to another lifetime by now).
    if (Generation(stamp_.slot).load(std::memory_order_relaxed) != stamp_.generation) return;
    Generation(stamp_.slot).fetch_add(1, std::memory_order_release);
    try {
        a.freeSlots.push_back(stamp_.slot);
    } catch (...) {
        // Out of memory: the slot is simply never used again.
    }
}

}  // namespace Engine
