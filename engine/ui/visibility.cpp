/*
 * Tells UI objects when their rect comes into or leaves view. Enabled notices sit in one shared
 * list, which CheckAll walks. Check works out the rect's bounds and the visible area in the same
 * space, then hands the verdict to Set, which notifies only on a change.
 */
#include "engine/ui/visibility.h"

#include <algorithm>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/component_walk.h"

namespace Engine {

namespace {
std::vector<Ref<VisibilityNotice>>& notices() {
    static std::vector<Ref<VisibilityNotice>> list;
    return list;
}

// Strict comparisons: rects that only share an edge, such as x 0 to 10 and 10 to 20, do not
// overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMax() > b.yMin() && a.yMin() < b.yMax();
}
}  // namespace

void VisibilityNotice::OnEnable() {
    notices().push_back(Ref<VisibilityNotice>(this));
}

// Also drops dead entries, and leaves the list before Set runs the handlers.
void VisibilityNotice::OnDisable() {
    std::erase_if(notices(),
                  [this](const Ref<VisibilityNotice>& n) { return !n || n.get() == this; });
    Set(false);
}

// The new state is stored before the handlers run, so a handler that reads isVisible sees it.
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
    Canvas* root = canvas->rootCanvas();
    const IScreenProjection* projection = root->projection();
    Rect area;
    Rect bounds;
    if (root->renderMode() == RenderMode::WorldSpace && !projection) {
        // Seen through no camera: the canvas's own rect is what there is to see.
        area = root->visibleWorldRect();
        bounds = UIDetail::ScreenBounds(r, nullptr);
    } else {
        area = Canvas::ScreenRect();
        bounds = UIDetail::ScreenBounds(r, projection);
        if (projection) {
            // A rect behind the camera is not seen, wherever its corners land.
            bool behind = true;
            // One corner in front of the camera is enough to go on to the overlap test.
            for (const Vector3& w : r->GetWorldCorners())
                if (projection->WorldToScreenPoint(w).z > 0) behind = false;
            if (behind) return Set(false);
        }
    }
    // With a margin of 10, a rect 100 wide is tested as 120 wide, starting 10 further left.
    if (margin > 0) {
        bounds.x -= margin;
        bounds.y -= margin;
        bounds.width += 2 * margin;
        bounds.height += 2 * margin;
    }
    // What masks above it cut off is not seen either.
    Rect clip;
    if (UIDetail::ClipAbove(r, clip) && !Overlap(bounds, clip)) return Set(false);
    Set(Overlap(bounds, area));
}

void VisibilityNotice::CheckAll() {
    std::vector<Ref<VisibilityNotice>> list = notices();  // handlers may add or remove notices
    for (const Ref<VisibilityNotice>& n : list)
        if (n) n->Check();
}

}  // namespace Engine
