#pragma once
// Picks which resolution of the assets this device loads: among the options
// of the running platform, the one whose target screen height is closest to
// the device's shorter screen side (or closest among the ones at least as
// high), of those whose texture-size and memory needs the device meets.
// The choice is static: asset loaders read the prefix from anywhere.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "framework/foundation/diagnostics/reflection_utils.h"

namespace Tavrix {

struct ResolutionDescription {
    std::string prefix;
    int minMaxTextureSize = 0;
    int minDeviceMemory = 0;  // MB
    int targetScreenHeight = 0;
    // Absent when the option has no fallbacks of its own.
    std::optional<std::vector<std::string>> fallbackPrefixes;

    // Ascending by target screen height, then texture size, then memory.
    static int CompareByTextureSizeLimitMemoryAndResolution(const ResolutionDescription& a,
                                                            const ResolutionDescription& b);
    static int CompareByTextureSizeLimitMemoryAndResolutionInverted(const ResolutionDescription& a,
                                                                    const ResolutionDescription& b);
};

struct ResolutionDescriptionSet {
    GeneralPlatform platform = GeneralPlatform::Unknown;
    std::vector<ResolutionDescription> descriptions;
};

class ResolutionDetector : public Engine::Behaviour {
  public:
    static constexpr const char* SEPARATOR = "-";

    enum class MatchStrategy { ClosestTargetHeight = 0, ClosestBiggerTargetHeight = 1 };

    std::string editorForcePrefix;  // the editor's override; unused in the game
    MatchStrategy matchStrategy = MatchStrategy::ClosestTargetHeight;
    std::vector<ResolutionDescriptionSet> setList;

    static const std::string& resolutionPrefix();
    static void setResolutionPrefix(std::string prefix);
    static const std::string& resolutionPrefixWithSeparator();
    static void setResolutionPrefixWithSeparator(std::string prefix);
    static const std::vector<std::string>& fallbackPrefixes();
    // A new list also drops the separated list made from the old one.
    static void setFallbackPrefixes(std::vector<std::string> prefixes);
    // "-" + each fallback prefix, in order; made on the first read and kept.
    static const std::vector<std::string>& fallbackPrefixesWithSeparator();
    static void setFallbackPrefixesWithSeparator(std::vector<std::string> prefixes);

    // Clears the four results.
    static void ResetForTests();

  protected:
    // The choice is made as soon as the detector exists.
    void Awake() override;

  private:
    void Detect();
};

}  // namespace Tavrix
