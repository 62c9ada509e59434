#include "framework/services/registry/version_info.h"

#include <climits>
#include <cstdint>
#include <regex>

#include "engine/core/log.h"
#include "engine/system/application.h"

namespace Tavrix {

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
    if (parsed_) return;
    versionNumber_.clear();
    versionCode_ = 0;
    parsed_ = true;
    static const std::regex pattern("([0-9]+(\\.[0-9]+)*)");
    std::smatch match;
    if (!std::regex_search(version, match, pattern)) return;
    versionNumber_ = match.str(1);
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
                if (part > INT_MAX) {
                    part = INT_MAX;
                    clamped = true;
                    break;
                }
            }
            code = code * 100 + part;
            if (code > INT_MAX) {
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

std::shared_ptr<VersionInfoSource> VersionInfo::GetDefaultVersionInfo() {
    auto info = std::make_shared<VersionInfoSource>();
    info->version = Engine::Application::Version();
    info->bundleIdentifier = Engine::Application::BundleIdentifier();
    return info;
}

}  // namespace Tavrix
