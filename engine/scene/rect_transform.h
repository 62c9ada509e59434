#pragma once
// The transform of UI objects: a rectangle placed relative to its parent's
// rectangle. The anchors (fractions of the parent's rectangle, min and max)
// give the anchor area; sizeDelta is how much larger than that area the rect
// is; the pivot (a fraction of the rect itself) is the point whose position
// anchoredPosition gives, relative to the anchor reference point (the pivot
// fraction of the anchor area). The local position stays the one stored
// value; rect changes are applied at once, and when a rect's size or pivot
// changes its children are moved so that their anchored positions hold.
// A parent that is not a rect counts as a rectangle of size zero at its origin.

#include <array>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/transform.h"

namespace Engine {

// Components that follow their rect's size: told on the rect's object
// whenever the rect's width or height changed (and only then).
class IRectTransformDimensionsHandler {
  public:
    virtual ~IRectTransformDimensionsHandler() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform : public Transform {
  public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    RectTransform& operator=(const RectTransform&) = default;

    Vector2 anchorMin() const noexcept { return anchorMin_; }
    // Keep the anchored position and size delta; the rect follows the anchors.
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const noexcept { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const noexcept { return pivot_; }
    // Keeps the rect where it is: the anchored position moves instead.
    void setPivot(Vector2 v);

    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void setSizeDelta(Vector2 size);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);
    // The lower left corner relative to the lower left anchor, and the upper
    // right corner relative to the upper right anchor.
    Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const {
        return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
    }
    void setOffsetMax(Vector2 v);

    // The rectangle in the transform's own local space (the pivot at 0, 0).
    Rect rect() const;
    Vector2 size() const;
    // Corners in the order lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Makes the rect this size along the axis, keeping the anchors: only
    // the size delta changes.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one parent edge, inset from it, with this size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local space.
    Rect parentRect() const;

  protected:
    // Where anchoredPosition (0, 0) lies in the parent's local space.
    Vector2 AnchorReferencePoint() const { return ReferencePointIn(parentRect()); }

  private:
    Vector2 ReferencePointIn(const Rect& parent) const;
    Vector2 SizeIn(const Rect& parent) const;
    // Sets every field at once and keeps the children in place.
    void Apply(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
               Vector2 anchoredPosition);
    void SetLocalXY(Vector2 p);
    void ChildrenFollow(const Rect& oldRect);
    void NotifyDimensionsChanged();
    void ParentRectChanged(const Rect& oldParentRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_;
};

}  // namespace Engine
