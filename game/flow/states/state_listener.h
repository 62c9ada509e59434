#pragma once
// One listener a state keeps on the "app" dispatcher while it waits for an
// event. Dropping it twice, or one never registered, does nothing, so a
// state drops it both when the event arrives and when it is left.

#include <string>

#include "framework/services/events/event_dispatcher.h"

namespace Charadix {

class StateListener {
  public:
    void Listen(Tavrix::IEventDispatcher& dispatcher, std::string name,
                Tavrix::EventListener listener) {
        Drop();
        dispatcher.Register(name, listener, 0);
        dispatcher_ = &dispatcher;
        name_ = std::move(name);
        listener_ = std::move(listener);
    }
    void Drop() {
        if (!dispatcher_) return;
        Tavrix::IEventDispatcher* dispatcher = dispatcher_;
        dispatcher_ = nullptr;
        dispatcher->Unregister(name_, listener_);
    }
    bool listening() const noexcept { return dispatcher_ != nullptr; }

  private:
    Tavrix::IEventDispatcher* dispatcher_ = nullptr;
    std::string name_;
    Tavrix::EventListener listener_;
};

}  // namespace Charadix
