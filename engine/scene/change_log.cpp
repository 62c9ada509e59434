#include "engine/scene/change_log.h"

#include "engine/scene/transform.h"

namespace Engine::SceneChanges {

namespace {

// Enough for the changes of many frames of a busy screen; a log nobody
// reads (a scene without UI) stops growing there.
constexpr std::size_t kLogCapacity = 8192;

struct ChangeLog {
    std::vector<LoggedChange> entries;
    std::uint64_t dropped = 0;
    bool overflowed = false;
};

ChangeLog& Log() {
    static ChangeLog log;
    return log;
}

}  // namespace

void NoteAt(const Transform* where, bool subtree) noexcept {
    ++CountRef();
    if (!where) return;
    ChangeLog& log = Log();
    if (!log.entries.empty()) {
        // A run of changes to one rect (size, then anchors, then pivot) is one entry.
        LoggedChange& last = log.entries.back();
        if (last.where.get() == where) {
            last.subtree = last.subtree || subtree;
            return;
        }
    }
    if (log.entries.size() >= kLogCapacity) {
        log.entries.clear();
        log.overflowed = true;
        ++log.dropped;
    }
    log.entries.push_back(LoggedChange{Ref<Transform>(const_cast<Transform*>(where)), subtree});
}

bool TakeLog(std::vector<LoggedChange>& out) {
    ChangeLog& log = Log();
    out.clear();
    out.swap(log.entries);
    bool overflowed = log.overflowed;
    log.overflowed = false;
    return overflowed;
}

std::uint64_t droppedCount() noexcept {
    return Log().dropped;
}

}  // namespace Engine::SceneChanges
