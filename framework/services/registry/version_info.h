#pragma once
// The version text, revision and bundle identifier the build stores as the
// built-in data asset "Data/VersionInfo", and the numbers derived from them.
// The application registers that asset at start from what it knows of
// itself (RegisterVersionInfoAsset); tests register their own.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/scriptable_object.h"

namespace Tavrix {

class VersionInfoSource : public Engine::ScriptableObject {
  public:
    VersionInfoSource() = default;
    VersionInfoSource(const VersionInfoSource&) = default;
    VersionInfoSource& operator=(const VersionInfoSource&) = default;

    std::string version;           // a dotted number, maybe with a suffix ("1.4.2 beta")
    std::string revision;          // the source revision text
    std::string bundleIdentifier;  // reverse-domain id
    int revisionNumber = 0;

    // The identifier after its last "."; the whole one without a ".".
    std::string bundleAppName() const;
    // version + " (" + revision + ")", with " debug" in a development build.
    std::string GetVersionText() const;
    // The first dotted number of the version text, or empty.
    std::string GetVersionNumber() const;
    // The dotted number's parts folded as code * 100 + part ("1.2.3" is
    // 10203). A part or a result beyond the 32-bit range is clamped to the
    // largest 32-bit value, with a warning, so a long version part never
    // gives a negative or wrapped code.
    int GetVersionCode() const;

  private:
    void Parse() const;
    mutable std::string versionNumber_;
    mutable int versionCode_ = 0;
    mutable bool parsed_ = false;
};

class VersionInfo : public Engine::Behaviour {
  public:
    static constexpr const char* VERSION_INFO_SOURCE_ASSET_PATH = "Data/VersionInfo";
    static constexpr char VERSION_NUMBER_SEPARATORS[] = {'.'};

    // The data asset at VERSION_INFO_SOURCE_ASSET_PATH, loaded through the
    // engine's resources; null when it is missing or of another type.
    static VersionInfoSource* GetDefaultVersionInfo();

    // Registers the application's own version text and bundle identifier
    // as the asset at VERSION_INFO_SOURCE_ASSET_PATH.
    static void RegisterVersionInfoAsset(std::string version, std::string revision,
                                         std::string bundleIdentifier, int revisionNumber = 0);

    VersionInfo() = default;
    VersionInfo(const VersionInfo&) = default;
    VersionInfo& operator=(const VersionInfo&) = default;

    Engine::Ref<VersionInfoSource> versionInfo;

  private:
    void Awake() override;
};

}  // namespace Tavrix
