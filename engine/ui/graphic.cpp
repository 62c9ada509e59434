/*
 * Builds the meshes that UI graphics draw, fades their tint, and works out whether a screen point
 * lands on them. AppendTo drives drawing: it fills a shared helper through the virtual
 * OnPopulateMesh, lets the mesh effects on the same object rewrite it in local space, then moves
 * the result to world space and appends one command to the draw list. Tint fades run separately,
 * started by the CrossFade calls and advanced by Update. Hit testing climbs from a graphic through
 * its parents' raycast filters; the rect masks among them answer by casting the screen point onto
 * their own plane.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scriptable_object.h"
#include "engine/system/time.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/component_walk.h"
#include "engine/ui/image_mesh.h"

namespace Engine {

// --- Graphic ---

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // The target takes the alpha of this moment, so an alpha fade still running stops where it is.
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0) {
        tint_ = target;
        // Cancels a fade in progress; otherwise Update would go on and overwrite the tint just
        // set.
        fadeLeft_ = 0;
        return;
    }
    // Starting from the current tint lets a new fade take over from a half-finished one without a
    // jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeDuration_ = fadeLeft_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The current tint's red, green and blue become the target, so a colour fade under way freezes
    // at its present colour while the alpha moves.
    Color target = tint_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (fadeLeft_ <= 0) return;
    fadeLeft_ -= fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The last step assigns the target itself, so the fade ends exactly on it however far the
    // frame overshot.
    if (fadeLeft_ <= 0) {
        fadeLeft_ = 0;
        tint_ = fadeTo_;
        return;
    }
    // The duration can't be zero here, since CrossFadeColor starts a fade only for a positive one.
    // With a duration of 2 and 0.5 left, the tint is 1 - 0.5 / 2 = 0.75 of the way.
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, 1 - fadeLeft_ / fadeDuration_);
}

void Graphic::AddRectQuad(VertexHelper& vh, Rect r, Rect uv, Color c) const {
    UIDetail::AddQuad(vh, r, uv, c);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
    // Without a RectTransform the mesh stays empty, and AppendTo then adds no command.
    if (RectTransform* r = rectTransform()) AddRectQuad(vh, r->rect(), Rect(0, 0, 1, 1), color_);
}

// Climbs from the graphic's own object to the root, and one refusing filter is enough to fail the
// point. A canvas that overrides sorting ends the climb, so masks and groups above it have no say,
// but the filters on the canvas's own object still count because the stop is read only after that
// object's components are visited.
bool Graphic::Raycast(Vector2 screenPoint) const {
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        bool valid = true;
        UIDetail::ForEachLive<Component>(t->sceneObject(), [&](Component* c) {
            if (!valid) return;
            if (auto* canvas = ComponentCast<Canvas>(c); canvas && canvas->overrideSorting())
                stop = true;
            auto* filter = ComponentCast<ICanvasRaycastFilter>(c);
            if (!filter) return;
            if (auto* group = ComponentCast<CanvasGroup>(c)) {
                // A group that ignores its parents is still asked itself; the groups met after it
                // are skipped. Filters that aren't groups, such as rect masks, are asked
                // regardless.
                if (ignoreParentGroups) return;
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint)) valid = false;
        });
        if (!valid) return false;
        if (stop) break;
    }
    return true;
}

void Graphic::AppendTo(DrawList& out, Color multiplied, bool clipped, Rect clip) const {
    // Every graphic is built each frame: one helper per thread keeps its storage.
    thread_local VertexHelper vh;
    vh.Clear();
    OnPopulateMesh(vh);
    // Effects run before the transform and the tint, so a shadow's offset is in local units and
    // its copy fades together with the graphic.
    UIDetail::ForEachLive<BaseMeshEffect>(sceneObject(),
                                          [&](BaseMeshEffect* e) { e->ModifyMesh(vh); });
    if (vh.currentIndexCount() == 0) return;
    Matrix4x4 m = transform()->localToWorldMatrix();
    // Indices in the helper count from 0, while the list already holds other graphics' vertices.
    // With 8 vertices there, this mesh's index 0 becomes 8. Read the base before appending any
    // vertex.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (UIVertex v : vh.vertices()) {
        v.position = m.MultiplyPoint3x4(v.position);
        v.color = v.color * multiplied;
        out.vertices.push_back(v);
    }
    DrawCommand cmd;
    cmd.graphic = this;
    cmd.source = this;
    cmd.texture = mainTexture();
    cmd.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    cmd.indexCount = static_cast<std::uint32_t>(vh.indices().size());
    for (std::uint32_t i : vh.indices()) out.indices.push_back(base + i);
    cmd.clipped = clipped;
    cmd.clipRect = clip;
    out.commands.push_back(std::move(cmd));
}

// --- Image ---

std::shared_ptr<Texture2D> Image::mainTexture() const {
    Sprite* s = activeSprite();
    return s ? s->texture() : nullptr;
}

float Image::pixelsPerUnit() const {
    Sprite* s = activeSprite();
    // With neither a canvas nor a sprite the two defaults of 100 cancel out, leaving just the
    // multiplier. A 200 sprite on a 100 canvas with multiplier 2 gives 4, so a 40 pixel border is
    // 10 units wide.
    float reference = 100;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
    float spritePpu = s ? s->pixelsPerUnit() : 100;
    return spritePpu / reference * ppuMultiplier_;
}

bool Image::hasBorder() const {
    Sprite* s = activeSprite();
    if (!s) return false;
    // Borders are packed as x left, y bottom, z right, w top.
    Vector4 b = s->border();
    return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

float Image::minWidth() const {
    Sprite* s = activeSprite();
    if (!s || type_ != Type::Sliced) return 0;
    return (s->border().x + s->border().z) / pixelsPerUnit();
}
float Image::minHeight() const {
    Sprite* s = activeSprite();
    if (!s || type_ != Type::Sliced) return 0;
    return (s->border().y + s->border().w) / pixelsPerUnit();
}
float Image::preferredWidth() const {
    Sprite* s = activeSprite();
    return s ? s->rect().width / pixelsPerUnit() : 0;
}
float Image::preferredHeight() const {
    Sprite* s = activeSprite();
    return s ? s->rect().height / pixelsPerUnit() : 0;
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    Sprite* s = activeSprite();
    if (!r || !s) return;
    // Bringing the anchors together makes the size delta the whole size, rather than an addition
    // to a stretched parent area.
    r->setAnchorMax(r->anchorMin());
    r->setSizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

// Shrinks the rect on one axis to the sprite's aspect ratio and shares out the spare room by the
// pivot. A square sprite in a 200 x 100 rect gets w = 100, and a pivot x of 0.5 moves it 50 to the
// right. The caller must make sure there is a RectTransform.
Rect Image::DrawingRect() const {
    Rect r = rectTransform()->rect();
    Sprite* s = activeSprite();
    if (!preserveAspect_ || !s || s->rect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = s->rect().width / s->rect().height;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform()->pivot();
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) const {
    if (!rectTransform()) return;
    Sprite* s = activeSprite();
    Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
    if (type_ == Type::Filled) {
        UIDetail::AddFilled(vh, DrawingRect(), uv, color(),
                            static_cast<UIDetail::FillKind>(fillMethod_), fillOrigin_, fillAmount_,
                            fillClockwise_);
        return;
    }
    if (type_ == Type::Tiled && s) {
        float ppu = pixelsPerUnit();
        // Border uvs are fractions of the whole texture, not of the sprite, because the sprite may
        // be just a part of it. The sprite's own size stands in when there is no texture.
        float tw = s->texture() ? static_cast<float>(s->texture()->width()) : s->rect().width;
        float th = s->texture() ? static_cast<float>(s->texture()->height()) : s->rect().height;
        Vector4 b = s->border();
        UIDetail::AddTiled(vh, rectTransform()->rect(), uv,
                           Vector2(s->rect().width / ppu, s->rect().height / ppu),
                           Vector4(b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu),
                           Vector4(b.x / tw, b.y / th, b.z / tw, b.w / th), fillCenter_, color());
        return;
    }
    // A tiled image without a sprite and a sliced one without a border also end here as a plain
    // quad. Past this point the sprite is not null, since hasBorder is false without one.
    if (type_ != Type::Sliced || !hasBorder()) {
        AddRectQuad(vh, DrawingRect(), uv, color());
        return;
    }
    // Nine slices: borders keep their size (shrunk together when the rect is
    // smaller than both), the middle stretches.
    Rect r = rectTransform()->rect();
    Vector4 b = s->border();
    float ppu = pixelsPerUnit();
    float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
    // Borders of 40 and 40 in a width of 40 give k = 0.5, so each becomes 20 and the middle column
    // has no width. The uvs below still use the full border, so its picture is squeezed, not cut.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float w = s->texture() ? static_cast<float>(s->texture()->width()) : s->rect().width;
    float h = s->texture() ? static_cast<float>(s->texture()->height()) : s->rect().height;
    float us[4] = {uv.xMin(), uv.xMin() + b.x / w, uv.xMax() - b.z / w, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + b.y / h, uv.yMax() - b.w / h, uv.yMax()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            // Empty cells are left out, such as the side columns of a sprite with only top and
            // bottom borders.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            AddRectQuad(vh, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                        Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), color());
        }
}

// --- RawImage ---

void RawImage::OnPopulateMesh(VertexHelper& vh) const {
    if (RectTransform* r = rectTransform()) AddRectQuad(vh, r->rect(), uvRect_, color());
}

void RawImage::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!r || !texture_) return;
    r->setAnchorMax(r->anchorMin());
    // Counts texture pixels as units directly, with no pixels-per-unit: a 256 wide texture with a
    // uv width of 0.5 becomes 128 wide.
    r->setSizeDelta(Vector2(static_cast<float>(texture_->width()) * uvRect_.width,
                            static_cast<float>(texture_->height()) * uvRect_.height));
}

// --- Effects ---

void Shadow::AddCopy(VertexHelper& vh, std::size_t vertexCount, std::size_t indexCount,
                     Vector2 offset) const {
    auto& verts = vh.vertices();
    auto& idx = vh.indices();
    auto base = static_cast<std::uint32_t>(verts.size());
    for (std::size_t i = 0; i < vertexCount; ++i) {
        // Taken by value, because the push_back below may reallocate the storage being read.
        UIVertex v = verts[i];
        v.position.x += offset.x;
        v.position.y += offset.y;
        Color c = effectColor_;
        if (useGraphicAlpha_) c.a *= v.color.a;
        v.color = c;
        verts.push_back(v);
    }
    // The copied indices must refer only to the first vertexCount vertices, in whose order the
    // copy was appended.
    for (std::size_t i = 0; i < indexCount; ++i) idx.push_back(base + idx[i]);
}

namespace {
// Puts the copies (everything after the first n vertices / m indices) first,
// so they draw under the original.
void MoveCopiesBelow(VertexHelper& vh, std::size_t n, std::size_t m) {
    auto& verts = vh.vertices();
    auto& idx = vh.indices();
    std::size_t copies = verts.size() - n;
    // For an outlined quad, n = 4 and 16 copied vertices follow. After the rotation original index
    // 0 becomes 16 and copied index 4 becomes 0. Rotating the index list afterwards is what
    // changes the draw order; the vertex move alone would not.
    std::rotate(verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(n), verts.end());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = idx[i] >= n ? idx[i] - static_cast<std::uint32_t>(n)
                             : idx[i] + static_cast<std::uint32_t>(copies);
    std::rotate(idx.begin(), idx.begin() + static_cast<std::ptrdiff_t>(m), idx.end());
}
}  // namespace

void Shadow::ModifyMesh(VertexHelper& vh) const {
    // Both counts must be read before copying, as they mark where the original ends. They include
    // what earlier effects added: a quad with a Shadow and then an Outline grows from 4 to 8 to 40
    // vertices.
    std::size_t n = vh.vertices().size(), m = vh.indices().size();
    AddCopy(vh, n, m, effectDistance_);
    MoveCopiesBelow(vh, n, m);
}

void Outline::ModifyMesh(VertexHelper& vh) const {
    std::size_t n = vh.vertices().size(), m = vh.indices().size();
    Vector2 d = effectDistance();
    // The counts stay fixed across the four passes, so each copies the original and not the
    // previous copies.
    for (Vector2 o :
         {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        AddCopy(vh, n, m, o);
    MoveCopiesBelow(vh, n, m);
}

// --- Masks and points ---

Rect RectMask2D::canvasRect() const {
    RectTransform* r = rectTransform();
    if (!r) return Rect::zero();
    // A rotated rect yields the upright box around its corners, which is larger than the rect
    // itself.
    auto c = r->GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect RectMask2D::screenRect(const IScreenProjection* projection) const {
    if (!projection) return canvasRect();
    return UIDetail::ScreenBounds(transform(), projection);
}

// Tests the rect in its own plane, so a rotated mask is judged by its real edges and not by its
// bounds.
bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    RectTransform* r = rectTransform();
    return r && RectContainsScreenPoint(r, screenPoint);
}

const IScreenProjection* ProjectionOf(const Transform* t) {
    Canvas* c = Canvas::Find(t);
    // A nested canvas is seen through its root's projection.
    return c ? c->rootCanvas()->projection() : nullptr;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                        Vector2& local) {
    // Looks the projection up from the rect's canvas. In the overload below a null projection
    // isn't looked up: it means world space is pixels.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, ProjectionOf(rect), local);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                        const IScreenProjection* projection, Vector2& local) {
    // The ray under the screen point meets the rect's plane: from the camera
    // through the point, or straight into the screen when world space is pixels.
    Ray ray;
    if (projection)
        ray = projection->ScreenPointToRay(screenPoint);
    else
        ray = Ray{Vector3(screenPoint.x, screenPoint.y, 0), Vector3(0, 0, 1)};
    Vector3 normal = rect->rotation() * Vector3(0, 0, 1);
    float denom = Vector3::Dot(normal, ray.direction);
    // Guards the division that follows when the ray runs along the plane. On failure the output
    // point is left untouched.
    if (std::fabs(denom) < 1e-6f) return false;
    // Distance along the ray in multiples of its direction: a rect facing the screen at z = 5,
    // with a pixel ray starting at z = 0, gives t = 5.
    float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
    // A camera sees nothing behind it; a screen-space ray runs both ways.
    if (projection && t < 0) return false;
    Vector3 p = rect->InverseTransformPoint(ray.GetPoint(t));
    local = Vector2(p.x, p.y);
    return true;
}

bool RectContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    return RectContainsScreenPoint(rect, screenPoint, ProjectionOf(rect));
}

bool RectContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                             const IScreenProjection* projection) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, projection, local)) return false;
    Rect r = rect->rect();
    // All four edges count as inside, so a point on the border shared by two touching rects is in
    // both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine
