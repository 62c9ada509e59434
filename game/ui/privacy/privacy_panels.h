#pragma once
// The privacy panel the menu's footer shows (and the round and the flow may
// show), built in the look: a paper card with the title and the message at
// the start and the sale-of-information switch at the end.

#include "engine/scene/transform.h"

namespace Engine {
class Camera;
}

namespace Charadix {

class ComponentsProvider;
class UISellInformationPanel;

namespace PrivacyPanels {

// The width the card takes in the menu (the 720-unit-wide portrait screen
// less its margins).
inline constexpr float kPanelWidth = 656;

// Builds the panel under `parent` and sets it up at once (hidden where the
// privacy law does not apply). The camera is the canvas's, when it has one.
UISellInformationPanel* BuildSellInformationPanel(Engine::Transform* parent,
                                                  ComponentsProvider* provider,
                                                  Engine::Camera* uiCamera = nullptr,
                                                  float width = kPanelWidth);

}  // namespace PrivacyPanels
}  // namespace Charadix
