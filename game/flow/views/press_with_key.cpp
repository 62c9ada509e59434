/*
 * Presses the object's button at most once a frame, however many of its keys go down together.
 */
#include "game/flow/views/press_with_key.h"

#include "engine/ui/selectable.h"

namespace Charadix {

void PressWithKey::Update() {
    for (Engine::KeyCode key : keys) {
        if (!Engine::Input::GetKeyDown(key)) continue;
        if (auto* button = GetComponent<Engine::Button>()) button->Press();
        return;
    }
}

}  // namespace Charadix
