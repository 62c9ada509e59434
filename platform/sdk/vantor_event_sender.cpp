/*
 * Carries platform events from the threads that receive them to the game's one registered
 * receiver. The text is parsed when it is added and waits in a locked queue; the per-frame
 * dispatch pops events in order and picks the receiver's method by event id. A user state is
 * parsed only at dispatch, tidied, and used to refresh the crash reporter before the receiver sees
 * it.
 */
#include "platform/sdk/vantor_event_sender.h"

#include <deque>
#include <mutex>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "platform/sdk/platform_event_json.h"
#include "platform/sdk/sdk_provider.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

namespace {

// Many producers, one consumer (the main thread).
class EventQueue {
  public:
    void Push(Event::VantorEvent event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    // The empty test and the pop share one lock, so an event cannot vanish between them. On false
    // the argument is left untouched.
    bool TryPop(Event::VantorEvent& event) {
        std::lock_guard lock(mutex_);
        if (events_.empty()) return false;
        event = std::move(events_.front());
        events_.pop_front();
        return true;
    }
    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return events_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<Event::VantorEvent> events_;
};

EventQueue& Queue() {
    static EventQueue queue;
    return queue;
}

// Main thread only.
std::shared_ptr<Event::VantorEventReceiver>& Receiver() {
    static std::shared_ptr<Event::VantorEventReceiver> receiver;
    return receiver;
}

// The receiver (held while it runs, since it may register another), or
// null after logging that the event is dropped for want of one.
std::shared_ptr<Event::VantorEventReceiver> ReceiverOrDrop() {
    if (!Receiver())
        VxLog::Log("VantorEventSenderImpl no receiver is registered; the event is dropped.");
    return Receiver();
}

}  // namespace

void Event::RegisterEventReceiver(std::shared_ptr<VantorEventReceiver> receiver) {
    VantorEventSenderImpl::RegisterEventReceiver(std::move(receiver));
}

void VantorEventSenderImpl::RegisterEventReceiver(
    std::shared_ptr<Event::VantorEventReceiver> receiver) {
    // Replaces the previous receiver; a null one leaves none registered.
    Receiver() = std::move(receiver);
}

void VantorEventSenderImpl::AddVantorEvent(std::string_view vxEvent) {
    // Parsed before the queue's lock is taken, so a text that fails to parse throws to the caller
    // and queues nothing.
    Queue().Push(PlatformEventJson::ReadEvent(vxEvent));
}

void VantorEventSenderImpl::DispatchEventsToGameApp() {
    Event::VantorEvent event;
    // The lock is free while an event is handled, so a receiver may add events, and they are
    // delivered in this same loop.
    while (Queue().TryPop(event)) {
        VxLog::Log("VantorEventSenderImpl " + event.eventId);
        const std::string& id = event.eventId;
        if (id == Event::ON_VANTOR_UI_HIDDEN) {
            VxLog::Log("VantorEventSenderImpl ON_VANTOR_UI_HIDDEN");
            const auto receiver = ReceiverOrDrop();
            // The popped event is gone and the drain ends, leaving the rest queued. With three
            // events and no receiver, this call loses the first and the next call the second.
            if (!receiver) return;
            receiver->OnVantorUIHidden();
        } else if (id == Event::ON_VANTOR_UI_VISIBLE) {
            VxLog::Log("VantorEventSenderImpl ON_VANTOR_UI_VISIBLE");
            const auto receiver = ReceiverOrDrop();
            if (!receiver) return;
            receiver->OnVantorUIVisible();
        } else if (id == Event::ON_USER_STATE_CHANGE) {
            VxLog::Log("VantorEventSenderImpl ON_USER_STATE_CHANGE");
            VantorSdk::VantorSdkState state;
            try {
                state = PlatformEventJson::ReadState(event.eventMsg);
            } catch (const Engine::FormatException& error) {
                // A state the platform wrote wrongly: only this event is lost.
                Engine::Debug::LogError(std::string("VantorEventSenderImpl: ") + error.what() +
                                        " The event is dropped.");
                continue;
            }
            // Must come before the login tests, which look only at whether a profile is present.
            // With a previous id of "" and a current id of "p1", the previous profile is removed
            // and the change counts as a login; otherwise it would count as neither.
            FixEmptyObjects(state);
            // Done before the receiver is looked up, so the configuration is refreshed even when
            // the event is then dropped. A switch from one profile to another has both present and
            // does not refresh it.
            if (WasLoggedIn(&state) || WasLoggedOut(&state))
                SdkProvider::GetSdk().UpdateCrashReporterConfig();
            const auto receiver = ReceiverOrDrop();
            if (!receiver) return;
            receiver->OnUserStateChange(state);
        } else {
            Engine::Debug::LogError(
                "VantorEventSenderImpl: platform events of this kind are not implemented; "
                "the event is dropped.");
            return;
        }
    }
}

bool VantorEventSenderImpl::WasLoggedIn(const VantorSdk::VantorSdkState* state) {
    return state && state->currentProfile && !state->previousProfile;
}

bool VantorEventSenderImpl::WasLoggedOut(const VantorSdk::VantorSdkState* state) {
    return state && !state->currentProfile && state->previousProfile;
}

// An object with an empty profile id stands for no profile, so it is made absent.
void VantorEventSenderImpl::FixEmptyObjects(VantorSdk::VantorSdkState& state) {
    if (state.currentProfile && state.currentProfile->gamerProfileId.empty())
        state.currentProfile.reset();
    if (state.previousProfile && state.previousProfile->gamerProfileId.empty())
        state.previousProfile.reset();
}

std::size_t VantorEventSenderImpl::QueuedEvents() { return Queue().Size(); }

void VantorEventSenderImpl::ResetForTests() {
    Queue().Clear();
    Receiver().reset();
}

}  // namespace Vantor
