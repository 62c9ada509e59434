#pragma once
// A scroll bar: a handle inside a sliding area (the handle's parent) whose
// place shows the value (0..1) and whose length shows the size (the share
// of the content in view). Dragging the handle sets the value; a press on
// the bar beside the handle moves it a page (one size) towards the press,
// and again every tenth of a second while held. Scroll views drive their
// bars and follow them.

#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IScrollHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& o)
        : Selectable(o),
          handleRect_(o.handleRect_),
          direction_(o.direction_),
          value_(o.value_),
          size_(o.size_),
          numberOfSteps_(o.numberOfSteps_) {}
    Scrollbar& operator=(const Scrollbar& o) {
        Selectable::operator=(o);
        handleRect_ = o.handleRect_;
        direction_ = o.direction_;
        value_ = o.value_;
        size_ = o.size_;
        numberOfSteps_ = o.numberOfSteps_;
        return *this;
    }

    RectTransform* handleRect() const noexcept { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);
    Direction direction() const noexcept { return direction_; }
    void setDirection(Direction d);
    // 0..1 along the direction; kept to the steps when there are any.
    float value() const noexcept { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The handle's share of the sliding area, 0..1.
    float size() const noexcept { return size_; }
    void setSize(float s);
    // 0 or 1: any value; more: that many evenly spaced values.
    int numberOfSteps() const noexcept { return numberOfSteps_; }
    void setNumberOfSteps(int n);
    CallbackList<float>& onValueChanged() noexcept { return onValueChanged_; }

    // 0 for a horizontal bar, 1 for a vertical one.
    int axis() const noexcept { return direction_ >= Direction::BottomToTop ? 1 : 0; }
    bool reversed() const noexcept {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // The wheel goes to the scroll view the bar belongs to (or any handler above).
    void OnScroll(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* container() const;
    // The pointer along the axis, as a fraction of the sliding area (0 at its start).
    bool PointerFraction(const PointerEventData& e, float& fraction) const;
    void StepTowards(Vector2 screenPoint);

    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    CallbackList<float> onValueChanged_;

    // Run-time: the press on the bar and the drag of the handle.
    bool pressingTrack_ = false;
    Vector2 pressPoint_;
    float repeatIn_ = 0;
    float grabOffset_ = 0;  // where in the handle it was grabbed, as a fraction of the area
};

}  // namespace Engine
