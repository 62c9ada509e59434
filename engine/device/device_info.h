#pragma once
// Facts about the device: its screen and safe area, its memory, the largest
// texture it takes, its region's country code and the application's
// version, plus quitting. On Linux they are read from the system (the
// screen from the window through Engine::Screen, memory from /proc/meminfo,
// the country from the locale environment); every one can be set, for
// tests and for trying out other devices, and ResetForTests goes back to
// the real values. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/rect.h"

namespace Engine {

class DeviceInfo {
  public:
    DeviceInfo() = delete;

    static int screenWidth();
    static int screenHeight();
    // In screen pixels, origin at the lower left.
    static Rect safeArea();

    // Total system memory in MB; 0 when the system does not say.
    static int systemMemorySize();
    static void setSystemMemorySize(int megabytes);

    static int maxTextureSize();
    static void setMaxTextureSize(int pixels);

    // The two-letter country code of the device's region ("US" for
    // en_US.UTF-8); "CA" when the region is not known.
    static std::string regionCountryCode();
    static void setRegionCountryCode(std::string code);

    // The application's version text.
    static std::string appVersion();
    static void setAppVersion(std::string version);

    // Asks the application to end after the current frame.
    static void Quit();

    // The real values again.
    static void ResetForTests();

    // What the readers make of the system's texts: MemTotal of a
    // /proc/meminfo text in MB, and the territory of a locale name
    // ("language_TERRITORY.codeset@modifier").
    static std::optional<int> ParseMemInfo(std::string_view meminfo);
    static std::optional<std::string> ParseLocaleCountry(std::string_view localeName);

    static constexpr const char* kDefaultCountryCode = "CA";
};

}  // namespace Engine
