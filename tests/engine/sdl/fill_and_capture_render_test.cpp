// Pixels of filled images, and a canvas drawn once into a texture.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/system/screen.h"
#include "engine/ui/canvas_capture.h"
#include "tests/engine/sdl/render_support.h"

namespace {

using namespace Engine;

class FillAndCapture : public RenderTest::CanvasFixture {};

// A white radial fill of a quarter turn, clockwise from the top, over a
// 200 x 200 square on black covers exactly its upper right quadrant, give
// or take a pixel along the edges.
TEST_F(FillAndCapture, AQuarterRadialFillFromTheTopCoversTheFirstQuadrant) {
    StartCanvas(240, 240);
    auto* ring = Add<Image>("fill", {20, 20, 200, 200});
    ring->setType(Image::Type::Filled);
    ring->setFillMethod(Image::FillMethod::Radial360);
    ring->setFillOrigin(static_cast<int>(Image::Origin360::Top));
    ring->setFillAmount(0.25f);
    ring->setFillClockwise(true);
    PixelImage frame = Render(Color(0, 0, 0, 1));
    int wrong = 0, covered = 0;
    // The square is x 20..220 and, in rows from the top, y 20..220; its
    // upper right quadrant is x 120..220 and rows 20..120.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            bool white = frame.at(x, y).r > 127;
            covered += white;
            bool inside = x >= 120 && x < 220 && y >= 20 && y < 120;
            bool nearEdge = std::abs(x - 120) <= 1 || std::abs(x - 220) <= 1 ||
                            std::abs(y - 20) <= 1 || std::abs(y - 120) <= 1;
            if (white != inside && !nearEdge) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(covered, 100 * 100, 2 * 100);
}

// The canvas drawn into a texture of the screen's size gives the pixels
// the screen shows; into a smaller one, the same picture scaled down.
TEST_F(FillAndCapture, ACanvasCapturedOnceIsWhatTheScreenShows) {
    StartCanvas(160, 120);
    Add<Image>("back", {0, 0, 160, 120})->setColor(Color(0.2f, 0.3f, 0.8f, 1));
    Add<Image>("block", {40, 30, 40, 60})->setColor(Color(1, 0.5f, 0, 1));
    auto* label = Add<Text>("label", {80, 10, 80, 30});
    label->setText("Hi!");
    label->setFontSize(20);
    PixelImage screen = Render(Color(0, 0, 0, 1));

    auto same = std::make_shared<Texture2D>(160, 120);
    auto half = std::make_shared<Texture2D>(80, 60);
    std::vector<bool> answers;
    CanvasCapture::RequestOnce(canvas, same, Color(0, 0, 0, 1), [&](bool ok) { answers.push_back(ok); });
    CanvasCapture::RequestOnce(canvas, half, Color(0, 0, 0, 1), [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(CanvasCapture::HasPending());
    EXPECT_EQ(device->ServeCaptures(), 2);
    EXPECT_FALSE(CanvasCapture::HasPending());
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    int differing = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            // The texture keeps its bottom row first.
            Color32 t = same->GetPixels32(x, 119 - y, 1, 1)[0];
            Color32 s = screen.at(x, y);
            if (std::abs(t.r - s.r) > 2 || std::abs(t.g - s.g) > 2 || std::abs(t.b - s.b) > 2) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // Scaled: the block's middle, at half the coordinates.
    Color32 block = half->GetPixels32(30, 30, 1, 1)[0];
    EXPECT_EQ(block.r, 255);
    EXPECT_NEAR(block.g, 128, 2);
    // The frame being drawn is left as it was.
    PixelImage after = device->ReadPixels();
    EXPECT_EQ(after.at(60, 50).r, screen.at(60, 50).r);
    // A canvas that went away before its turn: answered, not drawn.
    CanvasCapture::RequestOnce(canvas, same, Color(0, 0, 0, 1), [&](bool ok) { answers.push_back(ok); });
    Object::DestroyImmediate(canvas->sceneObject());
    EXPECT_EQ(device->ServeCaptures(), 0);
    EXPECT_EQ(answers.back(), false);
}

}  // namespace
