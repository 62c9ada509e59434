#pragma once
// The game's one scene, built by code: the start-up object first (so it is
// gone last, after everything that holds on to its registry), the canvas
// with its views ("InitLoader", "MainMenu"), the splash and the popups
// layer, the event system, the platform's components (its provider, the
// platform-event handler, analytics, the crash-report starter) and the
// network monitor. The scene components that code finds in the registry
// are listed by a GameComponentRegisterer beside Bootstrap.
//
// An application calls InstallDesktopPlatform once, then GameScene::Build,
// then drives frames; the first frame enters the flow.

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/common/components_provider.h"
#include "game/flow/startup/bootstrap.h"
#include "game/flow/views/startup_views.h"
#include "game/flow/views/view_manager.h"

namespace Tavrix {
class AppSettings;
}

namespace Charadix {

class AvailableLocales;

// The desktop's platform: the offline implementation, signed in as the
// development profile the settings describe.
void InstallDesktopPlatform(const Tavrix::AppSettings& settings);

struct GameSceneOptions {
    // The locales the game may select, and the one it falls back to; any
    // not known to the localisation yet is added. With none selected, the
    // fallback is.
    std::vector<std::string> localeCodes{"en", "fr-FR", "es", "ar"};
    std::string fallbackLocale = "en";
    // The start-up texts' language; empty: the selected locale's.
    std::string language;
    StartupTexts texts;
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
    std::vector<Engine::Ref<Engine::SceneObject>> roots;
};

}  // namespace Charadix
