#include "engine/scene/object.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_runtime.h"

namespace Engine {

namespace {
int nextInstanceId = 0;
// Never destroyed: objects still alive at exit may release their slot late.
std::vector<std::uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<std::uint32_t>();
    return *slots;
}
}  // namespace

void SceneRuntime::RegisterObject(Object& o) {
    std::uint32_t slot;
    auto& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(detail::objectSlots.size());
        detail::objectSlots.emplace_back();
    }
    detail::objectSlots[slot].object = &o;
    o.slot_ = slot;
    o.instanceId_ = ++nextInstanceId;
}

void SceneRuntime::ReleaseSlot(Object& o) {
    auto& s = detail::objectSlots[o.slot_];
    s.object = nullptr;
    ++s.generation;
    FreeSlots().push_back(o.slot_);
}

Object::Object() {
    SceneRuntime::RegisterObject(*this);
}

Object::Object(const Object& other) : hideFlags_(other.hideFlags_), name_(other.name_) {
    SceneRuntime::RegisterObject(*this);
}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() noexcept {
    SceneChanges::Note();
    if (destroyed_) return;
    destroyed_ = true;
    SceneRuntime::ReleaseSlot(*this);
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
    SceneRuntime::KeepAcrossLoads(*o->transform()->root()->sceneObject());
}

}  // namespace Engine
