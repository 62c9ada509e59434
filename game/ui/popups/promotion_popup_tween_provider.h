#pragma once
// How the popup manager moves a promotion popup in and out (its template
// names this class): in, the flyer rises, then pops, then its buttons rise,
// and the move ends when the buttons are up; out, the flyer falls away. It
// holds no state: the popup's own tweens carry the motion.

#include "framework/presentation/popups/popup_tween_providers.h"

namespace Charadix {

class PromotionPopupTweenProvider : public Tavrix::BasePopupTweenProvider {
  public:
    PromotionPopupTweenProvider() = default;

    void MoveIn2D(Engine::SceneObject* container, Engine::RectTransform* rect,
                  Engine::Vector2 parentSize, OnComplete onComplete) override;
    void MoveOut2D(Engine::SceneObject* container, Engine::RectTransform* rect,
                   Engine::Vector2 parentSize, OnComplete onComplete) override;
    void Cancel2D(Engine::SceneObject* container, Engine::RectTransform* rect) override;
};

}  // namespace Charadix
