#pragma once
// A horizontal deck row of the main menu: a scroll view that skips its own
// per-frame work while frozen (the menu freezes every row wholly off
// screen) and that, after the player lets go, glides to the nearest deck
// slot once its speed has fallen low enough.
//
// Slots are `spacing` apart (the grid's cell width plus its horizontal
// spacing); the first slot's content position is `startPosition`, which in
// steady state is half the content's size delta (a content anchored at its
// parent's left edge with its pivot in its middle shows its first slot
// there). Moving the content left by one pitch brings the next slot in.

#include "engine/math/animation_curve.h"
#include "engine/scene/routine.h"
#include "engine/ui/layout_group.h"
#include "framework/presentation/widgets/ui_controls.h"

namespace Charadix {

class FreezableScrollRect : public Tavrix::ScrollRectExtension {
  public:
    FreezableScrollRect();
    FreezableScrollRect(const FreezableScrollRect& o);
    FreezableScrollRect& operator=(const FreezableScrollRect& o);

    // The row content's grid; gives the slot pitch. Optional.
    Engine::Ref<Engine::GridLayoutGroup> gridLayoutGroup;
    // Glide to a slot after a drag ends.
    bool snapToEntries = true;
    // Progress of the glide over its normalised time 0..1; values outside
    // 0..1 are clamped, so the glide never overshoots.
    Engine::AnimationCurve snapPercent;
    float timeToSnap = 0.25f;
    // The glide waits until the horizontal speed is at most this (units per second).
    float startSnapAtVelocity = 400;
    // While true the view skips its own late-update work (velocity,
    // elasticity, inertia, scroll bars).
    bool isFreezed = false;

    // Run-time.
    float timePassed = 0;
    float spacing = 0;
    Engine::Vector2 startPosition;
    // The running glide; empty when none was started.
    Engine::Coroutine snapToCenterRoutine;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    // The slot a content position rests in: the first slot at or right of
    // the first one, the slot within half a pitch left of it, or the last
    // active slot beyond them.
    float SnapTargetX() const;

  protected:
    void OnEnable() override;
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::Routine SnapToCenter();
    Engine::Routine SampleStartPosition();
    void TryToUpdateStartPosition();
};

}  // namespace Charadix
