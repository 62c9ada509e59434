#pragma once
// Dispatcher events whose name is a marker class's name and which carry up
// to five typed payload fields:
//
//   struct Started : Tavrix::EventName<Started> {};
//   dispatcher.Register(Started::Name(), listener, 0);
//   Tavrix::Typed::Event<Started, int> e(3);   // name "Started", o1 == 3
//   dispatcher.Dispatch(e);
//
// The payload-carrying class template lives in the nested namespace `Typed`
// because `Tavrix::Event` already names the dispatcher's plain event class.

#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/type_name.h"
#include "framework/services/events/event_dispatcher.h"

namespace Tavrix {

namespace TypedEventDetail {
// The class name without namespace, computed once per class.
template <class NAME>
const std::string& ShortName() {
    static const std::string name = Engine::ShortTypeName(typeid(NAME));
    return name;
}
}  // namespace TypedEventDetail

// The marker base: NAME derives from EventName<NAME>, and its class name is
// the event's name.
template <class NAME>
class EventName {
  public:
    static const std::string& Name() { return TypedEventDetail::ShortName<NAME>(); }

  protected:
    EventName() = default;
    ~EventName() = default;
};

template <class NAME>
class EventBase : public Event {
  public:
    static const std::string& Name() { return TypedEventDetail::ShortName<NAME>(); }

  protected:
    explicit EventBase(bool cancelable = false) : Event(Name(), cancelable) {}
};

namespace Typed {

template <class NAME, class... T>
class Event;

template <class NAME>
class Event<NAME> : public EventBase<NAME> {
  public:
    explicit Event(bool cancelable = false) : EventBase<NAME>(cancelable) {}
};

template <class NAME, class T1>
class Event<NAME, T1> : public EventBase<NAME> {
  public:
    explicit Event(T1 v1, bool cancelable = false)
        : EventBase<NAME>(cancelable), o1(std::move(v1)) {}
    T1 o1;
};

template <class NAME, class T1, class T2>
class Event<NAME, T1, T2> : public EventBase<NAME> {
  public:
    Event(T1 v1, T2 v2, bool cancelable = false)
        : EventBase<NAME>(cancelable), o1(std::move(v1)), o2(std::move(v2)) {}
    T1 o1;
    T2 o2;
};

template <class NAME, class T1, class T2, class T3>
class Event<NAME, T1, T2, T3> : public EventBase<NAME> {
  public:
    Event(T1 v1, T2 v2, T3 v3, bool cancelable = false)
        : EventBase<NAME>(cancelable), o1(std::move(v1)), o2(std::move(v2)), o3(std::move(v3)) {}
    T1 o1;
    T2 o2;
    T3 o3;
};

template <class NAME, class T1, class T2, class T3, class T4>
class Event<NAME, T1, T2, T3, T4> : public EventBase<NAME> {
  public:
    Event(T1 v1, T2 v2, T3 v3, T4 v4, bool cancelable = false)
        : EventBase<NAME>(cancelable),
          o1(std::move(v1)),
          o2(std::move(v2)),
          o3(std::move(v3)),
          o4(std::move(v4)) {}
    T1 o1;
    T2 o2;
    T3 o3;
    T4 o4;
};

template <class NAME, class T1, class T2, class T3, class T4, class T5>
class Event<NAME, T1, T2, T3, T4, T5> : public EventBase<NAME> {
  public:
    Event(T1 v1, T2 v2, T3 v3, T4 v4, T5 v5, bool cancelable = false)
        : EventBase<NAME>(cancelable),
          o1(std::move(v1)),
          o2(std::move(v2)),
          o3(std::move(v3)),
          o4(std::move(v4)),
          o5(std::move(v5)) {}
    T1 o1;
    T2 o2;
    T3 o3;
    T4 o4;
    T5 o5;
};

}  // namespace Typed
}  // namespace Tavrix
