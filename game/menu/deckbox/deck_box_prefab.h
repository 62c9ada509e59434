#pragma once
// The deck box, its slot and the deck event hub as the menu's scene builds
// them, in the game's look: a box whose cover is the deck's picture on a
// thickness that shifts with its place on screen, and whose back holds the
// title, the description, the round's length, the play button (with its
// keys) and a fan of sample cards; a user-built deck's back also edits its
// title and description and leads to its words and its cover photo. The
// featured variant shows a hand of cards out of the box's top.
//
// The box is laid out at its opened size (kOpenSize) and shown in a slot
// as a miniature of it (DeckBoxFit). Sections, the carousel and the layout
// make boxes and slots from the prefabs registered here; the menu screen
// puts the hub's layer over everything else it shows.

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"
#include "game/ui/look/icons.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

class ComponentsProvider;
class DeckDetailsAnimationManager;
class ICoverEditor;

namespace DeckBoxPrefab {

inline constexpr const char* DeckIconPath = "Menu/DeckIcon";
inline constexpr const char* FeaturedDeckIconPath = "Menu/FeaturedDeckIcon";
inline constexpr const char* DeckContainerPath = "Menu/DeckContainer";

// An opened box, in the screens' 1280-unit reference height.
inline constexpr Engine::Vector2 kOpenSize{600, 800};
// A slot of a deck row.
inline constexpr Engine::Vector2 kSlotSize{240, 320};

// Fills a template root: a deck box (UIDeckIcon) with its faces and tweens.
void BuildDeckIcon(Engine::SceneObject& root, ComponentsProvider* provider, bool featured);
// Fills a template root: a slot (UIDeckContainer) of kSlotSize.
void BuildDeckContainer(Engine::SceneObject& root);
// Registers the three templates under their paths (once; later calls do nothing).
void RegisterPrefabs(ComponentsProvider* provider);

// A small key cap at (x, y) in `parent`: the key's name (the label returned)
// and the action's icon, on one chip that reads on any picture.
Look::LookText* KeyHint(Engine::Transform* parent, const char* name, const std::string& key,
                        Look::Icon icon, float x, float y);

// The hub on a layer stretched over `parent` (the menu's canvas), with its
// click blocker under the layer; the cover editor may be null.
DeckDetailsAnimationManager* BuildDeckDetailsLayer(Engine::Transform* parent,
                                                   ComponentsProvider* provider,
                                                   ICoverEditor* coverEditor);

}  // namespace DeckBoxPrefab
}  // namespace Charadix
