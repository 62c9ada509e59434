#pragma once
// Making the menu's deck boxes: a slot (`UIDeckContainer`) cloned from its
// template under a row, and a box (`UIDeckIcon`) cloned from its template
// inside it. Sections and the layout make every box of the menu this way.

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/deckbox/ui_deck_icon.h"

namespace Charadix {

// A clone of a template root under `parent`, shown, at the template's
// anchored position and size.
Engine::SceneObject* InstantiateUnder(const Engine::SceneObject* source, Engine::Transform* parent);

// A new slot cloned from its template under `parent`, and a new box cloned
// from its template inside it, both shown; the box is not bound to a deck
// nor assigned to the slot yet. Nulls when a template is missing or does
// not carry its component.
struct NewDeckBox {
    UIDeckContainer* container = nullptr;
    UIDeckIcon* box = nullptr;
    explicit operator bool() const { return container && box; }
};
NewDeckBox InstantiateDeckBox(const Engine::SceneObject* containerTemplate,
                              const Engine::SceneObject* boxTemplate, Engine::Transform* parent);

// The slot object a box sits in; null for none.
Engine::SceneObject* SlotObject(const UIDeckIcon* box);

}  // namespace Charadix
