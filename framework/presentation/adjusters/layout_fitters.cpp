/*
 * Sizes a rectangle to its content up to a cap, and scales an object by the canvas's width. The
 * horizontal pass has to run before the vertical one, because it alone refreshes both caps from
 * the parent, and it does so only when the horizontal fit is constrained. The canvas scaler works
 * from an event that it joins while enabled.
 */
#include "framework/presentation/adjusters/layout_fitters.h"

#include "engine/scene/scene_object.h"

namespace Tavrix {

Engine::RectTransform* LimitedContentSizeFitter::rectTransform() {
    if (!m_Rect) m_Rect = Engine::ComponentCast<Engine::RectTransform>(transform());
    return m_Rect.get();
}

void LimitedContentSizeFitter::SetLayoutHorizontal() {
    if (horizontalFit() == FitMode::Unconstrained) return;
    if (Engine::RectTransform* own = rectTransform()) {
        if (auto* parent = Engine::ComponentCast<Engine::RectTransform>(own->parent())) {
            if (takeHorizontalSizeFromParent) maxHorizontalSize = parent->rect().width;
            if (takeVerticalSizeFromParent) maxVerticalSize = parent->rect().height;
        }
    }
    Fit(0, maxHorizontalSize);
}

void LimitedContentSizeFitter::SetLayoutVertical() {
    if (verticalFit() == FitMode::Unconstrained) return;
    Fit(1, maxVerticalSize);
}

void LimitedContentSizeFitter::Fit(int axis, float limit) {
    Engine::RectTransform* own = rectTransform();
    if (!own) return;
    const FitMode mode = axis == 0 ? horizontalFit() : verticalFit();
    const float size = mode == FitMode::MinSize
                           ? Engine::LayoutUtility::GetMinSize(own, axis)
                           : Engine::LayoutUtility::GetPreferredSize(own, axis);
    // Above the cap the rectangle gets the cap itself and the inherited fitting is skipped. With a
    // limit of 300, a preferred size of 420 becomes 300, while 250 is left to the inherited
    // method.
    if (limit > 0 && size > limit) {
        own->SetSizeWithCurrentAnchors(axis == 0 ? Engine::RectTransform::Axis::Horizontal
                                                 : Engine::RectTransform::Axis::Vertical,
                                       limit);
        return;
    }
    HandleSelfFittingAlongAxis(axis);
}

void ScaleWithCanvas::Awake() {
    if (!scaler && canvas) scaler = canvas->GetComponent<Engine::CanvasScaler>();
}

void ScaleWithCanvas::OnEnable() {
    Engine::Canvas::willRenderCanvases().Add({this, &ScaleWithCanvas::Rescale});
}

void ScaleWithCanvas::OnDisable() {
    // Has to name the same object and method as OnEnable, or the event would go on calling a
    // disabled object.
    Engine::Canvas::willRenderCanvases().Remove({this, &ScaleWithCanvas::Rescale});
}

void ScaleWithCanvas::Rescale() {
    Engine::RectTransform* c = canvas.get();
    Engine::CanvasScaler* s = scaler.get();
    if (!c || !s || s->referenceResolution().x == 0) return;
    // A canvas 1080 wide against a reference of 720 gives k = 1.5.
    const float k = c->sizeDelta().x / s->referenceResolution().x;
    transform()->setLocalScale(Engine::Vector3(k, k, k));
}

}  // namespace Tavrix
