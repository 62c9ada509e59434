/*
 * Runs one horizontal deck row: it finds where the first slot rests, skips the base view's late
 * update while frozen, and glides to a slot after a drag. Enabling the row sets the slot pitch
 * from the grid and starts sampling the start position, which each late update then corrects.
 * Ending a drag starts the glide, which waits for the row to slow down and then asks SnapTargetX
 * for its goal.
 */
#include "game/menu/scroll/freezable_scroll_rect.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"

namespace Charadix {

namespace {
// Compared with squared lengths, so it stands for a distance of 1e-5.
constexpr float kZero = 1e-10f;
}

FreezableScrollRect::FreezableScrollRect() : snapPercent(Engine::AnimationCurve::EaseInOut(0, 0, 1, 1)) {
    setHorizontal(true);
    setVertical(false);
}

// The run-time fields are left at their defaults: a copy samples its own start position and pitch
// once enabled, and never holds the other row's glide.
FreezableScrollRect::FreezableScrollRect(const FreezableScrollRect& o)
    : Tavrix::ScrollRectExtension(o),
      gridLayoutGroup(o.gridLayoutGroup),
      snapToEntries(o.snapToEntries),
      snapPercent(o.snapPercent),
      timeToSnap(o.timeToSnap),
      startSnapAtVelocity(o.startSnapAtVelocity),
      isFreezed(o.isFreezed) {}

FreezableScrollRect& FreezableScrollRect::operator=(const FreezableScrollRect& o) {
    Tavrix::ScrollRectExtension::operator=(o);
    gridLayoutGroup = o.gridLayoutGroup;
    snapToEntries = o.snapToEntries;
    snapPercent = o.snapPercent;
    timeToSnap = o.timeToSnap;
    startSnapAtVelocity = o.startSnapAtVelocity;
    isFreezed = o.isFreezed;
    return *this;
}

void FreezableScrollRect::RemapReferences(const Engine::CloneMap& map) {
    Tavrix::ScrollRectExtension::RemapReferences(map);
    gridLayoutGroup = map.Remap(gridLayoutGroup);
}

void FreezableScrollRect::OnEnable() {
    StartCoroutine(SampleStartPosition());
    if (Engine::GridLayoutGroup* grid = gridLayoutGroup.get())
        spacing = grid->cellSize().x + grid->spacing().x;
    Tavrix::ScrollRectExtension::OnEnable();
}

Engine::Routine FreezableScrollRect::SampleStartPosition() {
    while (startPosition.sqrMagnitude() < kZero) {
        co_await Engine::WaitForEndOfFrame();
        if (Engine::RectTransform* c = content()) startPosition = c->anchoredPosition();
    }
}

// Runs even while the row is frozen, so the slots keep up with a content that changes width: 1200
// wide gives a start of 600.
void FreezableScrollRect::TryToUpdateStartPosition() {
    Engine::RectTransform* c = content();
    if (!c) return;
    const Engine::Vector2 half = c->sizeDelta() * 0.5f;
    if ((half - startPosition).sqrMagnitude() >= kZero) startPosition = half;
}

void FreezableScrollRect::LateUpdate() {
    TryToUpdateStartPosition();
    if (!isFreezed) Tavrix::ScrollRectExtension::LateUpdate();
}

void FreezableScrollRect::OnBeginDrag(Engine::PointerEventData& eventData) {
    Tavrix::ScrollRectExtension::OnBeginDrag(eventData);
    // A glide left running would go on moving the content under the player's finger.
    if (snapToCenterRoutine) StopCoroutine(snapToCenterRoutine);
}

void FreezableScrollRect::OnEndDrag(Engine::PointerEventData& eventData) {
    Tavrix::ScrollRectExtension::OnEndDrag(eventData);
    if (snapToEntries) snapToCenterRoutine = StartCoroutine(SnapToCenter());
}

float FreezableScrollRect::SnapTargetX() const {
    Engine::RectTransform* c = content();
    float target = startPosition.x;
    if (!c) return target;
    const float x = c->anchoredPosition().x;
    if (!(x < startPosition.x)) return target;
    int active = 0;
    for (Engine::Transform* child : c->children())
        if (child->sceneObject()->activeSelf()) ++active;
    // With a start of 600, a pitch of 200 and x at 330, slot 0 is 270 away and slot 1, at 400, is
    // 70 away, so 400 is taken. Exactly half way, the slot nearer the start wins.
    for (int i = 0; i < active; ++i) {
        target = startPosition.x - spacing * float(i);
        if (std::fabs(target - x) <= spacing * 0.5f) break;
    }
    return target;
}

Engine::Routine FreezableScrollRect::SnapToCenter() {
    timePassed = 0;
    while (std::fabs(velocity().x) > startSnapAtVelocity) co_await Engine::NextFrame();
    setVelocity(Engine::Vector2::zero());
    Engine::RectTransform* c = content();
    if (!c) co_return;
    const Engine::Vector2 goal(SnapTargetX(), c->offsetMin().y);
    while (timePassed < timeToSnap) {
        c = content();
        if (!c) co_return;
        const Engine::Vector2 p = c->anchoredPosition();
        // The share is of the distance still left, not of the whole way, since p is read afresh
        // each frame.
        const float share = Engine::Mathf::Clamp01(snapPercent.Evaluate(timePassed / timeToSnap));
        SetContentAnchoredPosition(p + (goal - p) * share);
        co_await Engine::NextFrame();
        timePassed += Engine::Time::deltaTime();
    }
    setVelocity(Engine::Vector2::zero());
    // The loop can end short of the goal, so the last step sets it exactly. A timeToSnap of 0
    // skips the loop and lands here at once.
    if ((c = content())) SetContentAnchoredPosition(goal);
}

}  // namespace Charadix
