#pragma once
// Developer choices a round reads: a shorter (or longer) round, a recorder
// that writes nothing, camera permissions that count as refused. They live
// in an optional scene component that the round state, the round settings
// and the recorder look up in the registry when a round starts; without it
// every reader keeps its normal behaviour, so the component exists only
// when something was chosen (InstallDebugSettings).
//
// The choices come from the installation's settings file and, for the
// round length, from the command line ("--round-seconds N"), which wins;
// the command line's "--debug-tools" asks for the developer tools as well:
//   debug-round-seconds                       whole seconds, 0 to 3600
//   debug-emulate-missing-camera-permissions  "true" or "false"
//   debug-do-not-record                       "true" or "false"
// A value that breaks its rule is logged by name and not used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/app_settings.h"
#include "game/common/components_provider.h"

namespace Charadix {

class DebugSettings : public Engine::Behaviour {
  public:
    static constexpr int DEFAULT_GAMEPLAY_TIME = 60;

    // Nothing reads it; the scene sets it like on every component that may
    // reach the registry.
    Engine::Ref<ComponentsProvider> componentsProvider;
    // Seconds: the round settings take it as the default round length.
    int gameplayTime = DEFAULT_GAMEPLAY_TIME;
    // The recorder's permission check fails, as if camera and microphone
    // were refused.
    bool emulateMissingCameraPermissions = false;
    // Starting a recording writes no file.
    bool doNotRecord = false;
    // Nothing reads these three.
    bool emulateFirstLaunch = false;
    bool ignoreFocusLost = false;
    bool emulateUS = false;
};

struct DebugOptions {
    static constexpr int kMaxRoundSeconds = 3600;
    static constexpr std::string_view kRoundSecondsSetting = "debug-round-seconds";
    static constexpr std::string_view kMissingCameraSetting =
        "debug-emulate-missing-camera-permissions";
    static constexpr std::string_view kDoNotRecordSetting = "debug-do-not-record";
    static constexpr std::string_view kRoundSecondsFlag = "--round-seconds";
    static constexpr std::string_view kDebugToolsFlag = "--debug-tools";

    std::optional<int> roundSeconds;
    bool emulateMissingCameraPermissions = false;
    bool doNotRecord = false;
    // The developer tools are shown (whoever shows them reads this).
    bool debugTools = false;

    // Something differs from the normal round.
    bool any() const { return roundSeconds || emulateMissingCameraPermissions || doNotRecord; }

    static DebugOptions FromSettings(const Tavrix::AppSettings& settings);
    // The N of "--round-seconds N": whole seconds from 0 to kMaxRoundSeconds;
    // nothing, and why, for any other text.
    static std::optional<int> ParseRoundSeconds(std::string_view text, std::string* reason);
    // The settings' choices with the command line's over them. The options
    // this reads ("--round-seconds N", "--debug-tools") are taken out of
    // `args`; the others stay, in order, for the program. A missing or bad
    // N gives nothing, and why.
    static std::optional<DebugOptions> FromCommandLine(const Tavrix::AppSettings& settings,
                                                       std::vector<std::string>& args,
                                                       std::string* error);

    // Fills the component; a round length left unchosen keeps its value.
    void ApplyTo(DebugSettings& settings) const;
};

// With a choice made: a new scene object "DebugSettings" kept across scene
// loads, carrying the component with the choices, registered in the
// registry. Without any: nothing, and null.
DebugSettings* InstallDebugSettings(const DebugOptions& options, Tavrix::GameComponents& registry);

}  // namespace Charadix
