#pragma once
// The test screen's platform-event receiver: it registers itself for the
// platform's events when it starts (replacing any receiver registered
// before) and writes each event into the scene's "event" text. A state
// change that signs the player out is followed by a new sign-in check.
// The profile's access token is never shown; its ids show shortened.

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "platform/sdk/vantor_records.h"

namespace Vantor::TestScreens {

class GameAppEventHandler : public Engine::Behaviour {
  public:
    static constexpr const char* kEventTextName = "event";

    // The receiver the platform holds; it forwards to its handler while
    // that lives.
    class EventConsumer final : public Event::VantorEventReceiver {
      public:
        explicit EventConsumer(GameAppEventHandler* handler) : handler_(handler) {}
        void OnVantorUIVisible() override;
        void OnVantorUIHidden() override;
        void OnUserStateChange(const ::VantorSdk::VantorSdkState& sdkState) override;

      private:
        Engine::Ref<GameAppEventHandler> handler_;
    };

    // No current profile but a previous one.
    static bool WasLoggedOut(const ::VantorSdk::VantorSdkState& state);
    // Asks the platform to check the user again after a log-out.
    void ProcessUserStateChange(const ::VantorSdk::VantorSdkState& state);

    // "null", or the locale and the shortened ids.
    static std::string ProfileText(const std::optional<::VantorSdk::VantorProfile>& profile);
    static std::string StateChangeText(const ::VantorSdk::VantorSdkState& state);

    void ShowEvent(const std::string& text);

  protected:
    void Start() override;
};

}  // namespace Vantor::TestScreens
