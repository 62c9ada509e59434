#pragma once
// What a push-messaging integration hands the platform: the device's push
// token (never logged), messaging events and received deep links. Nothing
// in the game calls it.

#include <string>

#include "platform/sdk/sdk_api.h"

namespace Vantor {

class VantorMessaging {
  public:
    VantorMessaging() = delete;
    static void OnPushToken(const std::string& pushDeviceToken);
    static void OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString);
    static void OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame);
};

}  // namespace Vantor
