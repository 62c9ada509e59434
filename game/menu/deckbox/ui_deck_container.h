#pragma once
// The slot a deck box belongs to inside a deck row. A box that comes back
// from an animation is re-parented to its slot.

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"

namespace Charadix {

class UIDeckIcon;

class UIDeckContainer : public Engine::Behaviour {
  public:
    UIDeckIcon* deckIcon() const noexcept { return deckIcon_.get(); }
    // Its own rect, taken when it is created.
    Engine::RectTransform* rectTransform() const;

    // Stores the box; with changeParent the box also moves under the slot
    // (keeping its place in the world) and takes the slot as its own.
    void AssignDeck(UIDeckIcon* deckIcon, bool changeParent);
    // Forgets the box (the box keeps its parent).
    void ReleaseDeck();

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::Ref<UIDeckIcon> deckIcon_;
    Engine::Ref<Engine::RectTransform> rectTransform_;
};

}  // namespace Charadix
