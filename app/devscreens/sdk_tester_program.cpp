// charadix-sdk-tester (and charadix --sdk-tester): the platform SDK's test screen against the offline
// platform a desktop runs (signed in as the development profile of the
// settings), in a window or rendered headless; with --debug-tools the
// developer tools' panel over it.
//
//   charadix-sdk-tester [--debug-tools] [--round-seconds N] [--seconds S | --press NAME]...
//                       [--screenshot FILE.png] [--size WIDTHxHEIGHT]

#include "app/devscreens/sdk_tester_program.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/devscreens/screen_program.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/app_settings.h"
#include "game/common/components_provider.h"
#include "game/common/debug_settings.h"
#include "engine/ui/canvas.h"
#include "game/flow/devtools/debug_tools_panel.h"
#include "game/flow/registration.h"
#include "game/flow/startup/game_scene.h"
#include "game/ui/look/look.h"
#include "game/ui/testscreens/sdk_tester_screen.h"
#include "platform/devtools/debug_tools.h"
#include "platform/sdk/sdk_provider.h"

namespace {

constexpr const char* kProgram = "charadix-sdk-tester";
// The limits and default sizes here repeat values kept in screen_program.cpp and ScreenOptions, so
// a change there has to be made here too.
constexpr const char* kUsage =
    "Usage: charadix-sdk-tester [--debug-tools] [--round-seconds N] [--seconds S | --press NAME]...\n"
    "                           [--screenshot FILE.png] [--size WIDTHxHEIGHT]\n"
    "\n"
    "Shows the platform SDK's test screen against the offline platform of this\n"
    "desktop: sign-in, the access button, the locale, cloud-save slots, the\n"
    "save-and-read loop, player identities, stats and leaderboards.\n"
    "\n"
    "  --debug-tools          the developer tools' panel over the screen (its DEV\n"
    "                         button opens it)\n"
    "  --round-seconds N      the developer's round length, 0 to 3600 seconds\n"
    "  --seconds S            run S seconds (0 to 600) before the next step\n"
    "  --press NAME           press the button of that object name (checkUserAuth,\n"
    "                         saveReadLoop, ...); the steps run in the order given\n"
    "  --screenshot FILE.png  render headless into a PNG file after the steps (one\n"
    "                         second without any) and exit\n"
    "  --size WIDTHxHEIGHT    the window or image size in pixels (default 1200x800,\n"
    "                         1920x1280 for a screenshot)\n"
    "  --help                 show this help and exit\n";

// What the developer tools reach: the "app" dispatcher and a popup
// manager and factory over a layer of their own, kept across scene loads.
struct DevRegistry {
    // Members are destroyed in reverse order: the provider goes first, then the registry it points
    // to, then the dispatcher registered in that registry by address. Keep this order when adding
    // members.
    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents registry;
    Engine::Ref<Charadix::ComponentsProvider> provider;
};

}  // namespace

namespace Charadix::DevScreens {

// Each reader of options takes its own out of `args`, and whatever is left at the end is an error.
// All of this comes before RunScreen, so bad usage returns 2 without opening a window or writing a
// picture.
int RunSdkTester(std::vector<std::string> args) {
    Charadix::RegisterFlow();
    // Help wins over everything else, wherever it stands: it is looked for before any option is
    // read, so even "--press --help" prints the usage and returns 0.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    const Tavrix::AppSettings settings = Tavrix::AppSettings::Load();
    std::string error;
    // Has to come before TakeScreenOptions only for the order in which errors are reported; both
    // share `error`, and each failure returns at once.
    const auto debug = Charadix::DebugOptions::FromCommandLine(settings, args, &error);
    if (!debug) return Charadix::DevScreens::UsageError(kProgram, error, kUsage);
    const auto screen = Charadix::DevScreens::TakeScreenOptions(args, &error);
    if (!screen) return Charadix::DevScreens::UsageError(kProgram, error, kUsage);
    // Only the first leftover is named, so a command line with two unknown arguments reports them
    // one run at a time.
    if (!args.empty())
        return Charadix::DevScreens::UsageError(kProgram, "unexpected argument '" + args.front() + "'",
                                                kUsage);
    // The flag only ever turns the tools on. The build step below asks DebugTools::Shown() instead
    // of the flag, so tools already shown by other means get their panel as well.
    if (debug->debugTools) Charadix::DebugTools::SetShown(true);

    // Held outside the build function because the registry and provider keep being used after it
    // returns, while the screen runs. It lives until RunScreen is done, and its address stays
    // fixed for the pointers taken below.
    auto dev = std::make_unique<DevRegistry>();
    // The lambda captures by reference, which holds because RunScreen calls it before returning,
    // while `settings`, `debug` and `dev` still exist.
    return Charadix::DevScreens::RunScreen(kProgram, "Charadix platform SDK tester", *screen, [&] {
        Charadix::InstallDesktopPlatform(settings);
        Engine::SceneObject* platform = Engine::SceneObject::Create("Platform");
        // The object carries the SDK provider and the event system, so it must outlive a scene
        // load.
        Engine::Object::DontDestroyOnLoad(platform);
        platform->AddComponent<Vantor::SdkProvider>();
        platform->AddComponent<Engine::EventSystem>();
        Charadix::BuildSdkTesterScreen();
        if (!Charadix::DebugTools::Shown()) return;
        // Registered under its interface and by address, before the two install calls below are
        // handed the registry.
        dev->registry.RegisterAs<Tavrix::IEventDispatcher>(&dev->dispatcher);
        Charadix::InstallDebugSettings(*debug, dev->registry);
        Charadix::InstallDebugPopups(dev->registry);
        dev->provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        dev->provider->setComponents(&dev->registry);
        // Passes a plain pointer; the Ref in `dev` is what keeps the provider alive here. It
        // already has its registry by now, so the tools never receive a provider without one.
        Charadix::InstallDebugTools(dev->provider.get());
    });
}

}  // namespace Charadix::DevScreens
