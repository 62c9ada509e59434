// Nine-slices, masks, effects, alpha and texture uploads, drawn headless and
// checked pixel by pixel.

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "tests/engine/render/render_support.h"

using namespace Engine;

namespace {

// 64x64 with 16-pixel borders; every pixel tells where it came from: red is
// the column, green the row (times four), blue the region (1..9).
std::shared_ptr<Texture2D> SlicedSprite() {
    // Texture row 0 is the bottom one, so the regions number from 1 at bottom left, through 5 in
    // the centre, to 9 at top right. The top middle is 1 + 2 * 3 + 1 = 8.
    auto t = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int col = x < 16 ? 0 : x < 48 ? 1 : 2, row = y < 16 ? 0 : y < 48 ? 1 : 2;
            // The largest coordinate, 63, gives 252, so position times four still fits in a byte.
            Color32 c(std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t(1 + row * 3 + col), 255);
            t->SetPixel(x, y, Color(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1));
        }
    t->Apply();
    return t;
}

// Converts to 8-bit channels so that a texture pixel can be compared exactly with a frame pixel.
Color32 TexturePixel(const Texture2D& t, int x, int y) { return Color32(t.GetPixel(x, y)); }

}  // namespace

TEST(NineSliceRender, CornersKeepTheirPixelsAndEdgesStretchAlongOneAxis) {
    auto device = RenderDevice::CreateHeadless(320, 120);
    ASSERT_TRUE(device);
    // The empty Rect stands for the whole texture here: the corner checks below expect pixels out
    // to column and row 63.
    SpriteFrame sprite{SlicedSprite(), Rect{}, Vector4{16, 16, 16, 16}};
    UiMesh mesh;
    mesh.AddNineSlice(Rect{10, 10, 300, 100}, sprite, Color32(255, 255, 255, 255));
    DrawList list;
    list.AddMesh(mesh, sprite.texture);
    device->BeginFrame(Color(0, 0, 0, 1));
    device->Draw(list);
    PixelImage frame = device->ReadPixels();

    // The rect spans columns 10..309 and rows 10..109 from the top.
    const Texture2D& t = *sprite.texture;
    int mismatches = 0;
    // Frame rows count from the top and texture rows from the bottom, hence the flipped row. Frame
    // row 10 shows texture row 63 and frame row 109 shows row 0. The right corners start at column
    // 310 - 16 = 294.
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            mismatches += frame.at(10 + i, 10 + j) != TexturePixel(t, i, 63 - j);            // top left
            mismatches += frame.at(294 + i, 10 + j) != TexturePixel(t, 48 + i, 63 - j);       // top right
            mismatches += frame.at(10 + i, 94 + j) != TexturePixel(t, i, 15 - j);             // bottom left
            mismatches += frame.at(294 + i, 94 + j) != TexturePixel(t, 48 + i, 15 - j);       // bottom right
        }
    // The streamed part is evaluated on failure alone, so a passing run writes no image.
    EXPECT_EQ(mismatches, 0) << RenderTest::WriteActual(frame, "nine_slice");

    // Top edge: rows as in the sprite, columns from its middle third; the
    // left edge the other way round; the centre from the centre region.
    for (int x : {26, 100, 200, 293}) {
        EXPECT_EQ(frame.at(x, 12).b, 8) << x;
        EXPECT_EQ(frame.at(x, 12).g, TexturePixel(t, 20, 61).g) << x;
    }
    for (int y : {26, 60, 93}) {
        EXPECT_EQ(frame.at(12, y).b, 4) << y;
        EXPECT_EQ(frame.at(12, y).r, TexturePixel(t, 2, 30).r) << y;
    }
    EXPECT_EQ(frame.at(160, 60).b, 5);
    // Nothing outside the rect.
    EXPECT_EQ(frame.at(9, 60), Color32(0, 0, 0, 255));
    EXPECT_EQ(frame.at(310, 60), Color32(0, 0, 0, 255));
    EXPECT_EQ(frame.at(160, 9), Color32(0, 0, 0, 255));
    EXPECT_EQ(frame.at(160, 110), Color32(0, 0, 0, 255));
}

TEST(NineSliceRender, BordersShrinkEvenlyInARectSmallerThanThem) {
    UiMesh mesh;
    SpriteFrame sprite{RenderTest::Solid(64, 64, Color32(255, 255, 255, 255)), Rect{}, Vector4{16, 16, 16, 16}};
    // The side borders need 16 + 16 = 32 pixels but the rect is 20 wide, so each shrinks by 20/32
    // to 10.
    mesh.AddNineSlice(Rect{0, 0, 20, 100}, sprite, Color32(255, 255, 255, 255), /*fillCenter*/ false);
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : mesh.vertices) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 20);
    // Left and right columns of 10 pixels each meet in the middle: no centre
    // column, so two columns of three quads less the centre gap.
    for (const UiVertex& v : mesh.vertices) EXPECT_TRUE(v.position.x == 0 || v.position.x == 10 || v.position.x == 20);
}

TEST(RectMaskRender, ClipsAChildImageToTheMaskRect) {
    auto device = RenderDevice::CreateHeadless(100, 100);
    ASSERT_TRUE(device);
    DrawList list;
    UiMesh image;
    image.AddQuad(Rect{0, 0, 100, 100}, Rect{0, 0, 1, 1}, Color32(255, 0, 0, 255));
    // The clip has to be pushed before the meshes are added. It is popped again before Draw runs,
    // so each mesh must carry the clip that was current when it was added.
    list.PushClipRect(Rect{20, 30, 40, 50});  // x 20..60, y 30..80 from the bottom
    list.AddMesh(image, nullptr);
    UiMesh outside;
    // Starts at x = 70, beyond the clip's right edge at 60, so it is counted as culled instead of
    // being drawn.
    outside.AddQuad(Rect{70, 0, 10, 10}, Rect{0, 0, 1, 1}, Color32(0, 255, 0, 255));
    list.AddMesh(outside, nullptr);
    list.PopClipRect();
    device->BeginFrame(Color(0, 0, 0, 1));
    device->Draw(list);
    PixelImage frame = device->ReadPixels();

    EXPECT_EQ(list.culledMeshes(), 1);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Clip rects count y from the bottom and frame rows from the top. The rect's y 30..80
            // therefore lights frame rows 20 to 69.
            int fromBottom = 99 - y;
            bool inside = x >= 20 && x < 60 && fromBottom >= 30 && fromBottom < 80;
            wrong += frame.at(x, y) != (inside ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 255));
        }
    EXPECT_EQ(wrong, 0) << RenderTest::WriteActual(frame, "rect_mask");
}

TEST(RectMaskRender, NestedMasksClipToTheirIntersection) {
    DrawList list;
    list.PushClipRect(Rect{0, 0, 50, 50});
    list.PushClipRect(Rect{25, 25, 50, 50});
    // 0..50 and 25..75 overlap in 25..50 on both axes, which leaves a 25 by 25 rect.
    EXPECT_EQ(list.currentClip(), (Rect{25, 25, 25, 25}));
    list.PushClipRect(Rect{60, 60, 10, 10});
    // This rect starts at 60, past the current clip's end at 50. The width must stop at zero
    // rather than become 50 - 60 = -10.
    EXPECT_FLOAT_EQ(list.currentClip().width, 0);
    // Two pops undo the second and third pushes, so the first rect must come back unchanged.
    list.PopClipRect();
    list.PopClipRect();
    EXPECT_EQ(list.currentClip(), (Rect{0, 0, 50, 50}));
}

TEST(MeshEffectRender, ShadowAndOutlineDrawTintedCopiesBeneathTheGraphic) {
    auto device = RenderDevice::CreateHeadless(40, 40);
    ASSERT_TRUE(device);
    UiMesh shadowed;
    shadowed.AddQuad(Rect{5, 25, 10, 10}, Rect{0, 0, 1, 1}, Color32(255, 255, 255, 255));
    // y points up in mesh space, so an offset of -2 moves the shadow down in the frame.
    MeshEffects::Shadow(shadowed, Vector2{2, -2}, Color(0, 0, 1, 1));
    UiMesh outlined;
    outlined.AddQuad(Rect{20, 5, 10, 10}, Rect{0, 0, 1, 1}, Color32(255, 255, 255, 255));
    MeshEffects::Outline(outlined, Vector2{1, 1}, Color(1, 0, 0, 1));
    // Four vertices of the graphic itself plus four outline copies of four vertices each.
    EXPECT_EQ(outlined.vertices.size(), 20u);
    DrawList list;
    list.AddMesh(shadowed, nullptr);
    list.AddMesh(outlined, nullptr);
    device->BeginFrame(Color(0, 0, 0, 1));
    device->Draw(list);
    PixelImage f = device->ReadPixels();
    // Shadowed square: x 5..14, rows 5..14 from the top; shadow 2 right, 2 down.
    EXPECT_EQ(f.at(10, 10), Color32(255, 255, 255, 255));
    // Column 15 is just past the square's last column, 14, but inside the shadow's columns 7..16.
    // The white pixel checked before it lies under both and shows that the graphic is painted
    // last.
    EXPECT_EQ(f.at(15, 10), Color32(0, 0, 255, 255));
    EXPECT_EQ(f.at(10, 15), Color32(0, 0, 255, 255));
    EXPECT_EQ(f.at(4, 10), Color32(0, 0, 0, 255));
    // Outlined square: x 20..29, rows 25..34; one red pixel all round.
    EXPECT_EQ(f.at(25, 30), Color32(255, 255, 255, 255));
    for (auto [x, y] : {std::pair{19, 30}, {30, 30}, {25, 24}, {25, 35}}) EXPECT_EQ(f.at(x, y), Color32(255, 0, 0, 255)) << x << "," << y;
    EXPECT_EQ(f.at(18, 30), Color32(0, 0, 0, 255));
}

TEST(DrawListRender, GroupAlphaAndVertexColoursBlendOverTheBackground) {
    auto device = RenderDevice::CreateHeadless(10, 10);
    ASSERT_TRUE(device);
    UiMesh mesh;
    mesh.AddQuad(Rect{0, 0, 10, 10}, Rect{0, 0, 1, 1}, Color32(255, 255, 255, 255));
    DrawList list;
    // White vertices leave the texture's green as it is, and the last argument halves its alpha.
    // Over red that gives about 127.5 in both channels, and the tolerance of 2 leaves room for
    // rounding either way.
    list.AddMesh(mesh, RenderTest::Solid(2, 2, Color32(0, 255, 0, 255)), Matrix4x4::identity(), 0.5f);
    device->BeginFrame(Color(1, 0, 0, 1));
    device->Draw(list);
    Color32 c = device->ReadPixels().at(5, 5);
    EXPECT_NEAR(c.r, 127, 2);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(c.b, 0);
}

TEST(DrawListRender, RotationAndScaleComeFromTheElementMatrix) {
    UiMesh mesh;
    mesh.AddQuad(Rect{-5, -5, 10, 10}, Rect{0, 0, 1, 1}, Color32(255, 255, 255, 255));
    DrawList list;
    // TRS scales first, then rotates, then translates. The 10 by 10 quad becomes 20 by 10, turns
    // to 10 by 20, and ends centred on (50, 50), so its left edge is at 45.
    Matrix4x4 m = Matrix4x4::TRS(Vector3{50, 50, 0}, Quaternion::Euler(0, 0, 90), Vector3{2, 1, 1});
    list.AddMesh(mesh, nullptr, m);
    // Scaled 2x along local x, then turned a quarter: 10 wide, 20 high.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The extents come straight from the list without a device, which shows that the matrix is
    // applied when the mesh is added.
    for (const UiVertex& v : list.vertices()) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(maxX - minX, 10, 1e-4);
    EXPECT_NEAR(maxY - minY, 20, 1e-4);
    EXPECT_NEAR(minX, 45, 1e-4);
}

TEST(RenderDeviceTextures, UploadOnFirstUseAndAgainOnlyAfterApply) {
    auto device = RenderDevice::CreateHeadless(8, 8);
    ASSERT_TRUE(device);
    auto texture = RenderTest::Solid(4, 4, Color32(0, 0, 255, 255));
    UiMesh mesh;
    mesh.AddQuad(Rect{0, 0, 8, 8}, Rect{0, 0, 1, 1}, Color32(255, 255, 255, 255));
    DrawList list;
    list.AddMesh(mesh, texture);
    // Adding a mesh uploads nothing; the first Draw that uses the texture does.
    EXPECT_EQ(device->textureUploads(), 0);
    for (int frame = 0; frame < 3; ++frame) {
        device->BeginFrame(Color(0, 0, 0, 1));
        device->Draw(list);
    }
    EXPECT_EQ(device->textureUploads(), 1);
    texture->SetPixel(0, 0, Color(1, 1, 0, 1));
    texture->Apply();
    device->BeginFrame(Color(0, 0, 0, 1));
    // The same list is drawn again without being rebuilt, so the changed pixels must reach the
    // device through the texture it refers to.
    device->Draw(list);
    EXPECT_EQ(device->textureUploads(), 2);
    // The texture's bottom-left pixel is the frame's bottom-left pixel.
    EXPECT_EQ(device->ReadPixels().at(0, 7), Color32(255, 255, 0, 255));
    EXPECT_EQ(device->ReadPixels().at(0, 0), Color32(0, 0, 255, 255));
}

TEST(RenderDeviceTextures, UvRectsPickPartOfARawImage) {
    auto device = RenderDevice::CreateHeadless(10, 10);
    ASSERT_TRUE(device);
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color(1, 0, 0, 1));
    texture->SetPixel(1, 0, Color(0, 1, 0, 1));
    texture->Apply();
    UiMesh mesh;
    // The uv rect starts at u = 0.5 and is 0.5 wide, which selects the right-hand, green texel.
    mesh.AddQuad(Rect{0, 0, 10, 10}, Rect{0.5f, 0, 0.5f, 1}, Color32(255, 255, 255, 255));
    DrawList list;
    list.AddMesh(mesh, texture);
    device->BeginFrame(Color(0, 0, 0, 1));
    device->Draw(list);
    PixelImage f = device->ReadPixels();
    // Column 1 samples u = 0.5 + 0.5 * 1.5 / 10 = 0.575, close to the red texel, so exact green
    // here also rules out blending between neighbours.
    EXPECT_EQ(f.at(1, 5), Color32(0, 255, 0, 255));
    EXPECT_EQ(f.at(8, 5), Color32(0, 255, 0, 255));
}
