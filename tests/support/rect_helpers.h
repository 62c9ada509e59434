#pragma once
// Rect objects for UI tests; a fixture takes them by deriving from
// RectHelpers.

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace TestSupport {

struct RectHelpers {
    // A rect object of this size under the parent (none: a root), pivot
    // and anchors at the centre.
    static Engine::RectTransform* MakeRect(const std::string& name,
                                           Engine::Transform* parent = nullptr,
                                           Engine::Vector2 size = {100, 100}) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        auto* r = o->AddComponent<Engine::RectTransform>();
        if (parent) r->SetParent(parent, false);
        r->setSizeDelta(size);
        return r;
    }
};

}  // namespace TestSupport
