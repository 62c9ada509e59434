/*
 * Both buttons send the same permission request but learn the outcome differently. The row's
 * button looks at the permission state after a fixed delay, while the location button subscribes
 * to the system's answer and unsubscribes at the first one. Each keeps a flag for its
 * subscription, so that destroying it removes just what it added.
 */
#include "game/round/permissions/ask_permission_buttons.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/round/recording/recording_support.h"

namespace Charadix {

namespace {

void RequestAll() {
    Engine::Permissions::Request(RecordingSupport::PermissionNames(),
                                 RecordingSupport::kPermissionRequestCode);
}

}  // namespace

// --- UIAskPermissionButton -------------------------------------------------

void UIAskPermissionButton::Awake() {
    if (!button) button = sceneObject()->GetComponentInChildren<Engine::Button>(true);
    if (button) {
        button->onClick().AddListener({this, &UIAskPermissionButton::AskForPermission});
        bound_ = true;
    }
}

void UIAskPermissionButton::OnDestroy() {
    if (bound_ && button) button->onClick().RemoveListener({this, &UIAskPermissionButton::AskForPermission});
    bound_ = false;
}

void UIAskPermissionButton::AskForPermission() {
    // Always asked: the row offers the question whatever the state.
    RequestAll();
    // A coroutine needs an active component; when this one is inactive the request still goes out,
    // but no refusal is reported.
    if (isActiveAndEnabled()) StartCoroutine(DeclineCheck());
    // One press only, whatever the answer.
    if (button) button->setInteractable(false);
}

// Reads the state and not the answer, so whatever is not granted when the delay ends counts as
// declined.
Engine::Routine UIAskPermissionButton::DeclineCheck() {
    co_await Engine::WaitForSeconds(kDeclineDelay);
    if (!RecordingSupport::HasRecordingPermission()) onRightsDeclined.value().Raise();
}

void UIAskPermissionButton::RemapReferences(const Engine::CloneMap& map) {
    button = map.Remap(button);
}

// --- UIAskLocationButton ---------------------------------------------------

void UIAskLocationButton::AskLocation() {
    auto& answers = Engine::Permissions::answered();
    const Engine::Delegate<void(const Engine::PermissionAnswer&)> handler(
        this, &UIAskLocationButton::OnPermissionResult);
    // Asking again before an answer has come replaces the subscription, so one answer is logged
    // once.
    if (subscribed_) answers.Remove(handler);
    answers.Add(handler);
    subscribed_ = true;
    // Sent after subscribing, so that even an immediate answer reaches the handler.
    RequestAll();
}

void UIAskLocationButton::OnPermissionResult(const Engine::PermissionAnswer& answer) {
    Engine::Permissions::answered().Remove({this, &UIAskLocationButton::OnPermissionResult});
    subscribed_ = false;
    Engine::Debug::LogError(RESULT_RECEIVED);
    for (bool granted : answer.granted)
        Engine::Debug::LogError(std::string(RESULT) + (granted ? "True" : "False"));
}

void UIAskLocationButton::OnDestroy() {
    if (subscribed_) Engine::Permissions::answered().Remove({this, &UIAskLocationButton::OnPermissionResult});
    subscribed_ = false;
}

}  // namespace Charadix
