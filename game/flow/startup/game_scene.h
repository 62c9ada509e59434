#pragma once
// The game's one scene, built by code: the start-up object first (so it is
// gone last, after everything that holds on to its registry) with the
// action manager, the canvas with the menu (its sections, the dimming
// overlay, the deck event hub's layer, the cover panel, the custom-deck
// editor and the bottom cards' layer) under the views ("InitLoader", which
// covers the menu until it is ready, and "MainMenu"), the round's layer (the round container with its round
// screen and results) over them, the splash and the popups layer with the
// game's popup templates and the campaign popup queue, the event system,
// the platform's components (its provider, the platform-event handler,
// analytics, the crash-report starter), the network monitor, the sound
// manager, the device's pose, the round's video files and its recorder,
// and the developer tools when they are shown. The scene components that
// code finds in the registry are listed by a GameComponentRegisterer
// beside Bootstrap. Developer round settings, when any were chosen, are
// installed once the registry is up.
//
// An application calls InstallDesktopPlatform once, then GameScene::Build,
// then drives frames; the first frame enters the flow.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/common/components_provider.h"
#include "game/common/debug_settings.h"
#include "game/flow/startup/bootstrap.h"
#include "game/flow/views/startup_views.h"
#include "game/flow/views/view_manager.h"

namespace Tavrix {
class AppSettings;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Charadix {

class AvailableLocales;
class DeviceOrientationProxy;
class UIGameplay;
class FileManager;
class GameplayRecorder;
class DeckDetailsAnimationManager;
class UIMainMenuManager;

// The desktop's platform: the offline implementation, signed in as the
// development profile the settings describe, and the store and terms
// addresses the popups open.
void InstallDesktopPlatform(const Tavrix::AppSettings& settings);

struct GameSceneOptions {
    // The locales the game may select, and the one it falls back to; any
    // not known to the localisation yet is added. With none selected, the
    // fallback is.
    std::vector<std::string> localeCodes{"en", "fr-FR", "es", "ar"};
    std::string fallbackLocale = "en";
    // The start-up texts' language; empty: the selected locale's.
    std::string language;
    // None: the start-up language's own (StartupTexts::For).
    std::optional<StartupTexts> texts;
    // The developer's round choices (a shorter round, ...); none by default.
    DebugOptions debug;
};

struct GameScene {
    static GameScene Build(const GameSceneOptions& options = {});
    // Destroys what Build made, last made first.
    void Teardown();

    Engine::Ref<Bootstrap> bootstrap;
    Engine::Ref<ComponentsProvider> provider;
    Engine::Ref<AvailableLocales> locales;
    Engine::Ref<SimpleViewManager> viewManager;
    Engine::Ref<UIInitLoader> loader;
    Engine::Ref<StartupSplash> splash;
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::SceneObject> mainMenuView;
    // The menu's controller (the main-menu state's) and its deck event hub.
    Engine::Ref<UIMainMenuManager> menuManager;
    Engine::Ref<DeckDetailsAnimationManager> deckDetails;
    Engine::Ref<Tavrix::SFX::SoundManager> soundManager;
    Engine::Ref<DeviceOrientationProxy> deviceOrientation;
    Engine::Ref<UIGameplay> gameplayContainer;
    Engine::Ref<FileManager> videoFiles;
    Engine::Ref<GameplayRecorder> recorder;
    // Null unless a developer choice was made.
    Engine::Ref<DebugSettings> debugSettings;
    // The developer tools' canvas; null unless they are shown.
    Engine::Ref<Engine::SceneObject> debugTools;
    std::vector<Engine::Ref<Engine::SceneObject>> roots;
};

}  // namespace Charadix
