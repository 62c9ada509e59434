#pragma once
// The developer tools as a panel over the game, built by code in the look:
// the test-build notice, the device's orientation, the platform's debug
// buttons, the permission test, the two round-bound buttons and the popup
// list; and on a second page, the menu's panels that no game screen holds
// yet (each shown over the game on a stage under the pages) and a sample
// campaign message for the menu's popup queue. A "DEV" button in the
// screen's corner opens and closes the panel.
// The panel is a debug element: it is there exactly while DebugTools::Shown
// holds (the game: started with --debug-tools; the developer programs: that,
// or a debug build), and removes itself otherwise.

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/flow/devtools/debug_widgets.h"
#include "game/flow/devtools/panel_showcase.h"

namespace Charadix {

struct DebugToolsPanel {
    // Under the parent; null when the tools are not shown.
    Engine::Ref<Engine::RectTransform> root;
    // What the toggle opens and closes.
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Button> toggle;
    Engine::Ref<PopupDebugDropdown> popupList;
    // The second page, closed at first, and the buttons between the pages.
    Engine::Ref<Engine::RectTransform> panelsPage;
    Engine::Ref<Engine::Button> morePanels, backToTools;
    Engine::Ref<PanelDebugDropdown> panelList;
    Engine::Ref<CampaignMessageDebugButton> campaign;
    // The full-screen layer under the pages on which the panel list builds.
    Engine::Ref<Engine::RectTransform> stage;
};

// A screen-space canvas of its own (drawn over the game's) kept across
// scene loads, holding the panel, closed; nothing when the tools are not
// shown. The panel's components reach the registry through the provider.
DebugToolsPanel InstallDebugTools(ComponentsProvider* provider);

// The game's popups over a canvas of their own (under the panel's), kept
// across scene loads, for a host without the game's scene: its popup
// manager and factory, with every popup of the game's list, registered.
void InstallDebugPopups(Tavrix::GameComponents& registry);

// The panel under a parent, open.
DebugToolsPanel BuildDebugToolsPanel(Engine::Transform* parent, ComponentsProvider* provider);

}  // namespace Charadix
