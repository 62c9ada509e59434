#pragma once
// A 2D rectangle given by its corner (x, y) and its size, as the engine's UI
// uses it. The size may be negative; xMin/xMax then swap roles, as in the engine.

#include <string>

#include "engine/math/vector.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.f, y + height / 2.f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Moving a minimum edge keeps the opposite edge where it is.
    void setXMin(float v) {
        float old = xMax();
        x = v;
        width = old - x;
    }
    void setYMin(float v) {
        float old = yMax();
        y = v;
        height = old - y;
    }
    void setXMax(float v) { width = v - x; }
    void setYMax(float v) { height = v - y; }
    void setPosition(Vector2 p) { x = p.x, y = p.y; }
    void setSize(Vector2 s) { width = s.x, height = s.y; }
    // Moves the rectangle, keeping its size.
    void setCenter(Vector2 c) { x = c.x - width / 2.f, y = c.y - height / 2.f; }
    void setMin(Vector2 v) { setXMin(v.x), setYMin(v.y); }
    void setMax(Vector2 v) { setXMax(v.x), setYMax(v.y); }

    // The minimum edges belong to the rectangle, the maximum edges do not.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // With allowInverse a rectangle of negative size is tested as if it were flipped.
    bool Contains(Vector3 p, bool allowInverse = false) const;
    // True when the interiors share an area; touching edges do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool Overlaps(const Rect& other, bool allowInverse) const;

    std::string ToString() const;  // "(x:0.00, y:0.00, width:0.00, height:0.00)"

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
