/*
 * Shows platform events as text on a test screen and asks for a new sign-in check after a log-out.
 * Start registers an EventConsumer, which passes the receiver callbacks on to the handler while
 * its handler_ is set; ShowEvent writes the text to a label found by name.
 */
#include "platform/testscreens/game_app_event_handler.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "platform/sdk/vantor_sdk.h"
#include "platform/testscreens/test_texts.h"

namespace Vantor::TestScreens {

void GameAppEventHandler::Start() {
    Event::RegisterEventReceiver(std::make_shared<EventConsumer>(this));
}

// Looks the label up on each call and does nothing when the object or its Text component is
// missing.
void GameAppEventHandler::ShowEvent(const std::string& text) {
    Engine::SceneObject* object = Engine::SceneObject::Find(kEventTextName);
    if (auto* label = object ? object->GetComponent<Engine::Text>() : nullptr) label->setText(text);
}

bool GameAppEventHandler::WasLoggedOut(const ::VantorSdk::VantorSdkState& state) {
    return !state.currentProfile && state.previousProfile;
}

// A switch between profiles has both set and asks for nothing. Neither does a state with no
// profile at all, so an empty answer does not lead to another check.
void GameAppEventHandler::ProcessUserStateChange(const ::VantorSdk::VantorSdkState& state) {
    if (WasLoggedOut(state)) ::VantorSdk::CheckUserAuth();
}

// The access token is left out and both ids are shortened, as this text is shown on screen.
std::string GameAppEventHandler::ProfileText(
    const std::optional<::VantorSdk::VantorProfile>& profile) {
    if (!profile) return "null";
    const auto& locale = profile->locale;
    return ", locale=" + locale.language + "-" + locale.country + "-" + locale.variant +
           ", loggingId=" + Shortened(profile->loggingId) +
           ", gamerProfileId=" + Shortened(profile->gamerProfileId) + " }";
}

std::string GameAppEventHandler::StateChangeText(const ::VantorSdk::VantorSdkState& state) {
    return "event=OnUserStateChange currentProfile = " + ProfileText(state.currentProfile) +
           ", previousProfile = " + ProfileText(state.previousProfile);
}

void GameAppEventHandler::EventConsumer::OnVantorUIVisible() {
    if (handler_) handler_->ShowEvent("event=OnVantorUIVisible");
}

void GameAppEventHandler::EventConsumer::OnVantorUIHidden() {
    if (handler_) handler_->ShowEvent("event=OnVantorUIHidden");
}

void GameAppEventHandler::EventConsumer::OnUserStateChange(
    const ::VantorSdk::VantorSdkState& sdkState) {
    if (!handler_) return;
    handler_->ShowEvent(StateChangeText(sdkState));
    handler_->ProcessUserStateChange(sdkState);
}

}  // namespace Vantor::TestScreens
