#pragma once
// A drawer that slides up from the bottom in two steps: hidden, half shown
// (a share of its picture visible) and shown. It moves one step at a time
// through its two position tweens (the half tween between hidden and half
// shown, the full tween between half and fully shown), forwards to rise
// and backwards to sink, so a request two steps away takes two moves. Its
// object is inactive only while it rests hidden. No game screen holds one
// yet; the developers' tools can.

#include <cstdint>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tweens/ui_tweens.h"

namespace Charadix {

class UIDrawer : public Engine::Behaviour {
  public:
    enum class State : std::int32_t { Hidden = 0, HalfShown = 1, Shown = 2 };

    float halfShownSpriteSizePercent = 0.3f;
    Engine::Ref<Tavrix::TweenAnchoredPosition> halfShowTween, fullShowTween;
    // Its picture sets the drawer's height (its width times the picture's aspect).
    Engine::Ref<Engine::Image> bg;

    float height() const noexcept { return height_; }
    State currentState() const noexcept { return currentState_; }
    State requestedState() const noexcept { return requestedState_; }
    State animatingTowards() const noexcept { return animatingTowards_; }

    void SetState(State state);
    State GetNextState() const;
    // How much of the drawer the requested state shows.
    float curerntHeight() const;
    virtual void UpdateTweenTargets();

    UIDrawer() = default;
    UIDrawer(const UIDrawer&) = default;
    UIDrawer& operator=(const UIDrawer&) = default;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

    float height_ = 0;

  private:
    void UpdateState();
    void OnTweenComplete();

    Engine::NotCloned<State> currentState_ = State::Hidden;
    Engine::NotCloned<State> requestedState_ = State::Hidden;
    Engine::NotCloned<State> animatingTowards_ = State::Hidden;
};

// The archive's drawer: its tweens are placed from its height, the full
// tween from the half-shown place up to rest, the half tween from below
// the screen edge up to the half-shown place.
class UIArchiveDrawer : public UIDrawer {
  public:
    void UpdateTweenTargets() override;
};

}  // namespace Charadix
