#pragma once
// Moves, turns and pinches a rect with one or two fingers: on a deck box
// it sits on the cover's mask and works the photo under it. One finger
// moves the target; two move it by their mean, turn it by the angle their
// line turned and scale it by how far they spread. Nothing is bounded. A
// press on this component's own rect starts it; a third finger stops it
// until one or two remain.
//
// On a desktop the mouse is the first finger (the window turns the left
// button into a touch while multi-touch is on) and Ctrl adds the second,
// mirrored about the screen's centre; the wheel over the rect scales the
// target, and with Shift turns it.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"

namespace Charadix {

class UIDeckIcon;

class TouchManipulateTransform : public Engine::Behaviour,
                                 public Engine::IPointerDownHandler,
                                 public Engine::IPointerUpHandler,
                                 public Engine::IScrollHandler {
  public:
    // --- set by the prefab ---
    Engine::Ref<Engine::RectTransform> manipulationTarget;
    bool allowScale = true;
    bool allowRotation = true;
    bool allowMove = true;
    // A wheel notch scales by this factor, or turns by this many degrees with Shift.
    float wheelScaleStep = 1.08f;
    float wheelRotationStep = 5;

    // The manipulated rect: manipulationTarget when set, else this component's own.
    Engine::RectTransform* target() const;
    void SetManipulationTarget(Engine::RectTransform* rect) { manipulationTarget = rect; }
    bool isProcessing() const noexcept { return isProcessing_; }
    Engine::RectTransform* rectTransform() const;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnScroll(Engine::PointerEventData& eventData) override;

    // The component on the box's cover mask, moving the cover picture; made
    // once (a box that has one keeps it). Off until the box enables it.
    static TouchManipulateTransform* AttachTo(UIDeckIcon& box);

  protected:
    void Update() override;
    void OnDisable() override { isProcessing_ = false; }
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::NotCloned<bool> isProcessing_ = false;
};

}  // namespace Charadix
