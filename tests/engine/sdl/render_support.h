#pragma once
// Helpers for the rendering tests: a headless device, solid and patterned
// textures, and the comparison of a frame with a stored reference image.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/image_io.h"
#include "engine/scene/rect_transform.h"
#include "engine/sdl/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/support/scene_fixture.h"

namespace RenderTest {

// A clean scene with a screen-space canvas covering a headless device of
// the given size; the fonts' metrics are installed for Text.
class CanvasFixture : public TestSupport::SceneFixture {
  protected:
    void StartCanvas(int width, int height);
    void TearDown() override;

    // A rect at (x, y) .. (x + w, y + h) in screen pixels under the parent (the canvas when null).
    Engine::RectTransform* Place(const std::string& name, Engine::Rect r,
                                 Engine::Transform* parent = nullptr);
    template <class T>
    T* Add(const std::string& name, Engine::Rect r, Engine::Transform* parent = nullptr) {
        return Place(name, r, parent)->sceneObject()->AddComponent<T>();
    }
    // Lays out the canvases and draws them on a cleared frame.
    Engine::PixelImage Render(Engine::Color clear = Engine::Color(0, 0, 0, 1));

    std::unique_ptr<Engine::RenderDevice> device;
    Engine::DrawList drawList;  // the canvases' list, rebuilt by each Render
    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
};

// A texture filled with one colour.
std::shared_ptr<Engine::Texture2D> Solid(int w, int h, Engine::Color32 c);

// Compares a frame with tests/engine/sdl/reference/<name>.png, allowing
// `tolerance` per channel. On a mismatch the frame is written to the build's
// render-actual folder (named in the failure). With CHARADIX_UPDATE_REFERENCES=1
// the reference is (re)written instead.
::testing::AssertionResult MatchesReference(const Engine::PixelImage& frame,
                                            const std::string& name, int tolerance = 2);

// The frame written to the render-actual folder, for looking at.
std::string WriteActual(const Engine::PixelImage& frame, const std::string& name);

}  // namespace RenderTest
