/*
 * Finds or creates the one scene object that shared components sit on, caches it, keeps it across
 * scene loads and starts the thread utilities along with it.
 */
#include "framework/services/registry/shared_scene_object.h"

#include "engine/core/log.h"
#include "framework/services/time/thread_utils.h"

namespace Tavrix {

Engine::SceneObject* SharedSceneObject::Instance() {
    // After a quit only the cached object is returned, possibly null; nothing is created until the
    // quit is called off.
    if (instance_ || appQuits_) return instance_.get();

    Engine::SceneObject* shared = Engine::SceneObject::Find(INSTANCE_NAME);
    if (!shared) shared = Engine::SceneObject::Create(INSTANCE_NAME);
    instance_ = shared;
    shared->transform()->setHideFlags(Engine::HideFlags::DontSave);
    Engine::Object::DontDestroyOnLoad(shared);

    // The cache is set first: the queue's set-up reaches the scheduler,
    // which asks for this object again.
    startingQueue_ = true;
    try {
        ThreadUtils::Initialize();
    } catch (...) {
        startingQueue_ = false;
        throw;
    }
    startingQueue_ = false;
    return instance_.get();
}

void SharedSceneObject::OnApplicationQuitInterrupt() {
    appQuits_ = false;
}

void SharedSceneObject::OnApplicationQuit() {
    appQuits_ = true;
}

void SharedSceneObject::OnDestroy() {
    // Only the cached object's own component clears the cache; one on another object leaves it
    // alone.
    if (instance_.get() == sceneObject()) instance_.reset();
    if (!appQuits_)
        Engine::Debug::LogError(std::string("Someone destroys \"") + INSTANCE_NAME + "\".", this);
}

}  // namespace Tavrix
