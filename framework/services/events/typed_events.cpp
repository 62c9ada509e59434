/*
 * Throws the header templates' two errors out of line, so that a template instantiation holds
 * nothing more than a call.
 */
#include "framework/services/events/typed_events.h"

namespace Tavrix::TypedEventsDetail {

void ThrowMissingSubject() {
    throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
}

void ThrowListenersChanged() {
    throw Engine::InvalidOperationException(
        "Collection was modified; enumeration operation may not execute.");
}

}  // namespace Tavrix::TypedEventsDetail
