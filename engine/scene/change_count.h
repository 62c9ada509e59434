#pragma once
// One count for every change that can move, resize, show or hide something:
// transform values, the hierarchy, activation, enabling, added and destroyed
// objects, and the settings UI layout reads. Whoever derives work from these
// (the UI's layout pass) remembers the count it saw and skips the work while
// the count stays. A change of nothing (the same value set again) leaves it.
// Main thread only, as the scene is.

#include <cstdint>
#include <utility>

#include "engine/math/vector.h"

namespace Engine {
class Transform;
}

namespace Engine::SceneChanges {

inline std::uint64_t& CountRef() noexcept {
    static std::uint64_t count = 1;
    return count;
}
inline std::uint64_t count() noexcept {
    return CountRef();
}
inline void Note() noexcept {
    ++CountRef();
}
// A change at one transform that can move a layout: a rect's size, its
// children, their order, an activation, a component added, removed,
// enabled or disabled, a layout input. Counted like any change, and kept in
// the change log (change_log.h) for the UI's layout; with `subtree`
// everything below the transform may be affected as well.
void NoteAt(const Transform* where, bool subtree = false) noexcept;

inline bool Same(Vector2 a, Vector2 b) noexcept {
    return a.x == b.x && a.y == b.y;
}  // exactly, not within 1e-5
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}

// Sets the field and notes a change when the value differs.
template <class T, class V>
void Assign(T& field, V&& value) {
    T v = static_cast<T>(std::forward<V>(value));
    if (Same(field, v)) return;
    field = std::move(v);
    Note();
}

}  // namespace Engine::SceneChanges
