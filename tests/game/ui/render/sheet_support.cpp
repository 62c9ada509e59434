/*
 * Builds a headless canvas, draws it into pixels and judges those pixels against a stored PNG. A
 * test calls StartCanvas first, fills canvasRect, may call Resize once the content's height is
 * known, and passes what Render returns to MatchesReference. TearDown gives back the screen size
 * and the text metrics, which are global.
 */
#include "tests/game/ui/render/sheet_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/scene/scene_object.h"
#include "engine/text/text_shaper.h"
#include "engine/system/screen.h"
#include "game/ui/look/sprites.h"

namespace LookSheet {

using namespace Engine;

// Sizes are in pixels and k is pixels per unit: 720 pixels at 0.5625 give a canvas 1280 units
// high. Width and scale are kept because Resize needs them.
void SheetFixture::StartCanvas(int w, int height, float k) {
    width = w;
    scale = k;
    Screen::SetResolution(width, height);
    device = RenderDevice::CreateHeadless(width, height);
    ASSERT_TRUE(device);
    ShapingTextMetrics::Install();
    auto* root = SceneObject::Create("Sheet");
    canvasRect = root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    canvas->setScaleFactor(scale);
}

void SheetFixture::Resize(float height) {
    // The height comes in units and is rounded up so that a partial last row keeps its pixels:
    // 100.5 units at scale 1 make 101 rows.
    int h = int(std::ceil(height * scale));
    Screen::SetResolution(width, h);
    device = RenderDevice::CreateHeadless(width, h);
    ASSERT_TRUE(device);
}

void SheetFixture::TearDown() {
    // The scene goes first, while the device and the metrics it was built with still exist.
    SceneFixture::TearDown();
    device.reset();
    TextMetrics::ResetForTests();
    Screen::ResetForTests();
}

void SheetFixture::TopLeft(RectTransform* rect, float x, float y) {
    rect->setAnchorMin(Vector2(0, 1));
    rect->setAnchorMax(Vector2(0, 1));
    rect->setPivot(Vector2(0, 1));
    // Callers count y downwards and anchored positions count it upwards, so (20, 30) becomes (20,
    // -30).
    rect->setAnchoredPosition(Vector2(x, -y));
}

PixelImage SheetFixture::Render(Color clear) {
    // The layout is brought up to date before the draw list is built from it.
    Canvas::ForceUpdateCanvases();
    device->BeginFrame(clear);
    DrawList list;
    Canvas::BuildDrawList(list);
    device->Draw(list);
    return device->ReadPixels();
}

namespace {
std::string WriteActual(const PixelImage& frame, const std::string& name) {
    std::filesystem::create_directories(CHARADIX_RENDER_ACTUAL_DIR);
    std::string path = std::string(CHARADIX_RENDER_ACTUAL_DIR) + "/" + name + ".png";
    ImageFiles::WritePng(path, frame);
    return path;
}
}  // namespace

::testing::AssertionResult MatchesReference(const PixelImage& frame, const std::string& name,
                                            int tolerance) {
    return MatchesReferenceIn("tests/game/ui/render/reference", frame, name, tolerance);
}

::testing::AssertionResult MatchesReferenceIn(const std::string& folder, const PixelImage& frame,
                                              const std::string& name, int tolerance) {
    std::string reference = folder + "/" + name + ".png";
    const char* update = std::getenv("CHARADIX_UPDATE_REFERENCES");
    // Only the exact value "1" switches to writing, and the check then succeeds without comparing
    // anything.
    if (update && std::string(update) == "1") {
        ImageFiles::WritePng(reference, frame);
        return ::testing::AssertionSuccess();
    }
    auto expected = ImageFiles::Load(reference);
    if (!expected)
        return ::testing::AssertionFailure()
               << "no reference " << reference << "; frame written to " << WriteActual(frame, name);
    // Equal sizes are a precondition of the loop below, which uses one index for both images.
    if (expected->width != frame.width || expected->height != frame.height)
        return ::testing::AssertionFailure()
               << "size " << frame.width << "x" << frame.height << " instead of " << expected->width
               << "x" << expected->height << "; frame written to " << WriteActual(frame, name);
    int bad = 0, worst = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        Color32 a = frame.pixels[i], b = expected->pixels[i];
        // A pixel counts by its worst channel: at tolerance 2 a difference of 2 passes and 3 is
        // bad.
        int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                          std::abs(a.a - b.a)});
        if (d > tolerance) ++bad, worst = std::max(worst, d);
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " pixels differ by more than " << tolerance
                                         << " (worst " << worst << "); frame written to "
                                         << WriteActual(frame, name);
}

}  // namespace LookSheet
