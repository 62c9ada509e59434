/*
 * Computes signed distances to simple shapes and turns them into pixel coverage in a mask. Fill,
 * Cut and Paint visit each pixel, evaluate a function at its centre and combine the result with
 * the coverage already there or replace it. Calls therefore build on one another in order: a Fill
 * after a Cut can cover the hole again. ToTexture finally turns the mask into a white texture with
 * the coverage as alpha.
 */
#include "game/ui/look/raster.h"

#include <algorithm>
#include <cmath>

namespace Charadix::Look::Raster {

namespace {
float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

float Circle(Vector2 p, Vector2 centre, float radius) {
    return Length(Vector2(p.x - centre.x, p.y - centre.y)) - radius;
}

// Measures to a box shrunk by the radius, then takes the radius off. With half size 10 and radius
// 4, a point 10 to the right of the centre has qx = 4 and qy = -6, so the distance is 4 + 0 - 4 =
// 0, on the edge.
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    float qx = std::abs(p.x - centre.x) - (half.x - radius);
    float qy = std::abs(p.y - centre.y) - (half.y - radius);
    float outside = Length(Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// t is the nearest point's place along the stroke, held to its ends, which makes the round caps. A
// stroke of no length becomes a circle around a.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    Vector2 pa(p.x - a.x, p.y - a.y), ba(b.x - a.x, b.y - a.y);
    float len2 = Dot(ba, ba);
    float t = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(Vector2(pa.x - ba.x * t, pa.y - ba.y * t)) - halfWidth;
}

float Ring(Vector2 p, Vector2 centre, float radius, float halfWidth) {
    return std::abs(Circle(p, centre, radius)) - halfWidth;
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Too few corners to enclose anything: the huge distance gives no coverage.
    if (v.size() < 3) return 1e9f;
    // d stays a squared distance until the end, so only one square root is taken.
    float d = Dot(Vector2(p.x - v[0].x, p.y - v[0].y), Vector2(p.x - v[0].x, p.y - v[0].y));
    float sign = 1;
    // j trails i and starts at the last corner, so the closing edge is included.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e(v[j].x - v[i].x, v[j].y - v[i].y), w(p.x - v[i].x, p.y - v[i].y);
        float len2 = Dot(e, e);
        float t = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        Vector2 b(w.x - e.x * t, w.y - e.y * t);
        d = std::min(d, Dot(b, b));
        // Crossing count of a ray to the right: inside when odd.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float SoftCover(float d, float blur) {
    // Also keeps a blur of zero away from the division below.
    if (blur <= 0.5f) return Cover(d);
    // A Gaussian of standard deviation blur / 2 across the edge.
    return 0.5f * std::erfc(d / (blur * 0.70710678f));
}

Mask::Mask(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cover_(std::size_t(width_) * std::size_t(height_), 0.0f) {}

void Mask::Fill(const Distance& shape) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float c = Cover(shape(Vector2(float(x) + 0.5f, float(y) + 0.5f)));
            float& here = at(x, y);
            // The larger value, not the sum, so overlapping strokes do not thicken each other's
            // soft edges.
            here = std::max(here, c);
        }
}

void Mask::Cut(const Distance& shape) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float c = Cover(shape(Vector2(float(x) + 0.5f, float(y) + 0.5f)));
            float& here = at(x, y);
            here = std::min(here, 1.0f - c);
        }
}

void Mask::Paint(const std::function<float(Vector2)>& coverage) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            at(x, y) = std::clamp(coverage(Vector2(float(x) + 0.5f, float(y) + 0.5f)), 0.0f, 1.0f);
}

void Mask::MirrorX() {
    for (int y = 0; y < height_; ++y)
        std::reverse(cover_.begin() + std::ptrdiff_t(y) * width_,
                     cover_.begin() + std::ptrdiff_t(y + 1) * width_);
}

std::shared_ptr<Engine::Texture2D> Mask::ToTexture(const std::string& name) const {
    auto texture = std::make_shared<Engine::Texture2D>(width_, height_);
    std::vector<Engine::Color32> pixels(cover_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float c = at(x, y);
            auto a = static_cast<unsigned char>(std::lround(c * 255.0f));
            // The mask's top row, y = 0, lands in the texture's last row.
            pixels[std::size_t(height_ - 1 - y) * std::size_t(width_) + std::size_t(x)] =
                Engine::Color32(255, 255, 255, a);
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    texture->setName(name);
    return texture;
}

}  // namespace Charadix::Look::Raster
