#pragma once
// Process-wide publish and subscribe keyed by integers instead of names.
// `EvInt<>` carries events without arguments, `EvInt<T1..T5>` events with
// arguments, `QuerryInt<T0, T1..T5>` questions answered by the first
// listener. Each listener type has a registry of its own, so `EvInt<int>`
// and `EvInt<std::string>` listeners of one identifier never meet.
//
// Keys are 64 bits: a plain event keeps its identifier in the low half; an
// event about a subject puts the identifier in the high half and the
// absolute value of the subject's hash code in the low half, so a
// notification about a subject reaches exactly the listeners registered
// for that event and that subject.
//
// Dispatch walks a copy of the listener list: listeners added or removed by
// a listener take effect from the next dispatch. Main thread only.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/system_object.h"
#include "engine/core/type_name.h"

namespace Tavrix {

// Listener types. They are classes of their own (not aliases of the engine
// delegate) so that each family has its own registry and its own type name,
// which the debug registry inspects. Keep them as these types: handing one
// to a parameter of the plain engine delegate type wraps it in a delegate
// with a new identity, which then removes nothing.
template <class... T>
class EvIntDelegate : public Engine::Delegate<void(T...)> {
  public:
    using Base = Engine::Delegate<void(T...)>;
    using Base::Base;
    EvIntDelegate() = default;
    explicit EvIntDelegate(Base d) : Base(std::move(d)) {}
};

template <class T0, class... T>
class QuerryIntDelegate : public Engine::Delegate<T0(T...)> {
  public:
    using Base = Engine::Delegate<T0(T...)>;
    using Base::Base;
    QuerryIntDelegate() = default;
    explicit QuerryIntDelegate(Base d) : Base(std::move(d)) {}
};

// The debug registry: every registration made through RegisterDebug, keyed
// by identifier and listener type, to spot listeners left behind.
class EvIntDebug {
  public:
    struct Entry {
        std::type_index type;
        Engine::DelegateIdentity identity;
    };

    // "EvIntListeners Alive:\n", then "<key> = <count>\n" for every
    // non-empty key in the order the keys first appeared.
    static std::string listenersAlive();

    // Used by EvIntBase::RegisterDebug / UnregisterDebug.
    static void Add(std::uint64_t debugKey, Entry entry);
    static void Remove(std::uint64_t debugKey, const Entry& entry);
    // (identifier << 32) + the listener type's hash sign-extended, wrapping.
    static std::uint64_t DebugKey(std::uint64_t eventName, std::type_index listenerType);
};

namespace EvIntDetail {
// The registry key of an event about a subject; a null subject is a
// null-reference error.
std::uint64_t SubjectKey(std::uint64_t eventName, const Engine::SystemObject* subject);

template <class DT>
void RemoveFirst(std::vector<DT>& list, const DT& listener) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == listener) {
            list.erase(it);
            return;
        }
    }
}
}  // namespace EvIntDetail

template <class DT>
class EvIntBase {
  public:
    using Listener = DT;

    static void Register(std::uint64_t eventName, DT listener) {
        Listeners()[eventName].push_back(std::move(listener));
    }
    static void Register(std::uint64_t eventName, const Engine::SystemObject* subject,
                         DT listener) {
        Register(EvIntDetail::SubjectKey(eventName, subject), std::move(listener));
    }
    // Removes the first equal registration, when there is one.
    static void Unregister(std::uint64_t eventName, const DT& listener) {
        auto& map = Listeners();
        auto it = map.find(eventName);
        if (it != map.end()) EvIntDetail::RemoveFirst(it->second, listener);
    }
    // A missing subject does nothing.
    static void Unregister(std::uint64_t eventName, const Engine::SystemObject* subject,
                           const DT& listener) {
        if (!subject) return;
        Unregister(EvIntDetail::SubjectKey(eventName, subject), listener);
    }
    // A copy of the key's listeners, in registration order.
    static std::vector<DT> Enumerate(std::uint64_t eventName) {
        auto& map = Listeners();
        auto it = map.find(eventName);
        return it == map.end() ? std::vector<DT>{} : it->second;
    }
    // The key's first listener, or a null one.
    static DT First(std::uint32_t eventName) {
        auto& map = Listeners();
        auto it = map.find(eventName);
        return it == map.end() || it->second.empty() ? DT{} : it->second.front();
    }

    // Files the listener in the debug registry; when `list` already holds a
    // listener and this is a question's listener, raises ArgumentException,
    // since a question has one answerer. The listener stays filed either way.
    static void RegisterDebug(std::uint64_t eventName, const DT& listener,
                              const std::vector<DT>& list) {
        EvIntDebug::Add(EvIntDebug::DebugKey(eventName, typeid(DT)),
                        {typeid(DT), listener.Identity()});
        if (!list.empty() &&
            Engine::FullTypeName(typeid(DT)).find("QuerryInt") != std::string::npos)
            throw Engine::ArgumentException(
                "You can't register more than 1 listener for QuerryIntName=" +
                std::to_string(eventName) + ".");
    }
    static void UnregisterDebug(std::uint64_t eventName, const DT& listener) {
        EvIntDebug::Remove(EvIntDebug::DebugKey(eventName, typeid(DT)),
                           {typeid(DT), listener.Identity()});
    }

  protected:
    // One registry per listener type for the whole process; lists stay once made.
    static std::unordered_map<std::uint64_t, std::vector<DT>>& Listeners() {
        static std::unordered_map<std::uint64_t, std::vector<DT>> listeners;
        return listeners;
    }
};

template <class... T>
class EvInt : public EvIntBase<EvIntDelegate<T...>> {
    using Base = EvIntBase<EvIntDelegate<T...>>;

  public:
    static void Dispatch(std::uint64_t eventName, T... args) {
        for (const auto& listener : Base::Enumerate(eventName)) listener(args...);
    }
    static void Notify(std::uint32_t eventName, const Engine::SystemObject* subject, T... args) {
        Dispatch(EvIntDetail::SubjectKey(eventName, subject), args...);
    }

    // An identifier from an enumeration value or an integer (its value; a
    // 64-bit one folded as low XOR high half), or from an object (its hash code).
    template <class E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>) static std::uint32_t Get(E eventName) {
        using U = typename std::conditional_t<std::is_enum_v<E>, std::underlying_type<E>,
                                              std::type_identity<E>>::type;
        auto v = static_cast<U>(eventName);
        if constexpr (sizeof(U) > 4) {
            auto u = static_cast<std::uint64_t>(v);
            return static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32);
        } else {
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
        }
    }
    static std::uint32_t Get(const Engine::SystemObject& eventName) {
        return static_cast<std::uint32_t>(eventName.GetHashCode());
    }
};

template <class T0, class... T>
class QuerryInt : public EvIntBase<QuerryIntDelegate<T0, T...>> {
    using Base = EvIntBase<QuerryIntDelegate<T0, T...>>;

  public:
    // The first listener's answer; T0's default when nobody listens.
    static T0 Ask(std::uint32_t QuerryIntName, T... args) {
        auto first = Base::First(QuerryIntName);
        if (!first) return T0{};
        return first(args...);
    }
};

}  // namespace Tavrix
