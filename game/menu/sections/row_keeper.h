#pragma once
// Keeps a section's row where it is while a round starts: each "PLAY_DECK"
// notes the row's place in its section and listens once for
// "INIT_GAMEPLAY" (at priority 100, after the listeners of default
// priority, whose work may move the row); when it comes the row is put back
// at the end of that frame. The place is the one within the section, not
// on the screen: the first round shows "RecentlyPlayed" above the sections
// below it and moves them down, and a row put back on the screen would sit
// above its own section, out of sight. Each play has its own one-shot
// listener.

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Tavrix {
class EventDispatcher;
}

namespace Charadix {

class RowKeeper {
  public:
    RowKeeper() = default;
    // A copy (a section's clone) starts with nothing pending.
    RowKeeper(const RowKeeper&) {}
    RowKeeper& operator=(const RowKeeper&) { return *this; }
    ~RowKeeper() { Stop(); }

    // `owner` runs the restoring routine; `row` is the object kept in place.
    void OnPlay(Tavrix::EventDispatcher* dispatcher, Engine::Behaviour* owner, Engine::Transform* row);
    // Every pending listener taken back.
    void Stop();
    std::size_t pending() const noexcept { return pending_.size(); }

  private:
    struct Pending {
        std::uintptr_t key = 0;
        Engine::Vector3 position;
    };
    void Fire(std::uintptr_t key);
    Engine::Routine Restore(Engine::Ref<Engine::Transform> row, Engine::Vector3 position);

    Tavrix::EventDispatcher* dispatcher_ = nullptr;
    Engine::Ref<Engine::Behaviour> owner_;
    Engine::Ref<Engine::Transform> row_;
    std::vector<Pending> pending_;
    std::uintptr_t nextKey_ = 1;
};

}  // namespace Charadix
