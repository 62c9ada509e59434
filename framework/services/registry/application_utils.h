#pragma once
// Application-wide happenings as static events anyone can subscribe to
// without owning a scene component: focus, pause and resume, quit, the back
// key (Escape), a per-frame tick, and changes of network reachability,
// polled about once a second and at most once per frame.
//
// The hooks sleep until their first use (any member, subscribing included):
// then they poll the reachability, put their relay and per-frame components
// on the shared scene object and stay active for the rest of the run. Events
// are ordered callback lists; a subscriber's error ends that raise and goes
// back to the engine callback that raised it.

#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"

namespace Tavrix {

// Relays the engine's focus, pause and quit callbacks of its object.
class ApplicationLifeCycleNotifications final : public Engine::Behaviour {
  public:
    ApplicationLifeCycleNotifications() = default;
    ApplicationLifeCycleNotifications(const ApplicationLifeCycleNotifications&) = default;
    ApplicationLifeCycleNotifications& operator=(const ApplicationLifeCycleNotifications&) =
        default;

    Engine::NotCloned<Engine::CallbackList<bool>> onApplicationFocus;  // hasFocus
    Engine::NotCloned<Engine::CallbackList<bool>> onApplicationPause;  // isPaused
    Engine::NotCloned<Engine::CallbackList<>> onApplicationQuit;

  private:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;
};

// What subscribers see of one of the hooks' events: adding and removing only.
template <class... Args>
class ApplicationEvent {
  public:
    using Handler = Engine::Delegate<void(Args...)>;

    // Appends the callback.
    void Add(Handler handler) { list_.Add(std::move(handler)); }
    // Removes the last equal subscription; nothing when there is none.
    void Remove(const Handler& handler) { list_.Remove(handler); }
    ApplicationEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    ApplicationEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }
    std::size_t Count() const noexcept { return list_.Count(); }

  private:
    friend class ApplicationUtils;
    Engine::CallbackList<Args...> list_;
};

class ApplicationUtils {
  public:
    ApplicationUtils() = delete;

    using InternetReachabilityChange = Engine::Delegate<void(Engine::NetworkReachability)>;

    static ApplicationEvent<Engine::NetworkReachability>& onInternetReachabilityChange();
    static ApplicationEvent<bool>& onApplicationFocus();  // hasFocus
    static ApplicationEvent<bool>& onApplicationPause();  // isPaused
    static ApplicationEvent<>& onApplicationQuit();
    static ApplicationEvent<>& onEscapeButtonClick();
    static ApplicationEvent<>& onUpdate();

    // Polls (at most once per frame) and returns the last value read.
    static Engine::NetworkReachability NetworkReachability();

    // Back to the dormant state with no subscribers, for a test's clean start.
    static void ResetForTests();

  private:
    static void Initialize();
    static void PollReachability(bool force);
    static void RareUpdate();
    static void Step(Engine::SceneObject*);
    static void OnFocus(bool hasFocus);
    static void OnPause(bool isPaused);
    static void OnQuit();
};

// Checks that only log an error; they never raise or stop the caller.
class Assert {
  public:
    Assert() = delete;

    // Logs "Object is null or was destroyed. <message>" for null or for an
    // engine object that was destroyed.
    static void Null(const Engine::SystemObject* obj, std::string_view message = {});
    template <class T>
    static void Null(const Engine::Ref<T>& obj, std::string_view message = {}) {
        if (!obj) LogNull(message);
    }
    // Logs "Value is false. <message>" when the value is false.
    static void True(bool value, std::string_view message = {});

  private:
    static void LogNull(std::string_view message);
};

}  // namespace Tavrix
