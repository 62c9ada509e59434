/*
 * Gathers debug options from the application settings, lets command-line flags override them, and
 * installs the result as a component that can be found through the registry. A bad setting is
 * logged and ignored, whereas a bad flag value fails the whole parse.
 */
#include "game/common/debug_settings.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Charadix {

namespace {

// An empty result means the setting is absent or unusable. The match is exact, so "True" is warned
// about and ignored.
std::optional<bool> Flag(const Tavrix::AppSettings& settings, std::string_view name) {
    const auto text = settings.GetString(name);
    if (!text) return std::nullopt;
    if (*text == "true") return true;
    if (*text == "false") return false;
    Engine::Debug::LogWarning("The " + std::string(name) +
                              " setting is neither true nor false; it is not used.");
    return std::nullopt;
}

}  // namespace

std::optional<int> DebugOptions::ParseRoundSeconds(std::string_view text, std::string* reason) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "90s" stops at the s and is refused, as are " 90" and "+90",
    // which from_chars does not accept. "-5" parses but fails the range, and a number too large
    // for int comes back as an error.
    if (!text.empty() && error == std::errc() && stop == end && value >= 0 &&
        value <= kMaxRoundSeconds)
        return value;
    if (reason)
        *reason = "not a whole number of seconds from 0 to " + std::to_string(kMaxRoundSeconds);
    return std::nullopt;
}

DebugOptions DebugOptions::FromSettings(const Tavrix::AppSettings& settings) {
    DebugOptions out;
    if (const auto text = settings.GetString(kRoundSecondsSetting)) {
        std::string reason;
        out.roundSeconds = ParseRoundSeconds(*text, &reason);
        if (!out.roundSeconds)
            Engine::Debug::LogWarning("The " + std::string(kRoundSecondsSetting) +
                                      " setting is " + reason + "; it is not used.");
    }
    out.emulateMissingCameraPermissions = Flag(settings, kMissingCameraSetting).value_or(false);
    out.doNotRecord = Flag(settings, kDoNotRecordSetting).value_or(false);
    return out;
}

std::optional<DebugOptions> DebugOptions::FromCommandLine(const Tavrix::AppSettings& settings,
                                                          std::vector<std::string>& args,
                                                          std::string* error) {
    DebugOptions out = FromSettings(settings);
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == kDebugToolsFlag) {
            out.debugTools = true;
        } else if (args[i] == kRoundSecondsFlag) {
            std::string reason = "missing";
            std::optional<int> seconds;
            // Steps past the value as well, so it is not read as an argument of its own. When the
            // flag comes last, the reason stays "missing".
            if (i + 1 < args.size()) seconds = ParseRoundSeconds(args[++i], &reason);
            if (!seconds) {
                if (error) *error = std::string(kRoundSecondsFlag) + " wants " + reason;
                return std::nullopt;
            }
            out.roundSeconds = seconds;
        } else {
            rest.push_back(args[i]);
        }
    }
    // Reached only on success, so after a failure the caller's arguments are untouched. The
    // recognised flags are gone and the others keep their order.
    args = std::move(rest);
    return out;
}

void DebugOptions::ApplyTo(DebugSettings& settings) const {
    // Unlike the two switches below, the round time is written only if given, so the component's
    // own value survives otherwise.
    if (roundSeconds) settings.gameplayTime = *roundSeconds;
    settings.emulateMissingCameraPermissions = emulateMissingCameraPermissions;
    settings.doNotRecord = doNotRecord;
}

DebugSettings* InstallDebugSettings(const DebugOptions& options, Tavrix::GameComponents& registry) {
    if (!options.any()) return nullptr;
    Engine::SceneObject* object = Engine::SceneObject::Create("DebugSettings");
    Engine::Object::DontDestroyOnLoad(object);
    auto* settings = object->AddComponent<DebugSettings>();
    // Filled in before it is registered, so whoever gets it from the registry sees the chosen
    // values.
    options.ApplyTo(*settings);
    registry.Register(settings);
    return settings;
}

}  // namespace Charadix
