#pragma once
// The movers of popup containers and the fader of the popup shadow.
// BasePopupTweenProvider lays a container over its parent and leaves the
// movement to a subclass; the curve provider slides a popup down from one
// parent height above and back up; the linear shadow provider fades the
// shadow's canvas group.

#include <memory>
#include <optional>

#include "engine/core/lifetime.h"
#include "engine/core/system_object.h"
#include "engine/math/vector.h"
#include "engine/scene/rect_transform.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/actions/action_holder.h"
#include "framework/presentation/popups/popup_interfaces.h"

namespace Tavrix {

class BasePopupTweenProvider : public Engine::SystemObject, public IPopupTweenProvider {
  public:
    void Initialize() override {}
    void Cleanup() override {}
    void MoveIn(Engine::SceneObject* container, OnComplete onComplete) override;
    void MoveOut(Engine::SceneObject* container, OnComplete onComplete) override;
    void Cancel(Engine::SceneObject* container) override;

    // A subclass calls onComplete exactly once when a move ends, never after Cancel2D.
    virtual void MoveIn2D(Engine::SceneObject* container, Engine::RectTransform* rect,
                          Engine::Vector2 parentSize, OnComplete onComplete) = 0;
    virtual void MoveOut2D(Engine::SceneObject* container, Engine::RectTransform* rect,
                           Engine::Vector2 parentSize, OnComplete onComplete) = 0;
    virtual void Cancel2D(Engine::SceneObject* container, Engine::RectTransform* rect) = 0;

  protected:
    BasePopupTweenProvider() = default;
};

// One instance serves every popup and runs one move at a time.
class CurveBasedTweenPopupProvider final : public BasePopupTweenProvider, public Engine::Lifetime {
  public:
    CurveBasedTweenPopupProvider(std::optional<Engine::AnimationCurve> inAnimation,
                                 std::optional<Engine::AnimationCurve> outAnimation,
                                 float moveInDuration, float moveOutDuration);
    ~CurveBasedTweenPopupProvider() override;

    void MoveIn2D(Engine::SceneObject* container, Engine::RectTransform* rect,
                  Engine::Vector2 parentSize, OnComplete onComplete) override;
    void MoveOut2D(Engine::SceneObject* container, Engine::RectTransform* rect,
                   Engine::Vector2 parentSize, OnComplete onComplete) override;
    void Cancel2D(Engine::SceneObject* container, Engine::RectTransform* rect) override;

    float moveInDuration() const noexcept { return moveInDuration_; }
    float moveOutDuration() const noexcept { return moveOutDuration_; }

  private:
    void StartMove(Engine::RectTransform* rect, Engine::Vector3 start, Engine::Vector3 end,
                   float total, const Engine::AnimationCurve& curve, OnComplete onComplete);
    void UpdateAnimation();
    Engine::Delegate<void()> Step();
    void Unschedule();

    Engine::AnimationCurve inAnimation, outAnimation;
    float moveInDuration_ = 0, moveOutDuration_ = 0;
    const Engine::AnimationCurve* currentAnimation = nullptr;
    Engine::Vector3 animStartPosition, animEndPosition;
    float animTimeSoFar = 0, animTimeTotal = 0;
    Engine::Ref<Engine::RectTransform> popupRectTransform;
    OnComplete onComplete;
};

class LinearPopupShadowTweenProvider final : public Engine::SystemObject,
                                             public IPopupShadowTweenProvider {
  public:
    LinearPopupShadowTweenProvider(float fadeInDuration, float fadeOutDuration);
    ~LinearPopupShadowTweenProvider() override;

    void Initialize(Engine::SceneObject* shadow) override;
    void Cleanup() override;
    void Show(OnComplete onComplete) override;
    void Hide(OnComplete onComplete) override;
    void HideInstantly() override;

  private:
    void FadeTo(float target, float duration, OnComplete onComplete);

    float _fadeInDuration, _fadeOutDuration;
    Engine::Ref<Engine::SceneObject> _shadow;
    Engine::Ref<Engine::CanvasGroup> _shadowCanvasGroup;
    ActionHolder _currentAction;
};

}  // namespace Tavrix
