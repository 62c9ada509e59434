#pragma once
// A scroll view: content moved inside a viewport by drags, with clamped or
// elastic edges and inertia after release. Positions are in the
// viewport's local space (canvas units).

#include "engine/core/delegate.h"
#include "engine/math/bounds.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace Engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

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

  protected:
    void RemapReferences(const CloneMap& map) override;
    void OnEnable() override;
    // Velocity, elasticity and inertia, once per frame.
    void LateUpdate() override;
    virtual void SetContentAnchoredPosition(Vector2 position);

  public:
    // The scroll view's per-frame step; LateUpdate runs it.
    void StepMovement(float deltaTime);

  private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    void UpdateBounds() const;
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
    CallbackList<Vector2> onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_, contentStart_, prevPosition_;
    mutable Box view_, contentBox_;
    Box prevView_, prevContent_;
    bool hasPrev_ = false;
};

}  // namespace Engine
