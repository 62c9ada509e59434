#pragma once
// A scroll view: content moved inside a viewport by drags and the wheel,
// with clamped or elastic edges and inertia after release, and optional
// scroll bars that follow it and drive it. Positions are in the viewport's
// local space (canvas units).

#include "engine/core/delegate.h"
#include "engine/math/bounds.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/scrollbar.h"

namespace Engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // Permanent: always shown. AutoHide: shown only while the content is
    // larger than the view along the bar's axis.
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1 };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);
    ScrollRect& operator=(const ScrollRect& o);

    RectTransform* content() const noexcept { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    // The visible area; the scroll view's own rect when none is set.
    RectTransform* viewport() const noexcept { return viewport_.get(); }
    void setViewport(RectTransform* v) { viewport_ = v; }
    RectTransform* viewRect() const;
    bool horizontal() const noexcept { return horizontal_; }
    void setHorizontal(bool on) noexcept { horizontal_ = on; }
    bool vertical() const noexcept { return vertical_; }
    void setVertical(bool on) noexcept { vertical_ = on; }
    MovementType movementType() const noexcept { return movementType_; }
    void setMovementType(MovementType m) noexcept { movementType_ = m; }
    // Seconds an elastic view takes (about) to spring back.
    float elasticity() const noexcept { return elasticity_; }
    void setElasticity(float e) noexcept { elasticity_ = e; }
    bool inertia() const noexcept { return inertia_; }
    void setInertia(bool on) noexcept { inertia_ = on; }
    // The share of the velocity left after one second.
    float decelerationRate() const noexcept { return decelerationRate_; }
    void setDecelerationRate(float r) noexcept { decelerationRate_ = r; }

    // Canvas units the content moves per notch of the wheel.
    float scrollSensitivity() const noexcept { return scrollSensitivity_; }
    void setScrollSensitivity(float s) noexcept { scrollSensitivity_ = s; }

    Scrollbar* horizontalScrollbar() const noexcept { return horizontalBar_.get(); }
    void setHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const noexcept { return verticalBar_.get(); }
    void setVerticalScrollbar(Scrollbar* bar);
    ScrollbarVisibility horizontalScrollbarVisibility() const noexcept { return hVisibility_; }
    void setHorizontalScrollbarVisibility(ScrollbarVisibility v) noexcept { hVisibility_ = v; }
    ScrollbarVisibility verticalScrollbarVisibility() const noexcept { return vVisibility_; }
    void setVerticalScrollbarVisibility(ScrollbarVisibility v) noexcept { vVisibility_ = v; }

    Vector2 velocity() const noexcept { return velocity_; }
    void setVelocity(Vector2 v) noexcept { velocity_ = v; }
    void StopMovement() noexcept { velocity_ = Vector2::zero(); }
    bool isDragging() const noexcept { return dragging_; }

    // 0 at the left / bottom, 1 at the right / top.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(Vector2 v) {
        SetNormalizedPosition(v.x, 0);
        SetNormalizedPosition(v.y, 1);
    }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // Raised with the normalised position whenever the content moved or the bounds changed.
    CallbackList<Vector2>& onValueChanged() noexcept { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // The wheel scrolls the view along its axes; a turn it cannot use (a
    // vertical turn over a row that scrolls sideways) goes to the scroll
    // views above it.
    void OnScroll(PointerEventData& e) override;

  protected:
    void RemapReferences(const CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    // Velocity, elasticity and inertia, once per frame.
    void LateUpdate() override;
    virtual void SetContentAnchoredPosition(Vector2 position);

    // Along an axis (0 across, 1 down): the view's size, how far the content
    // can scroll (its size less the view's, at least 0) and how far it has
    // scrolled from its start (its left or top edge at the view's), which
    // SetScrollOffset moves to (unclamped).
    float ViewSize(int axis) const;
    float ScrollRange(int axis) const;
    float ScrollOffset(int axis) const;
    void SetScrollOffset(int axis, float offset);

  public:
    // The scroll view's per-frame step; LateUpdate runs it.
    void StepMovement(float deltaTime);

  private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    void UpdateBounds() const;
    void UpdateScrollbars();
    void OnHorizontalBar(float value) { SetNormalizedPosition(value, 0); }
    void OnVerticalBar(float value) { SetNormalizedPosition(value, 1); }
    void Listen(Scrollbar* bar, bool on, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 40;
    Ref<Scrollbar> horizontalBar_, verticalBar_;
    ScrollbarVisibility hVisibility_ = ScrollbarVisibility::Permanent;
    ScrollbarVisibility vVisibility_ = ScrollbarVisibility::Permanent;
    CallbackList<Vector2> onValueChanged_;
    bool listening_ = false;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_, contentStart_, prevPosition_;
    mutable Box view_, contentBox_;
    Box prevView_, prevContent_;
    bool hasPrev_ = false;
};

}  // namespace Engine
