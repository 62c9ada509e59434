#pragma once
// Starts several tweens together and completes when all of them have. The
// group is never stepped itself: its children run on their own, and the
// group counts their completions through a handler it adds to each child's
// onComplete the first time it starts.

#include <vector>

#include "engine/scene/object.h"
#include "framework/presentation/tweens/tween_base.h"

namespace Tavrix {

class TweenGroup : public TweenBase {
  public:
    std::vector<Engine::Ref<TweenBase>> tweens;
    // Children on objects inactive in the hierarchy count as completed
    // without being started.
    bool startOnlyOnActiveObjects = false;

    int tweensComplete() const noexcept { return _tweensComplete; }

    // Once: hands the group's durations to the children (or takes theirs
    // when the group's are 0 or less) and joins their onComplete.
    void Init() override;
    void StartIn(bool allowReverse = false) override;
    void StartOut(bool allowReverse = false) override;
    void Stop(bool setFinishValues = false, bool dispatchCompleteEvent = false) override;
    void Pause() override;
    void Resume() override;
    void EditorDebugUpdate(float timePassed) override;
    void ProcessUpdate(float) override {}
    void UpdateValue(float) override {}
    void CacheCurrentAsStartValue() override;
    void CacheCurrentAsFinishValue() override;
    void CacheForPreview() override;
    void RestoreAfterPreview() override;
    void FastForwardIn(bool dispatchCompleteEvent = false) override;
    void FastForwardOut(bool dispatchCompleteEvent = false) override;

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void StartAll(TweenState part, bool allowReverse);
    void OnTweenComplete();
    template <class F>
    void EachChild(F&& f) {
        // A handler may change the list; walk a copy.
        const std::vector<Engine::Ref<TweenBase>> children = tweens;
        for (const auto& child : children)
            if (TweenBase* t = child.get()) f(*t);
    }

    Engine::NotCloned<int> _tweensComplete = 0;
};

}  // namespace Tavrix
