#pragma once
// Which motion source the desktop plays with (setting "motion"):
//   auto      a gamepad with motion sensors once it has been held upright,
//             else the keyboard and mouse (the default); the keyboard and
//             mouse win whenever they tip the device
//   keyboard  the keyboard and mouse only
//   gamepad   a gamepad's sensors whenever one delivers them
//   scripted  the script of "motion-script" (ScriptedMotion's text), for
//             runs without a player
// A value that is none of these is logged and auto kept; a scripted choice
// without a usable script falls back to auto.

#include <vector>

#include "engine/motion/scripted_motion.h"
#include "engine/system/setting_lookup.h"

namespace Engine {

struct MotionSettings {
    enum class Mode { Auto, Keyboard, Gamepad, Scripted };
    Mode mode = Mode::Auto;
    std::vector<ScriptedMotion::Entry> script;

    static MotionSettings From(const SettingLookup& settings);
};

}  // namespace Engine
