// Shaped text on the screen: a right-to-left line drawn where its alignment puts it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/text.h"
#include "tests/engine/sdl/render_support.h"

using namespace Engine;

class TextRender : public RenderTest::CanvasFixture {};

TEST_F(TextRender, ARightAlignedRightToLeftTextIsDrawnAtTheRightEdge) {
    StartCanvas(400, 40);
    auto* text = Add<Text>("hebrew", Rect{0, 0, 400, 40});
    text->setText("שלום עולם");
    text->setFontSize(24);
    text->setAlignment(TextAnchor::MiddleRight);
    text->setRightToLeft(true);
    PixelImage frame = Render();
    // Both bounds start outside the opposite edge, so a frame with no bright pixel leaves maxX at
    // -1 and fails the check against 390.
    int minX = 400, maxX = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.at(x, y).r > 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
    EXPECT_GE(maxX, 390) << RenderTest::WriteActual(frame, "rtl_line");
    // The ink must lie within the last 149 of the 400 columns, so a line that begins at the left
    // or is stretched across the rect fails.
    EXPECT_GT(minX, 250) << RenderTest::WriteActual(frame, "rtl_line");
}
