#pragma once
// One horizontal row of deck boxes: its scroll view and the parent of its
// deck slots. The boxes of the row ask it whether the menu has frozen the
// row (wholly off screen).

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "game/menu/deckbox/deck_row_scroll.h"
#include "game/menu/scroll/freezable_scroll_rect.h"

namespace Charadix {

class DeckScrollList : public Engine::Behaviour, public IDeckRowScroll {
  public:
    DeckScrollList() = default;
    DeckScrollList(const DeckScrollList&) = default;
    DeckScrollList& operator=(const DeckScrollList&) = default;

    Engine::Ref<FreezableScrollRect> scroll;
    // Parent of the row's deck slots.
    Engine::Ref<Engine::RectTransform> container;

    bool isFreezed() const override {
        const FreezableScrollRect* s = scroll.get();
        return s && s->isFreezed;
    }

  protected:
    void RemapReferences(const Engine::CloneMap& map) override {
        scroll = map.Remap(scroll);
        container = map.Remap(container);
    }
};

}  // namespace Charadix
