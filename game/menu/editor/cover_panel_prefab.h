#pragma once
// The cover-photo panel as the menu's scene builds it, in the game's look:
// a paper card across the bottom of the screen, under the deck box moved
// up for it, with the camera and picture buttons and their keys, the done
// button, the hints for moving, zooming and turning the photo with a mouse
// or fingers, and the line that explains a refused picture.

#include <string>

#include "engine/scene/transform.h"
#include "game/menu/editor/editor_texts.h"

namespace Charadix {

class UICustomizeCoverManager;

namespace CoverPanelPrefab {

inline constexpr float kPanelHeight = 380;

// The panel stretched over `parent` (the menu's canvas, above the deck
// event hub's layer), hidden; hand it to the hub as its cover editor.
UICustomizeCoverManager* BuildCoverPanel(Engine::Transform* parent,
                                         const std::string& language = EditorTexts::SelectedLanguage());

}  // namespace CoverPanelPrefab
}  // namespace Charadix
