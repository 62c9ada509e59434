/*
 * Works out a UI rectangle from its stored anchors, pivot and size delta together with the
 * parent's rectangle, and turns a move or resize into a write of the local position. Size, rect
 * and anchored position are recomputed on each call, so a change above shows at once. Most setters
 * read the anchored position and hand it to Apply, which stores the fields and then places the
 * rect again. A changed rectangle travels down the tree: ChildrenFollow passes the old one to each
 * child rect, and ParentRectChanged repeats the step a level lower. The old rectangle must
 * therefore be taken before a field is written.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

Rect RectTransform::parentRect() const {
    if (auto* p = ComponentCast<const RectTransform>(parent())) return p->rect();
    return Rect::zero();
}

// Takes the parent rectangle as an argument so that ParentRectChanged can ask about the old one.
// With a parent from -100 to 100, anchors 0.25 and 0.75 and pivot 0.5, lo is -50, hi is 50 and the
// point is 0.
Vector2 RectTransform::ReferencePointIn(const Rect& parent) const {
    Vector2 lo = parent.min() + Vector2::Scale(anchorMin_, parent.size());
    Vector2 hi = parent.min() + Vector2::Scale(anchorMax_, parent.size());
    return Lerp2(lo, hi, pivot_);
}

// Equal anchors make the first term zero, so the size is sizeDelta alone, whatever the parent.
// Anchors 0.25 and 0.75 in a parent 200 wide with a delta of 10 give 100 + 10 = 110.
Vector2 RectTransform::SizeIn(const Rect& parent) const {
    return Vector2::Scale(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
}

Vector2 RectTransform::size() const {
    return SizeIn(parentRect());
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return Rect(-Vector2::Scale(pivot_, s), s);
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = localPosition();
    Vector2 ref = AnchorReferencePoint();
    return {p.x - ref.x, p.y - ref.y};
}

void RectTransform::SetLocalXY(Vector2 xy) {
    Vector3 p = localPosition();
    setLocalPosition(Vector3(xy.x, xy.y, p.z));
}

void RectTransform::setAnchoredPosition(Vector2 position) {
    SetLocalXY(AnchorReferencePoint() + position);
}

void RectTransform::Apply(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                          Vector2 anchored) {
    if (Same(anchorMin, anchorMin_) && Same(anchorMax, anchorMax_) && Same(pivot, pivot_) &&
        Same(sizeDelta, sizeDelta_)) {
        // The rect keeps its size and pivot, so the children stay as they are.
        SetLocalXY(AnchorReferencePoint() + anchored);
        return;
    }
    Rect before = rect();
    SceneChanges::NoteAt(this);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    // Must follow the four assignments: the reference point depends on the new anchors and pivot.
    SetLocalXY(AnchorReferencePoint() + anchored);
    ChildrenFollow(before);
}

// Recursion ends at a rect whose own rectangle did not change, such as a child with equal anchors:
// it is moved, but its children need nothing. A pivot change shifts the position without the size,
// so children move but handlers are not told.
void RectTransform::ChildrenFollow(const Rect& oldRect) {
    Rect now = rect();
    if (Same(now.position(), oldRect.position()) && Same(now.size(), oldRect.size())) return;
    if (!Same(now.size(), oldRect.size())) {
        // A rect whose size follows its parent's: the layout below it may move.
        SceneChanges::NoteAt(this);
        NotifyDimensionsChanged();
    }
    for (Transform* child : children())
        if (auto* r = ComponentCast<RectTransform>(child)) r->ParentRectChanged(oldRect);
}

void RectTransform::NotifyDimensionsChanged() {
    SceneObject* owner = sceneObject();
    if (!owner || !owner->activeInHierarchy()) return;
    // By index: a handler may add components while it is told.
    for (std::size_t i = 0; i < owner->componentCount(); ++i) {
        Component* c = owner->GetComponentAt(i);
        auto* handler = ComponentCast<IRectTransformDimensionsHandler>(c);
        if (!handler) continue;
        // A handler that is no Behaviour has no enabled state and is told regardless.
        if (auto* b = ComponentCast<Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
        handler->OnRectTransformDimensionsChange();
    }
}

// The parent has already changed here while this rect's own fields have not, so the old anchored
// position and size come from oldParentRect. If a centred parent grows from 100 to 200, a child
// anchored at 1 with local x 40 had anchored x 40 - 50 = -10 and moves to 100 - 10 = 90.
void RectTransform::ParentRectChanged(const Rect& oldParentRect) {
    Vector3 p = localPosition();
    Vector2 anchored = Vector2(p.x, p.y) - ReferencePointIn(oldParentRect);
    Vector2 oldSize = SizeIn(oldParentRect);
    Rect before(-Vector2::Scale(pivot_, oldSize), oldSize);
    SetLocalXY(AnchorReferencePoint() + anchored);
    ChildrenFollow(before);
}

void RectTransform::setAnchorMin(Vector2 v) {
    Apply(v, anchorMax_, pivot_, sizeDelta_, anchoredPosition());
}
void RectTransform::setAnchorMax(Vector2 v) {
    Apply(anchorMin_, v, pivot_, sizeDelta_, anchoredPosition());
}
void RectTransform::setSizeDelta(Vector2 size) {
    Apply(anchorMin_, anchorMax_, pivot_, size, anchoredPosition());
}

void RectTransform::setPivot(Vector2 v) {
    Vector3 p = localPosition();
    Vector2 s = size();
    // The size does not depend on the pivot, so holding the lower left corner holds the whole
    // rect. Size 100 at x 0 with pivot 0.5 has its corner at -50; pivot 0 puts the local x there.
    Vector2 lowerLeft = Vector2(p.x, p.y) - Vector2::Scale(pivot_, s);
    Vector2 newLocal = lowerLeft + Vector2::Scale(v, s);
    Rect before = rect();
    if (!Same(pivot_, v)) SceneChanges::NoteAt(this);
    pivot_ = v;
    SetLocalXY(newLocal);
    ChildrenFollow(before);
}

void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    // Shrinking by the offset and moving by its (1 - pivot) share leaves the upper right corner
    // still. setOffsetMax mirrors this with the pivot share, holding the lower left.
    Apply(anchorMin_, anchorMax_, pivot_, sizeDelta_ - offset,
          anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Apply(anchorMin_, anchorMax_, pivot_, sizeDelta_ + offset,
          anchoredPosition() + Vector2::Scale(offset, pivot_));
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    // SizeIn solved for the delta: a wanted 110 in a parent of 200 with anchors 0.25 and 0.75
    // gives 110 - 100 = 10.
    sd[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    Rect parent = parentRect();
    Vector3 p = localPosition();
    Vector2 lo = anchorMin_, hi = anchorMax_, sd = sizeDelta_,
            ap = Vector2(p.x, p.y) - ReferencePointIn(parent);
    lo[axis] = hi[axis] = end ? 1.f : 0.f;
    sd[axis] = size;
    // Places the pivot so that the near side lies inset from the edge. For the right edge with
    // inset 5, size 20 and pivot 0.5 this is -5 - 10 = -15, which puts the right side at -5. The
    // other axis keeps its values.
    ap[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    if (Same(lo, anchorMin_) && Same(hi, anchorMax_) && Same(sd, sizeDelta_)) {
        // Layout passes mostly land here: the rect keeps its size, at most it moves.
        SetLocalXY(ReferencePointIn(parent) + ap);
        return;
    }
    Apply(lo, hi, pivot_, sd, ap);
}

}  // namespace Engine
