#pragma once
// Keeps a section's row where it is while a round starts: each "PLAY_DECK"
// notes how far the row's content is scrolled and listens once for
// "INIT_GAMEPLAY" (at priority 100, after the listeners of default
// priority, whose work may move the menu); when it comes the content is put
// back at that scroll at the end of that frame. Each play has its own
// one-shot listener.
//
// The scroll is kept in the row's own frame, counted from its first slot
// (the content's rest, half its width in), not as a place on screen: the
// menu around the row moves while a round starts (a section shown above
// it, the menu scrolled to the played deck, a content that grows or
// shrinks), and a content put back at an old place on screen would sit
// outside its row, its boxes masked away.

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

    // `owner` runs the restoring routine; `row` is the content kept in place
    // (a rect transform; any other transform is left alone).
    void OnPlay(Tavrix::EventDispatcher* dispatcher, Engine::Behaviour* owner, Engine::Transform* row);
    // Every pending listener taken back.
    void Stop();
    std::size_t pending() const noexcept { return pending_.size(); }

  private:
    struct Pending {
        std::uintptr_t key = 0;
        // How far left of its first slot the content is scrolled, and its
        // height in the row.
        Engine::Vector2 scroll;
    };
    void Fire(std::uintptr_t key);
    Engine::Routine Restore(Engine::Ref<Engine::Transform> row, Engine::Vector2 scroll);

    Tavrix::EventDispatcher* dispatcher_ = nullptr;
    Engine::Ref<Engine::Behaviour> owner_;
    Engine::Ref<Engine::Transform> row_;
    std::vector<Pending> pending_;
    std::uintptr_t nextKey_ = 1;
};

}  // namespace Charadix
