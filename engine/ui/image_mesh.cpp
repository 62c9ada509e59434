#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::UIDetail {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxTiles = 16000;

Vector2 Lerp(Rect r, Vector2 t) {
    return Vector2(r.xMin() + r.width * t.x, r.yMin() + r.height * t.y);
}

void AddVertexAt(VertexHelper& vh, Rect rect, Rect uv, Color c, Vector2 unit) {
    Vector2 p = Lerp(rect, unit), q = Lerp(uv, unit);
    vh.AddVert(Vector3(p.x, p.y, 0), c, q);
}

// Repeats one stretch of the picture (uv) over [from, to) along both axes
// in steps of `tile`, cutting the last one.
void Repeat(VertexHelper& vh, Rect area, Rect uv, Vector2 tile, Color c, bool alongX,
            bool alongY) {
    float stepX = alongX && tile.x > 0 ? tile.x : area.width;
    float stepY = alongY && tile.y > 0 ? tile.y : area.height;
    if (area.width <= 0 || area.height <= 0 || stepX <= 0 || stepY <= 0) return;
    for (float y = area.yMin(); y < area.yMax() - 1e-4f; y += stepY) {
        float y1 = std::min(y + stepY, area.yMax());
        float v1 = uv.yMin() + uv.height * (y1 - y) / stepY;
        for (float x = area.xMin(); x < area.xMax() - 1e-4f; x += stepX) {
            float x1 = std::min(x + stepX, area.xMax());
            float u1 = uv.xMin() + uv.width * (x1 - x) / stepX;
            AddQuad(vh, Rect::MinMaxRect(x, y, x1, y1),
                    Rect::MinMaxRect(uv.xMin(), uv.yMin(), u1, v1), c);
        }
    }
}

int TileCount(float length, float step) {
    return step > 0 ? static_cast<int>(std::ceil(length / step)) : 1;
}

// The point where a ray from c (inside or on the unit square) along the
// direction leaves the square [0, 1]².
Vector2 Exit(Vector2 c, Vector2 d) {
    float t = 1e30f;
    for (int a = 0; a < 2; ++a) {
        if (d[a] > 1e-7f) t = std::min(t, (1 - c[a]) / d[a]);
        if (d[a] < -1e-7f) t = std::min(t, -c[a] / d[a]);
    }
    if (t > 1e29f) t = 0;
    return Vector2(std::clamp(c.x + d.x * t, 0.f, 1.f), std::clamp(c.y + d.y * t, 0.f, 1.f));
}

Vector2 Direction(float angle) {
    return Vector2(std::cos(angle), std::sin(angle));
}

}  // namespace

void AddQuad(VertexHelper& vh, Rect r, Rect uv, Color c) {
    UIVertex q[4] = {
        {Vector3(r.xMin(), r.yMin(), 0), c, Vector2(uv.xMin(), uv.yMin())},
        {Vector3(r.xMin(), r.yMax(), 0), c, Vector2(uv.xMin(), uv.yMax())},
        {Vector3(r.xMax(), r.yMax(), 0), c, Vector2(uv.xMax(), uv.yMax())},
        {Vector3(r.xMax(), r.yMin(), 0), c, Vector2(uv.xMax(), uv.yMin())},
    };
    vh.AddQuad(q);
}

void AddTiled(VertexHelper& vh, Rect rect, Rect uv, Vector2 tile, Vector4 border, Vector4 uvBorder,
              bool fillCenter, Color c) {
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // Borders that do not fit shrink together, as a sliced image's do.
    if (left + right > rect.width && left + right > 0) {
        float k = rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        float k = rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    Vector2 inner(tile.x - border.x - border.z, tile.y - border.y - border.w);
    Rect middle = Rect::MinMaxRect(rect.xMin() + left, rect.yMin() + bottom, rect.xMax() - right,
                                   rect.yMax() - top);
    int tiles = TileCount(middle.width, inner.x) * TileCount(middle.height, inner.y);
    if (inner.x <= 0 || inner.y <= 0 || tiles > kMaxTiles) {
        AddQuad(vh, rect, uv, c);
        return;
    }
    float xs[4] = {rect.xMin(), middle.xMin(), middle.xMax(), rect.xMax()};
    float ys[4] = {rect.yMin(), middle.yMin(), middle.yMax(), rect.yMax()};
    float us[4] = {uv.xMin(), uv.xMin() + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect area = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            Rect part = Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]);
            Repeat(vh, area, part, inner, c, i == 1, j == 1);
        }
}

void AddFilled(VertexHelper& vh, Rect rect, Rect uv, Color c, FillKind kind, int origin,
               float amount, bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return;
    if (kind == FillKind::Horizontal || kind == FillKind::Vertical) {
        int a = kind == FillKind::Horizontal ? 0 : 1;
        Vector2 lo(0, 0), hi(1, 1);
        if (origin == 0)
            hi[a] = amount;
        else
            lo[a] = 1 - amount;
        Vector2 p0 = Lerp(rect, lo), p1 = Lerp(rect, hi), q0 = Lerp(uv, lo), q1 = Lerp(uv, hi);
        AddQuad(vh, Rect::MinMaxRect(p0.x, p0.y, p1.x, p1.y), Rect::MinMaxRect(q0.x, q0.y, q1.x, q1.y),
                c);
        return;
    }
    // The centre of the turn, the direction the fill starts from and how far it can turn,
    // all in the rect's unit square.
    Vector2 centre;
    float start = 0, span = 2 * kPi;
    if (kind == FillKind::Radial360) {
        centre = Vector2(0.5f, 0.5f);
        static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        start = starts[std::clamp(origin, 0, 3)];
    } else if (kind == FillKind::Radial180) {
        // Bottom, left, top, right edge: the middle of the edge, facing inwards.
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
        int o = std::clamp(origin, 0, 3);
        centre = centres[o];
        span = kPi;
        start = inward[o] + (clockwise ? kPi / 2 : -kPi / 2);
    } else {
        // Bottom left, top left, top right, bottom right corner.
        static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
        int o = std::clamp(origin, 0, 3);
        centre = centres[o];
        span = kPi / 2;
        start = inward[o] + (clockwise ? kPi / 4 : -kPi / 4);
    }
    float sign = clockwise ? -1.f : 1.f;
    float sweep = span * amount;
    // The outline: where the starting ray leaves the square, every corner the
    // turn passes, where the last ray leaves; a fan from the centre covers it.
    std::vector<Vector2> outline;
    outline.push_back(Exit(centre, Direction(start)));
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    struct Passed {
        float at;
        Vector2 corner;
    };
    std::vector<Passed> passed;
    for (const Vector2& k : corners) {
        Vector2 d = k - centre;
        if (d.sqrMagnitude() < 1e-10f) continue;
        // How far along the turn (0..sweep) the corner lies.
        float angle = std::atan2(d.y, d.x);
        float along = std::fmod(sign * (angle - start) + 4 * kPi, 2 * kPi);
        if (along > 1e-5f && along < sweep - 1e-5f) passed.push_back({along, k});
    }
    std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) { return a.at < b.at; });
    for (const Passed& p : passed) outline.push_back(p.corner);
    outline.push_back(Exit(centre, Direction(start + sign * sweep)));
    int base = vh.currentVertCount();
    AddVertexAt(vh, rect, uv, c, centre);
    for (const Vector2& p : outline) AddVertexAt(vh, rect, uv, c, p);
    for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) {
        // Wound the same way as the quads: lower left, upper left, upper right.
        if (clockwise)
            vh.AddTriangle(base, base + 1 + i, base + 2 + i);
        else
            vh.AddTriangle(base, base + 2 + i, base + 1 + i);
    }
}

}  // namespace Engine::UIDetail
