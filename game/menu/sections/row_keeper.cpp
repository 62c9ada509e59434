/*
 * Puts a row back at its scroll once a round has started. OnPlay stores the scroll under a fresh
 * key and registers a listener for it; Fire uses up that entry and starts Restore on the owner,
 * which waits for the end of the frame and then moves the content. Stop drops the entries that
 * have not fired.
 */
#include "game/menu/sections/row_keeper.h"

#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

namespace {
// The content's rest is half its width in from the row's start.
Engine::Vector2 ScrollOf(const Engine::RectTransform& content) {
    // A content 900 wide at x 300 has a scroll of 300 - 450 = -150. If it has grown to 1100 by the
    // time of Restore, it goes to 550 - 150 = 400, the same distance from its first slot.
    const Engine::Vector2 at = content.anchoredPosition();
    return Engine::Vector2(at.x - content.sizeDelta().x * 0.5f, at.y);
}

// The keeper and the key identify the listener, so unregistering can pass an empty function.
Tavrix::EventListener OneShot(RowKeeper* keeper, std::uintptr_t key,
                              std::function<void(Tavrix::Event&)> f) {
    return Tavrix::EventListener::Keyed(keeper, key, std::move(f));
}
}  // namespace

void RowKeeper::OnPlay(Tavrix::EventDispatcher* dispatcher, Engine::Behaviour* owner,
                       Engine::Transform* row) {
    auto* content = Engine::ComponentCast<Engine::RectTransform>(row);
    if (!dispatcher || !owner || !content) return;
    dispatcher_ = dispatcher;
    owner_ = owner;
    row_ = row;
    const std::uintptr_t key = nextKey_++;
    pending_.push_back({key, ScrollOf(*content)});
    dispatcher->Register(GameplayEvent::INIT_GAMEPLAY,
                         OneShot(this, key, [this, key](Tavrix::Event&) { Fire(key); }), 100);
}

void RowKeeper::Fire(std::uintptr_t key) {
    const auto at = std::find_if(pending_.begin(), pending_.end(),
                                 [key](const Pending& p) { return p.key == key; });
    if (at == pending_.end()) return;
    // Copied out first, because the erase invalidates the iterator.
    const Engine::Vector2 scroll = at->scroll;
    pending_.erase(at);
    dispatcher_->Unregister(GameplayEvent::INIT_GAMEPLAY, OneShot(this, key, [](Tavrix::Event&) {}));
    Engine::Behaviour* owner = owner_.get();
    if (owner && row_ && owner->isActiveAndEnabled()) owner->StartCoroutine(Restore(row_, scroll));
}

Engine::Routine RowKeeper::Restore(Engine::Ref<Engine::Transform> row, Engine::Vector2 scroll) {
    co_await Engine::WaitForEndOfFrame();
    if (auto* content = Engine::ComponentCast<Engine::RectTransform>(row.get()))
        content->setAnchoredPosition(
            Engine::Vector2(content->sizeDelta().x * 0.5f + scroll.x, scroll.y));
}

void RowKeeper::Stop() {
    if (dispatcher_)
        for (const Pending& p : pending_)
            dispatcher_->Unregister(GameplayEvent::INIT_GAMEPLAY,
                                    OneShot(this, p.key, [](Tavrix::Event&) {}));
    pending_.clear();
}

}  // namespace Charadix
