#pragma once
// The addresses the game's popups and the menu's cards send the player to:
// the app's page in the store (the forced update), the publisher's terms
// page (a privacy policy declined, the legal card), its privacy policy and
// the platform firm's help page (the menu's help button). Each is a text of
// the installation's "settings.json" under the names below
// (docs/link-settings.md); an address that is not https, has no host or
// holds a space or control character is logged by name and the default kept.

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
    static constexpr std::string_view HelpPageUrlName = "help-page-url";
    static constexpr std::string_view PrivacyPageUrlName = "privacy-page-url";

    static constexpr std::string_view StorePagePrefix =
        "https://play.google.com/store/apps/details?id=";
    static constexpr std::string_view DefaultTermsPageUrl = "https://www.charadix.org/terms";
    static constexpr std::string_view DefaultHelpPageUrl = "https://www.charadix.org/help";
    static constexpr std::string_view DefaultPrivacyPageUrl = "https://www.charadix.org/privacy";

    // Empty: the store page of the application's bundle identifier.
    std::string storePageUrl;
    std::string termsPageUrl{DefaultTermsPageUrl};
    // The platform firm's help page (the menu's help button).
    std::string helpPageUrl{DefaultHelpPageUrl};
    // The privacy policy (the menu's legal card).
    std::string privacyPageUrl{DefaultPrivacyPageUrl};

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
