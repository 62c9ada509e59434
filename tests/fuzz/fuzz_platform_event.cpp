// Platform event messages as any sender might write them: reading one
// either succeeds or refuses with FormatException, a state inside reads
// the same way, what reads writes and reads back the same, and the form a
// log line shows holds only the event id and, for a state change, each
// profile's pseudonym and locale: never its token or logging id.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/errors.h"
#include "engine/telemetry/telemetry_record.h"
#include "platform/sdk/platform_event_json.h"

namespace {

using namespace Vantor;
using Json = nlohmann::json;

void Check(bool ok) {
    if (!ok) std::abort();
}

// The shown profile has exactly the pseudonym and the locale of the read one.
void CheckShownProfile(const Json& shown, const std::optional<VantorSdk::VantorProfile>& profile) {
    if (!profile) return Check(shown.is_null());
    Check(shown.is_object() && shown.size() == 2);
    Check(shown.at("gamerProfileId") == Engine::Telemetry::Pseudonym(profile->gamerProfileId));
    const Json& locale = shown.at("locale");
    Check(locale.size() == 3 && locale.at("language") == profile->locale.language &&
          locale.at("country") == profile->locale.country &&
          locale.at("variant") == profile->locale.variant);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string redacted = PlatformEventJson::Redacted(text);
    Event::VantorEvent event;
    try {
        event = PlatformEventJson::ReadEvent(text);
    } catch (const Engine::FormatException&) {
        Check(redacted.rfind("(not a platform event, ", 0) == 0);
        return 0;
    }
    const Event::VantorEvent again =
        PlatformEventJson::ReadEvent(PlatformEventJson::WriteEvent(event));
    Check(again.eventId == event.eventId && again.eventMsg == event.eventMsg);

    const Json shown = Json::parse(redacted, nullptr, false);
    Check(shown.is_object());
    const bool isState = event.eventId == Event::ON_USER_STATE_CHANGE;
    Check(shown.size() == (isState ? 2u : 1u));

    VantorSdk::VantorSdkState state;
    try {
        state = PlatformEventJson::ReadState(event.eventMsg);
    } catch (const Engine::FormatException&) {
        if (isState) Check(shown.at("eventMsg").is_string());
        return 0;
    }
    const VantorSdk::VantorSdkState back =
        PlatformEventJson::ReadState(PlatformEventJson::WriteState(state));
    Check(back.currentProfile == state.currentProfile && back.previousProfile == state.previousProfile);
    if (isState) {
        const Json& message = shown.at("eventMsg");
        Check(message.is_object() && message.size() == 2);
        CheckShownProfile(message.at("currentProfile"), state.currentProfile);
        CheckShownProfile(message.at("previousProfile"), state.previousProfile);
    }
    return 0;
}
