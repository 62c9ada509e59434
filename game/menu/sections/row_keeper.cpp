#include "game/menu/sections/row_keeper.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "framework/foundation/scene/transform_extension.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

namespace {
Tavrix::EventListener OneShot(RowKeeper* keeper, std::uintptr_t key,
                              std::function<void(Tavrix::Event&)> f) {
    return Tavrix::EventListener::Keyed(keeper, key, std::move(f));
}
}  // namespace

void RowKeeper::OnPlay(Tavrix::EventDispatcher* dispatcher, Engine::Behaviour* owner,
                       Engine::Transform* row) {
    if (!dispatcher || !owner || !row) return;
    dispatcher_ = dispatcher;
    owner_ = owner;
    row_ = row;
    const std::uintptr_t key = nextKey_++;
    pending_.push_back({key, row->localPosition()});
    dispatcher->Register(GameplayEvent::INIT_GAMEPLAY,
                         OneShot(this, key, [this, key](Tavrix::Event&) { Fire(key); }), 100);
}

void RowKeeper::Fire(std::uintptr_t key) {
    const auto at = std::find_if(pending_.begin(), pending_.end(),
                                 [key](const Pending& p) { return p.key == key; });
    if (at == pending_.end()) return;
    const Engine::Vector3 position = at->position;
    pending_.erase(at);
    dispatcher_->Unregister(GameplayEvent::INIT_GAMEPLAY, OneShot(this, key, [](Tavrix::Event&) {}));
    Engine::Behaviour* owner = owner_.get();
    if (owner && row_ && owner->isActiveAndEnabled()) owner->StartCoroutine(Restore(row_, position));
}

Engine::Routine RowKeeper::Restore(Engine::Ref<Engine::Transform> row, Engine::Vector3 position) {
    co_await Engine::WaitForEndOfFrame();
    if (Engine::Transform* t = row.get()) Tavrix::TransformExtension::SetLocalPositionChecked(t, position);
}

void RowKeeper::Stop() {
    if (dispatcher_)
        for (const Pending& p : pending_)
            dispatcher_->Unregister(GameplayEvent::INIT_GAMEPLAY,
                                    OneShot(this, p.key, [](Tavrix::Event&) {}));
    pending_.clear();
}

}  // namespace Charadix
