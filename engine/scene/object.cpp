/*
 * Numbers each object and carries it to its end. Destroy only queues the object, while
 * DestroyImmediate calls the virtual DestroyNow at once; the base DestroyNow and the destructor
 * both go through MarkDestroyed, which ends the lifetime that handles follow.
 */
#include "engine/scene/object.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_runtime.h"

namespace Engine {

namespace {
int nextInstanceId = 0;
}  // namespace

void SceneRuntime::RegisterObject(Object& o) {
    o.instanceId_ = ++nextInstanceId;
}

Object::Object() {
    SceneRuntime::RegisterObject(*this);
}

// Lifetime starts fresh, so refs to the source do not follow the copy. Neither destroy flag is
// copied, so the copy of a destroyed object is itself alive.
Object::Object(const Object& other)
    : SystemObject(other), Lifetime(), hideFlags_(other.hideFlags_), name_(other.name_) {
    SceneRuntime::RegisterObject(*this);
}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() noexcept {
    SceneChanges::Note();
    if (destroyed_) return;
    destroyed_ = true;
    EndLifetime();
}

void Object::DestroyNow() {
    MarkDestroyed();
    // A plain engine-owned asset (mesh, material) leaves the asset list.
    SceneRuntime::Bury(SceneRuntime::ReleaseAsset(*this));
}

std::string Object::ToString() const {
    return name() + " (" + FullTypeName(typeid(*this)) + ")";
}

void Object::Destroy(Object* object) {
    // A pending object is refused here but not in DestroyImmediate, so one waiting in the queue
    // can still be destroyed at once.
    if (!object || object->destroyed_ || object->destroyPending_) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError(
            "Destroying the transform of a scene object is not allowed; destroy the scene object "
            "instead.",
            object);
        return;
    }
    SceneRuntime::QueueDestroy(*object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->destroyed_) return;
    object->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!IsAlive(object)) return;
    SceneObject* o = dynamic_cast<SceneObject*>(object);
    if (!o) {
        if (auto* c = dynamic_cast<Component*>(object)) o = c->sceneObject();
    }
    if (!o) return;  // data assets live outside scenes anyway
    // For C under B under A, passing C marks A.
    SceneObject* root = o->transform()->root()->sceneObject();
    SceneRuntime::KeepAcrossLoads(*root);
    // Kept objects leave a scene that may still be loading.
    SceneRuntime::RefreshActive(*root);
}

}  // namespace Engine
