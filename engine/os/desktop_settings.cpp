/*
 * Hands one settings lookup to the permissions, the storage paths and the photo picker, then sets
 * three device numbers itself. WholeNumber returns nothing for an absent or unusable value, and
 * the setter is then not called, so the device keeps what it had.
 */
#include "engine/os/desktop_settings.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/os/permissions.h"
#include "engine/os/photo_picker.h"
#include "engine/os/storage_paths.h"

namespace Engine {

namespace {

// A whole number from low to high, else the warning and nothing.
std::optional<int> WholeNumber(const SettingLookup& settings, const char* name, int low,
                               int high) {
    const auto text = settings(name);
    if (!text) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character it can't use, so "12px" leaves end short of the
    // text's end and is refused; an overflowing number fails through ec.
    if (ec == std::errc() && end == text->data() + text->size() && !text->empty() &&
        value >= low && value <= high)
        return value;
    Debug::LogWarning(std::string("The ") + name + " setting is not a whole number from " +
                      std::to_string(low) + " to " + std::to_string(high) + "; it is not used.");
    return std::nullopt;
}

}  // namespace

void DesktopSettings::Apply(const SettingLookup& settings) {
    Permissions::ApplySettings(settings);
    StoragePaths::ApplySettings(settings);
    PhotoPicker::ApplySettings(settings);
    if (auto mb = WholeNumber(settings, "graphics-memory-mb", 0, 1 << 20))
        DeviceInfo::setGraphicsMemorySize(*mb);
    if (auto level = WholeNumber(settings, "android-sdk-level", 1, 1000))
        DeviceInfo::setAndroidSdkLevel(*level);
    if (auto notch = WholeNumber(settings, "safe-area-top", 0, 4096))
        DeviceInfo::setSimulatedNotch(*notch);
}

}  // namespace Engine
