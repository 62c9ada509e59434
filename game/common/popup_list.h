#pragma once
// Names of the popup templates the popup factory knows, used by their text:
// a caller hands the name to PopupFactory::Create. `All` holds them in the
// list's own order (the developer tools list them so).

#include <array>

namespace Charadix {

class PopupList {
  public:
    PopupList() = delete;

    // A yes/no popup whose caller sets its four texts.
    static constexpr const char* PushNotificationsPopup = "PushNotificationsPopup";
    // The campaign promotion popup.
    static constexpr const char* PromotionPopup = "PromotionPopup";
    // A yes/no popup with its template's texts: retry (yes) or quit (no).
    static constexpr const char* NoInternetPopup = "NoInternetPopup";
    // A yes/no popup whose caller sets the message and the two button texts.
    static constexpr const char* AskForReviewPopup = "AskForReviewPopup";
    // A one-button popup whose button opens the app's store page.
    static constexpr const char* ForceUpdatePopup = "ForceUpdatePopup";
    // A yes/no popup asking to accept a new privacy policy.
    static constexpr const char* GDPRUpdatePopup = "GDPRUpdatePopup";
    // A one-button popup; its caller may set the three texts.
    static constexpr const char* GrantPermissionsReminderPopup = "GrantPermissionsReminderPopup";
    // A template only: nothing in the game shows it.
    static constexpr const char* CloseGamePopup = "CloseGamePopup";
    // A one-button popup with its template's texts.
    static constexpr const char* NotEnoughDiskSpacePopup = "NotEnoughDiskSpacePopup";
    // A template only: nothing in the game shows it.
    static constexpr const char* GenericInfoPopup = "GenericInfoPopup";

    static constexpr std::array<const char*, 10> All{PushNotificationsPopup,
                                                     PromotionPopup,
                                                     NoInternetPopup,
                                                     AskForReviewPopup,
                                                     ForceUpdatePopup,
                                                     GDPRUpdatePopup,
                                                     GrantPermissionsReminderPopup,
                                                     CloseGamePopup,
                                                     NotEnoughDiskSpacePopup,
                                                     GenericInfoPopup};
};

}  // namespace Charadix
