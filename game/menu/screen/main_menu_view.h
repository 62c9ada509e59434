#pragma once
// The main menu's scene, built by code in the game's look: the night
// background, the vertical scroll of sections (the layout fills it), the
// top bar drawn over its top, the side borders, the key hints and the focus
// ring of the keyboard and gamepad, the confetti, the deck event hub's
// layer, the menu controller with its music source and the snapshot, and
// the templates the layout clones. The menu controller's Init builds the
// layout once the content is loaded.

#include <string>

#include "engine/scene/rect_transform.h"
#include "game/menu/layout/ui_layout_manager.h"
#include "game/menu/screen/menu_navigator.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/menu/controller/ui_main_menu_snapshot_controller.h"
#include "game/menu/deckbox/deck_details_animation_manager.h"
#include "game/menu/sections/section_templates.h"

namespace Charadix {

class ComponentsProvider;

struct MainMenuView {
    Engine::RectTransform* root = nullptr;
    UILayoutManager* layout = nullptr;
    UIMainMenuManagerScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* topBar = nullptr;
    MenuNavigator* navigator = nullptr;
    SectionTemplates templates;
    // The deck event hub, its layer over the menu.
    DeckDetailsAnimationManager* hub = nullptr;
    // The screen's controller (on the root, beside the layout), its side
    // borders and the menu's snapshot.
    UIMainMenuManager* manager = nullptr;
    UISideBorders* sideBorders = nullptr;
    UIMainMenuSnapshotController* snapshot = nullptr;
};

// Builds the menu under `parent` (stretched over it), texts in `language`.
MainMenuView BuildMainMenuView(Engine::Transform* parent, ComponentsProvider* provider,
                               const std::string& language);

// A screen-space canvas over the whole screen, 1280 units high whatever the
// window, with the hit test the menu's pointer events need (and an event
// system when the scene has none).
Engine::RectTransform* MakeMenuCanvas();

}  // namespace Charadix
