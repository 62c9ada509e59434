/*
 * Turns handle drags and presses on the track into a value from 0 to 1, and places the handle by
 * its anchors to show it. Set clamps and snaps the value, redraws, and raises onValueChanged_ if
 * asked. PointerFraction gives a screen point as a fraction of the track, which drags and track
 * steps compare with the handle's start, value_ * (1 - size_), the formula UpdateVisuals also
 * uses. A held track press is repeated by Update until the release or the start of a drag.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/system/time.h"
#include "engine/ui/graphic.h"

namespace Engine {

namespace {
constexpr float kRepeatSeconds = 0.1f;
}

void Scrollbar::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Scrollbar::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::setSize(float s) {
    s = std::clamp(s, 0.f, 1.f);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
    numberOfSteps_ = std::max(n, 0);
    // Snaps the present value to the new steps at once and notifies if that changes it. With 0 or
    // 1 steps the value is continuous.
    Set(value_, true);
}

void Scrollbar::Set(float v, bool notify) {
    // Clamping would let NaN through, so values that are not finite become 0 first.
    v = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
    if (numberOfSteps_ > 1) {
        // Both ends count as steps: 5 steps are 0.25 apart, so 0.6 rounds to 2 * 0.25 = 0.5.
        float step = 1.f / static_cast<float>(numberOfSteps_ - 1);
        v = std::round(v / step) * step;
    }
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Raise(value_);
}

void Scrollbar::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    handleRect_ = map.Remap(handleRect_);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // A press held when the bar was disabled must not go on stepping.
    pressingTrack_ = false;
    UpdateVisuals();
}

RectTransform* Scrollbar::container() const {
    RectTransform* h = handleRect_.get();
    return h && h->parent() ? ComponentCast<RectTransform>(h->parent()) : nullptr;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect_.get();
    if (!h) return;
    int a = axis();
    // The handle travels over what its size leaves free: value 0.25 and size 0.2 start it at 0.2,
    // or at 1 - 0.2 - 0.2 = 0.6 when reversed.
    float start = value_ * (1 - size_);
    if (reversed()) start = 1 - size_ - start;
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    lo[a] = start;
    hi[a] = start + size_;
    h->setAnchorMin(lo);
    h->setAnchorMax(hi);
    // Without extra size or offset the anchors alone set the handle's rectangle.
    h->setSizeDelta(Vector2::zero());
    h->setAnchoredPosition(Vector2::zero());
}

bool Scrollbar::PointerFraction(const PointerEventData& e, float& fraction) const {
    RectTransform* area = container();
    if (!area) return false;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(area, e.position, local)) return false;
    Rect r = area->rect();
    int a = axis();
    float length = a == 0 ? r.width : r.height;
    if (length <= 0) return false;
    // Not clamped, so a point beyond the track gives less than 0 or more than 1.
    fraction = (local[a] - (a == 0 ? r.xMin() : r.yMin())) / length;
    if (reversed()) fraction = 1 - fraction;
    return true;
}

void Scrollbar::StepTowards(Vector2 screenPoint) {
    RectTransform* h = handleRect_.get();
    // Once the handle has reached the pointer, a held press changes nothing more.
    if (!h || RectContainsScreenPoint(h, screenPoint)) return;
    PointerEventData at;
    at.position = screenPoint;
    float fraction = 0;
    if (!PointerFraction(at, fraction)) return;
    float start = value_ * (1 - size_);
    // Steps by the handle's size as an amount of value; a handle of size 0 would not move, so it
    // uses 0.1.
    float step = size_ > 0 ? size_ : 0.1f;
    setValue(fraction < start ? value_ - step : value_ + step);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    RectTransform* h = handleRect_.get();
    if (h && RectContainsScreenPoint(h, e.position)) return;  // a grab of the handle: a drag
    pressingTrack_ = true;
    pressPoint_ = e.position;
    // The first repeat waits three intervals, so a short click makes a single step.
    repeatIn_ = kRepeatSeconds * 3;
    StepTowards(e.position);
}

void Scrollbar::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    pressingTrack_ = false;
}

void Scrollbar::Update() {
    if (!pressingTrack_) return;
    repeatIn_ -= Time::unscaledDeltaTime();
    // Catches up after a long frame: 0.05 left and a frame of 0.2 make two steps. The flag is
    // tested again because a value handler may end the press.
    while (repeatIn_ <= 0 && pressingTrack_) {
        repeatIn_ += kRepeatSeconds;
        StepTowards(pressPoint_);
    }
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    pressingTrack_ = false;
    // How far along the handle it is held. Half its size centres it on the pointer when the drag
    // began on the track. A press at 0.45 on a handle starting at 0.4 gives 0.05, so the handle
    // does not jump.
    grabOffset_ = size_ / 2;
    float fraction = 0;
    RectTransform* h = handleRect_.get();
    if (h && RectContainsScreenPoint(h, e.pressPosition)) {
        PointerEventData at;
        at.position = e.pressPosition;
        if (PointerFraction(at, fraction)) grabOffset_ = fraction - value_ * (1 - size_);
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    float fraction = 0;
    if (!PointerFraction(e, fraction)) return;
    float room = 1 - size_;
    // A handle that fills the track has nowhere to go, and the division below needs room.
    if (room <= 0) return;
    setValue((fraction - grabOffset_) / room);
}

void Scrollbar::OnScroll(PointerEventData& e) {
    // The bar does not use the wheel itself but offers it to its parents, so a scroll view around
    // it can still scroll.
    if (Transform* p = transform()->parent())
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p->sceneObject(), e,
                                                        &IScrollHandler::OnScroll);
}

}  // namespace Engine
