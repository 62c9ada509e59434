// The UI's graphics drawn headless and checked pixel by pixel: nine-slices,
// rect masks, mesh effects, group alpha, raw images, rotation, uploads.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/engine/sdl/render_support.h"

using namespace Engine;

namespace {

// 64x64 with 16-pixel borders; every pixel tells where it came from: red is
// the column, green the row (times four), blue the region (1..9).
std::shared_ptr<Texture2D> SlicedTexture() {
    auto t = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int col = x < 16 ? 0 : x < 48 ? 1 : 2, row = y < 16 ? 0 : y < 48 ? 1 : 2;
            t->SetPixel(x, y, Color(x * 4 / 255.f, y * 4 / 255.f, (1 + row * 3 + col) / 255.f, 1));
        }
    t->Apply();
    return t;
}

Color32 TexturePixel(const Texture2D& t, int x, int y) {
    return Color32(t.GetPixel(x, y));
}

const Color32 kBlack(0, 0, 0, 255);

class GraphicsRender : public RenderTest::CanvasFixture {};

}  // namespace

TEST_F(GraphicsRender, NineSlicedSpriteKeepsItsCornersUnscaled) {
    StartCanvas(320, 120);
    auto texture = SlicedTexture();
    Sprite* sprite = Sprite::Create(texture, Rect{0, 0, 64, 64}, Vector2{0.5f, 0.5f}, 100, 0,
                                    SpriteMeshType::FullRect, Vector4{16, 16, 16, 16});
    auto* image = Add<Image>("panel", Rect{10, 10, 300, 100});
    image->setSprite(sprite);
    image->setType(Image::Type::Sliced);
    PixelImage frame = Render();

    // The rect spans columns 10..309 and rows 10..109 from the top.
    int mismatches = 0;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            mismatches +=
                frame.at(10 + i, 10 + j) != TexturePixel(*texture, i, 63 - j);  // top left
            mismatches +=
                frame.at(294 + i, 10 + j) != TexturePixel(*texture, 48 + i, 63 - j);  // top right
            mismatches +=
                frame.at(10 + i, 94 + j) != TexturePixel(*texture, i, 15 - j);  // bottom left
            mismatches += frame.at(294 + i, 94 + j) !=
                          TexturePixel(*texture, 48 + i, 15 - j);  // bottom right
        }
    EXPECT_EQ(mismatches, 0) << RenderTest::WriteActual(frame, "nine_slice");

    // Top edge: the sprite's rows, stretched along x; left edge the other
    // way round; the centre from the centre region.
    for (int x : {26, 100, 200, 293}) {
        EXPECT_EQ(frame.at(x, 12).b, 8) << x;
        EXPECT_EQ(frame.at(x, 12).g, TexturePixel(*texture, 20, 61).g) << x;
    }
    for (int y : {26, 60, 93}) {
        EXPECT_EQ(frame.at(12, y).b, 4) << y;
        EXPECT_EQ(frame.at(12, y).r, TexturePixel(*texture, 2, 30).r) << y;
    }
    EXPECT_EQ(frame.at(160, 60).b, 5);
    for (auto [x, y] : {std::pair{9, 60}, {310, 60}, {160, 9}, {160, 110}})
        EXPECT_EQ(frame.at(x, y), kBlack) << x << "," << y;
}

TEST_F(GraphicsRender, RectMaskClipsAChildImageToItsRect) {
    StartCanvas(100, 100);
    RectTransform* viewport =
        Place("viewport", Rect{20, 30, 40, 50});  // x 20..60, y 30..80 from the bottom
    viewport->sceneObject()->AddComponent<RectMask2D>();
    Add<Image>("child", Rect{0, 0, 100, 100}, viewport)->setColor(Color(1, 0, 0, 1));
    PixelImage frame = Render();

    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            int fromBottom = 99 - y;
            bool inside = x >= 20 && x < 60 && fromBottom >= 30 && fromBottom < 80;
            wrong += frame.at(x, y) != (inside ? Color32(255, 0, 0, 255) : kBlack);
        }
    EXPECT_EQ(wrong, 0) << RenderTest::WriteActual(frame, "rect_mask");
}

TEST_F(GraphicsRender, ShadowAndOutlineDrawTintedCopiesBeneathTheGraphic) {
    StartCanvas(40, 40);
    auto* shadowed = Add<Image>("shadowed", Rect{5, 25, 10, 10});
    auto* shadow = shadowed->sceneObject()->AddComponent<Shadow>();
    shadow->setEffectDistance({2, -2});
    shadow->setEffectColor(Color(0, 0, 1, 1));
    auto* outlined = Add<Image>("outlined", Rect{20, 5, 10, 10});
    auto* outline = outlined->sceneObject()->AddComponent<Outline>();
    outline->setEffectDistance({1, 1});
    outline->setEffectColor(Color(1, 0, 0, 1));
    PixelImage f = Render();

    // Shadowed square: columns 5..14, rows 5..14 from the top; its shadow 2 right and 2 down.
    EXPECT_EQ(f.at(10, 10), Color32(255, 255, 255, 255));
    EXPECT_EQ(f.at(15, 10), Color32(0, 0, 255, 255));
    EXPECT_EQ(f.at(10, 15), Color32(0, 0, 255, 255));
    EXPECT_EQ(f.at(4, 10), kBlack);
    // Outlined square: columns 20..29, rows 25..34, one red pixel all round.
    EXPECT_EQ(f.at(25, 30), Color32(255, 255, 255, 255));
    for (auto [x, y] : {std::pair{19, 30}, {30, 30}, {25, 24}, {25, 35}})
        EXPECT_EQ(f.at(x, y), Color32(255, 0, 0, 255)) << x << "," << y;
    EXPECT_EQ(f.at(18, 30), kBlack) << RenderTest::WriteActual(f, "effects");
}

TEST_F(GraphicsRender, GroupAlphaAndColoursBlendOverWhatIsBelow) {
    StartCanvas(20, 10);
    RectTransform* group = Place("group", Rect{0, 0, 20, 10});
    group->sceneObject()->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    auto* raw = Add<RawImage>("raw", Rect{0, 0, 10, 10}, group);
    raw->setTexture(RenderTest::Solid(2, 2, Color32(0, 255, 0, 255)));
    Add<Image>("tinted", Rect{10, 0, 10, 10}, group)->setColor(Color(0, 0, 1, 0.5f));
    PixelImage f = Render(Color(1, 0, 0, 1));
    Color32 half = f.at(5, 5), quarter = f.at(15, 5);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_EQ(half.b, 0);
    EXPECT_NEAR(quarter.r, 191, 2);
    EXPECT_NEAR(quarter.b, 64, 2);
}

TEST_F(GraphicsRender, RawImageUvRectPicksPartOfTheTexture) {
    StartCanvas(10, 10);
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color(1, 0, 0, 1));
    texture->SetPixel(1, 0, Color(0, 1, 0, 1));
    texture->Apply();
    auto* raw = Add<RawImage>("raw", Rect{0, 0, 10, 10});
    raw->setTexture(texture);
    raw->setUvRect(Rect{0.5f, 0, 0.5f, 1});
    PixelImage f = Render();
    EXPECT_EQ(f.at(1, 5), Color32(0, 255, 0, 255));
    EXPECT_EQ(f.at(8, 5), Color32(0, 255, 0, 255));
}

TEST_F(GraphicsRender, RotatedAndScaledRectsDrawTurned) {
    StartCanvas(60, 60);
    RectTransform* bar = Place("bar", Rect{10, 25, 40, 10});  // centred on (30, 30)
    bar->setPivot({0.5f, 0.5f});
    bar->setPosition(Vector3(30, 30, 0));
    bar->setLocalRotation(Quaternion::Euler(0, 0, 90));
    bar->setLocalScale(Vector3(1, 2, 1));
    bar->sceneObject()->AddComponent<Image>();
    PixelImage f = Render();
    // Now 20 wide (the doubled height) and 40 high around the centre.
    EXPECT_EQ(f.at(30, 12), Color32(255, 255, 255, 255));
    EXPECT_EQ(f.at(30, 47), Color32(255, 255, 255, 255));
    EXPECT_EQ(f.at(22, 30), Color32(255, 255, 255, 255));
    EXPECT_EQ(f.at(15, 30), kBlack);
    EXPECT_EQ(f.at(30, 5), kBlack) << RenderTest::WriteActual(f, "rotated");
}

TEST_F(GraphicsRender, TexturesUploadOnFirstUseAndAgainOnlyAfterApply) {
    StartCanvas(8, 8);
    auto texture = RenderTest::Solid(4, 4, Color32(0, 0, 255, 255));
    Add<RawImage>("raw", Rect{0, 0, 8, 8})->setTexture(texture);
    for (int frame = 0; frame < 3; ++frame) Render();
    EXPECT_EQ(device->textureUploads(), 1);
    texture->SetPixel(0, 0, Color(1, 1, 0, 1));
    texture->Apply();
    PixelImage f = Render();
    EXPECT_EQ(device->textureUploads(), 2);
    // The texture's bottom-left pixel covers the frame's bottom-left corner.
    EXPECT_EQ(f.at(0, 7), Color32(255, 255, 0, 255));
    EXPECT_EQ(f.at(0, 0), Color32(0, 0, 255, 255));
}

// A panel stretched from a few opaque white texels under an opaque tint is
// drawn as a fill: exactly the tint over exactly the panel's pixels, its
// translucent or coloured texels still copied and a translucent tint still
// blended.
TEST_F(GraphicsRender, AWhitePanelUnderAnOpaqueTintIsExactlyTheTint) {
    StartCanvas(64, 32);
    auto white = RenderTest::Solid(8, 8, Color32(255, 255, 255, 255));
    white->SetPixel(0, 0, Color(1, 0, 0, 1));  // a corner texel that is not white
    white->Apply();
    Sprite* sprite = Sprite::Create(white, Rect{0, 0, 8, 8}, Vector2{0.5f, 0.5f}, 100, 0,
                                    SpriteMeshType::FullRect, Vector4{2, 2, 2, 2});
    auto* panel = Add<Image>("panel", Rect{3, 5, 40, 20});
    panel->setSprite(sprite);
    panel->setType(Image::Type::Sliced);
    panel->setColor(Color32(40, 120, 200, 255));
    auto* faint = Add<Image>("faint", Rect{48, 5, 12, 20});
    faint->setSprite(sprite);
    faint->setType(Image::Type::Sliced);
    faint->setColor(Color32(40, 120, 200, 128));
    const PixelImage f = Render();
    const Color32 tint(40, 120, 200, 255);
    int wrong = 0;
    // The rect spans columns 3..42 and rows 7..26 from the top; the bottom
    // left slice holds the red texel (the sprite's texel (0, 0) is its bottom left).
    for (int y = 7; y < 25; ++y)
        for (int x = 5; x < 43; ++x) wrong += f.at(x, y) != tint;
    EXPECT_EQ(wrong, 0) << RenderTest::WriteActual(f, "white-panel");
    EXPECT_EQ(f.at(3, 26), Color32(40, 0, 0, 255));
    EXPECT_EQ(f.at(2, 15), kBlack);
    EXPECT_EQ(f.at(43, 15), kBlack);
    EXPECT_EQ(f.at(20, 6), kBlack);
    EXPECT_EQ(f.at(20, 27), kBlack);
    // Half the tint over black.
    const Color32 half = f.at(54, 15);
    EXPECT_NEAR(half.b, 100, 2);
    EXPECT_EQ(half.a, 255);
}

// A graphic at no alpha (a clear panel that only catches taps) changes no
// pixel, so it is skipped, its texture not uploaded; at any alpha it draws.
TEST_F(GraphicsRender, AClearGraphicLeavesEveryPixelAndUploadsNothing) {
    StartCanvas(16, 16);
    auto* under = Add<Image>("under", Rect{0, 0, 16, 16});
    under->setColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
    const PixelImage before = Render();
    auto texture = RenderTest::Solid(4, 4, Color32(255, 0, 0, 255));
    auto* clear = Add<RawImage>("clear", Rect{0, 0, 16, 16});
    clear->setTexture(texture);
    clear->setColor(Color(1, 1, 1, 0));
    auto* fill = Add<Image>("clear fill", Rect{4, 4, 8, 8});
    fill->setColor(Color(1, 1, 0, 0));
    const PixelImage after = Render();
    EXPECT_EQ(device->textureUploads(), 0);
    int changed = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) changed += after.at(x, y) != before.at(x, y);
    EXPECT_EQ(changed, 0) << RenderTest::WriteActual(after, "clear-graphic");

    clear->setColor(Color(1, 1, 1, 1));
    const PixelImage shown = Render();
    EXPECT_EQ(device->textureUploads(), 1);
    EXPECT_EQ(shown.at(8, 8), Color32(255, 0, 0, 255));
}

// A large texture's clear rows at either end are left out of its first
// upload (a new texture starts clear): what it shows is the same, and a
// later upload brings every row.
TEST_F(GraphicsRender, ALargeTexturesClearEndsAreLeftOutOfItsFirstUploadOnly) {
    StartCanvas(300, 300);
    auto texture = std::make_shared<Texture2D>(300, 300);
    // Rows from the bottom: a band near the top and one texel in the middle.
    for (int x = 10; x < 290; ++x) texture->SetPixel(x, 280, Color(1, 0, 0, 1));
    texture->SetPixel(150, 150, Color(0, 1, 0, 1));
    texture->Apply();
    Add<RawImage>("atlas", Rect{0, 0, 300, 300})->setTexture(texture);
    auto clearTexture = std::make_shared<Texture2D>(300, 300);
    clearTexture->Apply();
    Add<RawImage>("clear", Rect{0, 0, 300, 300})->setTexture(clearTexture);
    PixelImage f = Render();
    EXPECT_EQ(device->textureUploads(), 2);
    const auto count = [&](Color32 c) {
        int n = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) n += f.at(x, y) == c;
        return n;
    };
    // Frame rows run from the top: texture row 280 is frame row 19.
    EXPECT_EQ(f.at(10, 19), Color32(255, 0, 0, 255));
    EXPECT_EQ(f.at(289, 19), Color32(255, 0, 0, 255));
    EXPECT_EQ(f.at(150, 149), Color32(0, 255, 0, 255));
    EXPECT_EQ(count(Color32(255, 0, 0, 255)), 280);
    EXPECT_EQ(count(Color32(0, 255, 0, 255)), 1);
    EXPECT_EQ(count(kBlack), 300 * 300 - 281) << RenderTest::WriteActual(f, "trimmed-upload");

    // Drawn again at its ends: the second upload brings the rows the first left out.
    texture->SetPixel(0, 0, Color(0, 0, 1, 1));
    texture->SetPixel(299, 299, Color(0, 0, 1, 1));
    texture->Apply();
    f = Render();
    EXPECT_EQ(device->textureUploads(), 3);
    EXPECT_EQ(f.at(0, 299), Color32(0, 0, 255, 255));
    EXPECT_EQ(f.at(299, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(count(Color32(255, 0, 0, 255)), 280);
    EXPECT_EQ(count(kBlack), 300 * 300 - 283);
}

// Copies of wholly opaque texels skip blending; what follows them in the same
// mesh (turned triangles, copies of translucent texels) must still blend.
TEST_F(GraphicsRender, TranslucentPartsAfterAnOpaqueCopyStillBlend) {
    auto device = RenderDevice::CreateHeadless(40, 20);
    ASSERT_TRUE(device);
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color(1, 0, 0, 1));
    texture->SetPixel(1, 0, Color(1, 1, 1, 0.5f));
    texture->Apply();
    DrawList list;
    auto quad = [&](Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, float u0, float u1) {
        auto base = std::uint32_t(list.vertices.size());
        for (auto [p, uv] : {std::pair{bl, Vector2(u0, 0)},
                             {tl, Vector2(u0, 1)},
                             {tr, Vector2(u1, 1)},
                             {br, Vector2(u1, 0)}})
            list.vertices.push_back(UIVertex{Vector3(p.x, p.y, 0), Color::white(), uv});
        for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) list.indices.push_back(base + i);
    };
    quad({0, 0}, {0, 10}, {10, 10}, {10, 0}, 0, 0.5f);     // upright, the opaque texel
    quad({12, 0}, {14, 10}, {24, 10}, {22, 0}, 0.75f, 1);  // skewed, the translucent texel
    quad({28, 0}, {28, 10}, {38, 10}, {38, 0}, 0.5f, 1);   // upright, the translucent texel
    DrawCommand command;
    command.texture = texture;
    command.indexCount = std::uint32_t(list.indices.size());
    list.commands.push_back(command);
    device->BeginFrame(Color(0, 0, 0, 1));
    device->Draw(list);
    PixelImage f = device->ReadPixels();
    EXPECT_EQ(f.at(5, 14), Color32(255, 0, 0, 255));
    for (int x : {18, 33}) {
        Color32 c = f.at(x, 14);
        EXPECT_NEAR(c.r, 128, 2) << x;
        EXPECT_NEAR(c.g, 128, 2) << x;
        EXPECT_EQ(c.a, 255) << x;
    }
}

// The clear is left out only under an opaque fill of the whole output.
TEST_F(GraphicsRender, TheClearColourShowsWhereTheFirstFillDoesNotHideIt) {
    struct Case {
        Rect rect;
        float alpha;
        Color32 left, right;  // pixels in the first and last columns
    };
    const Case cases[] = {
        {Rect{0, 0, 8, 4}, 1, Color32(0, 0, 255, 255), Color32(0, 0, 255, 255)},
        {Rect{0, 0, 7, 4}, 1, Color32(0, 0, 255, 255), Color32(255, 0, 0, 255)},
        {Rect{0, 0, 8, 4}, 0.5f, Color32(128, 0, 128, 255), Color32(128, 0, 128, 255)},
    };
    auto device = RenderDevice::CreateHeadless(8, 4);
    ASSERT_TRUE(device);
    for (const Case& c : cases) {
        DrawList list;
        for (Vector2 p :
             {Vector2(c.rect.xMin(), c.rect.yMin()), Vector2(c.rect.xMin(), c.rect.yMax()),
              Vector2(c.rect.xMax(), c.rect.yMax()), Vector2(c.rect.xMax(), c.rect.yMin())})
            list.vertices.push_back(
                UIVertex{Vector3(p.x, p.y, 0), Color(0, 0, 1, c.alpha), Vector2()});
        list.indices = {0, 1, 2, 2, 3, 0};
        DrawCommand command;
        command.indexCount = 6;
        list.commands.push_back(command);
        device->BeginFrame(Color(1, 0, 0, 1));
        device->Draw(list);
        PixelImage f = device->ReadPixels();
        for (auto [x, want] : {std::pair{0, c.left}, {7, c.right}}) {
            Color32 got = f.at(x, 2);
            EXPECT_NEAR(got.r, want.r, 2) << c.rect.width << " " << c.alpha << " x " << x;
            EXPECT_NEAR(got.b, want.b, 2) << c.rect.width << " " << c.alpha << " x " << x;
            EXPECT_EQ(got.a, want.a) << c.rect.width << " " << c.alpha << " x " << x;
        }
    }
}

// A nine-sliced image mirrored by a negative x scale (a themed section
// background next to its neighbour) draws as the mirror image of itself,
// its slices meeting without a seam.
TEST_F(GraphicsRender, AMirroredNineSliceIsTheMirrorImageOfItselfWithoutSeams) {
    StartCanvas(320, 120);
    auto texture = SlicedTexture();
    Sprite* sprite = Sprite::Create(texture, Rect{0, 0, 64, 64}, Vector2{0.5f, 0.5f}, 100, 0,
                                    SpriteMeshType::FullRect, Vector4{16, 16, 16, 16});
    // Edges off whole pixels, as a canvas at 0.5625 pixels per unit has them.
    auto* image = Add<Image>("panel", Rect{10.3f, 10.4f, 299.4f, 99.2f});
    image->setSprite(sprite);
    image->setType(Image::Type::Sliced);
    // Turned about its middle (the pivot keeps the rect where it is).
    image->rectTransform()->setPivot({0.5f, 0.5f});
    const PixelImage upright = Render();
    image->transform()->setLocalScale(Vector3(-1, 1, 1));
    const PixelImage mirrored = Render();
    int mismatches = 0;
    for (int y = 10; y < 110; ++y)
        for (int x = 10; x < 310; ++x) mismatches += mirrored.at(x, y) != upright.at(319 - x, y);
    EXPECT_EQ(mismatches, 0);
}
