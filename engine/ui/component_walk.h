#pragma once
// Visiting the components of an object that implement an interface, without
// building a list: the UI walks these on every layout pass and hit test.
// Behaviours count only while enabled and active, as the UI sees them.

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace Engine::UIDetail {

inline bool IsLive(const Component* c) {
    auto* b = ComponentCast<const Behaviour>(c);
    return !b || b->isActiveAndEnabled();
}

template <class T, class F>
void ForEachLive(const SceneObject* o, F&& f) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (auto* t = ComponentCast<T>(c); t && IsLive(c)) f(t);
    }
}

template <class T>
T* FirstLive(const SceneObject* o) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (auto* t = ComponentCast<T>(c); t && IsLive(c)) return t;
    }
    return nullptr;
}

}  // namespace Engine::UIDetail
