#include "platform/sdk/platform_event_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/telemetry/telemetry_record.h"

namespace Vantor::PlatformEventJson {

namespace {

using Json = nlohmann::json;

// Null when the text is not JSON (nlohmann's own messages quote the input).
Json Parse(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    return json.is_discarded() ? Json() : json;
}

std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TextMember(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<VantorSdk::VantorProfile> ReadProfile(const Json& state, const char* name) {
    const auto it = state.find(name);
    if (it == state.end() || !it->is_object()) return std::nullopt;
    VantorSdk::VantorProfile profile;
    profile.gamerProfileId = TextMember(*it, "gamerProfileId");
    profile.loggingId = TextMember(*it, "loggingId");
    profile.vantorAccessToken = TextMember(*it, "vantorAccessToken");
    if (const auto locale = it->find("locale"); locale != it->end() && locale->is_object()) {
        profile.locale.language = TextMember(*locale, "language");
        profile.locale.country = TextMember(*locale, "country");
        profile.locale.variant = TextMember(*locale, "variant");
    }
    return profile;
}

Json LocaleJson(const VantorSdk::Locale& locale) {
    return Json{{"language", locale.language},
                {"country", locale.country},
                {"variant", locale.variant}};
}

Json ProfileJson(const std::optional<VantorSdk::VantorProfile>& profile) {
    if (!profile) return nullptr;
    return Json{{"gamerProfileId", profile->gamerProfileId},
                {"loggingId", profile->loggingId},
                {"vantorAccessToken", profile->vantorAccessToken},
                {"locale", LocaleJson(profile->locale)}};
}

Json RedactedProfile(const std::optional<VantorSdk::VantorProfile>& profile) {
    if (!profile) return nullptr;
    return Json{{"gamerProfileId", Engine::Telemetry::Pseudonym(profile->gamerProfileId)},
                {"locale", LocaleJson(profile->locale)}};
}

}  // namespace

Event::VantorEvent ReadEvent(std::string_view text) {
    const Json json = Parse(text);
    const auto id = json.is_object() ? json.find("eventId") : json.end();
    if (!json.is_object() || id == json.end() || !id->is_string())
        throw Engine::FormatException(
            "A platform event must be a JSON object with a text \"eventId\" (" +
            std::to_string(text.size()) + " bytes given).");
    Event::VantorEvent event;
    event.eventId = id->get<std::string>();
    if (const auto msg = json.find("eventMsg"); msg != json.end() && !msg->is_null()) {
        if (!msg->is_string())
            throw Engine::FormatException("A platform event's \"eventMsg\" must be a text.");
        event.eventMsg = msg->get<std::string>();
    }
    return event;
}

std::string WriteEvent(const Event::VantorEvent& event) {
    return Dump(Json{{"eventId", event.eventId}, {"eventMsg", event.eventMsg}});
}

VantorSdk::VantorSdkState ReadState(std::string_view text) {
    const Json json = Parse(text);
    if (!json.is_object())
        throw Engine::FormatException("A platform state change must be a JSON object (" +
                                      std::to_string(text.size()) + " bytes given).");
    VantorSdk::VantorSdkState state;
    state.currentProfile = ReadProfile(json, "currentProfile");
    state.previousProfile = ReadProfile(json, "previousProfile");
    return state;
}

std::string WriteState(const VantorSdk::VantorSdkState& state) {
    return Dump(Json{{"currentProfile", ProfileJson(state.currentProfile)},
                     {"previousProfile", ProfileJson(state.previousProfile)}});
}

std::string Redacted(std::string_view text) {
    Event::VantorEvent event;
    try {
        event = ReadEvent(text);
    } catch (const Engine::FormatException&) {
        return "(not a platform event, " + std::to_string(text.size()) + " bytes)";
    }
    Json shown{{"eventId", event.eventId}};
    if (event.eventId == Event::ON_USER_STATE_CHANGE) {
        try {
            const VantorSdk::VantorSdkState state = ReadState(event.eventMsg);
            shown["eventMsg"] = Json{{"currentProfile", RedactedProfile(state.currentProfile)},
                                     {"previousProfile", RedactedProfile(state.previousProfile)}};
        } catch (const Engine::FormatException&) {
            shown["eventMsg"] = "(not a state, " + std::to_string(event.eventMsg.size()) + " bytes)";
        }
    }
    return Dump(shown);
}

}  // namespace Vantor::PlatformEventJson
