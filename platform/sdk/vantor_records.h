#pragma once
// The platform SDK's records of the signed-in player: the profile, a state
// change, the platform event as it arrives and the one receiver the game
// registers for those events. Plain values; their JSON forms are in
// platform_event_json.h.
//
// The wrapper's types live in the namespace Vantor; the facade VantorSdk,
// whose records these are, is a namespace of its own beside it (reachable
// as Vantor::VantorSdk too).

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk_types/vantor_locale.h"

namespace VantorSdk {

struct VantorProfile {
    // The platform profile's identifier, the key of everything per profile.
    std::string gamerProfileId;
    std::string loggingId;
    // The platform's access token: carried only, never logged, stored or
    // sent anywhere by the game.
    std::string vantorAccessToken;
    // The profile's language as the platform states it.
    Locale locale;

    friend bool operator==(const VantorProfile&, const VantorProfile&) = default;
};

// A current and no previous profile is a log-in, a previous and no current
// one a log-out, both a profile switch.
struct VantorSdkState {
    std::optional<VantorProfile> currentProfile;
    std::optional<VantorProfile> previousProfile;
};

}  // namespace VantorSdk

namespace Vantor {

namespace VantorSdk = ::VantorSdk;

// The platform's events (not the framework's dispatcher events).
class Event {
  public:
    Event() = delete;

    static constexpr const char* ON_USER_STATE_CHANGE = "onUserStateChange";
    static constexpr const char* ON_VANTOR_UI_VISIBLE = "onVantorUiVisible";
    static constexpr const char* ON_VANTOR_UI_HIDDEN = "onVantorUiHidden";

    // One platform event: for "onUserStateChange" the message is the JSON
    // text of a VantorSdkState; the two UI events carry none that is read.
    struct VantorEvent {
        std::string eventId;
        std::string eventMsg;
    };

    // The game's side; called on the main thread.
    class VantorEventReceiver {
      public:
        virtual ~VantorEventReceiver() = default;
        virtual void OnVantorUIVisible() = 0;
        virtual void OnVantorUIHidden() = 0;
        virtual void OnUserStateChange(const VantorSdk::VantorSdkState& sdkState) = 0;
    };

    // Replaces any receiver registered before. Main thread only.
    static void RegisterEventReceiver(std::shared_ptr<VantorEventReceiver> receiver);
};

}  // namespace Vantor
