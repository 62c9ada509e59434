/*
 * Supplies the two shader tweens with their materials: the renderer's own instance to animate, and
 * the shared one as source. Both are looked up anew on each call.
 */
#include "framework/presentation/tweens/material_tweens.h"

#include "engine/scene/scene_object.h"
#include "framework/presentation/tweens/tween_targets.h"

namespace Tavrix {

namespace {
// Null when the object has no renderer, so callers must allow for a missing material.
Engine::Material* OwnMaterial(const Engine::Component& c) {
    Engine::Renderer* r = c.GetComponent<Engine::Renderer>();
    return r ? r->material() : nullptr;
}
Engine::Material* SharedMaterial(const Engine::Component& c) {
    Engine::Renderer* r = c.GetComponent<Engine::Renderer>();
    return r ? r->sharedMaterial() : nullptr;
}
}  // namespace

Engine::Material* TweenShaderColor::Find(TweenShaderColor& self) {
    return OwnMaterial(self);
}
// Goes through sharedMaterial() so that reading the source does not ask the renderer for an
// instance of its own.
Engine::Material* TweenShaderColor::Source() const {
    return SharedMaterial(*this);
}

Engine::Material* TweenShaderValue::Find(TweenShaderValue& self) {
    return OwnMaterial(self);
}
Engine::Material* TweenShaderValue::Source() const {
    return SharedMaterial(*this);
}

}  // namespace Tavrix
