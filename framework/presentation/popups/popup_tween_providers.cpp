/*
 * Slides popup containers in and out and fades the shadow behind them. The base class measures the
 * parent and hands the container to the subclass hooks; the curve provider stores the state of one
 * move there and lets the scheduler drive it step by step until its time is used up. It then
 * unschedules itself and runs the completion. The shadow provider builds each fade as a short
 * action sequence and keeps it in one holder, so hiding at once, cleanup and destruction can
 * cancel it.
 */
#include "framework/presentation/popups/popup_tween_providers.h"

#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/composite_actions.h"
#include "framework/services/time/scheduler.h"

namespace Tavrix {

namespace {
Engine::RectTransform* RectOf(Engine::SceneObject* object) {
    return object->AddComponent<Engine::RectTransform>();  // the one present, or a new one
}
Engine::Vector2 SizeOf(Engine::RectTransform* rect) {
    Engine::Rect r = rect->rect();
    return {r.width, r.height};
}
}  // namespace

// Resets the container's layout on each call, so whatever an earlier move left behind does not
// matter. Without a parent the size stays at its default and is passed on as such.
void BasePopupTweenProvider::MoveIn(Engine::SceneObject* container, OnComplete onComplete) {
    if (!container) return;
    Engine::RectTransform* rect = RectOf(container);
    Engine::Transform* parent = rect->parent();
    Engine::Vector2 parentSize;
    // Measuring goes through RectOf, so a parent that has no RectTransform gets one here.
    if (parent) parentSize = SizeOf(RectOf(parent->sceneObject()));
    rect = RectOf(container);
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setPivot({0.5f, 0.5f});
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, parentSize.x);
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, parentSize.y);
    rect->setAnchoredPosition({0, 0});
    // Activated before the hook, so a subclass works on an active object.
    container->SetActive(true);
    MoveIn2D(container, rect, parentSize, std::move(onComplete));
}

// Layout and active state are left alone: the container is still active when the move ends, and
// whoever passed onComplete decides what happens to it.
void BasePopupTweenProvider::MoveOut(Engine::SceneObject* container, OnComplete onComplete) {
    if (!container) return;
    Engine::RectTransform* rect = RectOf(container);
    Engine::Vector2 parentSize;
    if (Engine::Transform* parent = rect->parent())
        parentSize = SizeOf(RectOf(parent->sceneObject()));
    MoveOut2D(container, RectOf(container), parentSize, std::move(onComplete));
}

void BasePopupTweenProvider::Cancel(Engine::SceneObject* container) {
    if (!container) return;
    Cancel2D(container, RectOf(container));
}

CurveBasedTweenPopupProvider::CurveBasedTweenPopupProvider(
    std::optional<Engine::AnimationCurve> in, std::optional<Engine::AnimationCurve> out,
    float inDuration, float outDuration) {
    // Both curves are required; they are optional only so that a missing one can be reported by
    // name.
    if (!in) throw Engine::ArgumentOutOfRangeException("inAnimation", "is null");
    if (!out) throw Engine::ArgumentOutOfRangeException("outAnimation", "is null");
    // Written as a negated comparison so that NaN is refused along with zero and negatives. The
    // duration is later a divisor in UpdateAnimation.
    if (!(inDuration > 0))
        throw Engine::ArgumentOutOfRangeException("moveInDuration", "is smaller or equal to 0");
    if (!(outDuration > 0))
        throw Engine::ArgumentOutOfRangeException("moveOutDuration", "is smaller or equal to 0");
    inAnimation = std::move(*in);
    outAnimation = std::move(*out);
    moveInDuration_ = inDuration;
    moveOutDuration_ = outDuration;
}

CurveBasedTweenPopupProvider::~CurveBasedTweenPopupProvider() = default;

// Bound to the provider's lifetime: a provider that went away with its move
// scheduled is never called, and the scheduler drops the step.
Scheduler::Action CurveBasedTweenPopupProvider::Step() {
    return {this, &CurveBasedTweenPopupProvider::UpdateAnimation};
}

// Step builds an equal delegate on each call, which is how the scheduler finds the entry that
// StartMove added.
void CurveBasedTweenPopupProvider::Unschedule() {
    if (Scheduler* scheduler = Scheduler::Instance()) scheduler->Unschedule(Step());
}

// Overwrites the state of any earlier move, its completion included, so that completion will not
// run.
void CurveBasedTweenPopupProvider::StartMove(Engine::RectTransform* rect, Engine::Vector3 start,
                                             Engine::Vector3 end, float total,
                                             const Engine::AnimationCurve& curve,
                                             OnComplete complete) {
    animStartPosition = start;
    animEndPosition = end;
    animTimeSoFar = 0;
    animTimeTotal = total;
    // Points at inAnimation or outAnimation, which live as long as the provider; a temporary curve
    // must not be passed here.
    currentAnimation = &curve;
    popupRectTransform = rect;
    onComplete = std::move(complete);
    // The repeat count is endless because UpdateAnimation ends the schedule itself.
    if (Scheduler* scheduler = Scheduler::Instance())
        scheduler->Schedule(Step(), 0.0f, Scheduler::REPEATS_INFINITELY);
}

void CurveBasedTweenPopupProvider::MoveIn2D(Engine::SceneObject*, Engine::RectTransform* rect,
                                            Engine::Vector2 parentSize, OnComplete complete) {
    Engine::Vector3 start{0, parentSize.y, 0};
    // Placed at the start right away, so the popup does not sit at its resting place until the
    // first step. With a parent 768 high it travels from y 768 to 0.
    rect->setLocalPosition(start);
    StartMove(rect, start, {0, 0, 0}, moveInDuration_, inAnimation, std::move(complete));
}

void CurveBasedTweenPopupProvider::MoveOut2D(Engine::SceneObject*, Engine::RectTransform* rect,
                                             Engine::Vector2 parentSize, OnComplete complete) {
    // Starts from the present position, so a popup caught halfway in does not jump. From y 300
    // under a parent 768 high it covers the remaining 468 in the full move-out duration.
    StartMove(rect, rect->localPosition(), {0, parentSize.y, 0}, moveOutDuration_, outAnimation,
              std::move(complete));
}

// Leaves the popup where it stands and drops the completion without calling it.
void CurveBasedTweenPopupProvider::Cancel2D(Engine::SceneObject*, Engine::RectTransform*) {
    Unschedule();
    currentAnimation = nullptr;
    onComplete = nullptr;
}

void CurveBasedTweenPopupProvider::UpdateAnimation() {
    // The reference is weak: if the container was destroyed during the move, the schedule is
    // dropped here.
    Engine::RectTransform* rect = popupRectTransform.get();
    if (!rect || !currentAnimation) {
        Unschedule();
        currentAnimation = nullptr;
        return;
    }
    // The engine keeps no smoothed frame time: the frame's own time stands in.
    animTimeSoFar += Engine::Time::deltaTime();
    // The time is not clamped, so the last step may ask the curve for a point past 1: 0.33 s into
    // a 0.3 s move gives 1.1. The result is not clamped either, so a curve that rises above 1
    // carries the popup beyond its end.
    float p = currentAnimation->Evaluate(animTimeSoFar / animTimeTotal);
    rect->setLocalPosition(animStartPosition + (animEndPosition - animStartPosition) * p);
    if (animTimeSoFar >= animTimeTotal) {
        // All state is cleared before the completion runs, because it may start the next move on
        // this same provider; clearing afterwards would wipe that move out.
        Unschedule();
        currentAnimation = nullptr;
        OnComplete complete = std::move(onComplete);
        onComplete = nullptr;
        if (complete) complete();
    }
}

LinearPopupShadowTweenProvider::LinearPopupShadowTweenProvider(float fadeInDuration,
                                                               float fadeOutDuration) {
    // As with the popup durations, the negated test also refuses NaN.
    if (!(fadeInDuration > 0))
        throw Engine::ArgumentOutOfRangeException("fadeInDuration", "is smaller or equal to 0");
    if (!(fadeOutDuration > 0))
        throw Engine::ArgumentOutOfRangeException("fadeOutDuration", "is smaller or equal to 0");
    _fadeInDuration = fadeInDuration;
    _fadeOutDuration = fadeOutDuration;
}

LinearPopupShadowTweenProvider::~LinearPopupShadowTweenProvider() {
    // The fade's last step captures this, so it must not outlive the provider.
    _currentAction.CancelAction();
}

// Requires a CanvasGroup on the shadow; a null shadow ends in the same exception. The shadow
// starts out hidden.
void LinearPopupShadowTweenProvider::Initialize(Engine::SceneObject* shadow) {
    _shadow = shadow;
    _shadowCanvasGroup = shadow ? shadow->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (!_shadowCanvasGroup)
        throw Engine::MissingComponentException(Engine::FullTypeName(typeid(Engine::CanvasGroup)));
    HideInstantly();
}

// Cancels before the references go. Afterwards Show and Hide do nothing, since FadeTo returns when
// there is no shadow.
void LinearPopupShadowTweenProvider::Cleanup() {
    _currentAction.CancelAction();
    _shadow = nullptr;
    _shadowCanvasGroup = nullptr;
}

void LinearPopupShadowTweenProvider::Show(OnComplete complete) {
    FadeTo(1, _fadeInDuration, std::move(complete));
}

void LinearPopupShadowTweenProvider::Hide(OnComplete complete) {
    FadeTo(0, _fadeOutDuration, std::move(complete));
}

void LinearPopupShadowTweenProvider::HideInstantly() {
    // Cancelled first, or a running fade would write its own alpha over the 0.
    _currentAction.CancelAction();
    if (auto* group = _shadowCanvasGroup.get()) group->setAlpha(0);
    if (auto* shadow = _shadow.get()) shadow->SetActive(false);
}

void LinearPopupShadowTweenProvider::FadeTo(float target, float duration, OnComplete complete) {
    Engine::SceneObject* shadow = _shadow.get();
    if (!shadow) return;
    // A shadow fading in must be active from the start, while one fading out stays active until
    // finish switches it off.
    if (target > 0) shadow->SetActive(true);
    Engine::CanvasGroup* group = _shadowCanvasGroup.get();
    // Starts from the current alpha, so reversing a fade causes no jump: a shadow at 0.4 fades
    // from 0.4 to 0.
    float from = group ? group->alpha() : 0.f;
    Engine::Ref<Engine::CanvasGroup> weakGroup = group;
    auto write = [weakGroup](float value) {
        if (auto* g = weakGroup.get()) g->setAlpha(value);
    };
    Engine::Ref<Engine::SceneObject> weakShadow = shadow;
    auto finish = [this, weakShadow, target, complete = std::move(complete)] {
        // The holder is released before the completion is called, so the completion can start
        // another fade in it.
        _currentAction.Cleanup();
        if (target <= 0)
            if (auto* s = weakShadow.get()) s->SetActive(false);
        if (complete) complete();
    };
    // The call comes second in the sequence, so the shadow is switched off only after the fade has
    // run.
    auto fade = Sequence::Get(
        {UpdateValue::Get(from, target, duration, write, false), Call::Get(std::move(finish))});
    _currentAction.StartAction(fade, shadow);
}

}  // namespace Tavrix
