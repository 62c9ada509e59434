#pragma once
// Small typed messaging tools beside the event dispatcher:
//  - `Evt<>` / `Evt<T1..T5>`: process-wide, string-named events whose
//    listeners take typed arguments; an event can be addressed to a subject.
//  - `Querry<T0, T1..T5>`: process-wide, string-named questions answered by
//    the first registered listener.
//  - `Signal<>` / `Signal<T1..T5>`: objects that own their listener lists,
//    for all listeners or per subject.
//
// A subject's registrations are filed under its hash code: the static
// registries use the name followed by the hash's decimal text, a signal the
// hash itself. Two subjects with equal hash codes therefore share a key.
//
// Evt dispatches and subject notifications walk a copy of the list, so a
// listener added meanwhile is not called and one removed meanwhile still is.
// Signal::Dispatch walks its live list and refuses a change made to it by a
// listener. Main thread only; the static stores take no lock.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/system_object.h"

namespace Tavrix {

template <class... T>
using EvtDelegate = Engine::Delegate<void(T...)>;
template <class T0, class... T>
using QuerryDelegate = Engine::Delegate<T0(T...)>;

namespace TypedEventsDetail {
[[noreturn]] void ThrowMissingSubject();
[[noreturn]] void ThrowListenersChanged();

inline std::int32_t SubjectHash(const Engine::SystemObject* subject) {
    if (!subject) ThrowMissingSubject();
    return subject->GetHashCode();
}
inline std::string SubjectKey(const std::string& eventName, const Engine::SystemObject* subject) {
    return eventName + std::to_string(SubjectHash(subject));
}

// Removes the first equal listener; false when there was none.
template <class DT>
bool RemoveFirst(std::vector<DT>& list, const DT& listener) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == listener) {
            list.erase(it);
            return true;
        }
    }
    return false;
}
}  // namespace TypedEventsDetail

// The static registry of one listener type, shared by the whole process.
template <class DT>
class EvtBaseStatic {
  public:
    // No duplicate check: a listener registered twice is called twice.
    static void Register(const std::string& eventName, DT listener) {
        Listeners()[eventName].push_back(std::move(listener));
    }
    // A null subject is a null-reference error.
    static void Register(const std::string& eventName, const Engine::SystemObject* subject,
                         DT listener) {
        Register(TypedEventsDetail::SubjectKey(eventName, subject), std::move(listener));
    }
    static void Unregister(const std::string& eventName, const DT& listener) {
        auto& map = Listeners();
        auto it = map.find(eventName);
        if (it != map.end()) TypedEventsDetail::RemoveFirst(it->second, listener);
    }
    // A null subject is ignored.
    static void Unregister(const std::string& eventName, const Engine::SystemObject* subject,
                           const DT& listener) {
        if (!subject) return;
        Unregister(TypedEventsDetail::SubjectKey(eventName, subject), listener);
    }

  protected:
    static std::vector<DT> Enumerate(const std::string& eventName) {
        auto& map = Listeners();
        auto it = map.find(eventName);
        return it == map.end() ? std::vector<DT>{} : it->second;
    }
    static DT First(const std::string& eventName) {
        auto& map = Listeners();
        auto it = map.find(eventName);
        return it == map.end() || it->second.empty() ? DT{} : it->second.front();
    }

  private:
    // Lists are made on first registration and stay, possibly empty.
    static std::unordered_map<std::string, std::vector<DT>>& Listeners() {
        static std::unordered_map<std::string, std::vector<DT>> listeners;
        return listeners;
    }
};

template <class... T>
class Evt : public EvtBaseStatic<EvtDelegate<T...>> {
    using Base = EvtBaseStatic<EvtDelegate<T...>>;

  public:
    // Calls the listeners of a copy of the name's list, in registration order;
    // a listener's error ends the dispatch and reaches the caller.
    static void Dispatch(const std::string& eventName, T... args) {
        for (const auto& listener : Base::Enumerate(eventName)) listener(args...);
    }
    // Dispatches to the listeners registered with this name and subject only.
    static void Notify(const std::string& eventName, const Engine::SystemObject* subject,
                       T... args) {
        Dispatch(TypedEventsDetail::SubjectKey(eventName, subject), args...);
    }
};

template <class T0, class... T>
class Querry : public EvtBaseStatic<QuerryDelegate<T0, T...>> {
    using Base = EvtBaseStatic<QuerryDelegate<T0, T...>>;

  public:
    // The first listener's answer, T0's default when the name has none;
    // later listeners are not asked.
    static T0 Ask(const std::string& querryName, T... args) {
        auto first = Base::First(querryName);
        if (!first) return T0{};
        return first(args...);
    }
};

// Listener lists owned by one object. Every subject operation raises a
// null-reference error for a null subject.
template <class DT>
class SignalBase {
  public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    void Register(DT listener) {
        allListeners.push_back(std::move(listener));
        ++allVersion_;
    }
    void Register(const Engine::SystemObject* subject, DT listener) {
        subjectListeners[TypedEventsDetail::SubjectHash(subject)].push_back(std::move(listener));
    }
    void Unregister(const DT& listener) {
        if (TypedEventsDetail::RemoveFirst(allListeners, listener)) ++allVersion_;
    }
    void Unregister(const Engine::SystemObject* subject, const DT& listener) {
        auto it = subjectListeners.find(TypedEventsDetail::SubjectHash(subject));
        if (it != subjectListeners.end()) TypedEventsDetail::RemoveFirst(it->second, listener);
    }

  protected:
    std::vector<DT> Enumerate(const Engine::SystemObject* subject) const {
        auto it = subjectListeners.find(TypedEventsDetail::SubjectHash(subject));
        return it == subjectListeners.end() ? std::vector<DT>{} : it->second;
    }
    DT First(const Engine::SystemObject* subject) const {
        auto it = subjectListeners.find(TypedEventsDetail::SubjectHash(subject));
        return it == subjectListeners.end() || it->second.empty() ? DT{} : it->second.front();
    }

    // Calls every all-listener on the live list. A change to the list made by
    // a listener ends the walk with InvalidOperationException once that
    // listener returns; the change itself stays.
    template <class... A>
    void DispatchAll(const A&... args) {
        const std::uint64_t version = allVersion_;
        for (std::size_t i = 0; i < allListeners.size(); ++i) {
            DT listener = allListeners[i];  // the list may be reshaped under the call
            listener(args...);
            if (allVersion_ != version) TypedEventsDetail::ThrowListenersChanged();
        }
    }

    std::vector<DT> allListeners;
    std::unordered_map<std::int32_t, std::vector<DT>> subjectListeners;

  private:
    std::uint64_t allVersion_ = 0;
};

template <class... T>
class Signal : public SignalBase<EvtDelegate<T...>> {
    using Base = SignalBase<EvtDelegate<T...>>;

  public:
    void Dispatch(T... args) { Base::DispatchAll(args...); }
    // Calls the listeners of a copy of the subject's list, in registration order.
    void Notify(const Engine::SystemObject* subject, T... args) {
        for (const auto& listener : Base::Enumerate(subject)) listener(args...);
    }
};

}  // namespace Tavrix
