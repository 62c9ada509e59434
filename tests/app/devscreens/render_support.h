/*
 * Turns the current scene into pixels without a visible window and compares them with a stored
 * picture. Window sets the screen size and creates a device of that size, so it has to run before
 * Render or Matches, which both draw through that device. Matches renders a new frame on each
 * call, so it shows the scene as it stands at that moment.
 */
#pragma once
// A headless SDL device for the developer screens' pictures, and their
// check against tests/app/devscreens/reference/ (CHARADIX_UPDATE_REFERENCES=1
// rewrites them).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/scene_renderer.h"
#include "engine/sdl/render_device.h"
#include "engine/system/screen.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_metrics.h"
#include "game/ui/look/look.h"
#include "tests/game/ui/render/sheet_support.h"

namespace DevScreensTests {

class ScreenDevice {
  public:
    ScreenDevice() {
        Charadix::Look::ShapeTextures::Clear();
        Engine::ShapingTextMetrics::Install();
    }
    ~ScreenDevice() {
        device.reset();
        Engine::TextMetrics::ResetForTests();
        Engine::Screen::ResetForTests();
    }
    void Window(int width, int height) {
        Engine::Screen::SetResolution(width, height);
        device = Engine::RenderDevice::CreateHeadless(width, height);
        ASSERT_TRUE(device);
    }
    Engine::PixelImage Render() {
        // Canvases are brought up to date first, because the draw list is built from their current
        // state.
        Engine::Canvas::ForceUpdateCanvases();
        device->ServeCaptures();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::SceneRenderer::BuildDrawList(list);
        device->Draw(list);
        return device->ReadPixels();
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        return LookSheet::MatchesReferenceIn("tests/app/devscreens/reference", Render(), name);
    }

    std::unique_ptr<Engine::RenderDevice> device;
};

}  // namespace DevScreensTests
