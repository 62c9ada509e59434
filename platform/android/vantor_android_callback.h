#pragma once
// The proxy through which the platform SDK sends its events, on a thread of
// its own: it logs the message without its secrets and queues it for the
// provider's next drain on the main thread. Nothing else happens on the
// platform's thread. A text that is not a platform event goes back to the
// platform as FormatException, and nothing is queued.

#include "platform/android/vx_game_sdk.h"

namespace Vantor {

class VantorAndroidCallback final : public Java::VantorPluginCallback {
  public:
    void onVxEvent(const Java::JavaString& eventMessage) override;
};

}  // namespace Vantor
