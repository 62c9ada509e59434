/*
 * Links a slot to its deck box and, when asked, moves the box under the slot and gives it the back
 * link.
 */
#include "game/menu/deckbox/ui_deck_container.h"

#include "engine/scene/scene_object.h"
#include "game/menu/deckbox/ui_deck_icon.h"

namespace Charadix {

void UIDeckContainer::Awake() {
    rectTransform_ = Engine::ComponentCast<Engine::RectTransform>(transform());
}

Engine::RectTransform* UIDeckContainer::rectTransform() const {
    // Falls back to a fresh lookup, for callers that come before Awake has run.
    if (Engine::RectTransform* r = rectTransform_.get()) return r;
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

void UIDeckContainer::AssignDeck(UIDeckIcon* deckIcon, bool changeParent) {
    deckIcon_ = deckIcon;
    // With a null box or changeParent false, only the stored reference changes.
    if (!changeParent || !deckIcon) return;
    deckIcon->transform()->SetParent(transform(), true);
    deckIcon->setDeckContainer(this);
}

void UIDeckContainer::ReleaseDeck() {
    deckIcon_ = nullptr;
}

void UIDeckContainer::RemapReferences(const Engine::CloneMap& map) {
    deckIcon_ = map.Remap(deckIcon_);
    rectTransform_ = map.Remap(rectTransform_);
}

}  // namespace Charadix
