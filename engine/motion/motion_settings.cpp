/*
 * Reads the motion settings into a mode and, for scripted play, a parsed script. Unusable values
 * leave the defaults in place with a warning, so From always returns a playable choice.
 */
#include "engine/motion/motion_settings.h"

#include "engine/core/log.h"

namespace Engine {

MotionSettings MotionSettings::From(const SettingLookup& settings) {
    MotionSettings out;
    const auto mode = settings("motion");
    if (!mode) return out;
    if (*mode == "auto") return out;
    if (*mode == "keyboard") {
        out.mode = Mode::Keyboard;
    } else if (*mode == "gamepad") {
        out.mode = Mode::Gamepad;
    } else if (*mode == "scripted") {
        // Stands when the setting is absent; a failing Parse replaces it with its own reason.
        std::string reason = "no motion-script setting";
        std::optional<std::vector<ScriptedMotion::Entry>> script;
        if (auto text = settings("motion-script")) script = ScriptedMotion::Parse(*text, &reason);
        // The mode changes only together with a parsed script, so Scripted never comes with an
        // empty one.
        if (script) {
            out.mode = Mode::Scripted;
            out.script = std::move(*script);
        } else {
            Debug::LogWarning("The motion-script setting can't be played (" + reason +
                              "); the motion is auto.");
        }
    } else {
        Debug::LogWarning("The motion setting is none of auto, keyboard, gamepad, scripted; "
                          "auto is used.");
    }
    return out;
}

}  // namespace Engine
