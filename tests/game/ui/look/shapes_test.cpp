#include "game/ui/look/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/ui/look/icons.h"
#include "game/ui/look/raster.h"
#include "game/ui/look/sprites.h"
#include "tests/support/scene_fixture.h"

namespace Charadix::Look {
namespace {

using Engine::Color;
using Engine::Vector2;

float Alpha(const Engine::Texture2D& t, int x, int yFromTop) {
    return t.GetPixel(x, t.height() - 1 - yFromTop).a;
}

float Mean(const Raster::Mask& m) {
    double sum = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) sum += m.at(x, y);
    return float(sum / (double(m.width()) * m.height()));
}

TEST(LookRaster, DistancesAreSignedAndExact) {
    struct Case {
        const char* name;
        float distance, expected;
    };
    const Case cases[] = {
        {"circle outside", Raster::Circle({13, 0}, {10, 0}, 2), 1},
        {"circle inside", Raster::Circle({10, 0}, {10, 0}, 2), -2},
        {"box side", Raster::RoundedBox({13, 0}, {0, 0}, {10, 5}, 0), 3},
        {"box corner, rounded", Raster::RoundedBox({10, 5}, {0, 0}, {10, 5}, 2), 2 * std::sqrt(2.0f) - 2},
        {"capsule middle", Raster::Capsule({5, 3}, {0, 0}, {10, 0}, 1), 2},
        {"capsule past its end", Raster::Capsule({13, 4}, {0, 0}, {10, 0}, 1), 4},
        {"ring band", Raster::Ring({12, 0}, {0, 0}, 10, 1), 1},
        {"square polygon inside", Raster::Polygon({5, 5}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}), -5},
        {"square polygon outside", Raster::Polygon({13, 5}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.distance, c.expected, 1e-4f) << c.name;
}

TEST(LookRaster, EdgesAreAntiAliased) {
    // A half plane x < 2.5 covers pixel 2 (centre 2.5) half and pixels left of it wholly.
    Raster::Mask m(5, 1);
    m.Fill([](Vector2 p) { return p.x - 2.5f; });
    EXPECT_FLOAT_EQ(m.at(1, 0), 1);
    EXPECT_FLOAT_EQ(m.at(2, 0), 0.5f);
    EXPECT_FLOAT_EQ(m.at(3, 0), 0);
    m.Cut([](Vector2 p) { return p.x - 1.5f; });
    EXPECT_FLOAT_EQ(m.at(0, 0), 0);
    EXPECT_FLOAT_EQ(m.at(1, 0), 0.5f);
}

// A rounded rectangle is sliced: its corners keep their radius in units at every scale.
TEST(LookShapes, SlicedShapesKeepTheirSizeInUnitsAtEveryScale) {
    for (Shape shape : {Shape::RoundedRect(28), Shape::Outline(44, 6), Shape::Shadow(44, 28),
                        Shape::Pill(64)})
        for (float k : {0.5625f, 1.0f, 2.0f, 3.0f}) {
            DrawnShape d = Shapes::Draw(shape, k);
            float border = d.border.x;
            float reach = shape.radius + shape.shadowReach();
            // The border holds the whole corner, and not a pixel more than it needs.
            EXPECT_GE(border, std::ceil(reach * k) - 0.01f) << shape.Key() << " at " << k;
            EXPECT_LE(border, std::ceil(std::max(reach, shape.thickness) * k) + 0.01f) << shape.Key();
            EXPECT_EQ(d.texture->width(), int(2 * border + 2)) << shape.Key();
            EXPECT_FLOAT_EQ(d.pixelsPerUnit, k);
        }
}

TEST(LookShapes, ARoundedRectIsFilledInsideAndEmptyBeyondItsCorners) {
    DrawnShape d = Shapes::Draw(Shape::RoundedRect(20), 2);  // 40 px corners, 82 px texture
    const Engine::Texture2D& t = *d.texture;
    ASSERT_EQ(t.width(), 82);
    EXPECT_FLOAT_EQ(Alpha(t, 0, 0), 0);          // beyond the corner's arc
    EXPECT_FLOAT_EQ(Alpha(t, 41, 41), 1);        // the middle
    EXPECT_FLOAT_EQ(Alpha(t, 0, 41), 1);         // the straight side reaches the edge
    EXPECT_GT(Alpha(t, 12, 12), 0.99f);          // inside the arc
    // The middle two columns are the same all the way down, so stretching them is exact.
    for (int y = 0; y < t.height(); ++y) EXPECT_EQ(Alpha(t, 40, y), Alpha(t, 41, y)) << y;
    // White, so the image's colour tints it.
    EXPECT_EQ(t.GetPixel(41, 41).r, 1.0f);
}

TEST(LookShapes, AShadowFadesOutwardsToNothing) {
    DrawnShape d = Shapes::Draw(Shape::Shadow(10, 20), 1);
    const Engine::Texture2D& t = *d.texture;
    int mid = t.height() / 2;
    float previous = 2;
    for (int x = mid; x >= 0; --x) {
        float a = Alpha(t, x, mid);
        EXPECT_LE(a, previous + 1e-6f) << x;
        previous = a;
    }
    EXPECT_LT(Alpha(t, 0, mid), 0.01f);
    // Half dark where the casting rect's edge lies (a reach of 1.5 x blur in).
    EXPECT_NEAR(Alpha(t, 30, mid), 0.5f, 0.03f);
    // The middle stands for a long edge: as dark halfway along it as a
    // straight edge is at that depth (11 px in, blur 20).
    EXPECT_NEAR(Alpha(t, mid, mid), 0.5f * std::erfc(-11.0f / (20 * 0.70710678f)), 0.01f);
    EXPECT_NEAR(Alpha(t, mid, 2), Alpha(t, 2, mid), 1e-6f);
}

TEST(LookShapes, GradientsRunFromTheirFirstColourToTheirLast) {
    Color top(1, 0, 0, 1), bottom(0, 0, 1, 1);
    DrawnShape d = Shapes::Draw(Shape::Gradient(GradientKind::Vertical, top, bottom, {100, 200}), 1);
    const Engine::Texture2D& t = *d.texture;
    EXPECT_EQ(t.height(), 200);
    EXPECT_NEAR(t.GetPixel(0, t.height() - 1).r, 1, 0.01f);  // the top row
    EXPECT_NEAR(t.GetPixel(0, 0).b, 1, 0.01f);               // the bottom row
    DrawnShape r = Shapes::Draw(Shape::Gradient(GradientKind::Radial, top, bottom, {4000, 3000}), 1);
    EXPECT_LE(std::max(r.texture->width(), r.texture->height()), 1024);  // smooth: stretched
}

TEST(LookIcons, EveryIconIsDrawnAndDiffersFromEveryOther) {
    std::set<std::vector<int>> seen;
    for (int i = 0; i < Icons::count; ++i) {
        Icon icon = Icon(i);
        Raster::Mask m = Icons::Draw(icon, 48);
        float ink = Mean(m);
        // Bold enough to read, and not a blob.
        EXPECT_GT(ink, 0.08f) << Icons::Name(icon);
        EXPECT_LT(ink, 0.6f) << Icons::Name(icon);
        // Nothing touches the mask's edge: the stroke caps fit inside.
        for (int k = 0; k < 48; ++k) {
            EXPECT_LT(m.at(k, 0) + m.at(k, 47) + m.at(0, k) + m.at(47, k), 0.05f)
                << Icons::Name(icon) << " at " << k;
        }
        std::vector<int> quantised;
        for (int y = 0; y < 48; y += 2)
            for (int x = 0; x < 48; x += 2) quantised.push_back(int(m.at(x, y) * 4));
        EXPECT_TRUE(seen.insert(quantised).second) << Icons::Name(icon) << " repeats another icon";
    }
}

TEST(LookIcons, TheSameIconAtTwiceThePixelsIsTheSameShape) {
    for (int i = 0; i < Icons::count; ++i) {
        Raster::Mask one = Icons::Draw(Icon(i), 40), two = Icons::Draw(Icon(i), 80);
        double diff = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                float down = (two.at(2 * x, 2 * y) + two.at(2 * x + 1, 2 * y) +
                              two.at(2 * x, 2 * y + 1) + two.at(2 * x + 1, 2 * y + 1)) / 4;
                diff += std::abs(down - one.at(x, y));
            }
        EXPECT_LT(diff / 1600, 0.03) << Icons::Name(Icon(i));
    }
}

TEST(LookIcons, MirroringFlipsOnlyWhatPointsAlongTheReadingDirection) {
    for (int i = 0; i < Icons::count; ++i) {
        Icon icon = Icon(i);
        Raster::Mask plain = Icons::Draw(icon, 32), mirrored = Icons::Draw(icon, 32, true);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_FLOAT_EQ(mirrored.at(x, y), plain.at(31 - x, y)) << Icons::Name(icon);
    }
    EXPECT_TRUE(Icons::FollowsReadingDirection(Icon::Back));
    EXPECT_TRUE(Icons::FollowsReadingDirection(Icon::ArrowRight));
    EXPECT_FALSE(Icons::FollowsReadingDirection(Icon::Play));  // media controls do not turn
    EXPECT_FALSE(Icons::FollowsReadingDirection(Icon::ArrowUp));
}

class LookTextures : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ShapeTextures::Clear();
    }
};

TEST_F(LookTextures, AShapeIsDrawnOncePerScale) {
    std::uint64_t before = ShapeTextures::drawCount();
    DrawnShape a = ShapeTextures::Get(Shape::RoundedRect(28), 1);
    DrawnShape b = ShapeTextures::Get(Shape::RoundedRect(28), 1.0001f);  // the same scale
    EXPECT_EQ(a.texture, b.texture);
    DrawnShape c = ShapeTextures::Get(Shape::RoundedRect(28), 2);
    DrawnShape d = ShapeTextures::Get(Shape::RoundedRect(30), 1);
    EXPECT_NE(a.texture, c.texture);
    EXPECT_NE(a.texture, d.texture);
    EXPECT_EQ(ShapeTextures::drawCount() - before, 3u);
}

TEST_F(LookTextures, TheCacheKeepsTheMostRecentAndWhatSpritesHold) {
    DrawnShape first = ShapeTextures::Get(Shape::Disc(10), 1);
    std::weak_ptr<Engine::Texture2D> held = first.texture;
    for (std::size_t i = 0; i < ShapeTextures::capacity + 10; ++i)
        ShapeTextures::Get(Shape::Disc(float(20 + i)), 1);
    EXPECT_EQ(ShapeTextures::size(), ShapeTextures::capacity);
    EXPECT_FALSE(held.expired());  // still held here
    std::uint64_t before = ShapeTextures::drawCount();
    EXPECT_NE(ShapeTextures::Get(Shape::Disc(10), 1).texture, nullptr);
    EXPECT_EQ(ShapeTextures::drawCount() - before, 1u);  // evicted: drawn again
}

TEST_F(LookTextures, ASpriteShowsItsShapeAtItsSizeInUnits) {
    for (float k : {1.0f, 2.0f, 0.5625f}) {
        Engine::Sprite* s = MakeSprite(ShapeTextures::Get(Shape::IconShape(Icon::Play, 56), k));
        // Native size in units = texture pixels / (pixels per unit / reference).
        EXPECT_NEAR(s->rect().width / (s->pixelsPerUnit() / 100), 56, 1 / k) << k;
        Engine::Sprite* r = MakeSprite(ShapeTextures::Get(Shape::RoundedRect(28), k));
        EXPECT_NEAR(r->border().x / (r->pixelsPerUnit() / 100), 28, 1 / k) << k;
    }
}

}  // namespace
}  // namespace Charadix::Look
