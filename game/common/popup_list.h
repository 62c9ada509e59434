#pragma once
// Names of the popup templates the popup factory knows, used by their text.

namespace Charadix {

class PopupList {
  public:
    PopupList() = delete;

    static constexpr const char* NoInternetPopup = "NoInternetPopup";
    static constexpr const char* GrantPermissionsReminderPopup = "GrantPermissionsReminderPopup";
};

}  // namespace Charadix
