#pragma once
// The desktop's stand-ins for what a phone would tell or do, read from the
// installation's settings in one go (docs/desktop-settings.md lists them):
// permissions, the movies folder, the photo picker, and the device facts
// graphics-memory-mb, android-sdk-level and safe-area-top (pixels of a
// simulated notch). A value that breaks its rule is logged by name and
// left at its default. The motion source's settings are engine/motion's.

#include "engine/system/setting_lookup.h"

namespace Engine {

class DesktopSettings {
  public:
    DesktopSettings() = delete;
    static void Apply(const SettingLookup& settings);
};

}  // namespace Engine
