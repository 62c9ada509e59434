/*
 * Resizes an object's own rect during layout, to its measured content or to a ratio of its sides.
 * The content fitter handles each axis in its own pass; the ratio fitter does all its work in the
 * vertical pass, when the width is settled, and also when it is enabled.
 */
#include "engine/ui/layout_fitter.h"

#include "engine/scene/scene_object.h"

namespace Engine {

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rect = rectTransform();
    if (!rect || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    // The cast needs the enum to number the axes as layout does: 0 horizontal, 1 vertical.
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void AspectRatioFitter::UpdateRect() {
    auto* rect = ComponentCast<RectTransform>(transform());
    if (!rect || !isActiveAndEnabled()) return;
    using A = RectTransform::Axis;
    switch (mode_) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(A::Vertical, rect->rect().width / ratio_);
            return;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(A::Horizontal, rect->rect().height * ratio_);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            // Stretch over the parent, then shrink (fit) or grow (envelope) one axis.
            Vector2 parent = rect->parentRect().size();
            Vector2 size(parent.y * ratio_, parent.y);
            // For a 200 by 100 parent and ratio 1, the size starts as 100 by 100 and the width is
            // not the limit: fit keeps it, envelope switches to 200 by 200.
            bool widthBound = parent.y * ratio_ > parent.x;
            if (widthBound == (mode_ == AspectMode::FitInParent))
                size = Vector2(parent.x, parent.x / ratio_);
            rect->setAnchorMin(Vector2::zero());
            rect->setAnchorMax(Vector2::one());
            rect->setAnchoredPosition(Vector2::zero());
            // With the anchors on the parent's corners, the delta is the difference from the
            // parent's size: 100 by 100 in 200 by 100 gives (-100, 0).
            rect->setSizeDelta(size - parent);
            return;
        }
    }
}

}  // namespace Engine
