#include "game/menu/deckbox/build_your_own_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ui/look/palette.h"
#include "game/ui/look/raster.h"

namespace Charadix {

namespace {

using Engine::Color;
using Engine::Vector2;
namespace Raster = Look::Raster;

constexpr int kWidth = 450, kHeight = 600;
static_assert(kWidth % 2 == 0 && kHeight % 2 == 0, "the picture's quarters meet between pixels");

Vector2 Centre() {
    return Vector2(kWidth * 0.5f, kHeight * 0.5f);
}

// A pixel's centre, x from the left, y from the top.
Vector2 At(int x, int y) {
    return Vector2(float(x) + 0.5f, float(y) + 0.5f);
}

// The coverage of a shape that depends on a point only through its
// distances from the picture's centre lines, which are exact in floats:
// its top left quarter, worked out once and mirrored into the others.
class Quarter {
  public:
    template <class Coverage>
    explicit Quarter(Coverage coverage) : cover_(std::size_t(kWidth / 2) * (kHeight / 2)) {
        for (int y = 0; y < kHeight / 2; ++y)
            for (int x = 0; x < kWidth / 2; ++x) cover_[Index(x, y)] = coverage(At(x, y));
    }
    // A row of the whole picture, from the top: its half, to be read
    // from the left to the middle and back.
    const float* Row(int y) const { return &cover_[Index(0, y < kHeight / 2 ? y : kHeight - 1 - y)]; }
    static float In(const float* row, int x) { return row[x < kWidth / 2 ? x : kWidth - 1 - x]; }

  private:
    static std::size_t Index(int x, int y) { return std::size_t(y) * (kWidth / 2) + std::size_t(x); }
    std::vector<float> cover_;
};

// The card's rounded edge.
Quarter Card(float radius) {
    const Vector2 half(kWidth * 0.5f, kHeight * 0.5f);
    return Quarter([=](Vector2 p) {
        return std::max(0.0f, Raster::Cover(Raster::RoundedBox(p, Centre(), half, radius)));
    });
}

// Small plus signs in a staggered grid: a blank deck waiting for words.
// The grid repeats every step across and every two steps down (the rows
// shift by half a step in turn); with a step of whole pixels each pixel's
// place in its cell is exact, so one tile of the grid is worked out and
// repeated.
class Pluses {
  public:
    Pluses(int step, float arm, float stroke)
        : width_(step), height_(2 * step), cover_(std::size_t(width_) * std::size_t(height_)) {
        const float s = float(step);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Vector2 p = At(x, y);
                const float row = std::floor(p.y / s);
                const float shift = std::fmod(row, 2.0f) == 0 ? 0 : s * 0.5f;
                const Vector2 c((std::floor((p.x - shift) / s) + 0.5f) * s + shift, (row + 0.5f) * s);
                cover_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = std::max(
                    0.0f, Raster::Cover(std::min(
                              Raster::Capsule(p, c - Vector2(arm, 0), c + Vector2(arm, 0), stroke),
                              Raster::Capsule(p, c - Vector2(0, arm), c + Vector2(0, arm), stroke))));
            }
    }
    int width() const { return width_; }
    const float* Row(int y) const { return &cover_[std::size_t(y % height_) * std::size_t(width_)]; }

  private:
    int width_, height_;
    std::vector<float> cover_;
};

// A dashed rim inside the card's edge, like a card to be cut out and filled in.
Quarter DashedRim(float inset, float radius, float thickness, float dash, float gap) {
    const Vector2 outer(kWidth * 0.5f - inset, kHeight * 0.5f - inset);
    const float r = radius - inset;
    return Quarter([=](Vector2 p) {
        const float d = Raster::RoundedBox(p, Centre(), outer - Vector2(thickness, thickness) * 0.5f,
                                           std::max(r - thickness * 0.5f, 1.0f));
        const float onRim = Raster::Cover(std::abs(d) - thickness * 0.5f);
        if (onRim <= 0) return 0.0f;
        // Along a straight side the dashes follow it; the corners stay whole.
        const Vector2 q(std::abs(p.x - Centre().x), std::abs(p.y - Centre().y));
        const float along = q.x > outer.x - r ? (q.y < outer.y - r ? q.y : -1.0f)
                                              : (q.y > outer.y - r ? q.x : -1.0f);
        if (along < 0) return onRim;
        const float phase = std::fmod(along + gap * 0.5f, dash + gap);
        return phase < gap ? 0.0f : onRim;
    });
}

// Paints a colour over a pixel through its coverage.
void Blend(Color& d, Color color, float coverage) {
    const float a = std::clamp(coverage * color.a, 0.0f, 1.0f);
    if (a <= 0) return;
    const float outA = a + d.a * (1 - a);
    auto mix = [&](float s, float t) { return outA > 0 ? (s * a + t * d.a * (1 - a)) / outA : 0; };
    d = Color(mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), outA);
}

std::shared_ptr<Engine::Texture2D> ToTexture(const char* name, Engine::PixelBuffer pixels) {
    auto texture = std::make_shared<Engine::Texture2D>(kWidth, kHeight, std::move(pixels));
    texture->setName(name);
    texture->Apply();
    return texture;
}

// Each pixel starts clear; the shapes' colours are blended over it in turn
// and the result rounded to bytes, rows turned to the texture's order. A
// pixel's result depends only on its row's colours and its coverages, and
// along a row these mostly repeat (the card's inside, the space between
// the pluses): a pixel whose coverages are those of the one before it
// takes that one's bytes, the same that blending it would give.
//
// A card: a colour running from top to bottom through the card's edge,
// the pluses in snow over it.
Engine::PixelBuffer PaintCard(const Quarter& card, Color top, Color bottom, const Pluses& pluses,
                              Color plus) {
    Engine::PixelBuffer pixels(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const Color fill = Color::Lerp(top, bottom, float(y) / float(kHeight - 1));
        const float* cardRow = card.Row(y);
        const float* plusRow = pluses.Row(y);
        Engine::Color32* out = pixels.data() + std::size_t(kHeight - 1 - y) * kWidth;
        float lastCard = -1, lastPlus = -1;
        Engine::Color32 last;
        for (int x = 0, column = 0; x < kWidth; ++x, column = column + 1 == pluses.width() ? 0 : column + 1) {
            const float onCard = Quarter::In(cardRow, x), onPlus = plusRow[column];
            if (onCard != lastCard || onPlus != lastPlus) {
                lastCard = onCard;
                lastPlus = onPlus;
                Color d(0, 0, 0, 0);
                Blend(d, fill, onCard);
                Blend(d, plus, onPlus);
                last = Engine::Color32(d);
            }
            out[x] = last;
        }
    }
    return pixels;
}

// One colour through one shape's coverage.
Engine::PixelBuffer PaintShape(const Quarter& shape, Color color) {
    Engine::PixelBuffer pixels(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float* row = shape.Row(y);
        Engine::Color32* out = pixels.data() + std::size_t(kHeight - 1 - y) * kWidth;
        float lastCover = -1;
        Engine::Color32 last;
        for (int x = 0; x < kWidth; ++x) {
            const float cover = Quarter::In(row, x);
            if (cover != lastCover) {
                lastCover = cover;
                Color d(0, 0, 0, 0);
                Blend(d, color, cover);
                last = Engine::Color32(d);
            }
            out[x] = last;
        }
    }
    return pixels;
}

// The cover and the back share their card's edge and their pluses.
BuildYourOwnArt Draw() {
    const float radius = 44 * kWidth / 600.0f;
    const Quarter card = Card(radius);
    const Pluses pluses(64, 11, 3.5f);
    Color snow = Look::Palette::snow;

    BuildYourOwnArt art;
    snow.a = 0.22f;
    art.cover = ToTexture("BuildYourOwnCover",
                          PaintCard(card, Look::Palette::teal, Look::Palette::sky, pluses, snow));
    snow.a = 0.14f;
    art.back = ToTexture("BuildYourOwnBack", PaintCard(card, Look::Palette::cardNormal,
                                                       Look::Palette::nightLine, pluses, snow));
    snow.a = 0.9f;
    art.overlay = ToTexture("BuildYourOwnOverlay", PaintShape(DashedRim(16, radius, 5, 26, 16), snow));
    return art;
}

}  // namespace

const BuildYourOwnArt& BuildYourOwnArt::Get() {
    static const BuildYourOwnArt art = Draw();
    return art;
}

}  // namespace Charadix
