// A fixed screen rendered headless matches its stored reference image.

#include <gtest/gtest.h>

#include "app/demo/sample_screen.h"
#include "engine/system/screen.h"
#include "tests/engine/sdl/render_support.h"

using namespace Engine;

namespace {
class ReferenceImage : public RenderTest::CanvasFixture {};
}  // namespace

TEST_F(ReferenceImage, SampleScreenMatchesItsReference) {
    StartCanvas(360, 480);
    BuildSampleScreen();
    EXPECT_TRUE(RenderTest::MatchesReference(Render(), "sample_screen"));
}

TEST_F(ReferenceImage, ScrolledListMatchesItsReference) {
    StartCanvas(360, 480);
    SampleScreen screen = BuildSampleScreen();
    // Half a row up: the first row leaves the mask in part.
    screen.listContent->setPosition(screen.listContent->position() +
                                    Vector3(0, screen.rowHeight * 1.5f, 0));
    EXPECT_TRUE(RenderTest::MatchesReference(Render(), "sample_screen_scrolled"));
}
