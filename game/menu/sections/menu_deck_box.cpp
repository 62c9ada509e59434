#include "game/menu/sections/menu_deck_box.h"

#include "engine/scene/scene_object.h"

namespace Charadix {

NewDeckBox InstantiateDeckBox(const Engine::SceneObject* containerTemplate,
                              const Engine::SceneObject* boxTemplate, Engine::Transform* parent) {
    NewDeckBox made;
    if (!containerTemplate || !boxTemplate || !parent) return made;
    Engine::SceneObject* slot = Engine::SceneObject::Instantiate(containerTemplate, parent);
    slot->SetActive(true);
    made.container = slot->GetComponent<IMenuDeckContainer>();
    Engine::SceneObject* box = Engine::SceneObject::Instantiate(boxTemplate, slot->transform());
    box->SetActive(true);
    made.box = box->GetComponent<IMenuDeckBox>();
    if (!made) {
        Engine::Object::Destroy(slot);
        return {};
    }
    return made;
}

}  // namespace Charadix
