// Shows the sample screen: in a window, or rendered once headless and
// written as PNG with --screenshot FILE.
//
//   charadix-ui-demo [--screenshot FILE] [--size WIDTHxHEIGHT]

#include <cstdio>
#include <cstring>
#include <string>

#include "app/demo/sample_screen.h"
#include "app/identity.h"
#include "engine/scene/scene.h"
#include "engine/sdl/render_device.h"
#include "engine/sdl/window.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

int main(int argc, char** argv) {
    Charadix::SetProductIdentity();
    std::string screenshot;
    int width = 360, height = 640;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1 ||
                width > 8192 || height > 8192) {
                std::fprintf(stderr, "--size wants WIDTHxHEIGHT\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--screenshot FILE] [--size WIDTHxHEIGHT]\n", argv[0]);
            return 2;
        }
    }

    Engine::ShapingTextMetrics::Install();
    if (!screenshot.empty()) {
        Engine::Screen::SetResolution(width, height);
        auto device = Engine::RenderDevice::CreateHeadless(width, height);
        if (!device) return 1;
        Engine::BuildSampleScreen();
        Engine::FrameDriver::Step(1.0f / 60.0f);
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        if (!device->SaveScreenshot(screenshot)) return 1;
        std::printf("%s\n", screenshot.c_str());
        return 0;
    }

    Engine::WindowSettings settings;
    settings.title = "Charadix UI demo";
    settings.width = width;
    settings.height = height;
    auto window = Engine::AppWindow::Open(settings);
    if (!window) return 1;
    Engine::Screen::SetResolution(window->device().width(), window->device().height());
    Engine::BuildSampleScreen();
    Engine::DrawList list;
    window->Run([&list](Engine::RenderDevice& device) {
        if (Engine::Screen::width() != device.width() ||
            Engine::Screen::height() != device.height())
            Engine::Screen::SetResolution(device.width(), device.height());
        Engine::Canvas::BuildDrawList(list);
        device.Draw(list);
    });
    return 0;
}
