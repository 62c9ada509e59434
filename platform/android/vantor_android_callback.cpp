#include "platform/android/vantor_android_callback.h"

#include "platform/sdk/platform_event_json.h"
#include "platform/sdk/vantor_event_sender.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

void VantorAndroidCallback::onVxEvent(const Java::JavaString& eventMessage) {
    const std::string text = eventMessage.value_or(std::string());
    VxLog::Log("VantorAndroidCallback onVxEvent " + PlatformEventJson::Redacted(text));
    VantorEventSenderImpl::AddVantorEvent(text);
}

}  // namespace Vantor
