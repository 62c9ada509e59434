// Shows the sample screen: in a window, or rendered once headless and
// written as PNG with --screenshot FILE; --gallery DIR renders every page
// of the widget gallery headless into DIR as PNG files.
//
//   charadix-ui-demo [--screenshot FILE.png] [--size WIDTHxHEIGHT] [--gallery DIR] [--help]

#include <charconv>
#include <filesystem>
#include <system_error>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/demo/gallery.h"
#include "app/demo/sample_screen.h"
#include "app/identity.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/scene/scene.h"
#include "engine/sdl/render_device.h"
#include "engine/sdl/window.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/system/screen.h"

namespace {

// The same limit is written out in kUsage and in the --size error message, so a change here has to
// be made there too.
constexpr int kMaxSide = 8192;

constexpr const char* kUsage =
    "Usage: charadix-ui-demo [--screenshot FILE.png] [--size WIDTHxHEIGHT] [--gallery DIR]\n"
    "\n"
    "Shows the renderer's sample screen (an image, a nine-sliced panel, a scroll\n"
    "list and left-to-right and right-to-left text) in a window.\n"
    "\n"
    "  --screenshot FILE.png  render one frame headless into a PNG file and exit\n"
    "  --size WIDTHxHEIGHT    the window or image size in pixels, each side 1 to 8192\n"
    "                         (default 360x640)\n"
    "  --gallery DIR          render every widget state of the gallery headless into\n"
    "                         DIR/<page>.png (DIR is made when missing) and exit\n"
    "  --help                 show this help and exit\n";

// Exit code 2 marks a bad command line; failures while rendering or opening a window return 1.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "charadix-ui-demo: %s\n\n%s", message.c_str(), kUsage);
    return 2;
}

// One side: decimal digits only, within 1..kMaxSide.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "640" passes, "640px" does not. A number too
    // large for int comes back as an error in ec, and the empty test stands before text[0] is
    // read.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-' ||
        text[0] == '+' || value < 1 || value > kMaxSide)
        return std::nullopt;
    return value;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first lowercase x. With "10x20x30" the height part is "20x30", which ParseSide
    // refuses.
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto w = ParseSide(text.substr(0, x)), h = ParseSide(text.substr(x + 1));
    if (!w || !h) return false;
    // Written only once both sides have parsed, so a failed call leaves the caller's values as
    // they were.
    width = *w;
    height = *h;
    return true;
}

bool EndsWithPng(std::string_view path) {
    // Five characters are the least that hold a name and the extension. This also keeps the size()
    // - 5 index below in range, where the slash test refuses "dir/.png".
    if (path.size() < 5) return false;
    std::string_view ext = path.substr(path.size() - 4);
    return ext[0] == '.' && (ext[1] == 'p' || ext[1] == 'P') && (ext[2] == 'n' || ext[2] == 'N') &&
           (ext[3] == 'g' || ext[3] == 'G') && path[path.size() - 5] != '/';
}

// A window needs a display; without one the frame loop would run unseen at
// full speed, so say so instead.
bool NoDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers show nothing, so they count as no display even when DISPLAY is set.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

// Every gallery page into DIR/<page>.png; 1 when DIR cannot be made or a file not written.
int RenderGallery(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The result of create_directories is not looked at, because this test covers every case: a
    // folder just made, one that existed already, and a path that is no folder. The error_code
    // overloads report failure without throwing.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "charadix-ui-demo: '%s' is not a folder that can be written to\n",
                     dir.c_str());
        return 1;
    }
    // One device serves all pages at the gallery's fixed size, so --size has no effect on them.
    auto device = Engine::RenderDevice::CreateHeadless(Engine::kGalleryWidth, Engine::kGalleryHeight);
    if (!device) return 1;
    Engine::DrawList list;
    for (const Engine::GalleryPage& page : Engine::GalleryPages()) {
        // Runs before every page, so nothing a page leaves behind shows up in the next one.
        Engine::ResetForGalleryPage();
        page.show();
        device->ServeCaptures();
        // show() has already played the page's input and frames, so a single drawn frame captures
        // the final state.
        device->BeginFrame(Engine::SceneRenderer::ClearColor());
        Engine::SceneRenderer::BuildDrawList(list);
        device->Draw(list);
        std::string path = (std::filesystem::path(dir) / (page.name + ".png")).string();
        if (!device->SaveScreenshot(path)) {
            std::fprintf(stderr, "charadix-ui-demo: could not write %s\n", path.c_str());
            // Stops at the first file that fails; pages written before it stay in the folder,
            // their paths already printed.
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

int NoDisplayError() {
    std::fprintf(stderr,
                 "charadix-ui-demo: no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                 "are unset, or SDL_VIDEODRIVER is offscreen or dummy).\n"
                 "Use --screenshot FILE.png to render the screen into a PNG file instead.\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Charadix::SetProductIdentity();
    std::string screenshot, gallery;
    int width = 360, height = 640;
    // Options that take a value consume the next argument whatever it looks like, so "--gallery
    // --help" names a folder called --help. A repeated option overrides the earlier one, and
    // --help only acts if no error comes before it.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--gallery") {
            if (i + 1 >= argc) return UsageError("--gallery needs a folder");
            gallery = argv[++i];
            // main reads an empty gallery string as "not asked for", so an empty name let through
            // here would open the window instead.
            if (gallery.empty()) return UsageError("--gallery needs a folder, not an empty name");
            continue;
        }
        if (arg == "--screenshot" || arg == "--size") {
            if (i + 1 >= argc) return UsageError(std::string(arg) + " needs a value");
            std::string_view value = argv[++i];
            if (arg == "--screenshot") {
                if (!EndsWithPng(value))
                    return UsageError(
                        "--screenshot writes PNG only: the file name must end in "
                        ".png, not '" +
                        std::string(value) + "'");
                screenshot = value;
            } else if (!ParseSize(value, width, height)) {
                return UsageError("--size wants WIDTHxHEIGHT with each side 1 to 8192, not '" +
                                  std::string(value) + "'");
            }
            continue;
        }
        return UsageError("unexpected argument '" + std::string(arg) + "'");
    }

    // Installed ahead of all three modes, so text is measured through it from the first layout on.
    Engine::ShapingTextMetrics::Install();
    if (!gallery.empty()) {
        // Checked after the loop so that the order of the two options does not matter.
        if (!screenshot.empty())
            return UsageError("--gallery and --screenshot each render headless: give one of them");
        return RenderGallery(gallery);
    }
    if (!screenshot.empty()) {
        // Has to come before BuildSampleScreen, which lays everything out from the Screen size.
        Engine::Screen::SetResolution(width, height);
        auto device = Engine::RenderDevice::CreateHeadless(width, height);
        if (!device) return 1;
        Engine::BuildSampleScreen();
        // Runs one frame of a sixtieth of a second between building the scene and collecting its
        // draw list.
        Engine::FrameDriver::Step(1.0f / 60.0f);
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        if (!device->SaveScreenshot(screenshot)) return 1;
        std::printf("%s\n", screenshot.c_str());
        return 0;
    }

    if (NoDisplay()) return NoDisplayError();
    Engine::WindowSettings settings;
    settings.title = "Charadix UI demo";
    settings.width = width;
    settings.height = height;
    auto window = Engine::AppWindow::Open(settings);
    if (!window) return NoDisplayError();
    // Takes the size the device really has, which can differ from the one asked for, and does so
    // before the layout is computed from it.
    Engine::Screen::SetResolution(window->device().width(), window->device().height());
    Engine::BuildSampleScreen();
    Engine::DrawList list;
    // The list lives outside the callback and is captured by reference, so the same one serves
    // each frame.
    window->Run([&list](Engine::RenderDevice& device) {
        Engine::SceneRenderer::BuildDrawList(list);
        device.Draw(list);
    });
    return 0;
}
