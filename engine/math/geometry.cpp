/*
 * Formats boxes and rectangles as text, and adds the rectangle tests that accept negative sizes by
 * working on a normalised copy.
 */
#include <cstdio>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"

namespace Engine {

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

namespace {
// Keeps the area but makes both sizes non-negative: x 5 with width -3 becomes x 2 with width 3.
Rect Flipped(Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}
}  // namespace

// Only x and y are tested; p.z is ignored.
bool Rect::Contains(Vector3 p, bool allowInverse) const {
    const Rect r = allowInverse ? Flipped(*this) : *this;
    return r.Contains(Vector2(p.x, p.y));
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return Flipped(*this).Overlaps(Flipped(other));
}

std::string Rect::ToString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width,
                  height);
    return buf;
}

}  // namespace Engine
