/*
 * Draws a sprite as one textured quad in screen space. The sprite's pixel rect becomes a local
 * rect around its pivot, is mirrored if asked, then goes through the object's matrix and the
 * camera's projection. Visibility is settled before the draw list is touched, so a false result
 * leaves it unchanged.
 */
#include "engine/graphics/renderers.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

namespace Engine {

std::vector<Ref<SpriteRenderer>>& SpriteRenderer::All() {
    static std::vector<Ref<SpriteRenderer>> all;
    return all;
}

Rect SpriteRenderer::LocalBounds() const {
    Sprite* s = sprite_.get();
    if (!s) return Rect::zero();
    // A sprite without a positive scale counts as 100 pixels per unit, which avoids dividing by
    // zero. At 100, a 200 pixel wide sprite with its pivot at x 50 spans -0.5 to 1.5.
    float ppu = s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() : 100;
    Vector2 pivot = s->pivot();
    return Rect(-pivot.x / ppu, -pivot.y / ppu, s->rect().width / ppu, s->rect().height / ppu);
}

bool SpriteRenderer::AppendTo(DrawList& out, const ScreenProjector& camera) const {
    Sprite* s = sprite_.get();
    if (!s) return false;
    Rect r = LocalBounds();
    Rect uv = s->uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // A flip mirrors the picture about the pivot.
    if (flipX_) std::swap(u0, u1), r = Rect::MinMaxRect(-r.xMax(), r.yMin(), -r.xMin(), r.yMax());
    // The bounds are negated and exchanged so that the minimum stays below the maximum: -0.5..1.5
    // becomes -1.5..0.5. Swapping v turns the picture itself over.
    if (flipY_) std::swap(v0, v1), r = Rect::MinMaxRect(r.xMin(), -r.yMax(), r.xMax(), -r.yMin());
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // Same corner order as the uvs below; the two arrays must change together.
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0},
                                {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    UIVertex q[4];
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = camera.Project(m.MultiplyPoint3x4(corners[i]));
        // A single such corner drops the whole sprite, as quads are not clipped against the
        // camera.
        if (p.z <= 0) return false;  // at or behind the camera
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        q[i] = UIVertex{Vector3(p.x, p.y, 0), color_, uvs[i]};
    }
    const Rect& view = camera.pixels;
    if (x1 <= view.xMin() || x0 >= view.xMax() || y1 <= view.yMin() || y0 >= view.yMax()) return false;
    DrawCommand cmd;
    cmd.source = this;
    cmd.texture = s->texture();
    cmd.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    // Taken before the vertices are added, so the six indices point at this quad and not at
    // earlier ones.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const UIVertex& v : q) out.vertices.push_back(v);
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
    cmd.indexCount = 6;
    cmd.canvasSortingOrder = sortingOrder_;
    out.commands.push_back(std::move(cmd));
    return true;
}

}  // namespace Engine
