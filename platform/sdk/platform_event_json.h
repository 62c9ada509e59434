#pragma once
// The platform event message and the state it carries, as JSON text:
//   {"eventId": "onUserStateChange",
//    "eventMsg": "{\"currentProfile\": {\"gamerProfileId\": ..., \"loggingId\": ...,
//                  \"vantorAccessToken\": ..., \"locale\": {\"language\": ...}},
//                 \"previousProfile\": null}"}
// The message comes from outside the game. Errors never repeat its text,
// since it may carry the access token.

#include <string>
#include <string_view>

#include "platform/sdk/vantor_records.h"

namespace Vantor::PlatformEventJson {

// FormatException unless the text is a JSON object with a text "eventId";
// "eventMsg" is a text, or missing or null for the empty text.
Event::VantorEvent ReadEvent(std::string_view text);
std::string WriteEvent(const Event::VantorEvent& event);

// FormatException unless the text is a JSON object. A profile that is
// missing, null or not an object is absent; members that are missing or
// not texts are empty. Profiles with an empty id stay as read.
VantorSdk::VantorSdkState ReadState(std::string_view text);
// Absent profiles as null.
std::string WriteState(const VantorSdk::VantorSdkState& state);

// The message as a log line may show it: the event id and, for a state
// change, each profile's id as a pseudonym with its locale; no access
// token, logging id or any other member. Text that does not read as an
// event shows only its length.
std::string Redacted(std::string_view text);

}  // namespace Vantor::PlatformEventJson
