#pragma once
// The round's scene data, built by code in the game's look: the round
// container holding the round screen (the presenter, its two cards and the
// snow) with the recording-permission and photo-print name screens behind
// the cards, the back key's prompt; and the menu's dimming overlay, which
// stands between the main menu and the deck details or the round.
//
// How the game puts the round in its scene, once, before the first round:
//   RoundTexts::Add();                                  // the scene's texts
//   BuildMainMenuOverlay(menuLayer, provider);          // over the menu, under the deck details
//   GameplayScene round = BuildGameplayScene(roundLayer, provider);  // over both
//   registry.Register(round.container);                 // the round state's IGameplayContainer
//   round.screen.manager->resultScreen = <the results screen built under round.screen.rect>;
// Both layers are stretched over the landscape canvas of 1280 reference
// units' height; `provider` carries the registry with the "app" event
// dispatcher and the game's local data.

#include <optional>
#include <string>

#include "engine/scene/rect_transform.h"
#include "game/common/components_provider.h"
#include "game/round/container/ui_gameplay.h"
#include "game/round/container/ui_main_menu_overlay.h"
#include "game/round/permissions/ui_camera_permissions_screen.h"
#include "game/round/photoprint/ui_lumigram_screen.h"
#include "game/round/screens/key_hint.h"
#include "game/round/screens/round_screen.h"

namespace Charadix {

struct GameplaySceneOptions {
    // Where the permission screen's explanatory clip is kept (and made
    // when missing); none: the cache folder's (TutorialClip::DefaultPath).
    // Empty: no clip, the poster only.
    std::optional<std::string> tutorialClipPath;
};

struct GameplayScene {
    UIGameplay* container = nullptr;
    RoundScreen screen;
    UICameraPermissionsScreen* permissionScreen = nullptr;
    UILumigramScreen* nameScreen = nullptr;
    KeyHint* backKeyHint = nullptr;
};

// The key of the back key's prompt in the game's string table.
inline constexpr const char* BACK_TO_MENU_KEY = "BackToMenuKey";

// The container under `parent` (the round's layer, over the menu), stretched
// over it and switched off until the round state switches it on. Everything
// under it is in place, so its first activation wakes the presenter with
// its screens.
GameplayScene BuildGameplayScene(Engine::RectTransform* parent, ComponentsProvider* provider,
                                 const GameplaySceneOptions& options = {});

// The dimming overlay under `parent`, stretched over it: it wakes (and
// switches its layer off) with its parent.
UIMainMenuOverlay* BuildMainMenuOverlay(Engine::RectTransform* parent, ComponentsProvider* provider);

}  // namespace Charadix
