/*
 * Scrolls a content rectangle inside a view from drags, the wheel, scroll bars and a per-frame
 * step. UpdateBounds measures both rectangles in the view's local space into view_ and
 * contentBox_; CalculateOffset and UpdateScrollbars read those boxes as they stand, so it has to
 * run first. The drag handlers place the content relative to where the drag began, while
 * StepMovement samples the velocity during the drag and afterwards uses it to coast or spring
 * back. The same step compares the state with that of the step before, to refresh the bars and
 * raise onValueChanged_. Bars drive the view through the handlers Listen registers.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/system/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {

namespace {

// Turns a distance past the edge into the smaller distance shown: nearly 0.55 of it at first, then
// ever less, staying below viewSize. With a view of 400, 100 past gives (1 - 1 / 1.1375) * 400,
// about 48. The sign of the input is kept.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smooth time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial, so the decay holds up at long frames as well as
    // short ones.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target, seen from the side it started on. It then lands on
    // the target with no speed, so the spring does not swing back. The division needs a deltaTime
    // above 0, which StepMovement checks before it calls.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / deltaTime;
    }
    return out;
}

}  // namespace

// Copies the settings and references but not the run-time state or the onValueChanged_ handlers.
// listening_ starts false, so the copy is not registered with the bars until its OnEnable.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Behaviour(o),
      content_(o.content_),
      viewport_(o.viewport_),
      horizontal_(o.horizontal_),
      vertical_(o.vertical_),
      movementType_(o.movementType_),
      elasticity_(o.elasticity_),
      inertia_(o.inertia_),
      decelerationRate_(o.decelerationRate_),
      scrollSensitivity_(o.scrollSensitivity_),
      horizontalBar_(o.horizontalBar_),
      verticalBar_(o.verticalBar_),
      hVisibility_(o.hVisibility_),
      vVisibility_(o.vVisibility_) {}

ScrollRect& ScrollRect::operator=(const ScrollRect& o) {
    content_ = o.content_;
    viewport_ = o.viewport_;
    horizontal_ = o.horizontal_;
    vertical_ = o.vertical_;
    movementType_ = o.movementType_;
    elasticity_ = o.elasticity_;
    inertia_ = o.inertia_;
    decelerationRate_ = o.decelerationRate_;
    scrollSensitivity_ = o.scrollSensitivity_;
    // The bars go through their setters so that an enabled view moves its handlers from the old
    // bar to the new one.
    setHorizontalScrollbar(o.horizontalBar_.get());
    setVerticalScrollbar(o.verticalBar_.get());
    hVisibility_ = o.hVisibility_;
    vVisibility_ = o.vVisibility_;
    return *this;
}

// Replaces the bar references without moving any handlers, so it must run while the view is not
// listening; otherwise OnDisable would remove them from a different bar than the one they were
// added to.
void ScrollRect::RemapReferences(const CloneMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
    horizontalBar_ = map.Remap(horizontalBar_);
    verticalBar_ = map.Remap(verticalBar_);
}

void ScrollRect::Listen(Scrollbar* bar, bool on, int axis) {
    if (!bar) return;
    // Built afresh for both adding and removing, so removal relies on delegates with the same
    // object and method comparing equal.
    auto handler = axis == 0 ? Delegate<void(float)>(this, &ScrollRect::OnHorizontalBar)
                             : Delegate<void(float)>(this, &ScrollRect::OnVerticalBar);
    if (on)
        bar->onValueChanged().Add(handler);
    else
        bar->onValueChanged().Remove(handler);
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
    // The old bar is let go before the reference is overwritten. While the view is disabled just
    // the reference changes, and OnEnable registers later. Null leaves the view without a bar on
    // this axis.
    if (listening_) Listen(horizontalBar_.get(), false, 0);
    horizontalBar_ = bar;
    if (listening_) Listen(bar, true, 0);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
    if (listening_) Listen(verticalBar_.get(), false, 1);
    verticalBar_ = bar;
    if (listening_) Listen(bar, true, 1);
}

RectTransform* ScrollRect::viewRect() const {
    if (viewport_) return viewport_.get();
    return ComponentCast<RectTransform>(transform());
}

void ScrollRect::OnEnable() {
    // Makes the next StepMovement fill in the bars and record the state without raising
    // onValueChanged_, as there is nothing to compare with yet.
    hasPrev_ = false;
    dragging_ = false;
    listening_ = true;
    Listen(horizontalBar_.get(), true, 0);
    Listen(verticalBar_.get(), true, 1);
}

void ScrollRect::OnDisable() {
    Listen(horizontalBar_.get(), false, 0);
    Listen(verticalBar_.get(), false, 1);
    listening_ = false;
    dragging_ = false;
}

float ScrollRect::ViewSize(int axis) const {
    if (!content_ || !viewRect()) return 0;
    UpdateBounds();
    return view_.size()[axis];
}

float ScrollRect::ScrollRange(int axis) const {
    if (!content_ || !viewRect()) return 0;
    UpdateBounds();
    return std::max(0.f, contentBox_.size()[axis] - view_.size()[axis]);
}

float ScrollRect::ScrollOffset(int axis) const {
    if (!content_ || !viewRect()) return 0;
    UpdateBounds();
    // y grows upwards, so scrolling down is measured between the top edges: content top at 150 and
    // view top at 100 means 50 scrolled. Across, it is the distance between the left edges.
    return axis == 0 ? view_.min.x - contentBox_.min.x : contentBox_.max.y - view_.max.y;
}

void ScrollRect::SetScrollOffset(int axis, float offset) {
    if (!content_ || !viewRect()) return;
    // Going from offset 20 to 50 gives a move of -30: across, the content goes 30 left; down the
    // page, subtracting it takes the content 30 up. The result is added to an anchored position,
    // so view units and those of the content's parent are taken to be equal.
    float move = ScrollOffset(axis) - offset;
    Vector2 position = content_->anchoredPosition();
    if (axis == 0)
        position.x += move;
    else
        position.y -= move;
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_ || !viewRect()) return;
    // A turn away from the user moves the content down, to show what is above;
    // a turn to the right moves it left, to show what is to the right.
    Vector2 delta(-e.scrollDelta.x, -e.scrollDelta.y);
    // A view that only scrolls up and down takes the stronger of the two wheel directions, so a
    // sideways turn moves it too.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        // A plain wheel turns a sideways view sideways, unless a view above scrolls up and down.
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            if (Transform* p = transform()->parent())
                if (ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p->sceneObject(), e,
                                                                    &IScrollHandler::OnScroll))
                    return;
            // No view above took the turn, so it is used here. A scrollDelta of (0, -1) became a
            // delta of (0, 1) and now gives x = -1, which moves the content left and shows what is
            // to the right.
            delta.x = -delta.y;
        }
        delta.y = 0;
    }
    UpdateBounds();
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // contentBox_ still describes the current position, so the planned move is passed as a delta.
    // Elastic views are held at the edge here as well; the wheel does not stretch them.
    if (movementType_ == MovementType::Clamped || movementType_ == MovementType::Elastic)
        position += CalculateOffset(position - content_->anchoredPosition());
    // Ends any coasting left from a drag, which would otherwise carry on from the new position.
    StopMovement();
    SetContentAnchoredPosition(position);
    UpdateScrollbars();
}

// Reads the boxes as the last UpdateBounds left them. Bars that are not set are skipped.
void ScrollRect::UpdateScrollbars() {
    Scrollbar* bars[2] = {horizontalBar_.get(), verticalBar_.get()};
    ScrollbarVisibility shown[2] = {hVisibility_, vVisibility_};
    for (int a = 0; a < 2; ++a) {
        Scrollbar* bar = bars[a];
        if (!bar) continue;
        float content = contentBox_.size()[a], view = view_.size()[a];
        // The margin keeps rounding from switching the bar on and off when content and view are
        // the same size. UpdateBounds makes smaller content count as view-sized, so that case ends
        // up here too.
        bool needed = content > view + 0.01f;
        if (shown[a] == ScrollbarVisibility::AutoHide &&
            bar->sceneObject()->activeSelf() != needed)
            bar->sceneObject()->SetActive(needed);
        float size = content > 0 ? std::clamp(view / content, 0.f, 1.f) : 1.f;
        // The offset past an edge shrinks the handle, as the view's own rubber band does.
        float over = 0;
        if (a == 0)
            over = std::max(0.f, contentBox_.min.x - view_.min.x) +
                   std::max(0.f, view_.max.x - contentBox_.max.x);
        else
            over = std::max(0.f, contentBox_.min.y - view_.min.y) +
                   std::max(0.f, view_.max.y - contentBox_.max.y);
        // A view of 100 over content of 400 gives a handle of 0.25; pulled 20 past an edge it
        // shrinks to 80 / 400 = 0.2.
        if (content > 0) size = std::clamp((view - over) / content, 0.f, 1.f);
        bar->setSize(size);
        // Without notification, because the bar's handler would call SetNormalizedPosition, which
        // moves the content and clears the velocity.
        bar->SetValueWithoutNotify(NormalizedPosition(a));
    }
}

// Const because it only refreshes the mutable boxes, which lets the getters call it. Without a
// view or content the old boxes stay as they are.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* content = content_.get();
    if (!view || !content) return;
    Rect v = view->rect();
    view_ = {v.min(), v.max()};
    // The content's corners in the view's space.
    Matrix4x4 toView = view->worldToLocalMatrix() * content->localToWorldMatrix();
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    // Taking the extremes of the transformed corners gives an upright box even when the content is
    // rotated or scaled against the view.
    for (const Vector3& c : content->GetLocalCorners()) {
        Vector3 p = toView.MultiplyPoint3x4(c);
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    // Content smaller than the view counts as view-sized, around its pivot.
    Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = view_.size()[a] - (hi[a] - lo[a]);
        if (excess > 0) {
            // Grows the box away from the pivot. Content over 0..40 in a view of 100 has an excess
            // of 60: with pivot 0 the centre is 20 + 30 = 50 and the box 0..100, so the left edge
            // stays put; with pivot 1 it is -60..40 and the right edge stays.
            float centre = (lo[a] + hi[a]) / 2 - excess * (pivot[a] - 0.5f);
            lo[a] = centre - view_.size()[a] / 2;
            hi[a] = centre + view_.size()[a] / 2;
        }
    }
    contentBox_ = {lo, hi};
}

// Returns the correction that brings the content back over the view once it has moved by delta, or
// zero on an axis that is switched off or within the 0.001 tolerance. For a view over 0..100 and
// content over 0..300, a delta of +20 bares the left edge and gives -20. Since the box is at least
// as large as the view, one axis cannot have a gap at both ends.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBox_.min + delta, max = contentBox_.max + delta;
    if (horizontal_) {
        float minOffset = view_.min.x - min.x, maxOffset = view_.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        float minOffset = view_.min.y - min.y, maxOffset = view_.max.y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// The common way for drags, the wheel and the step to move the content. It needs content_ to be
// set, undoes movement on a switched-off axis, and refreshes the boxes after a real change so the
// caller can go on reading them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 current = content_->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content_->setAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // A press alone stops coasting content, before it is known whether a drag follows.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_ ||
        !viewRect())
        return;
    UpdateBounds();
    // From the press, so the movement that crossed the drag threshold counts too.
    pointerStartLocal_ = Vector2::zero();
    ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition, pointerStartLocal_);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // velocity_ is kept, so the next StepMovement coasts on with the speed gathered during the
    // drag.
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content_)
        return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag instead of adding up moves, so errors do not pile up
    // and the content meets the pointer again after a pull past the edge.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Puts the content exactly at the edge. An elastic view then gets part of the overshoot back:
    // for 100 past the left edge of a 400 wide view the offset is -100, and subtracting
    // RubberDelta's -48 leaves the content about 48 past.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    // Unscaled time keeps the view moving while the game's time scale is 0.
    StepMovement(Time::unscaledDeltaTime());
}

// With a dt of 0 nothing moves, but the check for changes at the end still runs and picks up moves
// made elsewhere.
void ScrollRect::StepMovement(float dt) {
    if (!content_ || !viewRect()) return;
    UpdateBounds();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
            Vector2 position = content_->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType_ == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    // The coasting velocity is the spring's starting speed, so content thrown past
                    // the edge travels on a little before it returns.
                    position[a] =
                        SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia_) {
                    // The power makes the slowdown independent of the frame rate: at a rate of
                    // 0.135, a speed of 1000 is 135 after one second however it is divided into
                    // frames. Below 1 unit per second it is set to 0, so the movement really ends.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            if (movementType_ == MovementType::Clamped)
                position += CalculateOffset(position - content_->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // prevPosition_ still holds the position from the step before, so this must come
            // before it is updated below. Blending smooths out single jerky frames: at a dt of
            // 0.02 the velocity goes 20% of the way to the new one.
            Vector2 newVelocity = (content_->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    Vector2 now = content_->anchoredPosition();
    bool changed = !hasPrev_ || now != prevPosition_ || view_.min != prevView_.min ||
                   view_.max != prevView_.max || contentBox_.min != prevContent_.min ||
                   contentBox_.max != prevContent_.max;
    if (changed) {
        UpdateScrollbars();
        // The position in now was read before the handlers run, so content moved by a handler
        // differs from prevPosition_ in the next step and is reported then.
        if (hasPrev_) onValueChanged_.Raise(normalizedPosition());
        prevPosition_ = now;
        prevView_ = view_;
        prevContent_ = contentBox_;
        hasPrev_ = true;
    }
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content_ || !viewRect()) return 0;
    UpdateBounds();
    float hidden = contentBox_.size()[axis] - view_.size()[axis];
    // With nothing to scroll the division would fail, so the answer is just one end or the other.
    if (hidden <= 0.0001f) return view_.min[axis] > contentBox_.min[axis] ? 1.f : 0.f;
    // Not clamped: a view over 0..100 with content over -50..250 gives 50 / 200 = 0.25, while
    // content pulled past an edge gives a value below 0 or above 1.
    return (view_.min[axis] - contentBox_.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content_ || !viewRect()) return;
    UpdateBounds();
    float hidden = contentBox_.size()[axis] - view_.size()[axis];
    // Where the content's lower edge has to be. With a view over 0..100, content over -50..250 and
    // a value of 0.5 it is 0 - 0.5 * 200 = -100, so the content moves by -50.
    float targetMin = view_.min[axis] - value * hidden;
    Vector3 local = content_->localPosition();
    float newLocal = (axis == 0 ? local.x : local.y) + targetMin - contentBox_.min[axis];
    float& slot = axis == 0 ? local.x : local.y;
    // Smaller differences are rounding and are ignored. A real move writes the local position
    // directly, so neither the axis switches nor an override of SetContentAnchoredPosition
    // applies, and it clears the velocity so coasting does not pull the content off again.
    if (std::fabs(slot - newLocal) > 0.01f) {
        slot = newLocal;
        content_->setLocalPosition(local);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace Engine
