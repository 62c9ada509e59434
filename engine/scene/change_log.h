#pragma once
// Where the changes that can move a layout happened: a short log of the
// transforms whose rect size, children, order, activation or components
// changed (and the ones whose layout inputs the UI's setters changed),
// which the UI's layout pass reads to re-lay only the layout roots that
// hold them. Plain moves, turns and scales are not logged: no rect size
// follows from them. Main thread only, as the scene is.

#include <cstdint>
#include <vector>

#include "engine/scene/object.h"

namespace Engine {
class Transform;
}

namespace Engine::SceneChanges {

struct LoggedChange {
    Ref<Transform> where;
    // Everything below `where` may be affected too (it moved to another
    // parent, or its activation changed).
    bool subtree = false;
};

// Moves the log's entries into `out` (emptied first) and reports whether
// entries were dropped since the last take: the log keeps a bounded number,
// and a reader that was away too long must treat everything as changed.
bool TakeLog(std::vector<LoggedChange>& out);
// Entries dropped in all (the reader compares it with the one it last saw).
std::uint64_t droppedCount() noexcept;

}  // namespace Engine::SceneChanges
