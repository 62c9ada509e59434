#pragma once
// The transform of UI objects. It holds the rect's size relative to its
// anchors (sizeDelta) and the position of its pivot relative to the anchor
// reference point (anchoredPosition). Until the rect layout arrives the
// anchor reference point is the parent's origin, so the anchored position
// is the local position's x and y.

#include "engine/math/vector.h"
#include "engine/scene/transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    RectTransform& operator=(const RectTransform&) = default;

    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void setSizeDelta(Vector2 size) { sizeDelta_ = size; }

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);

protected:
    // Where anchoredPosition (0, 0) lies in the parent's local space.
    Vector2 AnchorReferencePoint() const { return Vector2::zero(); }

private:
    Vector2 sizeDelta_;
};

}  // namespace Engine
