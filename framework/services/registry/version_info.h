#pragma once
// The version text, revision and bundle identifier the build stores, and
// the numbers derived from them.

#include <memory>
#include <string>

namespace Tavrix {

class VersionInfoSource {
  public:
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

class VersionInfo {
  public:
    static constexpr const char* VERSION_INFO_SOURCE_ASSET_PATH = "Data/VersionInfo";
    static constexpr char VERSION_NUMBER_SEPARATORS[] = {'.'};

    // This build's version info, from what the application knows of
    // itself (its version text, bundle identifier); never null.
    static std::shared_ptr<VersionInfoSource> GetDefaultVersionInfo();

    VersionInfo() : versionInfo(GetDefaultVersionInfo()) {}
    std::shared_ptr<VersionInfoSource> versionInfo;
};

}  // namespace Tavrix
