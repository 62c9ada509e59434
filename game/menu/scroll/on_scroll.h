#pragma once
// Tweens that follow a row's scroll position. The controller sits on a
// row's content (beside its grid) and gives each deck box of the row a
// percentage of where its slot lies: 0.5 when the slot sits where the first
// slot starts, less to the left of it, more to the right, one pitch apart
// being half the range. Each box's element forces its tweens to that point
// of their run, so boxes animate as they pass the start of the row.

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "framework/presentation/tweens/tween_base.h"

namespace Charadix {

class UIOnScrollElement : public Engine::Behaviour {
  public:
    UIOnScrollElement() = default;
    UIOnScrollElement(const UIOnScrollElement&) = default;
    UIOnScrollElement& operator=(const UIOnScrollElement&) = default;

    std::vector<Engine::Ref<Tavrix::TweenBase>> elements;

    // Clamped to 0..1; every tween shows that point of its run.
    void SetToPercent(float percent);

  protected:
    // Every tween stops where it is, without final values or completion.
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

class UIOnScrollController : public Engine::Behaviour {
  public:
    UIOnScrollController() = default;
    UIOnScrollController(const UIOnScrollController&) = default;
    UIOnScrollController& operator=(const UIOnScrollController&) = default;

    // Run-time.
    Engine::Vector2 startPosition;
    Engine::Vector2 lastPosition;
    float horizontalDifference = 0;
    std::vector<Engine::Ref<UIOnScrollElement>> elements;
    Engine::Ref<Engine::RectTransform> rectTransform;

    // The slot pitch from the grid on this object (MissingComponentException
    // naming the grid's type without one) and the own rect. The sections
    // call it after adding their boxes; until then the controller does
    // nothing.
    void Init();
    // The elements of these deck boxes' objects in the given order (a box
    // without one is skipped); the next frame that finds the row moved
    // updates them all.
    void SetElements(const std::vector<Engine::Component*>& boxes);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    Engine::Routine SampleStartPosition();
    void TryToUpdateStartPosition();
};

}  // namespace Charadix
