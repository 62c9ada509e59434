// Off-screen targets: the software rasteriser's pixels for the shapes the
// UI draws, a canvas rendered into a target and read back, and an
// off-screen canvas kept out of the screen's draw list.

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/render/render_texture.h"
#include "engine/render/software_rasterizer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

// An upright quad from (x0, y0) to (x1, y1) in one colour (and a texture's uv 0..1).
void AddQuad(DrawList& list, float x0, float y0, float x1, float y1, Color c,
             std::shared_ptr<Texture2D> texture = nullptr, bool clipped = false, Rect clip = {}) {
    // Indices are relative to the whole list, so the offset is taken before the new vertices go
    // in. A second quad in the same list would start at 4.
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    list.vertices.push_back({Vector3(x0, y0, 0), c, Vector2(0, 0)});
    list.vertices.push_back({Vector3(x0, y1, 0), c, Vector2(0, 1)});
    list.vertices.push_back({Vector3(x1, y1, 0), c, Vector2(1, 1)});
    list.vertices.push_back({Vector3(x1, y0, 0), c, Vector2(1, 0)});
    DrawCommand cmd;
    cmd.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    // Two triangles, 0-1-2 and 2-3-0, which share the diagonal from the first corner to the third.
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) list.indices.push_back(base + i);
    cmd.indexCount = 6;
    cmd.texture = std::move(texture);
    cmd.clipped = clipped;
    cmd.clipRect = clip;
    list.commands.push_back(cmd);
}

// Fills the buffer with the background first, because the rasteriser blends over the pixels it is
// given.
std::vector<Color32> Draw(const DrawList& list, int w, int h, Color32 background) {
    std::vector<Color32> pixels(std::size_t(w) * h, background);
    SoftwareRasterizer().Draw(list, pixels, w, h);
    return pixels;
}

// Rows are stored one after another with y = 0 at the bottom, the same direction as the quad
// coordinates.
Color32 At(const std::vector<Color32>& p, int w, int x, int y) {
    return p[std::size_t(y) * w + x];
}

TEST(SoftwareRasterizerTest, AnOpaqueQuadCoversExactlyItsPixels) {
    DrawList list;
    AddQuad(list, 2, 1, 6, 3, Color(1, 0, 0, 1));
    const auto p = Draw(list, 8, 4, Color32(0, 0, 0, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The far edges are exclusive: x from 2 to 6 covers columns 2 to 5, so the quad fills
            // 4 by 2 pixels.
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            EXPECT_EQ(At(p, 8, x, y), inside ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 255))
                << x << "," << y;
        }
}

TEST(SoftwareRasterizerTest, ATranslucentQuadBlendsOnceAlsoAlongItsDiagonal) {
    DrawList list;
    AddQuad(list, 0, 0, 16, 16, Color(1, 1, 1, 0.5f));
    const auto p = Draw(list, 16, 16, Color32(0, 0, 0, 255));
    // Pixel centres such as (0.5, 0.5) lie exactly on the shared diagonal. If both triangles
    // painted them, white at half alpha would blend twice and give about 191 instead of 128.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(p, 16, x, y), Color32(128, 128, 128, 255)) << x << "," << y;
}

TEST(SoftwareRasterizerTest, TexturesAreSampledTexelForTexelAndTintedByTheVertexColour) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Bottom row first: red, green; then blue, white.
    const std::vector<Color32> texels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                         {255, 255, 255, 255}};
    texture->SetPixels32(texels);
    texture->Apply();
    DrawList list;
    // Two texels stretched over four pixels give each texel a 2 by 2 block, so (0, 0) and (1, 1)
    // show the same red.
    AddQuad(list, 0, 0, 4, 4, Color(1, 1, 1, 1), texture);
    auto p = Draw(list, 4, 4, Color32(0, 0, 0, 255));
    EXPECT_EQ(At(p, 4, 0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(p, 4, 1, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(p, 4, 3, 0), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(p, 4, 0, 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(p, 4, 3, 3), Color32(255, 255, 255, 255));

    // The tint multiplies channel by channel: white times red stays red, while blue times red has
    // nothing left and turns black.
    list.vertices[0].color = list.vertices[1].color = list.vertices[2].color =
        list.vertices[3].color = Color(1, 0, 0, 1);
    p = Draw(list, 4, 4, Color32(0, 0, 0, 255));
    EXPECT_EQ(At(p, 4, 3, 3), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(p, 4, 0, 3), Color32(0, 0, 0, 255));

    // A new Apply shows the new texels.
    texture->SetPixel(1, 1, Color(0, 0, 0, 1));
    texture->Apply();
    // The background is 9, 9, 9 so that a black texel that was drawn can be told from a pixel that
    // was left alone.
    p = Draw(list, 4, 4, Color32(9, 9, 9, 255));
    EXPECT_EQ(At(p, 4, 3, 3), Color32(0, 0, 0, 255));
}

TEST(SoftwareRasterizerTest, ACommandDrawsOnlyInsideItsClipRect) {
    DrawList list;
    AddQuad(list, 0, 0, 8, 8, Color(0, 1, 0, 1), nullptr, true, Rect(2, 2, 3, 4));
    const auto p = Draw(list, 8, 8, Color32(0, 0, 0, 255));
    int green = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 2 && y < 6;
            EXPECT_EQ(At(p, 8, x, y).g == 255, inside) << x << "," << y;
            green += At(p, 8, x, y).g == 255;
        }
    // The clip is 3 wide and 4 high, which makes 12 pixels of the 64 the quad would cover.
    EXPECT_EQ(green, 12);
}

TEST(SoftwareRasterizerTest, BrokenCommandsAreSkipped) {
    DrawList list;
    AddQuad(list, 0, 0, 4, 4, Color(1, 1, 1, 1));
    // The list holds six indices. The whole command must be dropped, not cut down to the part that
    // exists.
    list.commands[0].indexCount = 600;  // beyond the indices
    DrawList degenerate;
    AddQuad(degenerate, 1, 1, 1, 3, Color(1, 1, 1, 1));  // no area
    // Vertex 2 belongs to both triangles, so the NaN reaches each half of the quad.
    degenerate.vertices[2].position.x = NAN;
    for (const DrawList* l : {&list, &degenerate}) {
        const auto p = Draw(*l, 4, 4, Color32(0, 0, 0, 255));
        for (const Color32& c : p) ASSERT_EQ(c, Color32(0, 0, 0, 255));
    }
}

struct Rounding {
    float requested;
    int rounded;
};

class RenderTextureSizeTest : public ::testing::TestWithParam<Rounding> {};

TEST_P(RenderTextureSizeTest, RequestedSidesRoundHalvesToEven) {
    EXPECT_EQ(RenderTexture::RoundSize(GetParam().requested), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Sides, RenderTextureSizeTest,
                         ::testing::Values(Rounding{640, 640}, Rounding{640.5f, 640},
                                           Rounding{641.5f, 642}, Rounding{319.4f, 319},
                                           Rounding{319.6f, 320}, Rounding{0.5f, 0}));

TEST(RenderTextureTest, SidesOutsideTheTextureLimitsAreRefusedByName) {
    // Each row has one bad side and one good one, so the name in the exception must point at the
    // side that is out of range. Zero, a negative value and one past the maximum are covered.
    for (auto [w, h, name] : {std::tuple{0, 10, "width"}, std::tuple{10, -1, "height"},
                              std::tuple{Texture2D::kMaxDimension + 1, 10, "width"}}) {
        try {
            RenderTexture target(w, h);
            FAIL() << w << "x" << h;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.paramName(), name);
        }
    }
}

TEST(RenderTextureTest, ReadsBackWhatWasRenderedIntoATextureOfItsSize) {
    RenderTexture target(8, 4, 16);
    EXPECT_EQ(target.depthBits(), 16);
    DrawList list;
    // Covers the left half of the target, so the read-back must show both the drawn quad and the
    // clear colour beside it.
    AddQuad(list, 0, 0, 4, 4, Color(0, 0, 1, 1));
    target.Render(list, Color(1, 1, 1, 1));
    Texture2D copy(8, 4);
    target.ReadPixels(copy);
    EXPECT_EQ(Color32(copy.GetPixel(1, 1)), Color32(0, 0, 255, 255));
    EXPECT_EQ(Color32(copy.GetPixel(6, 1)), Color32(255, 255, 255, 255));
    // The destination has to match the target exactly. A 4 by 4 texture and a buffer of 3 pixels
    // instead of 32 are both refused with an exception.
    Texture2D wrong(4, 4);
    EXPECT_THROW(target.ReadPixels(wrong), ArgumentException);
    std::vector<Color32> short_(3);
    EXPECT_THROW(target.ReadPixels(short_), ArgumentException);
}

class OffscreenCanvasTest : public UITest::UIFixture {};

TEST_F(OffscreenCanvasTest, ACanvasIsRenderedStretchedOverTheTargetAndLeftOffTheScreen) {
    // A world-space canvas of 64 x 32 units: a camera image over all of it
    // and a red card in its upper right quarter.
    RectTransform* root = MakeRect("recording", nullptr, {64, 32});
    auto* canvas = root->sceneObject()->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setOffscreen(true);
    // Two texels, green on the left and blue on the right, so a mirrored or shifted picture would
    // be noticed.
    auto camera = std::make_shared<Texture2D>(2, 1);
    camera->SetPixels32(std::vector<Color32>{{0, 255, 0, 255}, {0, 0, 255, 255}});
    camera->Apply();
    RectTransform* plane = MakeRect("plane", root, {64, 32});
    plane->sceneObject()->AddComponent<RawImage>()->setTexture(camera);
    RectTransform* card = MakeRect("card", root, {32, 16});
    // Offsets the card's centre from the canvas centre: it spans 32..64 by 16..32 units, which is
    // 64..128 by 32..64 pixels in the target.
    card->setAnchoredPosition({16, 8});
    card->sceneObject()->AddComponent<Image>()->setColor(Color(1, 0, 0, 1));
    Canvas::ForceUpdateCanvases();

    DrawList screen;
    Canvas::BuildDrawList(screen);
    EXPECT_TRUE(screen.commands.empty());  // not on the screen

    // Twice the canvas size on each side, so one unit must become two pixels.
    RenderTexture target(128, 64);
    target.RenderCanvas(*canvas);
    // ReadPixels throws on a buffer of another length, so this must equal width times height.
    std::vector<Color32> pixels(128 * 64);
    target.ReadPixels(pixels);
    auto at = [&](int x, int y) { return pixels[std::size_t(y) * 128 + x]; };
    EXPECT_EQ(at(10, 10), Color32(0, 255, 0, 255));    // the camera's left half
    EXPECT_EQ(at(70, 10), Color32(0, 0, 255, 255));    // its right half
    EXPECT_EQ(at(100, 50), Color32(255, 0, 0, 255));   // the card
    EXPECT_EQ(at(60, 40), Color32(0, 255, 0, 255));    // left of the card

    // Clearing the flag puts the same canvas into the screen's list, which shows that the flag is
    // what kept it out before.
    canvas->setOffscreen(false);
    Canvas::BuildDrawList(screen);
    EXPECT_FALSE(screen.commands.empty());
}

TEST_F(OffscreenCanvasTest, AnotherBackendCanBeInstalledForNewTargets) {
    // The target owns its backend, so the count is kept in the test through a pointer, where it
    // can still be read. Read fills in a fixed colour that the test can recognise.
    struct Counting : RenderTargetBackend {
        int* renders;
        explicit Counting(int* r) : renders(r) {}
        void Render(const DrawList&, Color) override { ++*renders; }
        void Read(std::span<Color32> pixels) override {
            std::fill(pixels.begin(), pixels.end(), Color32(1, 2, 3, 4));
        }
    };
    int renders = 0;
    // The factory is static and applies to targets created from now on, so it has to be set before
    // the target below.
    RenderTexture::SetBackendFactory(
        [&](int, int) { return std::make_unique<Counting>(&renders); });
    RenderTexture target(4, 4);
    target.Render(DrawList{});
    std::vector<Color32> pixels(16);
    target.ReadPixels(pixels);
    // An empty factory removes the custom one. Without this, later tests would get Counting
    // backends that write through a reference to a local variable that no longer exists.
    RenderTexture::SetBackendFactory({});
    EXPECT_EQ(renders, 2);  // the first clear, then the render
    EXPECT_EQ(pixels[5], Color32(1, 2, 3, 4));
}

}  // namespace
