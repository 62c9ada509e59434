// The built-in art of a player's deck is painted with shortcuts (quarters
// mirrored, the pluses' grid tiled, repeated blends reused): every pixel
// must still be the one that painting each pixel on its own gives. The
// plain painting is kept here as the reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "game/menu/deckbox/build_your_own_art.h"
#include "game/ui/look/palette.h"
#include "game/ui/look/raster.h"

namespace {

using namespace Charadix;
using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
namespace Raster = Look::Raster;

// The reference paints the cover, back and overlay pixel by pixel and compares them with the
// textures of BuildYourOwnArt. Masks give each pixel's coverage, PlainCanvas blends colours
// through them in floating point, and BottomUp turns the result into 8-bit rows in texture order.
// The comparison is exact, so the shapes' numbers, the order of painting and the blend formula
// here must all agree with the art itself.
constexpr int kWidth = 450, kHeight = 600;

// Each pixel blended on its own, rows from the top.
class PlainCanvas {
  public:
    PlainCanvas() : pixels_(std::size_t(kWidth) * kHeight, Color(0, 0, 0, 0)) {}

    void PaintGradient(const Raster::Mask& mask, Color top, Color bottom) {
        for (int y = 0; y < kHeight; ++y) {
            // Dividing by kHeight - 1 makes both ends exact: row 0 is the top colour and row 599,
            // at 599 / 599 = 1, the bottom one.
            const Color c = Color::Lerp(top, bottom, float(y) / float(kHeight - 1));
            for (int x = 0; x < kWidth; ++x) Blend(x, y, c, mask.at(x, y));
        }
    }
    void Paint(const Raster::Mask& mask, Color color) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) Blend(x, y, color, mask.at(x, y));
    }
    // Rows from the bottom, as a texture holds them.
    std::vector<Color32> BottomUp() const {
        std::vector<Color32> rows(pixels_.size());
        // Row 0 of the canvas becomes row 599 of the texture. Colours are rounded to 8 bits only
        // here, after the last blend, so that rounding does not build up between layers.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                rows[std::size_t(kHeight - 1 - y) * kWidth + x] = Color32(pixels_[std::size_t(y) * kWidth + x]);
        return rows;
    }

  private:
    // Lays a colour over the pixel with alpha kept apart from the colour channels. On an opaque
    // pixel, snow at 0.22 and full coverage gives 0.22 of snow plus 0.78 of what was there. On an
    // empty one the division by outA gives back the source colour unchanged, with its own alpha.
    void Blend(int x, int y, Color color, float coverage) {
        const float a = std::clamp(coverage * color.a, 0.0f, 1.0f);
        if (a <= 0) return;
        Color& d = pixels_[std::size_t(y) * kWidth + x];
        const float outA = a + d.a * (1 - a);
        auto mix = [&](float s, float t) { return outA > 0 ? (s * a + t * d.a * (1 - a)) / outA : 0; };
        d = Color(mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), outA);
    }
    std::vector<Color> pixels_;
};

// The centre is (225, 300). Measured from the corner these are also the half sizes, which is why
// PlainCard passes it twice.
const Vector2 kCentre(kWidth * 0.5f, kHeight * 0.5f);
// 44 * 450 / 600 = 33 pixels.
const float kRadius = 44 * kWidth / 600.0f;

Raster::Mask PlainCard() {
    Raster::Mask m(kWidth, kHeight);
    m.Fill([](Vector2 p) { return Raster::RoundedBox(p, kCentre, kCentre, kRadius); });
    return m;
}

// Finds the centre of the cell a pixel lies in and measures to that one plus. This is enough
// because the arms reach far less than the 32 pixels to the cell's edge. Odd rows are shifted by
// half a step: (70, 10) belongs to the plus at (96, 32), while (70, 70) in row 1 belongs to the
// one at (64, 96). The smaller of the two distances joins both strokes into one shape.
Raster::Mask PlainPluses() {
    constexpr float step = 64, arm = 11, stroke = 3.5f;
    Raster::Mask m(kWidth, kHeight);
    m.Fill([](Vector2 p) {
        const float row = std::floor(p.y / step);
        const float shift = std::fmod(row, 2.0f) == 0 ? 0 : step * 0.5f;
        const Vector2 c((std::floor((p.x - shift) / step) + 0.5f) * step + shift, (row + 0.5f) * step);
        return std::min(Raster::Capsule(p, c - Vector2(arm, 0), c + Vector2(arm, 0), stroke),
                        Raster::Capsule(p, c - Vector2(0, arm), c + Vector2(0, arm), stroke));
    });
    return m;
}

Raster::Mask PlainDashedRim() {
    constexpr float inset = 16, thickness = 5, dash = 26, gap = 16;
    Raster::Mask m(kWidth, kHeight);
    const Vector2 outer(kWidth * 0.5f - inset, kHeight * 0.5f - inset);
    const float r = kRadius - inset;
    // Paint takes the coverage itself where Fill takes a distance, because the gaps have to force
    // a pixel to zero.
    m.Paint([=](Vector2 p) {
        // The box is drawn in by half the thickness, so d is the distance from the middle line of
        // the rim and the rim runs 2.5 pixels to either side.
        const float d = Raster::RoundedBox(p, kCentre, outer - Vector2(thickness, thickness) * 0.5f,
                                           std::max(r - thickness * 0.5f, 1.0f));
        const float onRim = Raster::Cover(std::abs(d) - thickness * 0.5f);
        if (onRim <= 0) return 0.0f;
        // Folding all four quarters onto one makes the dashes mirror about both axes.
        const Vector2 q(std::abs(p.x - kCentre.x), std::abs(p.y - kCentre.y));
        // The straight sides end where the corners begin, at 192 across and 267 down from the
        // centre. On a side, along is the distance from its middle; -1 marks a corner, which stays
        // solid.
        const float along = q.x > outer.x - r ? (q.y < outer.y - r ? q.y : -1.0f)
                                              : (q.y > outer.y - r ? q.x : -1.0f);
        if (along < 0) return onRim;
        // Adding half a gap centres a gap on the middle of each side: along 0 to 8 is empty, 8 to
        // 34 is a dash, 34 to 50 is empty again.
        const float phase = std::fmod(along + gap * 0.5f, dash + gap);
        return phase < gap ? 0.0f : onRim;
    });
    return m;
}

struct PlainArt {
    std::vector<Color32> cover, back, overlay;
};

PlainArt PaintPlainly() {
    const Raster::Mask card = PlainCard(), pluses = PlainPluses();
    // A copy, since its alpha is changed for each picture and the palette's own colour must stay
    // as it is.
    Color snow = Look::Palette::snow;
    PlainArt art;
    PlainCanvas cover;
    cover.PaintGradient(card, Look::Palette::teal, Look::Palette::sky);
    snow.a = 0.22f;
    cover.Paint(pluses, snow);
    art.cover = cover.BottomUp();
    PlainCanvas back;
    back.PaintGradient(card, Look::Palette::cardNormal, Look::Palette::nightLine);
    snow.a = 0.14f;
    back.Paint(pluses, snow);
    art.back = back.BottomUp();
    PlainCanvas overlay;
    snow.a = 0.9f;
    overlay.Paint(PlainDashedRim(), snow);
    art.overlay = overlay.BottomUp();
    return art;
}

// Where two pictures first differ, for the failure's message.
std::string FirstDifference(const std::vector<Color32>& got, const std::vector<Color32>& want) {
    for (std::size_t i = 0; i < want.size(); ++i)
        if (!(got[i] == want[i]))
            return "pixel (" + std::to_string(i % kWidth) + ", " + std::to_string(i / kWidth) +
                   " from the bottom): " + std::to_string(got[i].r) + "," + std::to_string(got[i].g) +
                   "," + std::to_string(got[i].b) + "," + std::to_string(got[i].a) + " instead of " +
                   std::to_string(want[i].r) + "," + std::to_string(want[i].g) + "," +
                   std::to_string(want[i].b) + "," + std::to_string(want[i].a);
    return "";
}

TEST(BuildYourOwnArt, EveryPixelIsThePlainPaintings) {
    const BuildYourOwnArt& art = BuildYourOwnArt::Get();
    const PlainArt plain = PaintPlainly();
    const struct {
        const char* name;
        // These are references: the textures belong to the shared art and the wanted pixels to
        // plain, and both outlive the loop.
        const std::shared_ptr<Engine::Texture2D>& texture;
        const std::vector<Color32>& want;
    } pictures[] = {{"cover", art.cover, plain.cover},
                    {"back", art.back, plain.back},
                    {"overlay", art.overlay, plain.overlay}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        ASSERT_TRUE(picture.texture);
        ASSERT_EQ(picture.texture->width(), kWidth);
        ASSERT_EQ(picture.texture->height(), kHeight);
        const std::vector<Color32> got = picture.texture->GetPixels32();
        ASSERT_EQ(got.size(), picture.want.size());
        EXPECT_EQ(FirstDifference(got, picture.want), "");
        // Not a picture of nothing: the card, its pluses and the rim all show.
        EXPECT_GT(std::count_if(got.begin(), got.end(), [](Color32 c) { return c.a > 0; }), 1000);
    }
    // Compares the pointers, not the pixels: a second Get has to hand out the very same texture.
    EXPECT_EQ(BuildYourOwnArt::Get().cover, art.cover) << "drawn once, then shared";
}

}  // namespace
