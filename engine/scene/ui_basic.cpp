/*
 * Runs the click listeners only while the button accepts a press.
 */
#include "engine/scene/ui_basic.h"

namespace Engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace Engine
