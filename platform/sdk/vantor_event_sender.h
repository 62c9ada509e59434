#pragma once
// The way platform events reach the game: any thread hands in the
// platform's event text, which is read and queued; the provider's
// per-frame drain, on the main thread, hands every queued event (and any
// queued while it runs) to the one registered receiver, oldest first.
//
// An event id the wrapper does not know is dropped with an error, and so
// is an event that finds no receiver; either ends the drain for this frame,
// and the events behind it are delivered from the next frame on. A log-in
// or a log-out refreshes the implementation's crash-reporter configuration
// before the receiver sees it.

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/sdk/vantor_records.h"

namespace Vantor {

class VantorEventSenderImpl {
  public:
    VantorEventSenderImpl() = delete;

    // Any thread. FormatException (the text not repeated) when the text is
    // not a platform event; nothing is queued then.
    static void AddVantorEvent(std::string_view vxEvent);
    // Main thread.
    static void DispatchEventsToGameApp();
    static void RegisterEventReceiver(std::shared_ptr<Event::VantorEventReceiver> receiver);

    // A current and no previous profile; false for no state.
    static bool WasLoggedIn(const VantorSdk::VantorSdkState* state);
    // A previous and no current profile; false for no state.
    static bool WasLoggedOut(const VantorSdk::VantorSdkState* state);
    // A profile whose id is empty counts as absent.
    static void FixEmptyObjects(VantorSdk::VantorSdkState& state);

    static std::size_t QueuedEvents();
    // No events, no receiver.
    static void ResetForTests();
};

}  // namespace Vantor
