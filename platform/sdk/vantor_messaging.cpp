/*
 * Writes one log line per messaging callback, then passes the arguments unchanged to the
 * implementation that SdkProvider supplies; no state is kept between calls.
 */
#include "platform/sdk/vantor_messaging.h"

#include "platform/sdk/sdk_provider.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

void VantorMessaging::OnPushToken(const std::string& pushDeviceToken) {
    VxLog::Log("OnPushToken: a push token arrived");
    SdkProvider::GetSdk().OnPushToken(pushDeviceToken);
}

// Only the type's name is logged, or its number when it has none; the JSON text goes to the
// implementation alone.
void VantorMessaging::OnMessagingEvent(MessagingEventType eventType, const std::string& jsonString) {
    VxLog::Log("onMessagingEvent " + MessagingEventTypeName(eventType));
    SdkProvider::GetSdk().OnMessagingEvent(eventType, jsonString);
}

void VantorMessaging::OnDeeplinkReceived(const std::string& deepLinkURL, bool processedByGame) {
    VxLog::Log("OnDeeplinkReceived deepLinkURL=" + deepLinkURL +
               " processedByGame=" + (processedByGame ? "True" : "False"));
    SdkProvider::GetSdk().OnDeeplinkReceived(deepLinkURL, processedByGame);
}

}  // namespace Vantor
