#pragma once
// Facts about the device: its screen and safe area, its memory, the largest
// texture it takes, its region's country code and the application's
// version, plus quitting. On Linux they are read from the system (the
// screen from the window through Engine::Screen, memory from /proc/meminfo,
// the country from the locale environment); every one can be set, for
// tests and for trying out other devices, and ResetForTests goes back to
// the real values. Main thread only.

#include <cstdint>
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
    // Pixels at the top of the screen that a simulated notch covers; the
    // window applies it (ApplySimulatedNotch) whenever the screen's size
    // is set. 0 (none) by default.
    static int simulatedNotch();
    static void setSimulatedNotch(int pixels);
    // The screen's safe area: all of it but the notch's strip.
    static void ApplySimulatedNotch();

    // Total system memory in MB; 0 when the system does not say.
    static int systemMemorySize();
    static void setSystemMemorySize(int megabytes);
    // Graphics memory in MB. The desktop can't ask the driver portably: a
    // setting (graphics-memory-mb), kDefaultGraphicsMemory until set.
    static int graphicsMemorySize();
    static void setGraphicsMemorySize(int megabytes);
    static constexpr int kDefaultGraphicsMemory = 1024;

    // Bytes free for this user on the file system of the folder (statvfs:
    // available blocks times their size); the persistent data folder when
    // none is named; 0 when the system does not say.
    static std::int64_t freeSpaceBytes(const std::string& folder = {});
    // Every folder then reads this many bytes free; a negative value
    // restores the real reading.
    static void setFreeSpaceBytes(std::int64_t bytes);

    static int maxTextureSize();
    static void setMaxTextureSize(int pixels);

    // The two-letter country code of the device's region ("US" for
    // en_US.UTF-8); "CA" when the region is not known.
    static std::string regionCountryCode();
    static void setRegionCountryCode(std::string code);

    // The two-letter country of the default locale (LC_ALL, LC_MESSAGES or
    // LANG, the first set; "en_US.UTF-8" gives "US"), empty when the locale
    // names none ("C", "POSIX", unset).
    static std::string defaultLocaleCountry();
    static void setDefaultLocaleCountry(std::string code);

    // What the device is: its maker and model where the firmware tells
    // (DMI), else the system and machine type of uname ("Linux x86_64").
    static std::string deviceModel();
    // The operating system: PRETTY_NAME of /etc/os-release and the kernel
    // release, "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
    static std::string operatingSystem();
    static void setDeviceModel(std::string model);
    static void setOperatingSystem(std::string text);

    // The mobile system's API level that the game's recording checks ask
    // for; a setting on the desktop (android-sdk-level), 30 until set.
    static int androidSdkLevel();
    static void setAndroidSdkLevel(int level);
    static constexpr int kDefaultAndroidSdkLevel = 30;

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
    // PRETTY_NAME of an os-release text (quotes and escapes removed), else
    // NAME and VERSION_ID; none when it names neither.
    static std::optional<std::string> ParseOsRelease(std::string_view text);

    static constexpr const char* kDefaultCountryCode = "CA";
};

}  // namespace Engine
