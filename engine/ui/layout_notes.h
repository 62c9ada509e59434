#pragma once
// Setting a layout input of a UI component: when the value differs it is
// stored and the change is noted at the component's transform, which makes
// the layout root holding it lay out again (layout_schedule.h).

#include <utility>

#include "engine/scene/change_count.h"
#include "engine/scene/component.h"

namespace Engine::UIDetail {

template <class T, class V>
void AssignAt(const Component* owner, T& field, V&& value) {
    T v = static_cast<T>(std::forward<V>(value));
    if (SceneChanges::Same(field, v)) return;
    field = std::move(v);
    SceneChanges::NoteAt(owner->transform());
}

}  // namespace Engine::UIDetail
