#pragma once
// The screens of the start-up, built by code in the game's look
// (docs/look.md): the splash, and the loading view ("InitLoader") with its
// progress ring and the first-launch notice with its play button. Both are
// laid out in the screens' 1280-unit reference height, centred, so they
// hold in a tall window as in a wide one.
//
// Each builder makes its objects under the parent with their components
// asleep (the root inactive) and the scene-set fields filled; the caller
// activates the root once the registry exists.

#include <string>

#include "engine/scene/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/common/components_provider.h"
#include "game/flow/views/radial_fill_image.h"
#include "game/flow/views/startup_splash.h"
#include "game/flow/views/ui_init_loader.h"

namespace Charadix {

struct StartupTexts {
    std::string title = "Charadix";
    std::string tagline = "The word is on your forehead.";
    std::string welcome = "Welcome!";
    std::string howToPlay =
        "Hold the screen to your forehead. Friends give clues: tip it down when you guess, up "
        "to pass.";
    std::string privacy =
        "By playing you accept our terms and privacy policy. You can refuse the sharing of "
        "your data in the settings.";
    std::string play = "Play";
    std::string playKey = "Press Enter to play";

    // The texts in a language the game speaks ("ar", "he", ...); English
    // for any other.
    static StartupTexts For(const std::string& language);
};

struct InitLoaderView {
    Engine::RectTransform* root = nullptr;  // named "InitLoader"
    UIInitLoader* loader = nullptr;
    RadialFillImage* ring = nullptr;
    Engine::Button* playButton = nullptr;
};
InitLoaderView BuildInitLoaderView(Engine::Transform* parent, ComponentsProvider* provider,
                                   const std::string& language, const StartupTexts& texts = {});

struct SplashView {
    Engine::RectTransform* root = nullptr;
    StartupSplash* splash = nullptr;
};
SplashView BuildSplash(Engine::Transform* parent, ComponentsProvider* provider,
                       const std::string& language, const StartupTexts& texts = {});

}  // namespace Charadix
