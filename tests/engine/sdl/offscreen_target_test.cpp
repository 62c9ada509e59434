// Off-screen targets on the SDL renderer: the same pixels as the software
// rasteriser for the same canvas, read back the right way up, and the
// window's own frame left alone.

#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "engine/render/software_rasterizer.h"
#include "engine/sdl/render_target.h"
#include "tests/engine/sdl/render_support.h"

namespace {

using namespace Engine;

class OffscreenTargetTest : public RenderTest::CanvasFixture {
  protected:
    void TearDown() override {
        RenderTexture::SetBackendFactory({});
        CanvasFixture::TearDown();
    }
};

TEST_F(OffscreenTargetTest, DrawsWhatTheSoftwareRasteriserDrawsAndLeavesTheFrameAlone) {
    StartCanvas(96, 64);
    // A screen-space canvas: four coloured corners, a translucent band and a texture.
    Add<Image>("bottom left", Rect(0, 0, 48, 32))->setColor(Color(1, 0, 0, 1));
    Add<Image>("top right", Rect(48, 32, 48, 32))->setColor(Color(0, 0, 1, 1));
    Add<Image>("band", Rect(10, 20, 70, 10))->setColor(Color(1, 1, 1, 0.5f));
    Add<RawImage>("picture", Rect(60, 4, 16, 16))
        ->setTexture(RenderTest::Solid(4, 4, Color32(0, 200, 100, 255)));
    const PixelImage screen = Render(Color(0.2f, 0.2f, 0.2f, 1));

    auto target = SdlRenderTarget::Create(*device, 96, 64);
    ASSERT_TRUE(target);
    target->Render(drawList, Color(0, 0, 0, 1));
    std::vector<Color32> sdl(96 * 64), software(96 * 64, Color32(0, 0, 0, 255));
    target->Read(sdl);
    SoftwareRasterizer().Draw(drawList, software, 96, 64);
    int differing = 0;
    for (std::size_t i = 0; i < sdl.size(); ++i) {
        const Color32 a = sdl[i], b = software[i];
        if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++differing;
    }
    EXPECT_EQ(differing, 0);
    // Rows come bottom first: the red corner is at the start.
    EXPECT_EQ(sdl[5 * 96 + 5], Color32(255, 0, 0, 255));
    EXPECT_EQ(sdl[60 * 96 + 90], Color32(0, 0, 255, 255));

    // The window's frame is what it was.
    const PixelImage after = device->ReadPixels();
    EXPECT_EQ(after.pixels, screen.pixels);
    EXPECT_EQ(device->width(), 96);
}

TEST_F(OffscreenTargetTest, RenderTexturesMadeWithTheFactoryUseTheRenderer) {
    StartCanvas(32, 32);
    Add<Image>("all", Rect(0, 0, 32, 32))->setColor(Color(0, 1, 0, 1));
    Render();
    RenderTexture::SetBackendFactory(SdlRenderTarget::FactoryFor(*device));
    RenderTexture target(16, 8);
    target.RenderCanvas(*canvas, Color(0, 0, 0, 1));
    Texture2D copy(16, 8);
    target.ReadPixels(copy);
    EXPECT_EQ(Color32(copy.GetPixel(3, 3)), Color32(0, 255, 0, 255));
    EXPECT_EQ(Color32(copy.GetPixel(15, 7)), Color32(0, 255, 0, 255));
}

}  // namespace
