/*
 * Turns a request into a chain of single tween moves. SetState stores the wish and calls
 * UpdateState, which starts at most one move and notes where it leads; the tween's completion
 * makes that place the current state and calls UpdateState again. A request made while a tween
 * plays is therefore just stored, and is read when that move ends.
 */
#include "game/menu/panels/ui_drawer.h"

#include "engine/scene/scene_object.h"

namespace Charadix {

using Engine::Vector3;

void UIDrawer::Awake() {
    for (Tavrix::TweenAnchoredPosition* tween : {halfShowTween.get(), fullShowTween.get()})
        if (tween) tween->onComplete.Add(Engine::Delegate<void()>(this, &UIDrawer::OnTweenComplete));
    currentState_ = State::Hidden;
}

void UIDrawer::Start() { UpdateTweenTargets(); }

void UIDrawer::OnDestroy() {
    for (Tavrix::TweenAnchoredPosition* tween : {halfShowTween.get(), fullShowTween.get()})
        if (tween) tween->onComplete.Remove(Engine::Delegate<void()>(this, &UIDrawer::OnTweenComplete));
}

void UIDrawer::RemapReferences(const Engine::CloneMap& map) {
    halfShowTween = map.Remap(halfShowTween);
    fullShowTween = map.Remap(fullShowTween);
    bg = map.Remap(bg);
}

void UIDrawer::UpdateTweenTargets() {
    Engine::Image* image = bg.get();
    Engine::Sprite* sprite = image ? image->sprite() : nullptr;
    // Without a usable picture the last height stays, 0 at first; the width test also keeps the
    // division below from dividing by zero.
    if (!image || !sprite || !sprite->texture() || sprite->texture()->width() <= 0) return;
    // A background 1000 wide with a 500 by 300 texture gives a height of 600.
    height_ = image->rectTransform()->rect().width * float(sprite->texture()->height()) /
              float(sprite->texture()->width());
}

void UIArchiveDrawer::UpdateTweenTargets() {
    UIDrawer::UpdateTweenTargets();
    if (Tavrix::TweenAnchoredPosition* full = fullShowTween.get()) {
        // With a height of 600 and a share of 0.3, the full tween runs from -420 to 0 and the half
        // tween from -600 to -420, so the two meet without a jump.
        full->startPosition = Vector3(0, -height_ * (1 - halfShownSpriteSizePercent), 0);
        full->endPosition = Vector3(0, 0, 0);
        if (Tavrix::TweenAnchoredPosition* half = halfShowTween.get()) {
            half->startPosition = Vector3(0, -height_, 0);
            half->endPosition = full->startPosition;
        }
    }
}

void UIDrawer::SetState(State state) {
    requestedState_ = state;
    UpdateState();
}

// Reckoned from the state last reached, which does not change until a running move completes.
UIDrawer::State UIDrawer::GetNextState() const {
    switch (requestedState_.value()) {
        case State::Shown:
            return currentState_ == State::Hidden ? State::HalfShown : State::Shown;
        case State::HalfShown:
            return State::HalfShown;
        case State::Hidden:
            return currentState_ == State::Shown ? State::HalfShown : State::Hidden;
    }
    return State::Hidden;
}

// Follows the request, not the picture on screen: it jumps to the new value as soon as SetState is
// called.
float UIDrawer::curerntHeight() const {
    if (requestedState_ == State::HalfShown) return height_ * halfShownSpriteSizePercent;
    if (requestedState_ == State::Shown) return height_;
    return 0;
}

void UIDrawer::UpdateState() {
    Tavrix::TweenAnchoredPosition* half = halfShowTween.get();
    Tavrix::TweenAnchoredPosition* full = fullShowTween.get();
    if ((half && half->isPlaying()) || (full && full->isPlaying())) return;
    const State current = currentState_, requested = requestedState_;
    if (current == requested) {
        if (current == State::Hidden) sceneObject()->SetActive(false);
        return;
    }
    sceneObject()->SetActive(true);
    // One step: rising from hidden or sinking to hidden uses the half tween,
    // between half shown and shown the full one.
    auto step = [&](Tavrix::TweenAnchoredPosition* tween, bool forwards, State towards) {
        // Noted before the move starts, because OnTweenComplete reads it, and a missing tween
        // calls that at once to skip the animation.
        animatingTowards_ = towards;
        if (!tween) {
            OnTweenComplete();
            return;
        }
        if (forwards)
            tween->StartIn(false);
        else
            tween->StartOut(false);
    };
    if (requested == State::Shown) {
        if (current == State::Hidden)
            step(half, true, State::HalfShown);
        else
            step(full, true, State::Shown);
    } else if (requested == State::HalfShown) {
        if (current == State::Hidden)
            step(half, true, State::HalfShown);
        else
            step(full, false, State::HalfShown);
    } else {
        if (current == State::Shown)
            step(full, false, State::HalfShown);
        else
            step(half, false, State::Hidden);
    }
}

void UIDrawer::OnTweenComplete() {
    currentState_ = animatingTowards_.value();
    UpdateState();
}

}  // namespace Charadix
