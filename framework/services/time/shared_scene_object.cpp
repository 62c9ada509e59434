#include "framework/services/time/shared_scene_object.h"

#include "engine/core/log.h"
#include "framework/services/time/scheduler.h"
#include "framework/services/time/thread_utils.h"

namespace Tavrix {

Engine::SceneObject* SharedSceneObject::Instance() {
    if (instance_ || appQuits_) return instance_.get();

    Engine::SceneObject* shared = Engine::SceneObject::Find(INSTANCE_NAME);
    if (!shared) shared = Engine::SceneObject::Create(INSTANCE_NAME);
    instance_ = shared;
    shared->transform()->setHideFlags(Engine::HideFlags::DontSave);
    Engine::Object::DontDestroyOnLoad(shared);

    // The object comes with its scheduler, whose tick drains the
    // main-thread queue, so work handed over from other threads runs from
    // the first frame on; the thread making it is the main thread.
    ThreadUtils::Initialize();
    if (!shared->GetComponent<Scheduler>()) shared->AddComponent<Scheduler>();
    return shared;
}

void SharedSceneObject::OnApplicationQuitInterrupt() {
    appQuits_ = false;
}

void SharedSceneObject::OnApplicationQuit() {
    appQuits_ = true;
}

void SharedSceneObject::OnDestroy() {
    if (instance_.get() == sceneObject()) instance_.reset();
    if (!appQuits_)
        Engine::Debug::LogError(std::string("Someone destroys \"") + INSTANCE_NAME + "\".", this);
}

}  // namespace Tavrix
