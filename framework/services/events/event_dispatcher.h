#pragma once
// The application's message bus: Event objects addressed by a string name,
// listeners with integer priorities (lower first, equal ones in registration
// order), synchronous dispatch, cancelable events and a completion callback
// that runs once the dispatch and every handling a listener announced are over.
//
// Re-entrancy: a listener may register, unregister and dispatch, the same
// name included. A dispatch walks the list as it stood when it began; a
// registration during a dispatch of that name goes to a fresh copy of the
// list, an unregistration only marks its entry, and marked entries leave
// the list once no dispatch of that name is running any more. So a nested
// dispatch never shifts the entries an outer one is walking: every listener
// that stays registered is called exactly once by each dispatch. A dispatch
// costs one pass over the listeners and no allocation.
//
// A listener whose receiver died (see Engine::Delegate) is skipped and
// leaves the list as an unregistered one does.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/system_object.h"
#include "engine/core/value.h"

namespace Tavrix {

class Event;
using EventListener = Engine::Delegate<void(Event&)>;

class IEventDispatcher {
  public:
    virtual ~IEventDispatcher() = default;
    virtual void Register(std::string_view name, const EventListener& listener, int priority) = 0;
    virtual void Unregister(std::string_view name, const EventListener& listener) = 0;
    virtual void Dispatch(Event& value) = 0;
    // A shared event; NullReferenceException for none.
    void Dispatch(const std::shared_ptr<Event>& value);
};

class EventDispatcher final : public Engine::SystemObject, public IEventDispatcher {
  public:
    // How the dispatcher tells an event that a dispatch of it has finished.
    class IEvent {
      public:
        virtual ~IEvent() = default;
        virtual void OnFinishDispatch() = 0;
    };

    // The name is not kept.
    explicit EventDispatcher(std::string_view name = {});
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // ArgumentException "null or empty" naming `name`; ArgumentNullException naming `listener`.
    void Register(std::string_view name, const EventListener& listener, int priority) override;
    // Stores a priority under a key (any value, compared by its own equality).
    void RegisterPriority(std::string_view name, int priority, const Engine::Value& key);
    // Registers with the priority stored under the key.
    void Register(std::string_view name, const EventListener& listener,
                  const Engine::Value& priorityKey);
    void Unregister(std::string_view name, const EventListener& listener) override;
    using IEventDispatcher::Dispatch;
    void Dispatch(Event& value) override;

  private:
    struct EventDelegate {
        EventListener callback;
        int priority = 0;
        int index = 0;
        bool removed =
            false;  // unregistered during a dispatch; the callback stays alive until it leaves
        bool reached = false;  // a dispatch reached it after it was removed
    };
    using DelegateList = std::vector<std::shared_ptr<EventDelegate>>;
    struct ListenersSet {
        DelegateList list;
        // Lists replaced during a dispatch, kept until no dispatch of the name runs.
        std::vector<DelegateList> retired;
        int dispatching = 0;
        bool isDirty = false;
        bool customPriority = false;
        bool reapPending = false;
    };
    // Event name -> listeners, open addressing over a power-of-two table: a
    // look-up is one hash, a mask and normally one name comparison. The sets
    // stay where they are when the table grows, since a running dispatch
    // holds on to its set while listeners may register new names.
    class NameTable {
      public:
        ListenersSet* Find(std::string_view name) const noexcept;
        ListenersSet& FindOrAdd(std::string_view name);
        void Erase(std::string_view name) noexcept;

      private:
        struct Named {
            std::string name;
            ListenersSet set;
        };
        struct Slot {
            std::size_t hash = 0;
            std::unique_ptr<Named> entry;
        };
        static std::size_t Hash(std::string_view name) noexcept {
            return std::hash<std::string_view>{}(name);
        }
        // The slot holding the name, or the empty slot where it would go.
        std::size_t Probe(std::string_view name, std::size_t hash) const noexcept;
        void Grow();

        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };
    static void Settle(ListenersSet& set);

    std::unordered_map<Engine::Value, int, Engine::ValueHash> priorities_;
    NameTable listeners_;
};

class Event : public Engine::SystemObject,
              public EventDispatcher::IEvent,
              public std::enable_shared_from_this<Event> {
  public:
    using HandleCallback = Engine::Delegate<void(Event&)>;

    // An empty name stands for the full name of the event's runtime class.
    explicit Event(std::string name = {}, bool cancelable = false, bool dontLog = false);
    Event(std::string name, HandleCallback onHandle, bool cancelable = false, bool dontLog = false);

    const std::string& name() const {
        if (name_.empty()) NameAfterType();
        return name_;
    }
    bool cancelable() const noexcept { return cancelable_; }
    bool dontLog() const noexcept { return dontLog_; }
    void setDontLog(bool value) noexcept { dontLog_ = value; }
    bool canceled() const noexcept { return canceled_; }
    int handleCounter() const noexcept { return handleCounter_; }
    bool dispatchFinished() const noexcept { return dispatchFinished_; }
    const HandleCallback& onHandle() const noexcept { return onHandle_; }
    void setOnHandle(HandleCallback callback) { onHandle_ = std::move(callback); }

    // InvalidOperationException "Event is not cancelable." unless cancelable.
    void Cancel();
    // A listener announces a handling that finishes later...
    void HandleEnter() noexcept { ++handleCounter_; }
    // ...and reports it finished.
    void HandleExit();

  private:
    void NameAfterType() const;
    void OnFinishDispatch() override;
    void CheckCompletion();

    mutable std::string name_;
    bool cancelable_ = false;
    bool dontLog_ = false;
    bool canceled_ = false;
    HandleCallback onHandle_;
    int handleCounter_ = 0;
    bool dispatchFinished_ = false;
};

// The two short forms most callers use.
class EventDispatcherExtensions {
  public:
    static void Register(IEventDispatcher& dispatcher, std::string_view name,
                         const EventListener& listener) {
        dispatcher.Register(name, listener, 0);
    }
    // A new plain event of that name (an empty name: "Tavrix.Event").
    static void Dispatch(IEventDispatcher& dispatcher, std::string_view name);
    // Registers (on) or unregisters (off) each member handler of a table
    // under its event's name at priority 0: how an object follows a set of
    // events while it stands.
    template <class T, std::size_t N>
    static void Listen(IEventDispatcher& dispatcher, T* receiver,
                       const std::pair<const char*, void (T::*)(Event&)> (&table)[N], bool on) {
        for (const auto& [name, handler] : table) {
            const EventListener listener(receiver, handler);
            if (on)
                dispatcher.Register(name, listener, 0);
            else
                dispatcher.Unregister(name, listener);
        }
    }
};

}  // namespace Tavrix
