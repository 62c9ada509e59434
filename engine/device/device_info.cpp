#include "engine/device/device_info.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/system/application.h"
#include "engine/system/texture2d.h"
#include "engine/system/screen.h"

namespace Engine {

namespace {

struct Overrides {
    std::optional<int> memory, maxTexture;
    std::optional<std::string> country, version;
};
Overrides& O() {
    static Overrides o;
    return o;
}

int ReadSystemMemory() {
    std::ifstream in("/proc/meminfo");
    if (!in) return 0;
    std::stringstream text;
    text << in.rdbuf();
    return DeviceInfo::ParseMemInfo(text.str()).value_or(0);
}

// The variables in the order the C library lets them decide; the first set
// one names the locale.
std::string ReadRegionCountry() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        return DeviceInfo::ParseLocaleCountry(value).value_or(DeviceInfo::kDefaultCountryCode);
    }
    return DeviceInfo::kDefaultCountryCode;
}

}  // namespace

std::optional<int> DeviceInfo::ParseMemInfo(std::string_view meminfo) {
    constexpr std::string_view key = "MemTotal:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        long long kilobytes = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        if (ec != std::errc() || kilobytes < 0) return std::nullopt;
        line.remove_prefix(std::size_t(ptr - line.data()));
        if (line.find("kB") == std::string_view::npos) return std::nullopt;
        const long long mb = kilobytes / 1024;
        return mb > 0x7FFFFFFF ? 0x7FFFFFFF : int(mb);
    }
    return std::nullopt;
}

std::optional<std::string> DeviceInfo::ParseLocaleCountry(std::string_view name) {
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    std::string_view territory = name.substr(underscore + 1);
    if (territory.size() != 2 || !std::isalpha(static_cast<unsigned char>(territory[0])) ||
        !std::isalpha(static_cast<unsigned char>(territory[1])))
        return std::nullopt;
    std::string code(territory);
    for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

int DeviceInfo::screenWidth() {
    return Screen::width();
}
int DeviceInfo::screenHeight() {
    return Screen::height();
}
Rect DeviceInfo::safeArea() {
    return Screen::safeArea();
}

int DeviceInfo::systemMemorySize() {
    if (!O().memory) O().memory = ReadSystemMemory();
    return *O().memory;
}
void DeviceInfo::setSystemMemorySize(int megabytes) {
    O().memory = megabytes;
}

int DeviceInfo::maxTextureSize() {
    return O().maxTexture.value_or(Texture2D::kMaxDimension);
}
void DeviceInfo::setMaxTextureSize(int pixels) {
    O().maxTexture = pixels;
}

std::string DeviceInfo::regionCountryCode() {
    if (!O().country) O().country = ReadRegionCountry();
    return *O().country;
}
void DeviceInfo::setRegionCountryCode(std::string code) {
    O().country = std::move(code);
}

std::string DeviceInfo::appVersion() {
    return O().version.value_or(Application::Version());
}
void DeviceInfo::setAppVersion(std::string version) {
    O().version = std::move(version);
}

void DeviceInfo::Quit() {
    Application::Quit();
}

void DeviceInfo::ResetForTests() {
    O() = Overrides{};
}

}  // namespace Engine
