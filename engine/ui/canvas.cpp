/*
 * Turns the enabled canvases into one draw list in screen pixels. Once per frame the first
 * LateUpdate to run scales, places and lays out the root canvases, which register themselves in
 * OnEnable. Drawing then walks the transform trees into layers of graphics with their clip and
 * alpha, sorts the layers, and appends each visible graphic, projecting its vertices when a camera
 * is involved. Layout has to come before drawing, since clips and culling read the placed rects.
 * Nested canvases take scale and projection from their root.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/component_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_schedule.h"
#include "engine/ui/visibility.h"

namespace Engine {

namespace {

// In the order the canvases were enabled, which later decides between roots of equal sorting
// order.
std::vector<Ref<Canvas>>& registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Shared by the canvases, so that one update per frame serves them together. It starts at -1 to
// differ from the first frame's number.
int& lastUpdateFrame() {
    static int frame = -1;
    return frame;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that do not meet give an empty rect, not a negative one: x ranges 0..10 and 20..30
    // give x0 = 20 and x1 = 10, and the max makes the result 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Walks one layer's objects; a nested canvas that overrides sorting starts
// a layer of its own (no clip from above: it is drawn apart), so layers are
// addressed by index while the list grows.
void WalkLayer(Transform* t, const Rect* clip, float alpha, std::size_t layer,
               std::vector<UIDetail::CanvasLayer>& layers, std::size_t& used, bool top) {
    SceneObject* o = t->sceneObject();
    // An inactive object takes its whole subtree out of the walk.
    if (!o->activeInHierarchy()) return;
    if (!top) {
        Canvas* nested = UIDetail::FirstLive<Canvas>(o);
        if (nested && nested->overrideSorting()) {
            // Entries left from an earlier call are reused, so their graphics vectors keep their
            // memory. Growing the list can move it, which is why the reference is taken after
            // emplace_back and not used after the recursive call.
            if (used == layers.size()) layers.emplace_back();
            UIDetail::CanvasLayer& l = layers[used];
            std::size_t index = used++;
            l.canvas = nested;
            l.root = layers[layer].root;
            l.sortingOrder = nested->sortingOrder();
            l.overlay = layers[layer].overlay;
            l.projection = layers[layer].projection;
            l.graphics.clear();
            // Visits the same object again with top set, which skips the nested canvas test;
            // without it this would recurse forever. The clip is dropped but the alpha carries
            // over.
            WalkLayer(t, nullptr, alpha, index, layers, used, true);
            return;
        }
    }
    const IScreenProjection* projection = layers[layer].projection;
    Rect ownClip;
    const Rect* childClip = clip;
    bool hideOwn = false;
    // First pass: gather alpha and masks from the object's components. alpha is this call's own
    // copy, so siblings are not affected.
    UIDetail::ForEachLive<Component>(o, [&](Component* c) {
        if (auto* g = ComponentCast<CanvasGroup>(c))
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        if (auto* m = ComponentCast<RectMask2D>(c)) {
            Rect r = m->screenRect(projection);
            // A second mask on the same object narrows the first. ownClip lives until this call
            // returns, which outlasts the walk of the children that point to it; graphics copy the
            // rect.
            ownClip = childClip ? Intersect(r, *childClip) : r;
            childClip = &ownClip;
            if (auto* shaped = ComponentCast<Mask>(c); shaped && !shaped->showMaskGraphic())
                hideOwn = true;
        }
    });
    // A second pass, so that a group or mask counts for the object's graphic wherever it stands
    // among the components. A hidden graphic is still listed and still gets a depth.
    UIDetail::ForEachLive<Graphic>(o, [&](Graphic* g) {
        UIDetail::GraphicEntry e;
        e.graphic = g;
        e.alpha = alpha;
        e.hidden = hideOwn;
        // A mask clips what is under it, not its own graphic.
        if (clip) {
            e.clipped = true;
            e.clip = *clip;
        }
        layers[layer].graphics.push_back(e);
    });
    // Children follow their parent's graphics in the list and so are drawn over them, later
    // siblings over earlier ones.
    for (Transform* child : t->children()) WalkLayer(child, childClip, alpha, layer, layers, used, false);
}

// A camera or world canvas without a usable projection counts as an overlay too, its world
// coordinates being taken as pixels.
bool IsOverlay(const Canvas* root) {
    return root->renderMode() == RenderMode::ScreenSpaceOverlay || !root->projection();
}

}  // namespace

namespace UIDetail {

// Refills out, reusing its entries. With onlyRoot just that canvas and its nested layers are
// collected, whether or not it is offscreen.
void CollectLayers(std::vector<CanvasLayer>& out, Canvas* onlyRoot,
                   const IScreenProjection* through) {
    std::size_t used = 0;
    std::vector<Canvas*> roots;
    if (onlyRoot)
        roots.push_back(onlyRoot);
    else
        roots = Canvas::RootCanvases();
    for (Canvas* c : roots) {
        if (!onlyRoot && c->offscreen()) continue;  // drawn into its own target only
        if (used == out.size()) out.emplace_back();
        CanvasLayer& l = out[used];
        std::size_t index = used++;
        l.canvas = c;
        l.root = c;
        l.sortingOrder = c->sortingOrder();
        l.projection = c->projection();
        // The caller's projection stands in only for a world-space canvas without a working camera
        // of its own.
        if (!l.projection && through && c->renderMode() == RenderMode::WorldSpace)
            l.projection = through;
        l.overlay = !l.projection && IsOverlay(c);
        l.graphics.clear();
        WalkLayer(c->transform(), nullptr, 1, index, out, used, true);
    }
    // Cuts off entries beyond this call's count, which may still hold graphics from an earlier
    // call, before they can be sorted in.
    out.resize(used);
    // Camera and world layers under the overlays; by sorting order within
    // each, and in the order found among equals (a root before its nested layers).
    std::stable_sort(out.begin(), out.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
        // An overlay with order -5 still comes after a camera layer with order 100.
        if (a.overlay != b.overlay) return !a.overlay;
        return a.sortingOrder < b.sortingOrder;
    });
    // Depth keeps counting from layer to layer, so a higher number is drawn later. Collecting a
    // single root starts again at 0 for its graphics.
    int depth = 0;
    for (CanvasLayer& l : out)
        for (GraphicEntry& e : l.graphics) e.graphic->setDepth(depth++);
}

// The bottom-up counterpart of the clip in WalkLayer, for one transform. It starts at the parent,
// so a mask on t itself does not count, and clip is left untouched when the result is false.
bool ClipAbove(const Transform* t, Rect& clip) {
    const IScreenProjection* projection = nullptr;
    if (Canvas* c = Canvas::Find(t)) projection = c->rootCanvas()->projection();
    bool any = false;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        bool stop = false;
        UIDetail::ForEachLive<Component>(p->sceneObject(), [&](Component* c) {
            if (auto* m = ComponentCast<RectMask2D>(c)) {
                Rect r = m->screenRect(projection);
                clip = any ? Intersect(clip, r) : r;
                any = true;
            }
            // The components of a canvas with its own sorting are still read to the end, so a mask
            // on that object counts; the masks above it do not.
            if (auto* canvas = ComponentCast<Canvas>(c); canvas && canvas->overrideSorting())
                stop = true;
        });
        if (stop) break;
    }
    return any;
}

// The upright box around the four projected corners. A 100 by 100 square turned by 45 degrees
// gives about 141 by 141. Without a projection, world units are pixels.
Rect ScreenBounds(const Transform* t, const IScreenProjection* projection) {
    auto* r = ComponentCast<const RectTransform>(t);
    if (!r) return Rect::zero();
    auto corners = r->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        Vector3 p = projection ? projection->WorldToScreenPoint(w) : w;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace UIDetail

float Canvas::scaleFactor() const {
    // The topmost canvas has no live canvas above it, so this recursion ends after one step.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    return scaleFactor_;
}

// The order of the layer this canvas is drawn in: its own if it starts a layer, otherwise that of
// the nearest canvas above that does.
int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting_) return sortingOrder_;
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* up = UIDetail::FirstLive<Canvas>(p->sceneObject()))
            if (up->isRootCanvas() || up->overrideSorting_) return up->sortingOrder_;
    return sortingOrder_;
}

// Null means "draw without a camera". That covers overlays, a missing or disabled camera, and a
// camera component that does not implement IScreenProjection.
const IScreenProjection* Canvas::projection() const {
    const Canvas* root = isRootCanvas() ? this : rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    Behaviour* camera = root->worldCamera_.get();
    if (!camera || !camera->isActiveAndEnabled()) return nullptr;
    return ComponentCast<IScreenProjection>(camera);
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !Find(p);
}

// Keeps the last canvas found on the way up, so the topmost wins over the nearest. A canvas with
// none above returns itself.
Canvas* Canvas::rootCanvas() const {
    Canvas* c = const_cast<Canvas*>(this);
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* up = UIDetail::FirstLive<Canvas>(p->sceneObject())) c = up;
    return c;
}

// The search includes t itself; callers that want a canvas strictly above pass the parent. Null
// gives null.
Canvas* Canvas::Find(const Transform* t) {
    for (; t; t = t->parent())
        if (auto* c = UIDetail::FirstLive<Canvas>(t->sceneObject())) return c;
    return nullptr;
}

Rect Canvas::ScreenRect() {
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector3 Canvas::WorldToScreen(Vector3 world) const {
    const IScreenProjection* p = projection();
    return p ? p->WorldToScreenPoint(world) : world;
}

Rect Canvas::visibleWorldRect() const {
    Canvas* root = rootCanvas();
    if (root->renderMode_ != RenderMode::WorldSpace) return ScreenRect();
    RectTransform* r = root->rectTransform();
    if (!r) return Rect::zero();
    auto c = r->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites. Taking min and max keeps the rect's size positive
    // when the canvas is mirrored or turned around.
    return Rect::MinMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                            std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    auto& reg = registry();
    // Refs to destroyed canvases must go first, as the loop below dereferences every entry.
    std::erase_if(reg, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& c : reg)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    // The stable sort keeps equal orders as they were enabled, the later one drawn on top.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

void Canvas::OnEnable() {
    // Added at the end, so a canvas that is disabled and enabled again moves above the others of
    // its sorting order.
    registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    auto& reg = registry();
    std::erase_if(reg, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::LateUpdate() {
    // Whichever canvas comes first updates them all and the rest return here. A
    // ForceUpdateCanvases call earlier in the frame also counts, so changes made after it wait for
    // the next frame or another explicit call.
    if (lastUpdateFrame() == Time::frameCount()) return;
    ForceUpdateCanvases();
}

CallbackList<>& Canvas::willRenderCanvases() {
    static CallbackList<> list;
    return list;
}

// Sizes and places a screen-space root so that it fills the screen; a world-space root keeps its
// own transform. It divides by scaleFactor_, which therefore must not be 0.
void Canvas::PlaceRoot() {
    RectTransform* r = rectTransform();
    if (!r || renderMode_ == RenderMode::WorldSpace) return;
    float s = scaleFactor_;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    r->setAnchorMin(Vector2::zero());
    r->setAnchorMax(Vector2::zero());
    r->setPivot(Vector2(0.5f, 0.5f));
    // With both anchors at the same point, the size delta is the size itself. A 1920 by 1080
    // screen at scale 2 gives a canvas of 960 by 540 units.
    r->setSizeDelta(Vector2(w / s, h / s));
    const IScreenProjection* p = projection();
    Behaviour* camera = worldCamera_.get();
    if (renderMode_ == RenderMode::ScreenSpaceCamera && p && camera) {
        // The plane at the distance, facing the camera, centred on the screen's middle.
        Ray ray = p->ScreenPointToRay(Vector2(w / 2, h / 2));
        Quaternion turn = camera->transform()->rotation();
        Vector3 forward = turn * Vector3(0, 0, 1);
        float along = Vector3::Dot(ray.direction, forward);
        // planeDistance_ is measured along the camera's forward axis, but the ray may leave at a
        // slant, so its length is divided by the cosine. With along = 0.8 a distance of 100 needs
        // 125 along the ray. The limit avoids dividing by almost nothing.
        float distance = along > 1e-4f ? planeDistance_ / along : planeDistance_;
        // World size of one canvas unit: at scale 2 and 0.01 world units per pixel it is 0.02, so
        // a unit covers two pixels at that distance.
        float k = s * p->WorldUnitsPerPixelAt(planeDistance_);
        r->setPosition(ray.GetPoint(distance));
        r->setRotation(turn);
        r->setLocalScale(Vector3(k, k, k));
        return;
    }
    // Here world units are pixels: the pivot sits at the screen's middle and a canvas unit spans s
    // of them. A camera canvas without a working camera ends up here as well.
    r->setLocalScale(Vector3(s, s, s));
    r->setLocalRotation(Quaternion::identity());
    r->setLocalPosition(Vector3(w / 2, h / 2, 0));
}

void Canvas::ForceUpdateCanvases() {
    lastUpdateFrame() = Time::frameCount();
    for (Canvas* c : RootCanvases()) {
        // The order matters: the scaler sets the factor that PlaceRoot divides by, and PlaceRoot
        // sets the size that layout starts from.
        if (auto* scaler = UIDetail::FirstLive<CanvasScaler>(c->sceneObject())) scaler->Handle();
        c->PlaceRoot();
        UIDetail::LayoutSchedule::Run(c->transform());
    }
    // After the loop, so that visibility checks and callbacks see every root placed and laid out.
    VisibilityNotice::CheckAll();
    willRenderCanvases().Raise();
}

namespace {

// A graphic whose rect lies wholly outside its mask draws nothing, so it is
// not built at all (the hidden rows of a long scroll list). A mesh effect
// may draw past the rect (a shadow's offset), so a graphic with one is
// always built.
bool OutsideItsMask(const UIDetail::GraphicEntry& e, const IScreenProjection* projection) {
    if (!e.clipped) return false;
    // Without a rect there is nothing to test, so the graphic is built.
    if (!e.graphic->rectTransform()) return false;
    bool effects = false;
    UIDetail::ForEachLive<BaseMeshEffect>(e.graphic->sceneObject(),
                                          [&](BaseMeshEffect*) { effects = true; });
    if (effects) return false;
    Rect b = UIDetail::ScreenBounds(e.graphic->transform(), projection);
    // Touching edges count as outside: a row from y = -30 to 0 is skipped under a mask that starts
    // at 0.
    return b.xMax() <= e.clip.xMin() || b.xMin() >= e.clip.xMax() || b.yMax() <= e.clip.yMin() ||
           b.yMin() >= e.clip.yMax();
}

// Blends position, colour and uv0; anything else in a vertex keeps its default value.
UIVertex Midpoint(const UIVertex& a, const UIVertex& b) {
    UIVertex m;
    m.position = (a.position + b.position) * 0.5f;
    m.color = Color::Lerp(a.color, b.color, 0.5f);
    m.uv0 = (a.uv0 + b.uv0) * 0.5f;
    return m;
}

// Splits a triangle whose corners lie at clearly different depths, so that
// its texture follows the perspective closely enough when it is drawn flat.
void Subdivide(const UIVertex& a, const UIVertex& b, const UIVertex& c, float za, float zb,
               float zc, const IScreenProjection& p, int level, std::vector<UIVertex>& out) {
    float lo = std::min({za, zb, zc}), hi = std::max({za, zb, zc});
    // The test is the ratio of depths: 10 and 10.1 (1.01) stay whole, 10 and 12 (1.2) are split.
    // Three levels of four make at most 64 triangles. The check on lo comes before the division
    // and also ends the splitting once a midpoint is not in front of the camera.
    if (level >= 3 || lo <= 0 || hi / lo < 1.02f) {
        out.push_back(a), out.push_back(b), out.push_back(c);
        return;
    }
    // Halved in world space and projected afterwards, so the new points land where perspective
    // puts them, not halfway between the corners on screen.
    UIVertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    float zab = p.WorldToScreenPoint(ab.position).z, zbc = p.WorldToScreenPoint(bc.position).z,
          zca = p.WorldToScreenPoint(ca.position).z;
    // Three corner triangles and the middle one, all wound the same way as the original.
    Subdivide(a, ab, ca, za, zab, zca, p, level + 1, out);
    Subdivide(ab, b, bc, zab, zb, zbc, p, level + 1, out);
    Subdivide(ca, bc, c, zca, zbc, zc, p, level + 1, out);
    Subdivide(ab, bc, ca, zab, zbc, zca, p, level + 1, out);
}

// Turns the commands from `first` on (the last ones of the list, their
// vertices from `firstVertex`) from world space into screen pixels through
// the projection. A vertex shared by triangles that need no splitting stays
// shared (an upright quad stays a quad); triangles at or behind the camera
// are dropped.
void Project(DrawList& out, std::size_t first, std::size_t firstVertex,
             const IScreenProjection& p) {
    thread_local std::vector<UIVertex> world, split;
    thread_local std::vector<Vector3> screen;
    thread_local std::vector<std::int64_t> placed;
    thread_local std::vector<std::uint32_t> indices;
    // The world-space vertices are moved aside and cut from the list, so that the projected ones
    // can take their place.
    world.assign(out.vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), out.vertices.end());
    out.vertices.resize(firstVertex);
    screen.resize(world.size());
    for (std::size_t i = 0; i < world.size(); ++i) screen[i] = p.WorldToScreenPoint(world[i].position);
    // Maps an old vertex to its new index; -1 means not written yet.
    placed.assign(world.size(), -1);
    // Writes a vertex at its first use and repeats the index later, so a quad indexed 0 1 2 0 2 3
    // still has four vertices. Vertices used by dropped triangles alone are not written.
    auto emit = [&](std::size_t i) {
        if (placed[i] < 0) {
            placed[i] = static_cast<std::int64_t>(out.vertices.size());
            UIVertex v = world[i];
            v.position = Vector3(screen[i].x, screen[i].y, 0);
            out.vertices.push_back(v);
        }
        out.indices.push_back(static_cast<std::uint32_t>(placed[i]));
    };
    bool perspective = !p.isOrthographic();
    for (std::size_t k = first; k < out.commands.size(); ++k) {
        DrawCommand& cmd = out.commands[k];
        indices.assign(out.indices.begin() + cmd.firstIndex,
                       out.indices.begin() + cmd.firstIndex + cmd.indexCount);
        out.indices.resize(cmd.firstIndex);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Indices count from the start of the whole list, whereas world and screen start at
            // firstVertex.
            std::size_t a = indices[i] - firstVertex, b = indices[i + 1] - firstVertex,
                        c = indices[i + 2] - firstVertex;
            float za = screen[a].z, zb = screen[b].z, zc = screen[c].z;
            // One corner at or behind the camera drops the whole triangle; nothing is cut at the
            // plane. It also keeps the division by lo valid.
            if (za <= 0 || zb <= 0 || zc <= 0) continue;
            float lo = std::min({za, zb, zc}), hi = std::max({za, zb, zc});
            // An orthographic view does not distort textures with depth, so it needs no splitting.
            if (!perspective || hi / lo < 1.02f) {
                emit(a), emit(b), emit(c);
                continue;
            }
            split.clear();
            Subdivide(world[a], world[b], world[c], za, zb, zc, p, 0, split);
            // Split triangles share no vertices: 64 of them add 192.
            for (UIVertex v : split) {
                Vector3 s = p.WorldToScreenPoint(v.position);
                v.position = Vector3(s.x, s.y, 0);
                out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
                out.vertices.push_back(v);
            }
        }
        // Dropping and splitting change the number of indices, and it can fall to 0.
        cmd.indexCount = static_cast<std::uint32_t>(out.indices.size()) - cmd.firstIndex;
    }
}

void AppendLayers(std::vector<UIDetail::CanvasLayer>& layers, DrawList& out) {
    for (const UIDetail::CanvasLayer& layer : layers) {
        for (const UIDetail::GraphicEntry& e : layer.graphics) {
            if (e.hidden || OutsideItsMask(e, layer.projection)) continue;
            Color m = e.graphic->tint();
            // The groups' alpha is multiplied in here, so it does not alter the graphic's own
            // tint.
            m.a *= e.alpha;
            // Marks where this graphic's output begins, for the projection and the sorting order
            // below.
            std::size_t before = out.commands.size(), firstVertex = out.vertices.size();
            // The clip is already in screen pixels, as it comes from screenRect with the same
            // projection. Project therefore has only vertices to convert.
            e.graphic->AppendTo(out, m, e.clipped, e.clip);
            if (layer.projection && out.commands.size() > before)
                Project(out, before, firstVertex, *layer.projection);
            for (std::size_t i = before; i < out.commands.size(); ++i)
                out.commands[i].canvasSortingOrder = layer.sortingOrder;
        }
    }
}

}  // namespace

void Canvas::BuildDrawList(DrawList& out) {
    out.Clear();
    thread_local std::vector<UIDetail::CanvasLayer> layers;  // kept: drawn every frame
    UIDetail::CollectLayers(layers);
    AppendLayers(layers, out);
}

// Draws one root whether or not it is offscreen. For a nested or disabled canvas the list comes
// back empty.
void Canvas::BuildDrawList(DrawList& out, Canvas& root) {
    out.Clear();
    if (root.isActiveAndEnabled() && root.isRootCanvas()) AppendDrawList(&root, out);
}

// Adds to out without clearing it. A nested canvas stands for its whole root, and null adds
// nothing.
void Canvas::AppendDrawList(Canvas* root, DrawList& out, const IScreenProjection* through) {
    if (!root) return;
    thread_local std::vector<UIDetail::CanvasLayer> layers;
    UIDetail::CollectLayers(layers, root->rootCanvas(), through);
    AppendLayers(layers, out);
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    // Nested canvases read the root's factor, so a scaler on one has no effect.
    if (!canvas || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        canvas->setScaleFactor(1);
        canvas->setReferencePixelsPerUnit(referencePixelsPerUnit_);
        return;
    }
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The scale for the remaining mode, and also for ScaleWithScreenSize when the reference
    // resolution is not positive.
    float scale = scaleFactor_ * Screen::pixelsPerPoint();
    if (mode_ == ScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0 &&
        referenceResolution_.y > 0) {
        // A 1920 by 1080 screen with an 800 by 600 reference gives kw = 2.4 and kh = 1.8.
        float kw = w / referenceResolution_.x, kh = h / referenceResolution_.y;
        switch (match_) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Averaged in log space, so doubling one side and halving the other cancel out.
                float lw = std::log2(kw), lh = std::log2(kh);
                // Match 0 follows the width and 1 the height. With 2.4 and 1.8, a match of 0.5
                // gives their geometric mean, about 2.08.
                scale = std::pow(2.f, lw + (lh - lw) * matchWidthOrHeight_);
                break;
            }
            case ScreenMatchMode::Expand:
                // The smaller factor leaves the canvas at least as large as the reference: 1.8
                // gives about 1067 by 600 units.
                scale = std::min(kw, kh);
                break;
            case ScreenMatchMode::Shrink:
                // The larger factor keeps the canvas within the reference: 2.4 gives 800 by 450
                // units.
                scale = std::max(kw, kh);
                break;
        }
    } else if (mode_ == ScaleMode::ConstantPhysicalSize) {
        scale = Screen::dpi() / 72.f;  // one canvas unit per typographic point
    }
    canvas->setScaleFactor(scale);
    canvas->setReferencePixelsPerUnit(referencePixelsPerUnit_);
}

// Multiplies the alphas from t upwards: 0.5 under a parent of 0.8 gives 0.4. A group that ignores
// its parents still counts itself but ends the walk, so the result would be 0.5.
float CanvasGroup::GroupAlpha(const Transform* t) {
    float a = 1;
    for (; t; t = t->parent()) {
        bool stop = false;
        UIDetail::ForEachLive<CanvasGroup>(t->sceneObject(), [&](CanvasGroup* g) {
            if (stop) return;
            a *= g->alpha();
            stop = g->ignoreParentGroups();
        });
        if (stop) break;
    }
    return a;
}

// One group that is not interactable blocks everything below it, up to a group that ignores its
// parents. An interactable group of that kind under a blocked parent still gives true.
bool CanvasGroup::AllowsInteraction(const Transform* t) {
    for (; t; t = t->parent()) {
        bool stop = false, allowed = true;
        UIDetail::ForEachLive<CanvasGroup>(t->sceneObject(), [&](CanvasGroup* g) {
            if (stop || !allowed) return;
            // Tested before the stop flag, so a group that ignores its parents can still block by
            // itself.
            if (!g->interactable()) allowed = false;
            stop = g->ignoreParentGroups();
        });
        if (!allowed) return false;
        if (stop) break;
    }
    return true;
}

}  // namespace Engine
