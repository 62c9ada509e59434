/*
 * Turns the structured JSON values of a configuration item into small typed records. Each Parse
 * hands its object to ForEachMember, which calls a lambda for every member, and the lambda picks
 * the field by key and converts the value through the helpers above it. Nested records are parsed
 * by the same route, so a failure deep inside travels outward one level at a time and gathers the
 * keys it passes. The ConfigRead functions hold the date and duration rules that several records
 * share. Callers can rely on the readable fields being filled even when a Parse ends by throwing.
 */
#include "game/content/config/config_records.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string_view>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/config/config.h"

namespace Charadix {

CharadixLocalData* EndDate::data = nullptr;

namespace {

using Engine::OrderedJson;

// Runs each member's reader in file order; a member that fails is left as it
// was, and the first failure is thrown once every member has been read.
template <class Reader>
void ForEachMember(const OrderedJson& json, Reader read) {
    // Without this check an array would be walked with its indexes as keys, and a JSON null would
    // pass as an object without members.
    if (!json.is_object())
        throw Engine::FormatException("A configuration record must be an object.");
    std::optional<std::string> firstProblem;
    for (const auto& [key, value] : json.items()) {
        try {
            read(key, value);
        } catch (const Engine::Exception& error) {
            // Nested records build up a path. A "font-name" that is not a text gives "font-name:
            // The value is not a text." in the style record, and the enclosing record reports it
            // as "style: font-name: The value is not a text." Later failures are dropped, since
            // only the first is kept.
            if (!firstProblem) firstProblem = key + ": " + error.message();
        } catch (const nlohmann::json::exception& error) {
            if (!firstProblem) firstProblem = key + ": " + error.what();
        }
    }
    // Thrown only after the loop, so one bad member does not cost the record the members that
    // follow it.
    if (firstProblem) throw Engine::FormatException(*firstProblem);
}

// Logs without throwing, so an unknown key does not mark the item's data as damaged.
void LogUnknown(const std::string& key, std::string_view where) {
    Engine::Debug::LogError("Unknown element " + key + " at " + std::string(where));
}

// The result refers to the string inside the JSON value and is valid only as long as that value
// lives and stays unchanged.
const std::string& Text(const OrderedJson& value) {
    if (!value.is_string()) throw Engine::FormatException("The value is not a text.");
    return value.get_ref<const std::string&>();
}

Engine::Vector2 DeviceVector(const std::optional<std::string>& text) {
    if (!text) throw Engine::FormatException("A per-device value lacks a text.");
    return Config::ParseVector2(*text);
}

// Integers come as single-precision numbers, truncated toward zero.
int IntValue(const OrderedJson& json) {
    // Single precision holds integers exactly only up to 16777216, so 16777217 is read as
    // 16777216. The cast below drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    const float value = json.get<float>();
    // Converting an out-of-range float to int is undefined behaviour, so the range is tested
    // first. The upper bound is exclusive because 2147483647 has no float of its own: it becomes
    // 2147483648.0f and is refused.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
        throw Engine::OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<int>(value);
}

// A missing device is no error and gives 0, whereas a value that is not an object throws. {"pad":
// 20} thus sets the pad size to 20 and the phone size to 0.
int DeviceInt(const OrderedJson& json, const char* device) {
    if (!json.is_object()) throw Engine::FormatException("A per-device value is not an object.");
    const auto it = json.find(device);
    return it == json.end() ? 0 : IntValue(*it);
}

ColorWrapper Color(const OrderedJson& value) {
    ColorWrapper result;
    const std::string& text = Text(value);
    if (!Config::TryParseColor(text, result))
        throw Engine::FormatException("\"" + text + "\" is not a colour.");
    return result;
}

}  // namespace

namespace ConfigRead {

Engine::DateTime Date(const OrderedJson& value, bool trimQuotes) {
    // The view points into the JSON string, so trimming moves its ends without copying or altering
    // the data.
    std::string_view text = Text(value);
    if (trimQuotes) {
        while (!text.empty() && text.front() == '"') text.remove_prefix(1);
        while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    }
    // The engine's general parser reads numeric dates month first and turns
    // a zoned text into local time, without touching the current culture.
    return Engine::DateTime::Parse(text);
}

Engine::TimeSpan DailyTime(const OrderedJson& value) {
    return Engine::TimeSpan::Parse(Text(value));
}

int Duration(const OrderedJson& value) {
    if (value.is_string()) {
        // The invariant culture keeps the result independent of the device's language settings. A
        // text that does not parse gives NotANumber without a log line.
        const auto parsed =
            Engine::Culture::Invariant().ParseInteger<int>(value.get_ref<const std::string&>());
        return parsed.ok() ? parsed.value : Cooldown::NotANumber;
    }
    // Neither a number nor a text: read as a text that is no number.
    if (!value.is_number()) {
        Engine::Debug::LogWarning("A configuration duration is not a number; its default is used");
        return Cooldown::NotANumber;
    }
    const double number = value.get<double>();
    const double rounded = std::nearbyint(number);  // the default mode rounds halves to even
    // Tested after rounding, because rounding can cross the limit: 2147483647.4 becomes 2147483647
    // and is kept, while 2147483647.5 rounds to the even 2147483648 and is refused.
    if (!std::isfinite(rounded) || rounded > 2147483647.0 || rounded < -2147483648.0) {
        Engine::Debug::LogWarning("A configuration duration is out of range; its default is used");
        return Cooldown::NotANumber;
    }
    return static_cast<int>(rounded);
}

}  // namespace ConfigRead

// Neither timeLimit nor showUntilLimitAfterSeeing affects the result. Until the first call,
// lastTime() returns the minimum date.
Engine::DateTime EndDate::time() {
    time_ = endDateIfNotSet;
    return time_;
}

void EndDate::Parse(EndDate& record, const OrderedJson& json) {
    // The short form sets the date alone and leaves the other fields untouched. A bad date throws
    // straight from here, without a key in front of the message.
    if (json.is_string()) {
        record.endDateIfNotSet = ConfigRead::Date(json, true);
        return;
    }
    ForEachMember(json, [&](const std::string& key, const OrderedJson& value) {
        if (key == "end-date-if-not-seen")
            record.endDateIfNotSet = ConfigRead::Date(value, true);
        else if (key == "time-limit")
            record.timeLimit = IntValue(value);
        else if (key == "show-until-limit-after-seeing")
            record.showUntilLimitAfterSeeing = Text(value);
        else
            LogUnknown(key, "ParseEndDate");
    });
}

void CountdownTimer::Parse(CountdownTimer& record, const OrderedJson& json) {
    ForEachMember(json, [&](const std::string& key, const OrderedJson& value) {
        if (key == "description-view" || key == "grid") {
            auto& slot = key == "grid" ? record.grid : record.descriptionView;
            // The new record is stored before it is parsed, so if parsing fails the slot keeps
            // whatever could be read. A null slot means the key was absent; a filled one does not
            // prove that its data was sound.
            slot = std::make_shared<CountdownTimerData>();
            CountdownTimerData::Parse(*slot, value);
        } else if (key == "end-date") {
            record.endDate = std::make_shared<EndDate>();
            EndDate::Parse(*record.endDate, value);
        } else if (key == "start-date") {
            record.startDate = ConfigRead::Date(value, true);
        } else {
            LogUnknown(key, "ParseCountdownTimer");
        }
    });
}

void CountdownTimerData::Parse(CountdownTimerData& record, const OrderedJson& json) {
    ForEachMember(json, [&](const std::string& key, const OrderedJson& value) {
        if (key == "card-angle") {
            record.cardAngle = value.get<float>();
        } else if (key == "card-offset") {
            std::optional<std::string> pad, phone;
            Config::GetDeviceValues(value, pad, phone);
            // The pad is stored before the phone is converted, so a missing phone text still
            // leaves the new pad offset in place.
            record.cardOffsetPad = DeviceVector(pad);
            record.cardOffsetPhone = DeviceVector(phone);
        } else if (key == "style") {
            record.style = std::make_shared<CountdownTimerDataStyle>();
            CountdownTimerDataStyle::Parse(*record.style, value);
        } else {
            LogUnknown(key, "ParseBundleCountdownTimerData");
        }
    });
}

void CountdownTimerDataStyle::Parse(CountdownTimerDataStyle& record, const OrderedJson& json) {
    ForEachMember(json, [&](const std::string& key, const OrderedJson& value) {
        if (key == "text-shadow-offset") {
            record.textShadowOffset = Config::ParseVector2(Text(value));
        } else if (key == "text-offset") {
            std::optional<std::string> pad, phone;
            Config::GetDeviceValues(value, pad, phone);
            record.textOffsetPad = DeviceVector(pad);
            record.textOffsetPhone = DeviceVector(phone);
        } else if (key == "text-shadow-color") {
            record.textShadowColor = Color(value);
        } else if (key == "text-color") {
            record.textColor = Color(value);
        } else if (key == "font-size") {
            record.fontSizePad = DeviceInt(value, "pad");
            record.fontSizePhone = DeviceInt(value, "phone");
        } else if (key == "font-name") {
            record.fontName = Text(value);
        } else {
            LogUnknown(key, "ParseStyle");
        }
    });
}

void Cooldown::Parse(Cooldown& record, const OrderedJson& json) {
    ForEachMember(json, [&](const std::string& key, const OrderedJson& value) {
        if (key == "duration") {
            // Duration reports a bad value through its result instead of throwing, so NotANumber
            // ends up in the record and 0 remains only when the key is absent.
            record.duration_ = ConfigRead::Duration(value);
        } else if (key == "after-any") {
            if (!value.is_array()) throw Engine::FormatException("\"after-any\" is not a list.");
            // Entries are appended. Those before a bad element stay in the list, and parsing into
            // the same record twice would add them twice.
            for (const auto& element : value) record.afterAny_.push_back(Text(element));
        }
    });
}

// Unlike the records above, a bound that cannot be read is passed over and not reported as a
// problem; only a value that is not an object throws. Other keys are skipped without a log line.
void IgnoreDuring::Parse(IgnoreDuring& record, const OrderedJson& json) {
    ForEachMember(json, [&](const std::string& key, const OrderedJson& value) {
        if (key != "start-date" && key != "end-date") return;
        Engine::DateTime date;
        if (!value.is_string() ||
            !Engine::DateTime::TryParse(value.get_ref<const std::string&>(), date))
            return;  // an unreadable bound stays at the minimum date
        if (key == "start-date")
            record.startDate_ = date;
        else
            record.endDate_ = date;
    });
}

// The id is not taken from the JSON; it stays empty until the Id setter is called.
void TimeLimit::Parse(TimeLimit& record, const OrderedJson& json) {
    ForEachMember(json, [&](const std::string& key, const OrderedJson& value) {
        if (key == "duration") record.duration_ = ConfigRead::Duration(value);
    });
}

}  // namespace Charadix
