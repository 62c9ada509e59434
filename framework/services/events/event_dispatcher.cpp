/*
 * Delivers events synchronously to the listeners registered under the event's name and tells each
 * event when its dispatch has ended. Names lead through a hash table to a listener set, and
 * Dispatch sorts that set if needed, walks it and then lets the event check for completion.
 * Register, Unregister and Dispatch share the set's dispatching count: while it is above zero,
 * lists are replaced or entries marked instead of being changed in place. The outermost dispatch
 * of a name does the postponed clean-up as it leaves.
 */
#include "framework/services/events/event_dispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/core/type_registry.h"

namespace Tavrix {

namespace {
void CheckName(std::string_view name) {
    if (name.empty()) throw Engine::ArgumentException("null or empty", "name");
}
void CheckListener(const EventListener& listener) {
    if (!listener) throw Engine::ArgumentNullException("listener");
}
// A listener whose receiver died still names its entry (a destructor may
// unregister it); only a null one is refused.
void CheckListenerToFind(const EventListener& listener) {
    if (!listener && !listener.ReceiverDied()) throw Engine::ArgumentNullException("listener");
}
}  // namespace

// ---- Event ----

Event::Event(std::string name, bool cancelable, bool dontLog)
    : name_(std::move(name)), cancelable_(cancelable), dontLog_(dontLog) {}

Event::Event(std::string name, HandleCallback onHandle, bool cancelable, bool dontLog)
    : name_(std::move(name)),
      cancelable_(cancelable),
      dontLog_(dontLog),
      onHandle_(std::move(onHandle)) {}

void Event::NameAfterType() const {
    // The runtime class is only known once construction is over.
    name_ = Engine::FullTypeName(typeid(*this));
}

// Nothing resets the flag, so dispatching a canceled event again calls no listener.
void Event::Cancel() {
    if (!cancelable_) throw Engine::InvalidOperationException("Event is not cancelable.");
    canceled_ = true;
}

void Event::HandleExit() {
    --handleCounter_;
    CheckCompletion();
}

void Event::OnFinishDispatch() {
    dispatchFinished_ = true;
    CheckCompletion();
}

// Reached from both the end of the dispatch and each HandleExit, since either may come last. With
// one HandleEnter still open the dispatch ends at count 1 and runs nothing; the later HandleExit
// brings it to 0 and runs the callback.
void Event::CheckCompletion() {
    if (dispatchFinished_ && handleCounter_ == 0 && onHandle_) onHandle_(*this);
}

void IEventDispatcher::Dispatch(const std::shared_ptr<Event>& value) {
    if (!value)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    Dispatch(*value);
}

EventDispatcher::EventDispatcher(std::string_view) {}

// ---- name table ----

std::size_t EventDispatcher::NameTable::Probe(std::string_view name,
                                              std::size_t hash) const noexcept {
    // The mask needs a non-empty table of power-of-two size; Find and Erase return early on a zero
    // count and FindOrAdd grows first.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    // The table is never more than half full, so the run ends at an empty slot.
    while (slots_[i].entry && !(slots_[i].hash == hash && slots_[i].entry->name == name))
        i = (i + 1) & mask;
    return i;
}

EventDispatcher::ListenersSet* EventDispatcher::NameTable::Find(
    std::string_view name) const noexcept {
    if (count_ == 0) return nullptr;
    const Slot& slot = slots_[Probe(name, Hash(name))];
    return slot.entry ? &slot.entry->set : nullptr;
}

EventDispatcher::ListenersSet& EventDispatcher::NameTable::FindOrAdd(std::string_view name) {
    // Growing must precede the probe, because it moves the slots. The first name makes 16 slots;
    // with 8 names stored, (8 + 1) * 2 = 18 exceeds 16 and the table doubles to 32.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t hash = Hash(name);
    Slot& slot = slots_[Probe(name, hash)];
    if (!slot.entry) {
        slot.entry = std::make_unique<Named>(Named{std::string(name), ListenersSet{}});
        slot.hash = hash;
        ++count_;
    }
    return slot.entry->set;
}

void EventDispatcher::NameTable::Grow() {
    const std::size_t size = std::max<std::size_t>(16, slots_.size() * 2);
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    const std::size_t mask = slots_.size() - 1;
    for (Slot& s : old) {
        if (!s.entry) continue;
        // The names are known to differ, so the stored hash and the first free slot are enough; no
        // name is compared.
        std::size_t i = s.hash & mask;
        while (slots_[i].entry) i = (i + 1) & mask;
        slots_[i] = std::move(s);
    }
}

void EventDispatcher::NameTable::Erase(std::string_view name) noexcept {
    if (count_ == 0) return;
    std::size_t hole = Probe(name, Hash(name));
    if (!slots_[hole].entry) return;
    slots_[hole].entry.reset();
    --count_;
    // Pull later entries of the run back into the hole unless that would put
    // one before its home slot, so every run stays unbroken.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = (hole + 1) & mask; slots_[j].entry; j = (j + 1) & mask) {
        const std::size_t home = slots_[j].hash & mask;
        // The two cases cover a run that wraps past the table's end. With 16 slots, hole 14 and j
        // 1, an entry whose home is 15 stays, while one whose home is 14 moves into the hole.
        const bool staysPut = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (staysPut) continue;
        slots_[hole] = std::move(slots_[j]);
        hole = j;
    }
}

// ---- dispatcher ----

void EventDispatcher::Register(std::string_view name, const EventListener& listener, int priority) {
    // Both checks come before FindOrAdd, so a refused call leaves no empty set behind.
    CheckName(name);
    CheckListener(listener);
    ListenersSet& set = listeners_.FindOrAdd(name);
    auto entry = std::make_shared<EventDelegate>();
    entry->callback = listener;
    entry->priority = priority;
    if (priority != 0) set.customPriority = true;
    set.isDirty = true;
    if (set.dispatching > 0) {
        // The running dispatches keep walking the old list (its buffer moves intact).
        DelegateList copy = set.list;
        // Old and new list share the entries themselves, so a later removal mark is seen by
        // dispatches walking either one.
        set.retired.push_back(std::move(set.list));
        set.list = std::move(copy);
    }
    set.list.push_back(std::move(entry));
}

void EventDispatcher::RegisterPriority(std::string_view name, int priority,
                                       const Engine::Value& key) {
    CheckName(name);
    if (key.IsNull()) throw Engine::ArgumentNullException("key");
    // A known key is overwritten. Listeners registered earlier keep the number they were given, as
    // Register copies it.
    priorities_[key] = priority;
}

void EventDispatcher::Register(std::string_view name, const EventListener& listener,
                               const Engine::Value& priorityKey) {
    if (priorityKey.IsNull()) throw Engine::ArgumentNullException("priorityKey");
    auto it = priorities_.find(priorityKey);
    if (it == priorities_.end())
        throw Engine::ArgumentNullException("priorityKey has not been registered");
    Register(name, listener, it->second);
}

void EventDispatcher::Unregister(std::string_view name, const EventListener& listener) {
    CheckName(name);
    CheckListenerToFind(listener);
    ListenersSet* found = listeners_.Find(name);
    if (!found) return;
    ListenersSet& set = *found;
    // Skipping marked entries lets a listener registered twice be removed by two calls within one
    // dispatch.
    auto match = std::find_if(set.list.begin(), set.list.end(), [&](const auto& e) {
        return !e->removed && e->callback == listener;
    });
    if (match == set.list.end()) return;
    if (set.dispatching < 1) {
        // Removing the last entry drops the whole set, its flags included, so neither set nor
        // match may be used afterwards.
        if (set.list.size() == 1)
            listeners_.Erase(name);
        else
            set.list.erase(match);
    } else {
        (*match)->removed = true;
    }
}

void EventDispatcher::Settle(ListenersSet& set) {
    set.retired.clear();
    if (set.reapPending) {
        // An entry removed after the walk had passed it is not yet reached; it stays, uncalled,
        // until a later dispatch comes to it.
        std::erase_if(set.list, [](const auto& e) { return e->reached; });
        set.reapPending = false;
    }
}

void EventDispatcher::Dispatch(Event& value) {
    ListenersSet* found = listeners_.Find(value.name());
    // Without a set for the name the event is left untouched: it is not marked finished and its
    // callback does not run.
    if (!found) return;
    ListenersSet& set = *found;
    if (set.customPriority && set.isDirty) {
        // Safe to reorder: a list is only dirty when no dispatch is walking it.
        set.isDirty = false;
        // std::sort is not stable, so current positions break ties: priorities 5, 0, 5 at
        // positions 0, 1, 2 end up in the order 1, 0, 2.
        for (std::size_t i = 0; i < set.list.size(); ++i) set.list[i]->index = static_cast<int>(i);
        std::sort(set.list.begin(), set.list.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->index < b->index;
        });
    }
    {
        // The destructor also runs when a listener throws; otherwise the count would stay raised
        // and later removals would only mark entries.
        struct Running {
            ListenersSet& set;
            ~Running() {
                if (--set.dispatching == 0 && (set.reapPending || !set.retired.empty()))
                    Settle(set);
            }
        } running{set};
        ++set.dispatching;
        const std::shared_ptr<EventDelegate>* entries = set.list.data();
        const std::size_t n = set.list.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Checked before each listener, so a cancel stops the ones after it, yet the event
            // still finishes below.
            if (value.canceled()) break;
            EventDelegate& entry = *entries[i];
            if (entry.removed) {
                if (!entry.reached) {
                    entry.reached = true;
                    set.reapPending = true;
                }
                continue;
            }
            if (!entry.callback.TryInvoke(value)) {
                // Its receiver died: it leaves as an unregistered one does.
                entry.removed = entry.reached = true;
                set.reapPending = true;
            }
        }
    }
    // Comes after the guard's scope, so the completion callback runs with this dispatch no longer
    // counted.
    static_cast<IEvent&>(value).OnFinishDispatch();
}

void EventDispatcherExtensions::Dispatch(IEventDispatcher& dispatcher, std::string_view name) {
    // Shared ownership lets a listener keep the event through shared_from_this and call HandleExit
    // after this function has returned.
    auto event = std::make_shared<Event>(std::string(name));
    dispatcher.Dispatch(*event);
}

}  // namespace Tavrix
