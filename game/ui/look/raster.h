#pragma once
// The drawing underneath the look's shapes and icons: a coverage mask
// (one float per pixel, rows from the top) painted with signed distances.
// A shape is a function giving, for a point in pixels, its distance to the
// shape's edge (negative inside); a pixel's coverage is how much of it lies
// inside, from the distance at its centre, so every edge is anti-aliased at
// whatever size the mask is drawn. Main-thread free: plain values only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/system/texture2d.h"

namespace Charadix::Look::Raster {

using Engine::Vector2;

// Signed distances, in the units of the points given (the mask's pixels
// when the caller scales its points).
float Circle(Vector2 p, Vector2 centre, float radius);
// A box around its centre with half its size, its corners rounded.
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius);
// A stroke from a to b, half its width on each side, with round caps.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
// A ring: the band of the given half width around the circle.
float Ring(Vector2 p, Vector2 centre, float radius, float halfWidth);
// A simple polygon, its corners in order (either way round).
float Polygon(Vector2 p, const std::vector<Vector2>& corners);

// The part of a pixel at distance d (pixels, at its centre) that lies inside.
float Cover(float d);
// A soft edge: the share of a Gaussian blur of the given width that lies
// inside at distance d (0.5 on the edge, about 0.98 at one blur inside).
float SoftCover(float d, float blur);

class Mask {
  public:
    Mask(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Coverage at a pixel, x from the left, y from the top.
    float at(int x, int y) const { return cover_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    float& at(int x, int y) { return cover_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }

    using Distance = std::function<float(Vector2)>;
    // Adds the shape (union): each pixel keeps the larger coverage.
    void Fill(const Distance& shape);
    // Cuts the shape out: each pixel keeps what lies outside it.
    void Cut(const Distance& shape);
    // Sets each pixel from a function of its centre (for soft shapes).
    void Paint(const std::function<float(Vector2)>& coverage);
    // Mirrors left to right.
    void MirrorX();

    // White pixels carrying the coverage as alpha, so a graphic's colour
    // tints them; rows turned to the engine's bottom-up order.
    std::shared_ptr<Engine::Texture2D> ToTexture(const std::string& name) const;

  private:
    int width_, height_;
    std::vector<float> cover_;
};

}  // namespace Charadix::Look::Raster
