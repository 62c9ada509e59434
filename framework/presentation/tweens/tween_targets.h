#pragma once
// What the component tweens share: their required targets and the clamped
// interpolation most of them apply.

#include "engine/core/errors.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"

namespace Tavrix::detail {

// The target a tween cannot run without; its absence is a null reference
// at the first step.
template <class T>
T& Required(const Engine::Ref<T>& target) {
    T* t = target.get();
    if (!t)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    return *t;
}

// start + (end - start) * p, with p clamped to 0..1 first, so an
// overshooting curve is cut at the ends.
inline float ClampedLerp(float start, float end, float progress) {
    return start + (end - start) * Engine::Mathf::Clamp01(progress);
}
inline Engine::Vector2 ClampedLerp(Engine::Vector2 start, Engine::Vector2 end, float progress) {
    return start + (end - start) * Engine::Mathf::Clamp01(progress);
}
inline Engine::Vector3 ClampedLerp(Engine::Vector3 start, Engine::Vector3 end, float progress) {
    return start + (end - start) * Engine::Mathf::Clamp01(progress);
}
inline Engine::Color ClampedLerp(Engine::Color start, Engine::Color end, float progress) {
    return start + (end - start) * Engine::Mathf::Clamp01(progress);
}

// The object's own transform as a rect; null when it is a plain transform.
inline Engine::RectTransform* OwnRect(const Engine::Component& c) {
    return Engine::ComponentCast<Engine::RectTransform>(c.transform());
}

// Euler angles brought into 0..360.
inline Engine::Vector3 Wrap360(Engine::Vector3 e) {
    return {Engine::Mathf::Repeat(e.x, 360.f), Engine::Mathf::Repeat(e.y, 360.f),
            Engine::Mathf::Repeat(e.z, 360.f)};
}

}  // namespace Tavrix::detail
