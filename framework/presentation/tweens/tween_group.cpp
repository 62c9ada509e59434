/*
 * Passes operations on to the child tweens and keeps a count that tells when a group run is over.
 * StartAll sets the state, clears the count and starts the children, whose onComplete leads to
 * OnTweenComplete. When the count reaches the size of the list, the inherited Finish stops the
 * group and raises its own onComplete.
 */
#include "framework/presentation/tweens/tween_group.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Tavrix {

void TweenGroup::Init() {
    // A second pass would add the handler twice and count each completion double.
    if (inited) return;
    EachChild([this](TweenBase& child) {
        if (inDuration > 0)
            child.inDuration = inDuration;
        else
            inDuration = std::max(inDuration, child.inDuration);
        if (outDuration > 0)
            child.outDuration = outDuration;
        else
            outDuration = std::max(outDuration, child.outDuration);
        // Only children in the list at this moment are joined, so the list should be filled before
        // the first start.
        child.onComplete.Add(Engine::Delegate<void()>(this, &TweenGroup::OnTweenComplete));
    });
    inited = true;
}

void TweenGroup::StartIn(bool allowReverse) {
    StartAll(TweenState::IN, allowReverse);
}

void TweenGroup::StartOut(bool allowReverse) {
    StartAll(TweenState::OUT, allowReverse);
}

// With three children, one of them skipped as inactive, the loop counts 1 and the two handlers
// bring it to 3. An empty list finishes at once, since 0 >= 0.
void TweenGroup::StartAll(TweenState part, bool allowReverse) {
    Init();
    // Set before any child starts, because OnTweenComplete ignores completions while the group is
    // STOPPED.
    _currentState = part;
    _tweensComplete = 0;
    // Starting a child can run handlers that change tweens, so the loop walks a copy.
    const std::vector<Engine::Ref<TweenBase>> children = tweens;
    for (const auto& ref : children) {
        TweenBase* child = ref.get();
        // A destroyed child can never complete: it counts as done, as an
        // inactive one does.
        if (!child || (startOnlyOnActiveObjects && !child->sceneObject()->activeInHierarchy())) {
            ++_tweensComplete.value();
            continue;
        }
        if (part == TweenState::IN)
            child->StartIn(allowReverse);
        else
            child->StartOut(allowReverse);
    }
    // A child that completed inside its own start may already have finished the group.
    if (_currentState != TweenState::STOPPED && _tweensComplete >= static_cast<int>(tweens.size()))
        Finish();
}

// Completions of children that were started on their own, outside a group run, are not counted.
void TweenGroup::OnTweenComplete() {
    if (_currentState == TweenState::STOPPED) return;
    ++_tweensComplete.value();
    if (_tweensComplete >= static_cast<int>(tweens.size())) Finish();
}

void TweenGroup::Stop(bool setFinishValues, bool dispatchCompleteEvent) {
    // Comes first so that completions dispatched by the children below do not count towards the
    // group.
    _currentState = TweenState::STOPPED;
    EachChild([&](TweenBase& t) { t.Stop(setFinishValues, dispatchCompleteEvent); });
}

void TweenGroup::Pause() {
    EachChild([](TweenBase& t) { t.Pause(); });
}
void TweenGroup::Resume() {
    EachChild([](TweenBase& t) { t.Resume(); });
}
void TweenGroup::EditorDebugUpdate(float passed) {
    EachChild([passed](TweenBase& t) { t.EditorDebugUpdate(passed); });
}
void TweenGroup::CacheCurrentAsStartValue() {
    EachChild([](TweenBase& t) { t.CacheCurrentAsStartValue(); });
}
void TweenGroup::CacheCurrentAsFinishValue() {
    EachChild([](TweenBase& t) { t.CacheCurrentAsFinishValue(); });
}
void TweenGroup::CacheForPreview() {
    EachChild([](TweenBase& t) { t.CacheForPreview(); });
}
void TweenGroup::RestoreAfterPreview() {
    EachChild([](TweenBase& t) { t.RestoreAfterPreview(); });
}
// With dispatch true during a group run, the children's completions are counted and can finish the
// group.
void TweenGroup::FastForwardIn(bool dispatch) {
    EachChild([dispatch](TweenBase& t) { t.FastForwardIn(dispatch); });
}
void TweenGroup::FastForwardOut(bool dispatch) {
    EachChild([dispatch](TweenBase& t) { t.FastForwardOut(dispatch); });
}

// The list is not wrapped in NotCloned, unlike the count, so its references are passed through the
// clone map.
void TweenGroup::RemapReferences(const Engine::CloneMap& map) {
    for (auto& child : tweens) child = map.Remap(child);
}

}  // namespace Tavrix
