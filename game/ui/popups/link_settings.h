#pragma once
// The addresses the game's popups send the player to: the app's page in the
// store (the forced update) and the publisher's terms page (a privacy policy
// declined). Each is a text of the installation's "settings.json" under the
// names below (docs/link-settings.md); an address that is not https, has no
// host or holds a space or control character is logged by name and the
// default kept.

#include <string>
#include <string_view>

namespace Tavrix {
class AppSettings;
}

namespace Charadix {

class LinkSettings {
  public:
    static constexpr std::string_view StorePageUrlName = "store-page-url";
    static constexpr std::string_view TermsPageUrlName = "terms-page-url";

    static constexpr std::string_view StorePagePrefix =
        "https://play.google.com/store/apps/details?id=";
    static constexpr std::string_view DefaultTermsPageUrl = "https://www.charadix.org/terms";

    // Empty: the store page of the application's bundle identifier.
    std::string storePageUrl;
    std::string termsPageUrl{DefaultTermsPageUrl};

    // The store page, its empty default resolved.
    std::string EffectiveStorePageUrl() const;

    // An https address with a host, without spaces or control characters.
    static bool IsPageAddress(std::string_view url);

    static LinkSettings FromSettings(const Tavrix::AppSettings& settings);

    // What the process runs with: the start-up sets them once; tests set
    // their own and put the defaults back with Reset().
    static const LinkSettings& Current();
    static void SetCurrent(LinkSettings settings);
    static void Reset();
};

// The popup actions that leave the game.
class PopupActions {
  public:
    PopupActions() = delete;

    // Opens the app's page in the store. It closes nothing and does not quit.
    static void ForceUpdate();
};

}  // namespace Charadix
