#pragma once
// The custom-deck editor's sheet: it slides up from below with its show
// tween, and the player drags it down to close it. Dragged up it stops a
// tenth of its travel above its shown place; let go, it glides back, or
// down and closed when it was pulled down past minDragToChangeState.
// Drags are in reference units (the screen 1280 high).

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/presentation/tweens/ui_tweens.h"

namespace Charadix {

class UIBuildYouOwnDeckCard : public Engine::Behaviour,
                              public Engine::IBeginDragHandler,
                              public Engine::IDragHandler,
                              public Engine::IEndDragHandler {
  public:
    Engine::NotCloned<Engine::CallbackList<>> onAnimationComplete;
    Engine::NotCloned<Engine::CallbackList<>> onCloseStarted;
    Engine::NotCloned<Engine::CallbackList<>> onCloseFinished;

    // --- set by the prefab ---
    // From the hidden place (start) to the shown place (end).
    Engine::Ref<Tavrix::TweenAnchoredPosition> showTween;
    float minDragToChangeState = 160;
    // Units per second the sheet glides at when let go.
    float correctionSpeed = 2400;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> overlay;
    Engine::Ref<Engine::Text> overlayText;

    void Show();
    // Glides down and closed; raises onCloseStarted.
    void Hide();
    void SetAllowDragging(bool value) { dragEnabled_ = value; }
    void SetColors(Engine::Color backgroundColor, Engine::Color overlayColor,
                   Engine::Color scoredOverlayColor);
    void SwapOverlay(Engine::Sprite* sprite);

    bool dragEnabled() const noexcept { return dragEnabled_; }
    bool isPositionCorrection() const noexcept { return isPositionCorrection_; }
    float totalDrag() const noexcept { return totalDrag_; }
    float startYPosition() const noexcept { return startYPosition_; }
    float endYPosition() const noexcept { return endYPosition_; }
    float fullDragProgress() const noexcept { return fullDragProgress_; }
    float targetY() const noexcept { return targetY_; }
    Engine::RectTransform* rectTransform() const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void MoveTo(float target);
    void SetY(float y);

    Engine::NotCloned<bool> dragEnabled_ = false;
    Engine::NotCloned<bool> isPositionCorrection_ = false;
    Engine::NotCloned<float> totalDrag_ = 0;
    Engine::NotCloned<float> startYPosition_ = 0;
    Engine::NotCloned<float> endYPosition_ = 0;
    Engine::NotCloned<float> fullDragProgress_ = 0;
    Engine::NotCloned<float> direction_ = 1;
    Engine::NotCloned<float> targetY_ = 0;
};

}  // namespace Charadix
