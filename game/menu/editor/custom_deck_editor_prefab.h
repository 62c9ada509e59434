#pragma once
// The custom-deck editor as the menu's scene builds it, in the game's look:
// a paper sheet over the lower part of the screen (the open deck box moves
// up above it) with a band holding the title and the count of words, a
// hint line (swipe to erase, or hold and drag to move), the list of words
// in a scroll view and, resting at the bottom, the input card the player
// pulls up (or opens with Return) to write a word.
//
// Sizes are in the menu canvas's 1280-unit reference height.

#include <string>

#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "game/menu/editor/editor_texts.h"

namespace Charadix {

class ComponentsProvider;
class UIBuildYourOwnDeckManager;

namespace CustomDeckEditorPrefab {

// The sheet's height on the screen, and a word row's.
inline constexpr float kSheetHeight = 760;
inline constexpr float kRowHeight = 80;

// The editor stretched over `parent` (the menu's canvas, drawn above the
// deck event hub's layer), closed; it listens for the deck box's request.
// Its texts are in the language given (mirrored for one read right to left).
UIBuildYourOwnDeckManager* BuildEditor(Engine::Transform* parent, ComponentsProvider* provider,
                                       Engine::Camera* uiCamera,
                                       const std::string& language = EditorTexts::SelectedLanguage());

}  // namespace CustomDeckEditorPrefab
}  // namespace Charadix
