/*
 * Picks one asset resolution for the device when the detector wakes and keeps the result in static
 * storage, where other code reads it without an instance. Detection finds the set of the running
 * platform, sorts its options, walks them once to find the best match, then writes the prefix and
 * fallbacks through the public setters. Until that has happened, or after it failed, the getters
 * return whatever was there before, which is empty text and empty lists at program start.
 */
#include "framework/presentation/screen/resolution_detector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/system/screen.h"

namespace Tavrix {

namespace {

// The optional tells "not built yet" (absent) from "built, but there are no fallbacks" (an empty
// list).
struct Results {
    std::string prefix, prefixWithSeparator;
    std::vector<std::string> fallbacks;
    std::optional<std::vector<std::string>> fallbacksWithSeparator;
};

// Built on the first call, so that code running during static initialisation can already use it.
// Access after that is not locked.
Results& R() {
    static Results results;
    return results;
}

const char* PlatformName(GeneralPlatform p) {
    switch (p) {
        case GeneralPlatform::Any:
            return "Any";
        case GeneralPlatform::Unknown:
            return "Unknown";
        case GeneralPlatform::Android:
            return "Android";
        case GeneralPlatform::iOS:
            return "iOS";
        case GeneralPlatform::Standalone:
            return "Standalone";
        case GeneralPlatform::WebPlayer:
            return "WebPlayer";
        case GeneralPlatform::WebGL:
            return "WebGL";
        case GeneralPlatform::Playstation:
            return "Playstation";
        case GeneralPlatform::Xbox:
            return "Xbox";
        case GeneralPlatform::Tizen:
            return "Tizen";
        case GeneralPlatform::Nintendo:
            return "Nintendo";
        case GeneralPlatform::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, such as a number cast to the enum.
    return "Unknown";
}

// Compares instead of subtracting, which could overflow for ints far apart. The result is exactly
// -1, 0 or 1, so callers may negate it.
int Compare(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int ResolutionDescription::CompareByTextureSizeLimitMemoryAndResolution(
    const ResolutionDescription& a, const ResolutionDescription& b) {
    // Any non-zero result, negative ones included, ends the comparison; the next key counts only
    // on a tie.
    if (int c = Compare(a.targetScreenHeight, b.targetScreenHeight)) return c;
    if (int c = Compare(a.minMaxTextureSize, b.minMaxTextureSize)) return c;
    return Compare(a.minDeviceMemory, b.minDeviceMemory);
}

int ResolutionDescription::CompareByTextureSizeLimitMemoryAndResolutionInverted(
    const ResolutionDescription& a, const ResolutionDescription& b) {
    return -CompareByTextureSizeLimitMemoryAndResolution(a, b);
}

const std::string& ResolutionDetector::resolutionPrefix() {
    return R().prefix;
}
// Leaves the prefix with separator as it is: the two are stored apart, so a caller that changes
// one must set the other too, as Detect does.
void ResolutionDetector::setResolutionPrefix(std::string prefix) {
    R().prefix = std::move(prefix);
}
const std::string& ResolutionDetector::resolutionPrefixWithSeparator() {
    return R().prefixWithSeparator;
}
void ResolutionDetector::setResolutionPrefixWithSeparator(std::string prefix) {
    R().prefixWithSeparator = std::move(prefix);
}
const std::vector<std::string>& ResolutionDetector::fallbackPrefixes() {
    return R().fallbacks;
}
void ResolutionDetector::setFallbackPrefixes(std::vector<std::string> prefixes) {
    R().fallbacks = std::move(prefixes);
    R().fallbacksWithSeparator.reset();
}
// The returned reference points into the cached list, so it must not be kept across a call to
// setFallbackPrefixes, which destroys that list. With fallbacks "hd" and "sd" it holds "-hd" and
// "-sd".
const std::vector<std::string>& ResolutionDetector::fallbackPrefixesWithSeparator() {
    Results& r = R();
    if (!r.fallbacksWithSeparator) {
        std::vector<std::string> separated;
        separated.reserve(r.fallbacks.size());
        for (const std::string& p : r.fallbacks) separated.push_back(SEPARATOR + p);
        r.fallbacksWithSeparator = std::move(separated);
    }
    return *r.fallbacksWithSeparator;
}
// Overrides the derived list without touching the plain one; the override lasts until
// setFallbackPrefixes is next called.
void ResolutionDetector::setFallbackPrefixesWithSeparator(std::vector<std::string> prefixes) {
    R().fallbacksWithSeparator = std::move(prefixes);
}
void ResolutionDetector::ResetForTests() {
    R() = Results{};
}

void ResolutionDetector::Awake() {
    Detect();
}

void ResolutionDetector::Detect() {
    const GeneralPlatform platform = GeneralPlatformUtils::GetActivePlatform();
    // If two sets name the same platform, the first one is used.
    auto set = std::find_if(setList.begin(), setList.end(), [&](const ResolutionDescriptionSet& s) {
        return s.platform == platform;
    });
    if (set == setList.end()) {
        Engine::Debug::LogError(std::string("Missing resolution set for current platform '") +
                                    PlatformName(platform) + "'.",
                                this);
        setEnabled(false);
        return;
    }
    // Must come before the options are read, since front() on an empty vector is undefined. Like
    // the exit above, it leaves the stored results unchanged.
    if (set->descriptions.empty()) {
        Engine::Debug::LogError("Missing resolution descriptions for currrent platform.", this);
        setEnabled(false);
        return;
    }
    const int maxTexture = Engine::DeviceInfo::maxTextureSize();
    const int memory = Engine::DeviceInfo::systemMemorySize();
    // Makes the choice independent of how the device is held: 1920x1080 and 1080x1920 both give
    // 1080.
    const int shorter = std::min(Engine::Screen::width(), Engine::Screen::height());

    std::vector<ResolutionDescription>& options = set->descriptions;
    // Reorders the set itself, not a copy. Options equal in all three keys keep their configured
    // order.
    std::stable_sort(options.begin(), options.end(),
                     [](const ResolutionDescription& a, const ResolutionDescription& b) {
                         return ResolutionDescription::CompareByTextureSizeLimitMemoryAndResolution(
                                    a, b) < 0;
                     });
    // The lowest option is the starting choice, so there is a result even when the device meets no
    // option's needs. The pointer aims into the vector, so nothing may sort or resize it from here
    // on.
    const ResolutionDescription* best = &options.front();
    auto distance = [&](const ResolutionDescription& d) {
        return static_cast<float>(d.targetScreenHeight - shorter);
    };
    for (const ResolutionDescription& candidate : options) {
        if (maxTexture < candidate.minMaxTextureSize || memory < candidate.minDeviceMemory)
            continue;
        const float dBest = distance(*best), dCandidate = distance(candidate);
        // Strictly closer, so a tie keeps the earlier option: for a side of 1080, targets 900 and
        // 1260 are both 180 away and 900 stays.
        const bool closer = std::fabs(dBest) > std::fabs(dCandidate);
        bool replace = closer;
        // When one target is below the screen and the other is not, the one at least as high wins
        // whatever the distances. For 1080 with targets 720, 1536 and 2048, 1536 replaces 720
        // although it is 456 away against 360; 2048 then loses to it on distance.
        if (matchStrategy == MatchStrategy::ClosestBiggerTargetHeight &&
            (dBest >= 0) != (dCandidate >= 0))
            replace = dCandidate >= 0;
        if (replace) best = &candidate;
    }
    setResolutionPrefix(best->prefix);
    setResolutionPrefixWithSeparator(SEPARATOR + best->prefix);
    // An option without a fallback list falls back to its own prefix, while a list that is present
    // but empty is taken as it is.
    setFallbackPrefixes(best->fallbackPrefixes ? *best->fallbackPrefixes
                                               : std::vector<std::string>{best->prefix});
    setEnabled(false);
}

}  // namespace Tavrix
