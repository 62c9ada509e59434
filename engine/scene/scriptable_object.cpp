/*
 * Runs the life-cycle hooks of data assets, from Awake and OnEnable to OnDisable and OnDestroy; an
 * exception in a hook is logged and the sequence goes on.
 */
#include "engine/scene/scriptable_object.h"

#include "engine/core/log.h"
#include "engine/scene/scene_runtime.h"

namespace Engine {

Object* detail::AdoptAsset(std::unique_ptr<Object> asset) {
    return SceneRuntime::AdoptAsset(std::move(asset));
}

namespace {
template <class F>
void Guarded(Object* context, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogCurrentException(context);
    }
}
}  // namespace

void ScriptableObject::Enable() {
    Guarded(this, [&] { Awake(); });
    // Awake may have destroyed the asset, in which case OnEnable must not follow.
    if (!alive() || enabled_) return;
    enabled_ = true;
    Guarded(this, [&] { OnEnable(); });
}

void ScriptableObject::DestroyNow() {
    if (!alive()) return;
    MarkDestroyPending();
    if (enabled_) {
        enabled_ = false;
        Guarded(this, [&] { OnDisable(); });
    }
    Guarded(this, [&] { OnDestroy(); });
    MarkDestroyed();
    // Comes last, because it gives up the ownership of this object.
    SceneRuntime::Bury(SceneRuntime::ReleaseAsset(*this));
}

}  // namespace Engine
