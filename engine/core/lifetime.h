#pragma once
// Lifetimes that weak handles and callbacks can test without touching the
// object, and the weak handle built on them.
//
// Every object with a Lifetime owns a slot in one process-wide table of
// generations. When the lifetime ends the slot's generation moves on, so a
// stamp taken earlier (slot and generation) tells from then on that the
// object is gone, even once its memory was freed and used again. Engine
// objects have one (their lifetime ends when they are destroyed); a plain
// object that hands out callbacks to itself, or that others hold weakly,
// derives from Lifetime too, and its lifetime ends with its destructor.
//
// The table is one static array that never moves (untouched pages of it
// cost no memory), so testing a stamp is a single load; its generations are
// atomic, so any thread may test one. Lifetimes begin and end on any thread.

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/errors.h"

namespace Engine {

namespace detail {
// As many lifetimes as may be under way at once. Slot 0 is never handed out:
// its generation stays 0, the empty stamp's, so testing an empty stamp needs
// no test of its own.
inline constexpr std::uint32_t kLifetimeSlots = 1u << 22;
inline std::atomic<std::uint32_t> lifetimeGenerations[kLifetimeSlots]{};

inline std::uint32_t LifetimeGeneration(std::uint32_t slot) noexcept {
    return lifetimeGenerations[slot].load(std::memory_order_relaxed);
}
}  // namespace detail

// A lifetime as it was when the stamp was taken. The empty stamp (slot 0)
// belongs to nothing: it is never alive and never ends.
struct LifetimeStamp {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool empty() const noexcept { return slot == 0; }
    bool alive() const noexcept {
        return slot != 0 && detail::LifetimeGeneration(slot) == generation;
    }
    bool ended() const noexcept { return detail::LifetimeGeneration(slot) != generation; }

    friend bool operator==(const LifetimeStamp&, const LifetimeStamp&) = default;
};

class Lifetime {
  public:
    // The same stamp for the whole life of the object, also after it ended.
    LifetimeStamp lifetime() const noexcept { return stamp_; }
    bool lifetimeEnded() const noexcept { return stamp_.ended(); }

  protected:
    Lifetime();
    // A copy (or a move) is another object with a lifetime of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) noexcept { return *this; }
    ~Lifetime() { EndLifetime(); }

    // From now on stamps of this object test as ended. Idempotent. A class
    // whose members call out while they are torn down ends it first thing
    // in its destructor.
    void EndLifetime() noexcept;

  private:
    // Eight bytes and nothing else: every engine object carries it.
    LifetimeStamp stamp_;
};

// The lifetime stamp of what p points to: from its class when that has a
// Lifetime, else (for a polymorphic class) from the object's dynamic type;
// empty for null and for objects without one.
template <class T>
LifetimeStamp LifetimeOf(const T* p) noexcept {
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        if (!p) return {};
        if constexpr (std::is_base_of_v<Lifetime, T>) {
            return static_cast<const Lifetime*>(p)->lifetime();
        } else if constexpr (std::is_polymorphic_v<T> && !std::is_final_v<T>) {
            const auto* l = dynamic_cast<const Lifetime*>(p);
            return l ? l->lifetime() : LifetimeStamp{};
        } else {
            return {};
        }
    }
}

// A weak handle. T may be any class with a Lifetime (every engine object),
// or an interface such objects implement. Its boolean test is "alive": once
// the object's lifetime ended the handle compares equal to null, and `->`
// raises NullReferenceException.
template <class T>
class Ref {
  public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}           // NOLINT: a handle can be set to null
    Ref(T* object) noexcept : ptr_(object) {  // NOLINT: made from a pointer implicitly
        stamp_ = LifetimeOf(object);
        if (!stamp_.alive()) {
            ptr_ = nullptr;
            stamp_ = {};
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
    noexcept : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    // The object, or null when its lifetime ended (or it was never set).
    T* get() const noexcept {
        return ptr_ && detail::LifetimeGeneration(stamp_.slot) == stamp_.generation ? ptr_
                                                                                    : nullptr;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    // A destroyed or unset object raises NullReferenceException.
    T* operator->() const {
        T* p = get();
        if (!p)
            throw NullReferenceException("The object of type '" + std::string(typeid(T).name()) +
                                         "' has been destroyed or was never set.");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void reset() noexcept { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    LifetimeStamp stamp_;
};

// A handle of another class to the same object, null when it is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace Engine
