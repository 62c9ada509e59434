/*
 * Plays the promotion popup's entry and exit by chaining the tweens its template prepared.
 * MoveIn2D links flyer move, pop and buttons through their completion lists and calls the caller's
 * onComplete after the last; MoveOut2D needs only the hide tween. When the popup or its move tween
 * is missing, the callback still runs at once, so a caller waiting for it is not left hanging.
 */
#include "game/ui/popups/promotion_popup_tween_provider.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/ui/popups/promotion_popup.h"

namespace Charadix {

namespace {

// Inactive children are searched too, because MoveIn2D looks for the popup before it activates the
// container.
PromotionPopup* PopupIn(Engine::SceneObject* container) {
    PromotionPopup* popup = container ? container->GetComponentInChildren<PromotionPopup>(true) : nullptr;
    if (!popup) Engine::Debug::LogError("PromotionPopupTweenProvider: no promotion popup in the container");
    return popup;
}

// A fresh completion list for a tween: a move never hears the handlers an
// earlier move left.
void Then(Tavrix::TweenBase* tween, Engine::Delegate<void()> next) {
    if (!tween) return;
    tween->onComplete = Engine::CallbackList<>();
    tween->onComplete.Add(std::move(next));
}

}  // namespace

void PromotionPopupTweenProvider::MoveIn2D(Engine::SceneObject* container, Engine::RectTransform*,
                                           Engine::Vector2, OnComplete onComplete) {
    PromotionPopup* popup = PopupIn(container);
    if (!popup || !popup->showMoveTween) {
        // With no move to play, the container is simply shown; the pop and the button step are
        // skipped as well.
        if (container) container->SetActive(true);
        if (onComplete) onComplete();
        return;
    }
    Tavrix::TweenBase* scale = popup->showScaleTween.get();
    Tavrix::TweenBase* buttons = popup->showButtonsTween.get();
    // Each step starts the next; a missing step passes straight on.
    auto finish = [onComplete] {
        if (onComplete) onComplete();
    };
    // The lambdas capture by value since they run after MoveIn2D has returned. Without a scale
    // tween, for example, the move's end goes straight to the buttons; without both, straight to
    // finish.
    auto afterScale = [buttons, finish] {
        if (buttons)
            buttons->StartIn(false);
        else
            finish();
    };
    auto afterMove = [scale, afterScale] {
        if (scale)
            scale->StartIn(false);
        else
            afterScale();
    };
    // All handlers are in place before the first StartIn, so a step that completes immediately
    // still finds its successor.
    Then(buttons, Engine::Delegate<void()>::Keyed(popup, 3, finish));
    Then(scale, Engine::Delegate<void()>::Keyed(popup, 2, afterScale));
    Then(popup->showMoveTween.get(), Engine::Delegate<void()>::Keyed(popup, 1, afterMove));
    // Away before the container shows, so the flyer never flashes at rest.
    popup->showMoveTween->Reset();
    container->SetActive(true);
    popup->showMoveTween->StartIn(false);
}

void PromotionPopupTweenProvider::MoveOut2D(Engine::SceneObject* container, Engine::RectTransform*,
                                            Engine::Vector2, OnComplete onComplete) {
    PromotionPopup* popup = PopupIn(container);
    if (!popup || !popup->hideMoveTween) {
        if (onComplete) onComplete();
        return;
    }
    Then(popup->hideMoveTween.get(), Engine::Delegate<void()>::Keyed(popup, 4, [onComplete] {
        if (onComplete) onComplete();
    }));
    // The exit is a tween of its own, played forwards, not the entry reversed.
    popup->hideMoveTween->StartIn(false);
}

// Stops nothing: a move already under way keeps its completion handler.
void PromotionPopupTweenProvider::Cancel2D(Engine::SceneObject*, Engine::RectTransform*) {}

}  // namespace Charadix
