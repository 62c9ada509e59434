/*
 * Turns sprite rectangles into indexed triangles and batches them into a draw list. UiMesh methods
 * append quads in local space, and the mesh effects rebuild such a mesh with tinted copies in
 * front of the original's triangles. DrawList::AddMesh then transforms the vertices, tests their
 * bounds against the innermost clip and extends the last command or opens a new one. Clips must be
 * pushed before the meshes they cover, since AddMesh reads the stack at the time of the call.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Engine {

// Without a texture the fallback is a 1 by 1 rect, which UvOf divides by 1, so the coordinates
// still span 0 to 1.
Rect SpriteFrame::textureRect() const {
    if (rect.width > 0 && rect.height > 0) return rect;
    if (!texture) return Rect{0, 0, 1, 1};
    return Rect{0, 0, float(texture->width()), float(texture->height())};
}

void UiMesh::AddQuad(const Rect& r, const Rect& uv, Color32 color) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    AddQuad(corners, uvs, color);
}

void UiMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
    auto base = std::uint32_t(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
    // The triangles 0-1-2 and 2-3-0 share the diagonal from bottom left to top right. Adding base
    // lets quads pile up in one mesh: the second quad gets 4, 5, 6, 6, 7, 4.
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

namespace {

Rect UvOf(const Rect& pixels, const SpriteFrame& sprite) {
    float w = sprite.texture ? float(sprite.texture->width()) : 1.0f;
    float h = sprite.texture ? float(sprite.texture->height()) : 1.0f;
    return Rect{pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

}  // namespace

void UiMesh::AddSimple(const Rect& rect, const SpriteFrame& sprite, Color32 color) {
    AddQuad(rect, UvOf(sprite.textureRect(), sprite), color);
}

void UiMesh::AddNineSlice(const Rect& rect, const SpriteFrame& sprite, Color32 color, bool fillCenter) {
    Rect tr = sprite.textureRect();
    float left = sprite.border.x, bottom = sprite.border.y, right = sprite.border.z, top = sprite.border.w;
    // Borders wider than the rect shrink together so that the corners meet.
    float sx = 1, sy = 1;
    // With left and right borders of 30 each and a rect 40 wide, sx is 40 / 60, so both side
    // columns become 20 wide and the middle column has no width. The two axes shrink
    // independently.
    if (left + right > std::fabs(rect.width) && left + right > 0) sx = std::fabs(rect.width) / (left + right);
    if (bottom + top > std::fabs(rect.height) && bottom + top > 0) sy = std::fabs(rect.height) / (bottom + top);
    const float xs[4] = {rect.xMin(), rect.xMin() + left * sx, rect.xMax() - right * sx, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom * sy, rect.yMax() - top * sy, rect.yMax()};
    Rect uv = UvOf(tr, sprite);
    float tw = sprite.texture ? float(sprite.texture->width()) : 1.0f;
    float th = sprite.texture ? float(sprite.texture->height()) : 1.0f;
    // The texture cuts use the unscaled borders, so a shrunken corner still shows its whole piece
    // of the sprite, only smaller.
    const float us[4] = {uv.xMin(), uv.xMin() + left / tw, uv.xMax() - right / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + bottom / th, uv.yMax() - top / th, uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Drops cells without area, such as the side columns of a sprite with no left or right
            // border, or a middle squeezed out by the shrinking above.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            AddQuad(Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                    Rect::MinMaxRect(us[col], vs[row], us[col + 1], vs[row + 1]), color);
        }
    }
}

namespace MeshEffects {

namespace {

// Appends src to out, offset and, when tinted, in the effect colour.
void Append(UiMesh& out, const UiMesh& src, Vector2 offset, const Color32* tint, bool useGraphicAlpha) {
    auto base = std::uint32_t(out.vertices.size());
    // Each vertex is taken by value, because src is appended several times and must keep its own
    // positions and colours.
    for (UiVertex v : src.vertices) {
        v.position = v.position + offset;
        if (tint) {
            // Adding 127 before the division rounds to the nearest step: alphas 128 and 128 give
            // (16384 + 127) / 255 = 64. The product is computed in int, so it doesn't overflow a
            // byte.
            unsigned char a = useGraphicAlpha ? (unsigned char)((tint->a * v.color.a + 127) / 255) : tint->a;
            v.color = Color32(tint->r, tint->g, tint->b, a);
        }
        out.vertices.push_back(v);
    }
    for (std::uint32_t i : src.indices) out.indices.push_back(base + i);
}

// The copies first, so that they draw beneath the original.
void WithCopies(UiMesh& mesh, std::initializer_list<Vector2> offsets, Color effectColor, bool useGraphicAlpha) {
    Color32 tint(effectColor);
    UiMesh result;
    // Room for the copies plus the original: an outline has four offsets and so needs five times
    // the vertices and indices.
    result.vertices.reserve(mesh.vertices.size() * (offsets.size() + 1));
    result.indices.reserve(mesh.indices.size() * (offsets.size() + 1));
    for (Vector2 o : offsets) Append(result, mesh, o, &tint, useGraphicAlpha);
    Append(result, mesh, Vector2::zero(), nullptr, false);
    // The mesh is replaced only at the end, since it is the source of every Append above.
    mesh = std::move(result);
}

}  // namespace

void Shadow(UiMesh& mesh, Vector2 distance, Color effectColor, bool useGraphicAlpha) {
    WithCopies(mesh, {distance}, effectColor, useGraphicAlpha);
}

void Outline(UiMesh& mesh, Vector2 d, Color effectColor, bool useGraphicAlpha) {
    WithCopies(mesh, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}}, effectColor, useGraphicAlpha);
}

}  // namespace MeshEffects

void DrawList::Clear() {
    // Clearing the clips as well keeps a push without its pop from clipping the next frame.
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    culled_ = 0;
}

void DrawList::PushClipRect(const Rect& r) {
    Rect c = r;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(o.xMin(), r.xMin()), y0 = std::max(o.yMin(), r.yMin());
        float x1 = std::min(o.xMax(), r.xMax()), y1 = std::min(o.yMax(), r.yMax());
        // Clips that don't meet collapse to zero size instead of a negative one: an outer x range
        // of 0 to 100 and an inner one of 150 to 200 give x0 = 150 and x1 = 100, and the max makes
        // the range 150 to 150.
        c = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    clips_.push_back(c);
}

void DrawList::PopClipRect() {
    // A pop on an empty stack does nothing.
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::AddMesh(const UiMesh& mesh, const std::shared_ptr<Texture2D>& texture, const Matrix4x4& m,
                       float alpha) {
    if (mesh.empty() || alpha <= 0) return;
    std::size_t firstVertex = vertices_.size();
    // The bounds start inside out, so the first vertex sets all four of them.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    vertices_.reserve(firstVertex + mesh.vertices.size());
    bool fade = alpha < 1.0f;
    for (const UiVertex& v : mesh.vertices) {
        Vector3 p = m.MultiplyPoint3x4(Vector3{v.position.x, v.position.y, 0});
        UiVertex out = v;
        out.position = Vector2{p.x, p.y};
        if (fade) out.color.a = (unsigned char)std::lround(v.color.a * alpha);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        vertices_.push_back(out);
    }
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        // The test uses the bounding box of the transformed vertices, and merely touching the
        // clip's edge counts as outside. A mesh that is partly inside is kept whole; its command
        // carries the clip rectangle for the renderer to apply.
        if (x1 <= c.xMin() || x0 >= c.xMax() || y1 <= c.yMin() || y0 >= c.yMax()) {
            // Only vertices have been appended so far, so cutting them back undoes the mesh
            // completely. Indices and commands must therefore stay untouched until this test has
            // passed.
            vertices_.resize(firstVertex);
            ++culled_;
            return;
        }
    }
    bool clip = !clips_.empty();
    Rect clipRect = currentClip();
    // Only the last command may grow, because joining an earlier one would change the drawing
    // order. Meshes with textures A, A, B, A give three commands. The clip rectangles are compared
    // only when clipping is on.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clipped != clip ||
        (clip && !(commands_.back().clip == clipRect))) {
        commands_.push_back(DrawCommand{texture, clip, clipRect, std::uint32_t(indices_.size()), 0});
    }
    auto base = std::uint32_t(firstVertex);
    // Mesh indices count from the mesh's own first vertex, so they are shifted to where its
    // vertices begin in the shared list.
    for (std::uint32_t i : mesh.indices) indices_.push_back(base + i);
    commands_.back().indexCount += std::uint32_t(mesh.indices.size());
}

}  // namespace Engine
