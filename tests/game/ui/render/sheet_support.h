#pragma once
// A headless SDL device under a screen-space canvas for the look's sheets,
// and the check of a rendered frame against its reference image in
// tests/game/ui/render/reference/ (a per-channel tolerance; a frame that
// differs is written to the build's render-actual folder, and
// CHARADIX_UPDATE_REFERENCES=1 writes the references instead).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/image_io.h"
#include "engine/scene/rect_transform.h"
#include "engine/sdl/render_device.h"
#include "engine/ui/canvas.h"
#include "tests/support/scene_fixture.h"

namespace LookSheet {

class SheetFixture : public TestSupport::SceneFixture {
  protected:
    void TearDown() override;
    // A canvas over a device of width x height pixels, `scale` pixels per unit.
    void StartCanvas(int width, int height, float scale = 1);
    // Gives the screen and the device a new height (the canvas's content,
    // placed from its top, stays put): a sheet is sized once it is built.
    void Resize(float height);
    // Lays out and draws the canvases on a frame cleared to the colour.
    Engine::PixelImage Render(Engine::Color clear);

    // Moves a rect so its top left corner is (x, y) units from the canvas's
    // top left corner (anchors and pivot at the top left).
    static void TopLeft(Engine::RectTransform* rect, float x, float y);

    std::unique_ptr<Engine::RenderDevice> device;
    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
    int width = 0;
    float scale = 1;
};

::testing::AssertionResult MatchesReference(const Engine::PixelImage& frame,
                                            const std::string& name, int tolerance = 2);
// The same against the reference images of another folder (from the
// source tree's root).
::testing::AssertionResult MatchesReferenceIn(const std::string& folder,
                                              const Engine::PixelImage& frame,
                                              const std::string& name, int tolerance = 2);

}  // namespace LookSheet
