/*
 * Builds a canvas on a headless device, draws it and compares the pixels with stored PNG files.
 * StartCanvas has to run first, because Place parents to its canvas and Render draws on its
 * device. Render leaves its draw list in the fixture, so a test can draw the same commands
 * elsewhere. MatchesReference takes any frame, and on a mismatch it writes the frame out through
 * WriteActual and names that path in the failure message.
 */
#include "tests/engine/sdl/render_support.h"

#include <cstdlib>
#include <filesystem>

#include "engine/text/text_shaper.h"
#include "engine/system/screen.h"

namespace RenderTest {

using namespace Engine;

void CanvasFixture::StartCanvas(int width, int height) {
    Screen::SetResolution(width, height);
    device = RenderDevice::CreateHeadless(width, height);
    ASSERT_TRUE(device);
    ShapingTextMetrics::Install();
    SceneObject* root = SceneObject::Create("canvas");
    canvasRect = root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
}

// The scene goes while the device still exists, and the static text metrics and screen settings
// are reset last. HighDpi also calls this in the middle of a test, before another SetUp, so it has
// to leave a state that can be started again.
void CanvasFixture::TearDown() {
    SceneFixture::TearDown();
    device.reset();
    TextMetrics::ResetForTests();
    Screen::ResetForTests();
}

RectTransform* CanvasFixture::Place(const std::string& name, Rect r, Transform* parent) {
    auto* t = SceneObject::Create(name)->AddComponent<RectTransform>();
    t->SetParent(parent ? parent : canvasRect, false);
    // With both anchors and the pivot at the lower left corner, the size delta is the full size
    // and the position is that corner: Rect(10, 20, 70, 10) spans x 10 to 80 and y 20 to 30,
    // counted from the bottom.
    t->setAnchorMin({0, 0});
    t->setAnchorMax({0, 0});
    t->setPivot({0, 0});
    t->setSizeDelta(r.size());
    t->setPosition(Vector3(r.x, r.y, 0));
    return t;
}

PixelImage CanvasFixture::Render(Color clear) {
    // Layout is settled before the draw list is built; otherwise the list could hold positions
    // from before the test's latest changes.
    Canvas::ForceUpdateCanvases();
    device->BeginFrame(clear);
    Canvas::BuildDrawList(drawList);
    device->Draw(drawList);
    return device->ReadPixels();
}

std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(w, h);
    // Each side is widened before multiplying, so the product is not computed in int.
    std::vector<Color32> pixels(std::size_t(w) * std::size_t(h), c);
    t->SetPixels32(pixels);
    t->Apply();
    return t;
}

std::string WriteActual(const PixelImage& frame, const std::string& name) {
    std::filesystem::create_directories(CHARADIX_RENDER_ACTUAL_DIR);
    std::string path = std::string(CHARADIX_RENDER_ACTUAL_DIR) + "/" + name + ".png";
    ImageFiles::WritePng(path, frame);
    return path;
}

::testing::AssertionResult MatchesReference(const PixelImage& frame, const std::string& name,
                                            int tolerance) {
    // The path is relative, so the tests have to run from the directory that contains tests/.
    std::string reference = "tests/engine/sdl/reference/" + name + ".png";
    const char* update = std::getenv("CHARADIX_UPDATE_REFERENCES");
    // Only the exact value 1 rewrites references. In that mode nothing is compared and the check
    // succeeds.
    if (update && std::string(update) == "1") {
        ImageFiles::WritePng(reference, frame);
        return ::testing::AssertionSuccess() << "reference written";
    }
    auto expected = ImageFiles::Load(reference);
    if (!expected)
        return ::testing::AssertionFailure()
               << "no reference " << reference << "; frame written to " << WriteActual(frame, name);
    // Sizes must agree before the loop, which reads both images at the same x and y.
    if (expected->width != frame.width || expected->height != frame.height)
        return ::testing::AssertionFailure()
               << "size " << frame.width << "x" << frame.height << " instead of " << expected->width
               << "x" << expected->height << "; frame written to " << WriteActual(frame, name);
    int bad = 0, firstX = -1, firstY = -1, worst = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            Color32 a = frame.at(x, y), b = expected->at(x, y);
            // A pixel's difference is that of its worst channel, alpha included, not a sum: with
            // tolerance 8, channels off by 5, 5 and 5 pass, while a single one off by 9 fails.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                              std::abs(a.a - b.a)});
            if (d > tolerance) {
                // Rows are scanned from the top, so the first bad pixel is the leftmost one in the
                // highest differing row.
                if (bad++ == 0) firstX = x, firstY = y;
                worst = std::max(worst, d);
            }
        }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << bad << " pixels differ by more than " << tolerance << " (worst " << worst
           << ", first at " << firstX << "," << firstY << " from the top left); frame written to "
           << WriteActual(frame, name);
}

}  // namespace RenderTest
