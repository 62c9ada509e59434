/*
 * Relays application focus, pause, quit, Escape, per-frame and network-reachability notifications
 * to static event lists. The first use of any accessor runs Initialize, which subscribes the
 * relays to two components on the shared scene object; from then on Step drives the timed work
 * each time the update component raises its event. All of it shares one Hooks record. The Assert
 * helpers at the end only log, and execution continues after them.
 */
#include "framework/services/registry/application_utils.h"

#include <string>

#include "engine/core/log.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "framework/foundation/scene/scene_components.h"
#include "framework/foundation/scene/transform_extension.h"
#include "framework/services/time/shared_scene_object.h"

namespace Tavrix {

void ApplicationLifeCycleNotifications::OnApplicationFocus(bool hasFocus) {
    if (!onApplicationFocus.Empty()) onApplicationFocus.Raise(hasFocus);
}
void ApplicationLifeCycleNotifications::OnApplicationPause(bool isPaused) {
    if (!onApplicationPause.Empty()) onApplicationPause.Raise(isPaused);
}
void ApplicationLifeCycleNotifications::OnApplicationQuit() {
    if (!onApplicationQuit.Empty()) onApplicationQuit.Raise();
}

namespace {

struct Hooks {
    ApplicationEvent<Engine::NetworkReachability> onInternetReachabilityChange;
    ApplicationEvent<bool> onApplicationFocus;
    ApplicationEvent<bool> onApplicationPause;
    ApplicationEvent<> onApplicationQuit;
    ApplicationEvent<> onEscapeButtonClick;
    ApplicationEvent<> onUpdate;

    // Starting from NotReachable means the first poll counts as a change only if some network is
    // available.
    Engine::NetworkReachability lastKnownNetStatus = Engine::NetworkReachability::NotReachable;
    int lastNetStatusUpdateFrame = 0;
    bool initialized = false;
    float timeToNextRareUpdate = 0;

    // Where the relays are subscribed, so a reset can take them off.
    Engine::Ref<ApplicationLifeCycleNotifications> lifeCycle;
    Engine::Ref<SceneObjectUpdateNotification> perFrame;
};

// Built on first use, so it does not depend on the initialization order of other static objects.
Hooks& State() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

// Each accessor initializes before returning its list, so subscribing is enough to start the
// relays. The relays themselves use State() directly.
#define TAVRIX_APPLICATION_EVENT(name, ...)                   \
    ApplicationEvent<__VA_ARGS__>& ApplicationUtils::name() { \
        Initialize();                                         \
        return State().name;                                  \
    }
TAVRIX_APPLICATION_EVENT(onInternetReachabilityChange, Engine::NetworkReachability)
TAVRIX_APPLICATION_EVENT(onApplicationFocus, bool)
TAVRIX_APPLICATION_EVENT(onApplicationPause, bool)
TAVRIX_APPLICATION_EVENT(onApplicationQuit)
TAVRIX_APPLICATION_EVENT(onEscapeButtonClick)
TAVRIX_APPLICATION_EVENT(onUpdate)
#undef TAVRIX_APPLICATION_EVENT

Engine::NetworkReachability ApplicationUtils::NetworkReachability() {
    Initialize();
    // Queries at most once per frame, and may raise the change event before returning.
    PollReachability(false);
    return State().lastKnownNetStatus;
}

void ApplicationUtils::ResetForTests() {
    Hooks& s = State();
    // The relays must come off before the record is replaced. Otherwise the references are lost,
    // and the next Initialize would subscribe to the same components again, running each relay
    // twice.
    if (s.lifeCycle) {
        s.lifeCycle->onApplicationFocus -= &ApplicationUtils::OnFocus;
        s.lifeCycle->onApplicationPause -= &ApplicationUtils::OnPause;
        s.lifeCycle->onApplicationQuit -= &ApplicationUtils::OnQuit;
    }
    if (s.perFrame) s.perFrame->onUpdate -= &ApplicationUtils::Step;
    s = Hooks();
}

void ApplicationUtils::Initialize() {
    Hooks& s = State();
    if (s.initialized) return;
    // Set before the work below, so handlers or accessors reached from it do not start a second
    // initialization. It also stays set when there is no shared object, so the relays are not
    // tried again.
    s.initialized = true;

    // Forced because the stored frame starts at 0, and an unforced poll in frame 0 would be
    // skipped. No caller can have subscribed yet, so this first result reaches no handler.
    PollReachability(true);

    Engine::SceneObject* shared = SharedSceneObject::Instance();
    if (!shared) return;  // the application is quitting: nothing left to relay
    auto* lifeCycle =
        TransformExtension::GetOrCreateComponent<ApplicationLifeCycleNotifications>(shared);
    auto* perFrame =
        TransformExtension::GetOrCreateComponent<SceneObjectUpdateNotification>(shared);
    lifeCycle->onApplicationFocus += &ApplicationUtils::OnFocus;
    lifeCycle->onApplicationPause += &ApplicationUtils::OnPause;
    lifeCycle->onApplicationQuit += &ApplicationUtils::OnQuit;
    perFrame->onUpdate += &ApplicationUtils::Step;
    s.lifeCycle = lifeCycle;
    s.perFrame = perFrame;
}

void ApplicationUtils::PollReachability(bool force) {
    Hooks& s = State();
    const int frame = Engine::Time::frameCount();
    if (!force && s.lastNetStatusUpdateFrame == frame) return;
    s.lastNetStatusUpdateFrame = frame;
    const Engine::NetworkReachability now = Engine::Application::InternetReachability();
    if (now == s.lastKnownNetStatus) return;
    // Stored before raising, so a handler that asks for the reachability already gets the new
    // value.
    s.lastKnownNetStatus = now;
    s.onInternetReachabilityChange.list_.Raise(now);
}

void ApplicationUtils::RareUpdate() {
    // Set to 1 rather than increased by 1, so any overshoot is dropped: 0.1 minus a step of 0.4
    // gives -0.3, and the next wait is again a full 1.
    State().timeToNextRareUpdate = 1;
    PollReachability(false);
}

void ApplicationUtils::Step(Engine::SceneObject*) {
    Hooks& s = State();
    // The timer starts at 0, so the first step already polls. With steps of 0.25 after that, it
    // falls from 1 to 0 in four steps, and the fourth one polls.
    s.timeToNextRareUpdate -= Engine::Time::deltaTime();
    if (s.timeToNextRareUpdate <= 0) RareUpdate();
    // The key is not read while nobody listens for it.
    if (!s.onEscapeButtonClick.list_.Empty() && Engine::Input::GetKeyUp(Engine::KeyCode::Escape))
        s.onEscapeButtonClick.list_.Raise();
    s.onUpdate.list_.Raise();
}

void ApplicationUtils::OnFocus(bool hasFocus) {
    // Refreshed before the event goes out, so focus handlers see the current network state.
    if (hasFocus) RareUpdate();
    State().onApplicationFocus.list_.Raise(hasFocus);
}

void ApplicationUtils::OnPause(bool isPaused) {
    if (!isPaused) RareUpdate();
    State().onApplicationPause.list_.Raise(isPaused);
}

void ApplicationUtils::OnQuit() {
    State().onApplicationQuit.list_.Raise();
}

void Assert::LogNull(std::string_view message) {
    Engine::Debug::LogError("Object is null or was destroyed. " + std::string(message));
}

void Assert::Null(const Engine::SystemObject* obj, std::string_view message) {
    // A destroyed engine object can still have a non-null pointer, so alive() decides for those;
    // other objects are only compared with null. The cast of a null pointer just gives null.
    const auto* engineObject = dynamic_cast<const Engine::Object*>(obj);
    if (!obj || (engineObject && !engineObject->alive())) LogNull(message);
}

void Assert::True(bool value, std::string_view message) {
    if (!value) Engine::Debug::LogError("Value is false. " + std::string(message));
}

}  // namespace Tavrix
