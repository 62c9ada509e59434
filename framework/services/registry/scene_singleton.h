#pragma once
// Scene singletons: one well-known component per class for the whole
// application.
//
//     class SoundManager : public Tavrix::SceneSingleton<SoundManager> {
//     public:
//         void Init() override { SceneSingleton::Init(); /* one-time set-up */ }
//     };
//     SoundManager::instance()->Play(...);
//
// `instance()` returns the registered component, else the first active one
// placed in the scene, else a new one on a new scene object named after the
// class; the one-time set-up `Init()` runs exactly once per component, on its
// creation or on the first `instance()` that found it, whichever comes first.
// A second component of the class destroys itself when it is created (its
// scene object stays). Once the application quits `instance()` gives null
// rather than making a replacement during shut-down.
//
// A subclass that needs Awake or OnApplicationQuit of its own calls the
// base's version from its override.

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/not_cloned.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene.h"

namespace Tavrix {

namespace detail {

// The first component of exactly class T on an object active in the
// hierarchy, depth-first over the scene's roots. Objects and components
// already condemned by a deferred destroy are passed over, so a singleton
// destroyed earlier in the frame is not picked up again.
template <class T>
T* FindLiveComponentOfExactType(Engine::Transform* t) {
    Engine::SceneObject* o = t->sceneObject();
    if (!o->activeInHierarchy() || o->destroyPending()) return nullptr;
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Engine::Component* c = o->GetComponentAt(i);
        if (typeid(*c) == typeid(T) && !c->destroyPending()) return static_cast<T*>(c);
    }
    for (Engine::Transform* child : t->children())
        if (T* found = FindLiveComponentOfExactType<T>(child)) return found;
    return nullptr;
}

template <class T>
T* FindLiveComponentOfExactType() {
    for (Engine::Transform* root : Engine::Scene::roots())
        if (T* found = FindLiveComponentOfExactType<T>(root)) return found;
    return nullptr;
}

}  // namespace detail

template <class T>
class SceneSingleton : public Engine::Behaviour {
  public:
    // The instance, found or created; null while the application quits or
    // when no component could be made.
    static T* instance();
    // The registration as it stands, without searching or creating; null
    // when none is registered or the registered one was destroyed.
    static Engine::Ref<T> tryInstance() { return self_; }
    // A live instance is registered; never searches or creates.
    static bool exists() { return static_cast<bool>(self_); }
    // Destroys the registered component (not its scene object) and clears
    // the registration.
    static void DestroyInstance() {
        if (T* live = self_.get()) Engine::Object::Destroy(live);
        self_.reset();
    }

    // The one-time set-up. Subclasses extend it and call this base.
    virtual void Init() {
        if (keepAcrossSceneLoads_ && self_) Engine::Object::DontDestroyOnLoad(self_.get());
    }

    // A scene setting: the registered instance survives scene loads.
    bool keepAcrossSceneLoads() const noexcept { return keepAcrossSceneLoads_; }
    void setKeepAcrossSceneLoads(bool keep) noexcept { keepAcrossSceneLoads_ = keep; }

  protected:
    SceneSingleton() = default;
    // A clone keeps the scene setting; it is a new component that has not
    // been set up.
    SceneSingleton(const SceneSingleton&) = default;
    SceneSingleton& operator=(const SceneSingleton&) = default;

    void Awake() override {
        T* me = static_cast<T*>(this);
        if (!self_) {
            self_ = me;
        } else if (self_.get() != me) {
            Engine::Object::Destroy(this);
            return;
        }
        if (!initialized_) {
            initialized_ = true;
            Init();
        }
    }

    void OnApplicationQuit() override {
        self_.reset();
        applicationQuit_ = true;
    }

    // A quit that was called off: this component takes over when none is
    // registered, and instance() works again.
    virtual void OnApplicationQuitInterrupt() {
        if (!self_) self_ = static_cast<T*>(this);
        applicationQuit_ = false;
    }

  private:
    bool keepAcrossSceneLoads_ = false;
    Engine::NotCloned<bool> initialized_ = false;

    static inline Engine::Ref<T> self_;
    static inline bool applicationQuit_ = false;
};

template <class T>
T* SceneSingleton<T>::instance() {
    if (T* live = self_.get()) return live;
    if (applicationQuit_) return nullptr;

    self_ = detail::FindLiveComponentOfExactType<T>();
    if (!self_) {
        const std::string fullName = Engine::FullTypeName(typeid(T));
        Engine::Debug::Log("Creating instance of " + fullName);
        Engine::SceneObject* holder = Engine::SceneObject::Create("Instance of " + fullName);
        Engine::Ref<T> made;
        try {
            made = holder->AddComponent<T>();
        } catch (...) {
            Engine::Debug::LogCurrentException();
        }
        if (!made) {
            Engine::Debug::LogError("Problem during the creation of " + fullName);
            return nullptr;
        }
        self_ = made;
        holder->setName(Engine::ShortTypeName(typeid(T)));
    }

    T* registered = self_.get();
    SceneSingleton& base = *registered;
    if (!base.initialized_) {
        base.initialized_ = true;
        registered->Init();
    }
    return self_.get();
}

}  // namespace Tavrix
