/*
 * Builds the menu's deck boxes out of scene templates and finds the slot object again from a
 * finished box. A box is made slot first, because the box is cloned under the slot's transform,
 * and the pair is handed back whole or not at all.
 */
#include "game/menu/sections/menu_deck_box.h"

#include "engine/scene/scene_object.h"

namespace Charadix {

Engine::SceneObject* InstantiateUnder(const Engine::SceneObject* source, Engine::Transform* parent) {
    Engine::SceneObject* clone = Engine::SceneObject::Instantiate(source, parent);
    // A template root is built without a parent: its place is its anchored
    // position, which a clone under a parent of another size or pivot keeps.
    auto* from = Engine::ComponentCast<Engine::RectTransform>(source->transform());
    auto* to = Engine::ComponentCast<Engine::RectTransform>(clone->transform());
    if (from && to) {
        to->setAnchoredPosition(from->anchoredPosition());
        to->setSizeDelta(from->sizeDelta());
    }
    // The clone is switched on whatever the state of its template, so a template can stay hidden
    // in the scene.
    clone->SetActive(true);
    return clone;
}

NewDeckBox InstantiateDeckBox(const Engine::SceneObject* containerTemplate,
                              const Engine::SceneObject* boxTemplate, Engine::Transform* parent) {
    NewDeckBox made;
    if (!containerTemplate || !boxTemplate || !parent) return made;
    Engine::SceneObject* slot = InstantiateUnder(containerTemplate, parent);
    made.container = slot->GetComponent<UIDeckContainer>();
    Engine::SceneObject* box = InstantiateUnder(boxTemplate, slot->transform());
    made.box = box->GetComponent<UIDeckIcon>();
    // One of the clones lacks its component. Destroying the slot is enough to clear both, since
    // the box is its child.
    if (!made) {
        Engine::Object::Destroy(slot);
        return {};
    }
    return made;
}

Engine::SceneObject* SlotObject(const UIDeckIcon* box) {
    if (!box) return nullptr;
    if (UIDeckContainer* slot = box->deckContainer())
        if (Engine::RectTransform* r = slot->rectTransform()) return r->sceneObject();
    return nullptr;
}

}  // namespace Charadix
