#pragma once
// Stretches the top bar, laid out inside the device's safe area, over the
// unsafe strip above it (a notch, a cut-out) to the top of the screen. It
// reads the safe area from the safe-area component among its parents and
// recomputes only when that area changes (a rotation, a cut-out change).

#include "engine/math/rect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"

namespace Charadix {

// What reports the device's safe area in pixels (the screen's, unless a
// test or a layout sets another).
class SafeAreaComponent : public Engine::Behaviour {
  public:
    virtual Engine::Rect safeArea() const;
};

class TopBarUnsafeAreaFitter : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Rect lastSafeArea;
    Engine::Ref<SafeAreaComponent> safeAreaComponent;

    // Does nothing when the area equals the last one applied.
    void ApplySafeArea(Engine::Rect area);
    // How many times an area was applied (each a recomputation).
    int applied() const noexcept { return applied_; }

  protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    int applied_ = 0;
};

}  // namespace Charadix
