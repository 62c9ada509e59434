#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/component_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/system/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility.h"

namespace Engine {

namespace {

std::vector<Ref<Canvas>>& registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

int& lastUpdateFrame() {
    static int frame = -1;
    return frame;
}

void WalkGraphics(Transform* t, const Rect* clip, float alpha,
                  std::vector<UIDetail::GraphicEntry>& out) {
    SceneObject* o = t->sceneObject();
    if (!o->activeInHierarchy()) return;
    Rect ownClip;
    const Rect* childClip = clip;
    UIDetail::ForEachLive<Component>(o, [&](Component* c) {
        if (auto* g = ComponentCast<CanvasGroup>(c))
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        if (auto* m = ComponentCast<RectMask2D>(c)) {
            Rect r = m->canvasRect();
            if (childClip) {
                float x0 = std::max(r.xMin(), childClip->xMin()),
                      y0 = std::max(r.yMin(), childClip->yMin());
                float x1 = std::min(r.xMax(), childClip->xMax()),
                      y1 = std::min(r.yMax(), childClip->yMax());
                r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
            }
            ownClip = r;
            childClip = &ownClip;
        }
    });
    UIDetail::ForEachLive<Graphic>(o, [&](Graphic* g) {
        UIDetail::GraphicEntry e;
        e.graphic = g;
        e.alpha = alpha;
        // A mask clips what is under it, not its own graphic.
        if (clip) {
            e.clipped = true;
            e.clip = *clip;
        }
        g->setDepth(static_cast<int>(out.size()));
        out.push_back(e);
    });
    for (Transform* child : t->children()) WalkGraphics(child, childClip, alpha, out);
}

// Whether every layout element, controller and ignorer under the transform
// is of a class from this library whose layout inputs note their changes. A
// class from elsewhere may compute its sizes from anything, so a canvas with
// one lays out every time.
bool OnlyNotingLayoutParts(const Transform* t) {
    static const std::type_info* const noting[] = {
        &typeid(LayoutElement),
        &typeid(Image),
        &typeid(Text),
        &typeid(VerticalLayoutGroup),
        &typeid(HorizontalLayoutGroup),
        &typeid(GridLayoutGroup),
        &typeid(ContentSizeFitter),
        &typeid(AspectRatioFitter),
    };
    const SceneObject* o = t->sceneObject();
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        const Component* c = o->GetComponentAt(i);
        if (!ComponentCast<ILayoutElement>(c) && !ComponentCast<ILayoutController>(c) &&
            !ComponentCast<ILayoutIgnorer>(c))
            continue;
        const std::type_info& type = *c->typeInfo().type;
        if (std::none_of(std::begin(noting), std::end(noting),
                         [&](const std::type_info* k) { return *k == type; }))
            return false;
    }
    for (const Transform* child : t->children())
        if (!OnlyNotingLayoutParts(child)) return false;
    return true;
}

}  // namespace

namespace UIDetail {
void CollectGraphics(Canvas* root, std::vector<GraphicEntry>& out) {
    out.clear();
    if (!root) return;
    WalkGraphics(root->transform(), nullptr, 1, out);
}
}  // namespace UIDetail

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    return scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !Find(p);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* c = const_cast<Canvas*>(this);
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* up = UIDetail::FirstLive<Canvas>(p->sceneObject())) c = up;
    return c;
}

Canvas* Canvas::Find(const Transform* t) {
    for (; t; t = t->parent())
        if (auto* c = UIDetail::FirstLive<Canvas>(t->sceneObject())) return c;
    return nullptr;
}

Rect Canvas::visibleWorldRect() const {
    Canvas* root = rootCanvas();
    if (root->renderMode_ != RenderMode::WorldSpace)
        return Rect(0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height()));
    RectTransform* r = root->rectTransform();
    if (!r) return Rect::zero();
    auto c = r->GetWorldCorners();
    return Rect::MinMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                            std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    auto& reg = registry();
    std::erase_if(reg, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& c : reg)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

void Canvas::OnEnable() {
    registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    auto& reg = registry();
    std::erase_if(reg, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::LateUpdate() {
    if (lastUpdateFrame() == Time::frameCount()) return;
    ForceUpdateCanvases();
}

CallbackList<>& Canvas::willRenderCanvases() {
    static CallbackList<> list;
    return list;
}

void Canvas::ForceUpdateCanvases() {
    lastUpdateFrame() = Time::frameCount();
    for (Canvas* c : RootCanvases()) {
        if (auto* scaler = UIDetail::FirstLive<CanvasScaler>(c->sceneObject())) scaler->Handle();
        RectTransform* r = c->rectTransform();
        if (r && c->renderMode_ != RenderMode::WorldSpace) {
            float s = c->scaleFactor_;
            float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
            r->setAnchorMin(Vector2::zero());
            r->setAnchorMax(Vector2::zero());
            r->setPivot(Vector2(0.5f, 0.5f));
            r->setSizeDelta(Vector2(w / s, h / s));
            r->setLocalScale(Vector3(s, s, s));
            r->setLocalRotation(Quaternion::identity());
            r->setLocalPosition(Vector3(w / 2, h / 2, 0));
        }
        // Layout is a function of what the change count covers; while it
        // stays, the last pass's results stand. A pass that changed
        // something runs again the next time, as it would without the
        // skip, until one finds nothing to change.
        std::uint64_t before = SceneChanges::count();
        if (c->layoutNotesChanges_ && c->settledAt_ == before &&
            c->settledScreen_ == Screen::generation())
            continue;
        LayoutRebuilder::RebuildLayoutsUnder(c->transform());
        c->settledAt_ = SceneChanges::count() == before ? before : 0;
        c->settledScreen_ = Screen::generation();
        c->layoutNotesChanges_ = OnlyNotingLayoutParts(c->transform());
    }
    VisibilityNotice::CheckAll();
    willRenderCanvases().Raise();
}

namespace {

// A graphic whose rect lies wholly outside its mask draws nothing, so it is
// not built at all (the hidden rows of a long scroll list). A mesh effect
// may draw past the rect (a shadow's offset), so a graphic with one is
// always built.
bool OutsideItsMask(const UIDetail::GraphicEntry& e) {
    if (!e.clipped) return false;
    RectTransform* r = e.graphic->rectTransform();
    if (!r) return false;
    bool effects = false;
    UIDetail::ForEachLive<BaseMeshEffect>(e.graphic->sceneObject(),
                                          [&](BaseMeshEffect*) { effects = true; });
    if (effects) return false;
    auto c = r->GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 <= e.clip.xMin() || x0 >= e.clip.xMax() || y1 <= e.clip.yMin() || y0 >= e.clip.yMax();
}

}  // namespace

void Canvas::BuildDrawList(DrawList& out) {
    out.Clear();
    thread_local std::vector<UIDetail::GraphicEntry> graphics;  // kept: drawn every frame
    for (Canvas* c : RootCanvases()) {
        UIDetail::CollectGraphics(c, graphics);
        for (const UIDetail::GraphicEntry& e : graphics) {
            if (OutsideItsMask(e)) continue;
            Color m = e.graphic->tint();
            m.a *= e.alpha;
            std::size_t before = out.commands.size();
            e.graphic->AppendTo(out, m, e.clipped, e.clip);
            for (std::size_t i = before; i < out.commands.size(); ++i)
                out.commands[i].canvasSortingOrder = c->sortingOrder();
        }
    }
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        canvas->setScaleFactor(1);
        canvas->setReferencePixelsPerUnit(referencePixelsPerUnit_);
        return;
    }
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float scale = scaleFactor_;
    if (mode_ == ScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0 &&
        referenceResolution_.y > 0) {
        float kw = w / referenceResolution_.x, kh = h / referenceResolution_.y;
        switch (match_) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Averaged in log space, so doubling one side and halving the other cancel out.
                float lw = std::log2(kw), lh = std::log2(kh);
                scale = std::pow(2.f, lw + (lh - lw) * matchWidthOrHeight_);
                break;
            }
            case ScreenMatchMode::Expand:
                scale = std::min(kw, kh);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(kw, kh);
                break;
        }
    } else if (mode_ == ScaleMode::ConstantPhysicalSize) {
        scale = Screen::dpi() / 72.f;  // one canvas unit per typographic point
    }
    canvas->setScaleFactor(scale);
    canvas->setReferencePixelsPerUnit(referencePixelsPerUnit_);
}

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

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    for (; t; t = t->parent()) {
        bool stop = false, allowed = true;
        UIDetail::ForEachLive<CanvasGroup>(t->sceneObject(), [&](CanvasGroup* g) {
            if (stop || !allowed) return;
            if (!g->interactable()) allowed = false;
            stop = g->ignoreParentGroups();
        });
        if (!allowed) return false;
        if (stop) break;
    }
    return true;
}

// --- Visibility ---

namespace {
std::vector<Ref<VisibilityNotice>>& notices() {
    static std::vector<Ref<VisibilityNotice>> list;
    return list;
}
}  // namespace

void VisibilityNotice::OnEnable() {
    notices().push_back(Ref<VisibilityNotice>(this));
}

void VisibilityNotice::OnDisable() {
    std::erase_if(notices(),
                  [this](const Ref<VisibilityNotice>& n) { return !n || n.get() == this; });
    Set(false);
}

void VisibilityNotice::Set(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    UIDetail::ForEachLive<IVisibilityHandler>(sceneObject(), [&](IVisibilityHandler* h) {
        if (visible)
            h->OnBecameVisible();
        else
            h->OnBecameInvisible();
    });
    (visible ? onVisible_ : onInvisible_).Raise();
}

void VisibilityNotice::Check() {
    auto* r = ComponentCast<RectTransform>(transform());
    Canvas* canvas = Canvas::Find(transform());
    if (!r || !canvas || !isActiveAndEnabled()) return Set(false);
    auto c = r->GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect area = canvas->visibleWorldRect();
    Set(x1 > area.xMin() && x0 < area.xMax() && y1 > area.yMin() && y0 < area.yMax());
}

void VisibilityNotice::CheckAll() {
    std::vector<Ref<VisibilityNotice>> list = notices();  // handlers may add or remove notices
    for (const Ref<VisibilityNotice>& n : list)
        if (n) n->Check();
}

}  // namespace Engine
