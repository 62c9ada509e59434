#include "game/menu/deckbox/build_your_own_art.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

#include "game/ui/look/palette.h"
#include "game/ui/look/raster.h"

namespace Charadix {

namespace {

using Engine::Color;
using Engine::Vector2;
namespace Raster = Look::Raster;

constexpr int kWidth = 450, kHeight = 600;

// A picture being painted: colours over colours, rows from the top.
class Canvas {
  public:
    Canvas(int w, int h, Color fill) : w_(w), h_(h), pixels_(std::size_t(w) * std::size_t(h), fill) {}

    // A colour running from top to bottom, through a coverage mask.
    void PaintGradient(const Raster::Mask& mask, Color top, Color bottom) {
        for (int y = 0; y < h_; ++y) {
            const Color c = Color::Lerp(top, bottom, float(y) / float(h_ - 1));
            for (int x = 0; x < w_; ++x) Blend(x, y, c, mask.at(x, y));
        }
    }
    // Paints the colour through a coverage mask of the same size.
    void Paint(const Raster::Mask& mask, Color color) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) Blend(x, y, color, mask.at(x, y));
    }
    // The pixels in the texture's order, rows from the bottom.
    std::vector<Engine::Color32> BottomUp() const {
        std::vector<Engine::Color32> rows(pixels_.size());
        for (int y = 0; y < h_; ++y) {
            const auto from = pixels_.begin() + std::ptrdiff_t(Index(0, y));
            std::transform(from, from + w_, rows.begin() + std::ptrdiff_t(Index(0, h_ - 1 - y)),
                           [](const Color& c) { return Engine::Color32(c); });
        }
        return rows;
    }

  private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(w_) + std::size_t(x); }
    void Blend(int x, int y, Color color, float coverage) {
        const float a = std::clamp(coverage * color.a, 0.0f, 1.0f);
        if (a <= 0) return;
        Color& d = pixels_[Index(x, y)];
        const float outA = a + d.a * (1 - a);
        auto mix = [&](float s, float t) { return outA > 0 ? (s * a + t * d.a * (1 - a)) / outA : 0; };
        d = Color(mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), outA);
    }

    int w_, h_;
    std::vector<Color> pixels_;
};

Vector2 Centre() {
    return Vector2(kWidth * 0.5f, kHeight * 0.5f);
}

// The card's rounded edge and a rim inside it.
Raster::Mask Card(float inset, float radius) {
    Raster::Mask m(kWidth, kHeight);
    const Vector2 half(kWidth * 0.5f - inset, kHeight * 0.5f - inset);
    m.Fill([=](Vector2 p) { return Raster::RoundedBox(p, Centre(), half, radius); });
    return m;
}

// Small plus signs in a staggered grid: a blank deck waiting for words.
Raster::Mask Pluses(float step, float arm, float stroke) {
    Raster::Mask m(kWidth, kHeight);
    m.Fill([=](Vector2 p) {
        const float row = std::floor(p.y / step);
        const float shift = std::fmod(row, 2.0f) == 0 ? 0 : step * 0.5f;
        const Vector2 c((std::floor((p.x - shift) / step) + 0.5f) * step + shift, (row + 0.5f) * step);
        return std::min(Raster::Capsule(p, c - Vector2(arm, 0), c + Vector2(arm, 0), stroke),
                        Raster::Capsule(p, c - Vector2(0, arm), c + Vector2(0, arm), stroke));
    });
    return m;
}

// A dashed rim inside the card's edge, like a card to be cut out and filled in.
Raster::Mask DashedRim(float inset, float radius, float thickness, float dash, float gap) {
    Raster::Mask m(kWidth, kHeight);
    const Vector2 outer(kWidth * 0.5f - inset, kHeight * 0.5f - inset);
    const float r = radius - inset;
    m.Paint([=](Vector2 p) {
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
    return m;
}

std::shared_ptr<Engine::Texture2D> ToTexture(const char* name,
                                             const std::vector<Engine::Color32>& pixels) {
    auto texture = std::make_shared<Engine::Texture2D>(kWidth, kHeight);
    texture->setName(name);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// Painted on threads of their own, for they are needed at once when the
// menu is built and each is some hundred thousand pixels evaluated one by
// one; the cover and the back share their card's mask and their pluses.
// Only the textures are made here, on the caller's thread.
BuildYourOwnArt Draw() {
    constexpr auto kPolicy = std::launch::async | std::launch::deferred;
    const float radius = 44 * kWidth / 600.0f;
    Color snow = Look::Palette::snow;
    auto plusesLater = std::async(kPolicy, [] { return Pluses(64, 11, 3.5f); });
    auto overlayLater = std::async(kPolicy, [radius, snow]() mutable {
        Canvas c(kWidth, kHeight, Color(0, 0, 0, 0));
        snow.a = 0.9f;
        c.Paint(DashedRim(16, radius, 5, 26, 16), snow);
        return c.BottomUp();
    });
    const Raster::Mask card = Card(0, radius);
    const Raster::Mask pluses = plusesLater.get();
    auto backLater = std::async(kPolicy, [&card, &pluses, snow]() mutable {
        Canvas c(kWidth, kHeight, Color(0, 0, 0, 0));
        c.PaintGradient(card, Look::Palette::cardNormal, Look::Palette::nightLine);
        snow.a = 0.14f;
        c.Paint(pluses, snow);
        return c.BottomUp();
    });
    Canvas cover(kWidth, kHeight, Color(0, 0, 0, 0));
    cover.PaintGradient(card, Look::Palette::teal, Look::Palette::sky);
    snow.a = 0.22f;
    cover.Paint(pluses, snow);

    BuildYourOwnArt art;
    art.cover = ToTexture("BuildYourOwnCover", cover.BottomUp());
    art.back = ToTexture("BuildYourOwnBack", backLater.get());
    art.overlay = ToTexture("BuildYourOwnOverlay", overlayLater.get());
    return art;
}

}  // namespace

const BuildYourOwnArt& BuildYourOwnArt::Get() {
    static const BuildYourOwnArt art = Draw();
    return art;
}

}  // namespace Charadix
