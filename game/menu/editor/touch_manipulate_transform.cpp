/*
 * Turns touches and wheel notches into changes of a rect's position, rotation and scale.
 * OnPointerDown raises a flag, and while it is up Update applies this frame's finger movement to
 * the target; the wheel works without the flag. AttachTo puts the component on a deck box's cover
 * mask and points it at the cover. No gesture state is kept between frames apart from that flag,
 * since the earlier finger positions are worked out from the touch deltas.
 */
#include "game/menu/editor/touch_manipulate_transform.h"

#include <cmath>
#include <numbers>

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/ui/graphic.h"
#include "game/menu/deckbox/ui_deck_icon.h"

namespace Charadix {

using Engine::Input;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;

namespace {

bool Moved(const Touch& t) {
    return t.phase == TouchPhase::Moved;
}

void TurnAboutZ(Engine::RectTransform* r, float degrees) {
    // Multiplying on the right turns about the rect's own Z axis, on top of the rotation it
    // already has.
    r->setLocalRotation(r->localRotation() * Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::forward()));
}

}  // namespace

Engine::RectTransform* TouchManipulateTransform::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

Engine::RectTransform* TouchManipulateTransform::target() const {
    if (Engine::RectTransform* r = manipulationTarget.get()) return r;
    return rectTransform();
}

void TouchManipulateTransform::OnPointerDown(Engine::PointerEventData&) {
    isProcessing_ = true;
}

void TouchManipulateTransform::OnPointerUp(Engine::PointerEventData&) {
    // A release with two or more touches still counted leaves the flag up, so the remaining finger
    // can carry on moving the target.
    if (Input::touchCount() <= 1) isProcessing_ = false;
}

void TouchManipulateTransform::Update() {
    const int count = Input::touchCount();
    if (count < 1 || count > 2 || !isProcessing_) return;
    Engine::RectTransform* r = target();
    if (!r) return;
    if (count == 1) {
        const Touch t = Input::GetTouch(0);
        if (allowMove && Moved(t)) r->setAnchoredPosition(r->anchoredPosition() + t.deltaPosition);
        return;
    }
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // One moving finger is enough for a pinch or a turn; the other then has a zero delta and acts
    // as the pivot.
    if (!Moved(a) && !Moved(b)) return;
    if (allowMove) r->setAnchoredPosition(r->anchoredPosition() + (a.deltaPosition + b.deltaPosition) * 0.5f);
    const Vector2 cur = a.position - b.position;
    // The line between the fingers as it was before this frame's movement, found by taking each
    // delta back off.
    const Vector2 prev = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
    const float prevLength = prev.magnitude(), curLength = cur.magnitude();
    if (allowRotation) {
        float angle = 0;
        // Two fingers on one spot give no direction, and dividing by that length would spoil the
        // angle.
        if (prevLength * curLength >= 1e-15f) {
            // Rounding can push the cosine just past 1, where acos returns NaN.
            const float cosine = Engine::Mathf::Clamp(Vector2::Dot(prev, cur) / (prevLength * curLength), -1.0f, 1.0f);
            angle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
        }
        // acos gives no sign, so the cross product supplies it: from (1, 0) to (0, 1) it is 1, a
        // turn of +90 degrees.
        const float cross = prev.x * cur.y - prev.y * cur.x;
        TurnAboutZ(r, cross >= 0 ? angle : -angle);
    }
    // Fingers that go from 100 to 150 apart scale the target by 1.5. A zero earlier length is
    // skipped as a divisor.
    if (allowScale && prevLength > 0) r->setLocalScale(r->localScale() * (curLength / prevLength));
}

void TouchManipulateTransform::OnScroll(Engine::PointerEventData& eventData) {
    Engine::RectTransform* r = target();
    const float notches = eventData.scrollDelta.y;
    if (!r || notches == 0) return;
    const bool turn = Input::GetKey(Engine::KeyCode::LeftShift) || Input::GetKey(Engine::KeyCode::RightShift);
    if (turn) {
        if (allowRotation) TurnAboutZ(r, notches * wheelRotationStep);
    } else if (allowScale) {
        // The power makes opposite notches cancel: with a step of 1.08, two notches give 1.1664
        // and two back give its inverse.
        r->setLocalScale(r->localScale() * std::pow(wheelScaleStep, notches));
    }
}

TouchManipulateTransform* TouchManipulateTransform::AttachTo(UIDeckIcon& box) {
    if (auto* existing = dynamic_cast<TouchManipulateTransform*>(box.coverMaskManipulator.get())) return existing;
    Engine::Image* mask = box.coverMaskImage.get();
    if (!mask) return nullptr;
    auto* manipulator = mask->sceneObject()->GetComponent<TouchManipulateTransform>();
    if (!manipulator) manipulator = mask->sceneObject()->AddComponent<TouchManipulateTransform>();
    if (Engine::RawImage* cover = box.cover.get()) manipulator->SetManipulationTarget(cover->rectTransform());
    // The mask's image takes the presses that start a manipulation.
    mask->setRaycastTarget(true);
    // Set on a component found on the mask as well as on a new one.
    manipulator->setEnabled(false);
    box.coverMaskManipulator = manipulator;
    return manipulator;
}

void TouchManipulateTransform::RemapReferences(const Engine::CloneMap& map) {
    manipulationTarget = map.Remap(manipulationTarget);
}

}  // namespace Charadix
