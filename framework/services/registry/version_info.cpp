/*
 * Turns the version asset's raw text into display text, a dotted number and an integer code, and
 * registers and loads that asset. The number and the code come from one parse, run on the first
 * request for either and cached after that. Registration stores a factory under the same path that
 * the default lookup loads from, so it has to come before the lookup that relies on it.
 */
#include "framework/services/registry/version_info.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/system/application.h"

namespace Tavrix {

// Takes what follows the last dot: "com.example.game" gives "game", and an identifier without a
// dot is returned whole.
std::string VersionInfoSource::bundleAppName() const {
    auto dot = bundleIdentifier.rfind('.');
    return dot == std::string::npos ? bundleIdentifier : bundleIdentifier.substr(dot + 1);
}

std::string VersionInfoSource::GetVersionText() const {
    std::string text = version + " (" + revision + ")";
    if (Engine::Application::IsDebugBuild()) text += " debug";
    return text;
}

std::string VersionInfoSource::GetVersionNumber() const {
    Parse();
    return versionNumber_;
}

int VersionInfoSource::GetVersionCode() const {
    Parse();
    return versionCode_;
}

void VersionInfoSource::Parse() const {
    // The result is kept for good, so a change to the version text after the first parse isn't
    // picked up.
    if (parsed_) return;
    versionNumber_.clear();
    versionCode_ = 0;
    parsed_ = true;
    // The first run of digits with its dot-separated digit groups, found in
    // one linear scan (a regex recursing per character overflows the stack
    // on long texts).
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t first =
        std::find_if(version.begin(), version.end(), isDigit) - version.begin();
    // Text without a digit leaves an empty number and code 0.
    if (first == version.size()) return;
    std::size_t end = first;
    while (end < version.size() && isDigit(version[end])) ++end;
    // A dot counts only when a digit follows it, so "v1.12.3-beta" gives "1.12.3" and "1.2." gives
    // "1.2".
    while (end + 1 < version.size() && version[end] == '.' && isDigit(version[end + 1])) {
        end += 1;
        while (end < version.size() && isDigit(version[end])) ++end;
    }
    versionNumber_ = version.substr(first, end - first);
    std::int64_t code = 0;
    bool clamped = false;
    std::size_t start = 0;
    while (start <= versionNumber_.size()) {
        std::size_t dot = versionNumber_.find('.', start);
        if (dot == std::string::npos) dot = versionNumber_.size();
        if (dot > start) {
            std::int64_t part = 0;
            for (std::size_t i = start; i < dot; ++i) {
                part = part * 10 + (versionNumber_[i] - '0');
                // Stopping here keeps the arithmetic within 64 bits however long the digit run is.
                if (part > INT_MAX) {
                    part = INT_MAX;
                    clamped = true;
                    break;
                }
            }
            // Each group takes two decimal places: "1.12.3" goes 1, 112, 11203. Codes therefore
            // sort like versions only while the later groups stay below 100 and the number of
            // groups is the same.
            code = code * 100 + part;
            if (code > INT_MAX) {
                // Clamping in each round bounds the next multiplication too; once at the limit,
                // the code stays there through any further groups.
                code = INT_MAX;
                clamped = true;
            }
        }
        start = dot + 1;
    }
    versionCode_ = static_cast<int>(code);
    if (clamped)
        Engine::Debug::LogWarning("Version '" + version + "' does not fit a version code; using " +
                                  std::to_string(versionCode_) + ".");
}

VersionInfoSource* VersionInfo::GetDefaultVersionInfo() {
    return Engine::Resources::Load<VersionInfoSource>(VERSION_INFO_SOURCE_ASSET_PATH);
}

void VersionInfo::RegisterVersionInfoAsset(std::string version, std::string revision,
                                           std::string bundleIdentifier, int revisionNumber) {
    // The factory owns its strings, so it doesn't depend on the caller's. It copies them into each
    // new object instead of moving them, so a repeated call yields the same values.
    Engine::Resources::RegisterAsset(
        VERSION_INFO_SOURCE_ASSET_PATH,
        [version = std::move(version), revision = std::move(revision),
         bundleIdentifier = std::move(bundleIdentifier), revisionNumber]() -> Engine::Object* {
            auto* info = Engine::ScriptableObject::CreateInstance<VersionInfoSource>();
            info->version = version;
            info->revision = revision;
            info->bundleIdentifier = bundleIdentifier;
            info->revisionNumber = revisionNumber;
            return info;
        });
}

void VersionInfo::Awake() {
    versionInfo = GetDefaultVersionInfo();
    // Outside the editor a failed load is silent and leaves the pointer null, so readers have to
    // check it.
    if (!versionInfo && Engine::Application::IsEditor())
        Engine::Debug::LogError(std::string("Can't load version info from asset: '") +
                                VERSION_INFO_SOURCE_ASSET_PATH + "'.");
}

}  // namespace Tavrix
