/*
 * Moves the sheet between a hidden and a shown height, both read from the show tween in Awake.
 * Three things set its y: the tween on Show, the finger in OnDrag, and a constant-speed glide in
 * Update that MoveTo starts. Drags are ignored while a glide runs, so the two don't compete. The
 * close callbacks tell the owner when to put the rest of the screen away.
 */
#include "game/menu/editor/ui_build_you_own_deck_card.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"

namespace Charadix {

Engine::RectTransform* UIBuildYouOwnDeckCard::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

void UIBuildYouOwnDeckCard::Awake() {
    Tavrix::TweenAnchoredPosition* tween = showTween.get();
    if (!tween) {
        Engine::Debug::LogError("The custom-deck sheet has no show tween", this);
        // Without the tween the travel stays 0, and OnDrag then does nothing, which also keeps it
        // from dividing by zero.
        return;
    }
    tween->onComplete.Add(Engine::Delegate<void()>::Keyed(this, 1, [this] { onAnimationComplete.Raise(); }));
    endYPosition_ = tween->endPosition.y;
    startYPosition_ = tween->startPosition.y;
    fullDragProgress_ = std::fabs(endYPosition_ - startYPosition_);
}

void UIBuildYouOwnDeckCard::Show() {
    if (Tavrix::TweenAnchoredPosition* tween = showTween.get()) tween->StartIn();
}

void UIBuildYouOwnDeckCard::Hide() {
    // Dragging goes off first, so a finger still on the sheet can't turn the glide back in
    // OnEndDrag.
    dragEnabled_ = false;
    MoveTo(startYPosition_);
    onCloseStarted.Raise();
}

void UIBuildYouOwnDeckCard::SetColors(Engine::Color backgroundColor, Engine::Color overlayColor,
                                      Engine::Color scoredOverlayColor) {
    if (Engine::Image* i = background.get()) i->setColor(backgroundColor);
    if (Engine::Image* i = overlay.get()) i->setColor(overlayColor);
    if (Engine::Text* t = overlayText.get()) t->setColor(scoredOverlayColor);
}

void UIBuildYouOwnDeckCard::SwapOverlay(Engine::Sprite* sprite) {
    if (Engine::Image* i = overlay.get()) i->setOverrideSprite(sprite);
}

void UIBuildYouOwnDeckCard::MoveTo(float target) {
    isPositionCorrection_ = true;
    targetY_ = target;
    const float other = target == startYPosition_ ? endYPosition_.value() : startYPosition_.value();
    // The sign comes from comparing the two ends: with start -1000 and end 0, going to start gives
    // -1. Update needs it for the step and for the arrival test.
    direction_ = target >= other ? 1.0f : -1.0f;
}

void UIBuildYouOwnDeckCard::SetY(float y) {
    Engine::RectTransform* r = rectTransform();
    Engine::Vector2 p = r->anchoredPosition();
    p.y = y;
    r->setAnchoredPosition(p);
}

void UIBuildYouOwnDeckCard::OnBeginDrag(Engine::PointerEventData&) {
    if (!dragEnabled_ || isPositionCorrection_) return;
    totalDrag_ = 0;
}

void UIBuildYouOwnDeckCard::OnDrag(Engine::PointerEventData& eventData) {
    if (!dragEnabled_ || isPositionCorrection_ || fullDragProgress_ <= 0) return;
    totalDrag_ = totalDrag_ + Engine::PixelsToReferenceUnits(eventData.delta.y);
    // The share of the travel pulled down. With a travel of 1000, a total of -250 gives 0.25 and a
    // y 250 below the shown place; a total of +200 gives -0.2, which is held at 100 above it.
    const float p = -totalDrag_ / fullDragProgress_;
    if (p < -0.1f) {
        SetY(endYPosition_ + 0.1f * fullDragProgress_);
    } else if (p >= 1) {
        SetY(endYPosition_ - fullDragProgress_);
        // Pulled all the way down, the sheet needs no glide, so both callbacks come at once. The
        // deck manager turns dragging off in the first, which keeps later drag calls from raising
        // them again.
        onCloseStarted.Raise();
        onCloseFinished.Raise();
    } else {
        SetY(endYPosition_ - fullDragProgress_ * p);
    }
}

void UIBuildYouOwnDeckCard::OnEndDrag(Engine::PointerEventData&) {
    if (!dragEnabled_) return;
    Engine::Debug::Log(std::to_string(totalDrag_) + "," + std::to_string(-minDragToChangeState));
    // With the limit at 160, a total of -170 closes and -150 goes back. The test against 0 keeps
    // an upward drag from closing even if the limit is set below zero.
    if (totalDrag_ < 0 && totalDrag_ < -minDragToChangeState) {
        MoveTo(startYPosition_);
        onCloseStarted.Raise();
    } else {
        MoveTo(endYPosition_);
    }
}

void UIBuildYouOwnDeckCard::Update() {
    if (!isPositionCorrection_) return;
    const float y = rectTransform()->anchoredPosition().y;
    const float step = direction_ * Engine::Time::deltaTime() * correctionSpeed;
    const float next = y + step;
    // A step may overshoot, so arrival is tested in the direction of travel and the sheet is then
    // put exactly on the target.
    const bool reached = direction_ > 0 ? next >= targetY_ : next <= targetY_;
    SetY(reached ? targetY_.value() : next);
    if (reached) {
        // Drags are accepted again from here, with a clean total.
        isPositionCorrection_ = false;
        totalDrag_ = 0;
    }
}

void UIBuildYouOwnDeckCard::RemapReferences(const Engine::CloneMap& map) {
    showTween = map.Remap(showTween);
    background = map.Remap(background);
    overlay = map.Remap(overlay);
    overlayText = map.Remap(overlayText);
}

}  // namespace Charadix
