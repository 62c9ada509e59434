/*
 * Answers questions about the machine it runs on, such as memory, free disk space, model, locale
 * country and safe area. Apart from the screen calls and Quit, the getters first look in one
 * process-wide store of optional values. Setters fill that store, and some getters also cache
 * their system readings there, so a reading and an override cannot be told apart later. The Parse
 * functions work on text alone and leave file and environment access to the helpers.
 */
#include "engine/device/device_info.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include "engine/system/application.h"
#include "engine/system/texture2d.h"
#include "engine/system/screen.h"

namespace Engine {

namespace {

// An empty optional means neither set nor read yet. Zero or an empty string is a real answer: a
// failed memory read is kept as 0 and not tried again.
struct Overrides {
    std::optional<int> memory, maxTexture, graphicsMemory, sdkLevel, notch;
    std::optional<std::int64_t> freeSpace;
    std::optional<std::string> country, version, localeCountry, model, os;
};
Overrides& O() {
    static Overrides o;
    return o;
}

int ReadSystemMemory() {
    std::ifstream in("/proc/meminfo");
    if (!in) return 0;
    // Files under /proc report a size of 0, so the text is read up to its end rather than by
    // length.
    std::stringstream text;
    text << in.rdbuf();
    return DeviceInfo::ParseMemInfo(text.str()).value_or(0);
}

// The variables in the order the C library lets them decide; the first set
// one names the locale.
std::optional<std::string> LocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset: with LC_ALL empty, LC_MESSAGES unset and
        // LANG=de_DE.UTF-8, the result is de_DE.UTF-8.
        if (value && *value) return std::string(value);
    }
    return std::nullopt;
}

std::string ReadRegionCountry() {
    const auto name = LocaleName();
    if (!name) return DeviceInfo::kDefaultCountryCode;
    return DeviceInfo::ParseLocaleCountry(*name).value_or(DeviceInfo::kDefaultCountryCode);
}

std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::string text(4096, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // At most 4096 bytes are taken. A shorter file sets the stream's fail bit, but gcount still
    // tells how much arrived, and the padding is cut off.
    text.resize(std::size_t(in.gcount()));
    return text;
}

std::string FirstLine(std::string text) {
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string ReadDeviceModel() {
    const std::string vendor = FirstLine(ReadSmallFile("/sys/class/dmi/id/sys_vendor"));
    const std::string product = FirstLine(ReadSmallFile("/sys/class/dmi/id/product_name"));
    // A vendor without a product is not used; the text then comes from uname, for example "Linux
    // x86_64".
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.machine;
}

std::string ReadOperatingSystem() {
    std::string os = DeviceInfo::ParseOsRelease(ReadSmallFile("/etc/os-release"))
                         .value_or(DeviceInfo::ParseOsRelease(ReadSmallFile("/usr/lib/os-release"))
                                       .value_or("Linux"));
    utsname u{};
    if (uname(&u) == 0) os += std::string(", ") + u.sysname + " " + u.release;
    return os;
}

}  // namespace

std::optional<std::string> DeviceInfo::ParseOsRelease(std::string_view text) {
    // KEY=value lines; the value may be quoted, with backslash escapes.
    auto value = [&](std::string_view key) -> std::optional<std::string> {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(at, end - at);
            at = end + 1;
            // The '=' must follow the key at once, or NAME would also match a line that starts
            // with NAMESPACE.
            if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=')
                continue;
            line.remove_prefix(key.size() + 1);
            std::string out;
            char quote = 0;
            if (!line.empty() && (line.front() == '"' || line.front() == '\'')) {
                quote = line.front();
                line.remove_prefix(1);
            }
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char c = line[i];
                if (quote && c == quote) break;
                // The backslash takes the next character with it, so an escaped quote never
                // reaches the test for the closing quote.
                if (c == '\\' && i + 1 < line.size()) {
                    out += line[++i];
                    continue;
                }
                // Drops control bytes such as a trailing carriage return. The cast keeps UTF-8
                // bytes, which a signed char would make negative and so lose.
                if (static_cast<unsigned char>(c) < 0x20) continue;
                out += c;
            }
            // An empty value counts as missing, so an empty PRETTY_NAME falls through to NAME and
            // VERSION_ID.
            if (out.empty()) return std::nullopt;
            return out;
        }
        return std::nullopt;
    };
    if (auto pretty = value("PRETTY_NAME")) return pretty;
    auto name = value("NAME");
    if (!name) return std::nullopt;
    if (auto version = value("VERSION_ID")) return *name + " " + *version;
    return name;
}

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
        // A line of "MemTotal: 16384256 kB" gives 16384256 / 1024 = 16000; the remainder is
        // dropped, and huge values stop at the largest int.
        const long long mb = kilobytes / 1024;
        return mb > 0x7FFFFFFF ? 0x7FFFFFFF : int(mb);
    }
    return std::nullopt;
}

std::optional<std::string> DeviceInfo::ParseLocaleCountry(std::string_view name) {
    // pt_br.UTF-8 is cut to pt_br and ends as BR. A name without a territory, such as C, or with
    // one that is not two letters, as in es_419, gives nullopt.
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

int DeviceInfo::simulatedNotch() {
    return O().notch.value_or(0);
}
void DeviceInfo::setSimulatedNotch(int pixels) {
    O().notch = pixels < 0 ? 0 : pixels;
}
void DeviceInfo::ApplySimulatedNotch() {
    const int notch = simulatedNotch();
    if (notch <= 0) return;
    const int w = Screen::width(), h = Screen::height();
    // With a height of 1920 and a notch of 80 the area starts at y 0 and is 1840 high; a notch as
    // tall as the screen leaves height 0.
    const Rect area(0, 0, float(w), float(notch < h ? h - notch : 0));
    if (!(Screen::safeArea() == area)) Screen::setSafeArea(area);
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

// Cached after the first read, with kDefaultCountryCode as the fallback. defaultLocaleCountry
// differs on both points: without an override it looks at the environment on each call, and it
// falls back to an empty string.
std::string DeviceInfo::regionCountryCode() {
    if (!O().country) O().country = ReadRegionCountry();
    return *O().country;
}
void DeviceInfo::setRegionCountryCode(std::string code) {
    O().country = std::move(code);
}

int DeviceInfo::graphicsMemorySize() {
    return O().graphicsMemory.value_or(kDefaultGraphicsMemory);
}
void DeviceInfo::setGraphicsMemorySize(int megabytes) {
    O().graphicsMemory = megabytes;
}

std::int64_t DeviceInfo::freeSpaceBytes(const std::string& folder) {
    if (O().freeSpace) return *O().freeSpace;
    const std::string path = folder.empty() ? Application::PersistentDataPath() : folder;
    struct statvfs info {};
    // A failed call, for instance on a path that does not exist, gives 0, the same as a full disk.
    if (statvfs(path.c_str(), &info) != 0) return 0;
    // f_bavail counts the blocks open to unprivileged users in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Both sides are widened first so that the product is computed in 64
    // bits.
    return std::int64_t(info.f_bavail) * std::int64_t(info.f_frsize);
}
void DeviceInfo::setFreeSpaceBytes(std::int64_t bytes) {
    // A negative number removes the override, so real readings come back; the other setters cannot
    // do that.
    if (bytes < 0)
        O().freeSpace.reset();
    else
        O().freeSpace = bytes;
}

std::string DeviceInfo::defaultLocaleCountry() {
    if (O().localeCountry) return *O().localeCountry;
    const auto name = LocaleName();
    return name ? ParseLocaleCountry(*name).value_or("") : "";
}
void DeviceInfo::setDefaultLocaleCountry(std::string code) {
    O().localeCountry = std::move(code);
}

std::string DeviceInfo::deviceModel() {
    if (!O().model) O().model = ReadDeviceModel();
    return *O().model;
}
void DeviceInfo::setDeviceModel(std::string model) {
    O().model = std::move(model);
}
std::string DeviceInfo::operatingSystem() {
    if (!O().os) O().os = ReadOperatingSystem();
    return *O().os;
}
void DeviceInfo::setOperatingSystem(std::string text) {
    O().os = std::move(text);
}

int DeviceInfo::androidSdkLevel() {
    return O().sdkLevel.value_or(kDefaultAndroidSdkLevel);
}
void DeviceInfo::setAndroidSdkLevel(int level) {
    O().sdkLevel = level;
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
    // Cached readings go as well, so the next call to systemMemorySize or deviceModel reads the
    // system again.
    O() = Overrides{};
}

}  // namespace Engine
