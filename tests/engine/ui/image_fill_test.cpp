// Tiled and filled images: the meshes they make in their rect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace Engine;

struct Coverage {
    float area = 0;
    Rect bounds;
};

// The area the mesh's triangles cover (they never overlap) and their bounds.
Coverage Cover(VertexHelper& vh) {
    Coverage c;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto& v = vh.vertices();
    auto& idx = vh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
        c.area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        for (Vector3 p : {a, b, d}) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    if (!idx.empty()) c.bounds = Rect::MinMaxRect(x0, y0, x1, y1);
    return c;
}

class ImageFill : public UITest::UIFixture {};

// A 200 x 100 rect centred on the origin: x -100..100, y -50..50.
TEST_F(ImageFill, AFillCoversThePartItsMethodOriginAndAmountName) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;  // as a share of the rect
        Rect bounds;
    };
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.3f, 0.3f, {-100, -50, 60, 100}},
        {"horizontal from the right", M::Horizontal, 1, true, 0.25f, 0.25f, {50, -50, 50, 100}},
        {"vertical from the top", M::Vertical, 1, true, 0.5f, 0.5f, {-100, 0, 200, 50}},
        {"a quarter turn from the top, clockwise", M::Radial360, 2, true, 0.25f, 0.25f,
         {0, 0, 100, 50}},
        {"a quarter turn from the top, counter-clockwise", M::Radial360, 2, false, 0.25f, 0.25f,
         {-100, 0, 100, 50}},
        {"half a turn from the bottom, clockwise", M::Radial360, 0, true, 0.5f, 0.5f,
         {-100, -50, 100, 100}},
        {"an eighth from the top: up to the corner", M::Radial360, 2, true, 0.125f, 0.125f,
         {0, 0, 100, 50}},
        {"a whole turn", M::Radial360, 1, true, 1, 1, {-100, -50, 200, 100}},
        {"half of a half turn about the bottom edge", M::Radial180, 0, true, 0.5f, 0.5f,
         {-100, -50, 100, 100}},
        {"half of a quarter turn about the lower left corner", M::Radial90, 0, true, 0.5f, 0.5f,
         {-100, -50, 200, 100}},
        {"nothing", M::Radial360, 0, true, 0, 0, {}},
    };
    Image* image = MakeRect("image", nullptr, {200, 100})->sceneObject()->AddComponent<Image>();
    image->setType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        image->setFillClockwise(c.clockwise);
        image->setFillAmount(c.amount);
        VertexHelper vh;
        image->OnPopulateMesh(vh);
        Coverage got = Cover(vh);
        EXPECT_NEAR(got.area, c.area * 200 * 100, 1e-1f);
        EXPECT_NEAR(got.bounds.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(got.bounds.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(got.bounds.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(got.bounds.height, c.bounds.height, 1e-3f);
        // The picture is mapped onto the rect as a whole, whatever part shows.
        for (const UIVertex& v : vh.vertices()) {
            EXPECT_NEAR(v.uv0.x, (v.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(v.uv0.y, (v.position.y + 50) / 100, 1e-4f);
        }
    }
}

// A 32-pixel sprite at 100 pixels per unit over an 80 x 40 rect: three
// columns (the last cut in half) and two rows (the last cut to a quarter).
TEST_F(ImageFill, ATiledImageRepeatsItsSpriteAndCutsTheLastTiles) {
    auto texture = std::make_shared<Texture2D>(32, 32);
    Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100);
    RectTransform* r = MakeRect("tiles", nullptr, {80, 40});
    r->setPivot({0, 0});
    Image* image = r->sceneObject()->AddComponent<Image>();
    image->setSprite(sprite);
    image->setType(Image::Type::Tiled);
    VertexHelper vh;
    image->OnPopulateMesh(vh);
    ASSERT_EQ(vh.vertices().size(), 6u * 4);
    EXPECT_FLOAT_EQ(Cover(vh).area, 80 * 40);
    // The last quad: the top right tile, half a sprite wide and a quarter high.
    const UIVertex* last = &vh.vertices()[20];
    EXPECT_FLOAT_EQ(last[0].position.x, 64);
    EXPECT_FLOAT_EQ(last[0].position.y, 32);
    EXPECT_FLOAT_EQ(last[2].position.x, 80);
    EXPECT_FLOAT_EQ(last[2].position.y, 40);
    EXPECT_FLOAT_EQ(last[2].uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(last[2].uv0.y, 0.25f);

    // With a border the corners keep their size and only the middle repeats.
    Sprite* framed = Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100, 0,
                                    SpriteMeshType::FullRect, Vector4(8, 8, 8, 8));
    image->setSprite(framed);
    r->setSizeDelta({96, 16 + 32});
    VertexHelper framedMesh;
    image->OnPopulateMesh(framedMesh);
    // Corners 4, edges: top and bottom 5 each (80 / 16), sides 2 each (32 / 16), middle 5 x 2.
    EXPECT_EQ(framedMesh.vertices().size(), (4u + 10 + 4 + 10) * 4);
    EXPECT_FLOAT_EQ(Cover(framedMesh).area, 96 * 48);
}

}  // namespace
