/*
 * Builds the 64-bit keys for subject events and keeps the process-wide record of debug
 * registrations. Add and Remove edit the lists held by one shared DebugRegistry, under keys made
 * by DebugKey, and listenersAlive reports what remains.
 */
#include "framework/foundation/maths/ev_int.h"

#include "engine/core/type_registry.h"

namespace Tavrix {

namespace {

struct DebugRegistry {
    // Keys in the order they first appeared; lists stay once made.
    std::vector<std::pair<std::uint64_t, std::vector<EvIntDebug::Entry>>> lists;
    // Holds positions rather than pointers, because lists may reallocate as it grows. Positions
    // stay valid since no list is ever taken out.
    std::unordered_map<std::uint64_t, std::size_t> index;

    std::vector<EvIntDebug::Entry>* Find(std::uint64_t key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &lists[it->second].second;
    }
    std::vector<EvIntDebug::Entry>& At(std::uint64_t key) {
        if (auto* list = Find(key)) return *list;
        // The size before the append is the position the new list will get.
        index.emplace(key, lists.size());
        return lists.emplace_back(key, std::vector<EvIntDebug::Entry>{}).second;
    }
};

DebugRegistry& Registry() {
    static DebugRegistry registry;
    return registry;
}

}  // namespace

std::uint64_t EvIntDetail::SubjectKey(std::uint64_t eventName,
                                      const Engine::SystemObject* subject) {
    if (!subject)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    std::int32_t h = subject->GetHashCode();
    // Negation in unsigned arithmetic: the lowest int keeps its bit pattern.
    std::uint32_t low = h < 0 ? 0u - static_cast<std::uint32_t>(h) : static_cast<std::uint32_t>(h);
    // Event 3 with hash 5 or -5 gives 12884901893 either way. The shift drops the upper half of
    // eventName.
    return (eventName << 32) | low;
}

std::uint64_t EvIntDebug::DebugKey(std::uint64_t eventName, std::type_index listenerType) {
    std::int32_t typeHash = Engine::IdentityHash(&Engine::TypeOf(listenerType));
    // A negative hash borrows from the high half: event 3 with hash -1 gives 12884901887.
    return (eventName << 32) + static_cast<std::uint64_t>(static_cast<std::int64_t>(typeHash));
}

void EvIntDebug::Add(std::uint64_t debugKey, Entry entry) {
    Registry().At(debugKey).push_back(std::move(entry));
}

void EvIntDebug::Remove(std::uint64_t debugKey, const Entry& entry) {
    // Uses Find, not At, so removing under an unknown key creates no list.
    auto* list = Registry().Find(debugKey);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->type == entry.type && it->identity == entry.identity) {
            // Erases one entry only, so a listener added twice must be removed twice.
            list->erase(it);
            return;
        }
    }
}

std::string EvIntDebug::listenersAlive() {
    std::string text = "EvIntListeners Alive:\n";
    for (const auto& [key, list] : Registry().lists) {
        if (list.empty()) continue;
        text += std::to_string(key);
        text += " = ";
        text += std::to_string(list.size());
        text += '\n';
    }
    return text;
}

}  // namespace Tavrix
