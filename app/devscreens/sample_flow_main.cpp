// charadix-sample-flow: the framework template's sample flow over its
// scenes (main menu, level selector, gameplay, with the loading scene
// between them), in a window or rendered headless. --scene opens one scene
// on its own, as a developer would, and the flow starts there.
//
//   charadix-sample-flow [--scene NAME] [--debug-tools] [--seconds S | --press NAME]...
//                        [--screenshot FILE.png] [--size WIDTHxHEIGHT]

#include <cstdio>
#include <string>
#include <vector>

#include "app/devscreens/screen_program.h"
#include "app/identity.h"
#include "engine/scene/scene_manager.h"
#include "framework/services/storage/app_settings.h"
#include "game/common/debug_settings.h"
#include "game/flow/devtools/debug_tools_panel.h"
#include "game/flow/registration.h"
#include "game/flow/sample/sample_names.h"
#include "game/flow/sample/sample_scenes.h"
#include "platform/devtools/debug_tools.h"

namespace {

constexpr const char* kProgram = "charadix-sample-flow";
// The flags listed here are handled in three places: the debug option parser, the screen option
// parser and the loop in main. A flag added to one of them needs its line here.
constexpr const char* kUsage =
    "Usage: charadix-sample-flow [--scene NAME] [--debug-tools] [--seconds S | --press NAME]...\n"
    "                            [--screenshot FILE.png] [--size WIDTHxHEIGHT]\n"
    "\n"
    "Runs the framework template's sample flow: a main menu, a level selector of\n"
    "twenty levels and a gameplay that counts wins and losses, with the loading\n"
    "scene between them.\n"
    "\n"
    "  --scene NAME           open this scene on its own: MainMenuScene,\n"
    "                         LevelSelectorScene or GameplayScene (default: from\n"
    "                         the start)\n"
    "  --debug-tools          the developer tools' panel over the scenes\n"
    "  --seconds S            run S seconds (0 to 600) before the next step\n"
    "  --press NAME           press the button of that object name (\"Play Button\",\n"
    "                         \"Level 7\", ...); the steps run in the order given\n"
    "  --screenshot FILE.png  render headless into a PNG file after the steps (one\n"
    "                         second without any) and exit\n"
    "  --size WIDTHxHEIGHT    the window or image size in pixels (default 1200x800,\n"
    "                         1920x1280 for a screenshot)\n"
    "  --help                 show this help and exit\n";

}  // namespace

int main(int argc, char** argv) {
    Charadix::SetProductIdentity();
    Charadix::RegisterFlow();
    // A modifiable copy without the program name. The two parsers below remove the arguments they
    // handle, and what is left must be understood by the loop further down.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looks through all arguments before any parsing, so help is shown even beside a malformed
    // option, and also when -h stands as another option's value.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    std::string error;
    const auto debug = Charadix::DebugOptions::FromCommandLine(Tavrix::AppSettings::Load(), args, &error);
    // An empty result means the arguments were refused, and error then holds the text to show.
    if (!debug) return Charadix::DevScreens::UsageError(kProgram, error, kUsage);
    const auto screen = Charadix::DevScreens::TakeScreenOptions(args, &error);
    if (!screen) return Charadix::DevScreens::UsageError(kProgram, error, kUsage);
    // Used when --scene is not given, so the flow runs from its start.
    std::string scene = Charadix::Sample::SampleScenes::Boot;
    // With "--scene GameplayScene --size 800x600", the screen parser has taken the size by now;
    // the loop sees two arguments, consumes both in one turn and ends.
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --scene at the very end has no value, fails the bounds test and is reported below as
        // an unexpected argument. If it is given more than once, each name is checked and the last
        // one is used.
        if (args[i] == "--scene" && i + 1 < args.size()) {
            scene = args[++i];
            // The comparison is exact, including case. A new scene that should open on its own has
            // to be added here and in kUsage.
            const bool known = scene == Charadix::Sample::SampleScenes::MainMenu ||
                               scene == Charadix::Sample::SampleScenes::LevelSelector ||
                               scene == Charadix::Sample::SampleScenes::Gameplay;
            if (!known)
                return Charadix::DevScreens::UsageError(kProgram, "--scene '" + scene + "' is no sample scene",
                                                        kUsage);
        } else {
            return Charadix::DevScreens::UsageError(kProgram, "unexpected argument '" + args[i] + "'",
                                                    kUsage);
        }
    }
    // Only ever switches the panel on; without the option the shown state is left as it is.
    if (debug->debugTools) Charadix::DebugTools::SetShown(true);
    // The callback captures by reference, which holds because scene is a local of main and
    // outlives this call. The result of RunScreen becomes the exit code.
    return Charadix::DevScreens::RunScreen(kProgram, "Charadix template sample", *screen, [&] {
        Engine::SceneManager::LoadScene(scene);
        // Called with or without --debug-tools; the option only affects the SetShown call above.
        Charadix::InstallDebugTools(Charadix::Sample::SampleProvider());
    });
}
