// Every page of the widget gallery, rendered headless, against its
// reference image (tests/engine/sdl/reference/gallery_<page>.png).

#include <gtest/gtest.h>

#include "app/demo/gallery.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/sdl/render_device.h"
#include "engine/text/text_shaper.h"
#include "tests/engine/sdl/render_support.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// Draws the gallery's pages one after another on a single headless device and compares each with
// its stored picture. The installed text metrics are global, so TearDown resets them before the
// scene goes.
class Gallery : public TestSupport::SceneFixture {
  protected:
    void TearDown() override {
        TextMetrics::ResetForTests();
        SceneFixture::TearDown();
    }
};

TEST_F(Gallery, EveryPageMatchesItsReference) {
    ShapingTextMetrics::Install();
    auto device = RenderDevice::CreateHeadless(kGalleryWidth, kGalleryHeight);
    ASSERT_TRUE(device);
    DrawList list;
    for (const GalleryPage& page : GalleryPages()) {
        SCOPED_TRACE(page.name);
        ResetForGalleryPage();
        page.show();
        // Canvas captures the page has asked for are drawn into their textures before the frame
        // begins, so that the frame can show them.
        device->ServeCaptures();
        device->BeginFrame(SceneRenderer::ClearColor());
        SceneRenderer::BuildDrawList(list);
        device->Draw(list);
        EXPECT_TRUE(RenderTest::MatchesReference(device->ReadPixels(), "gallery_" + page.name));
    }
}

}  // namespace
