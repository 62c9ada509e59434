#pragma once
// The notice that a UI rect came into or left view: the screen (through
// its canvas's camera for a camera or world-space canvas, behind which
// nothing is seen), or a world-space canvas's own rect when no camera sees
// it, less what the masks above it cut off. Checked on every canvas update;
// a rect that disappears (disabled, deactivated) while shown reports that
// it became invisible.

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"

namespace Engine {

// Components on the same object that want the notice implement this.
class IVisibilityHandler {
  public:
    virtual ~IVisibilityHandler() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class VisibilityNotice : public Behaviour {
  public:
    // Screen pixels the rect is grown by on every side before the test: a
    // rect that moves after the canvases' update (a scroll's inertia) is
    // told before the frame that first draws it, not one frame late.
    float margin = 0;

    bool isVisible() const noexcept { return visible_; }
    CallbackList<>& onBecameVisible() noexcept { return onVisible_; }
    CallbackList<>& onBecameInvisible() noexcept { return onInvisible_; }

    // Compares the rect with what its canvas shows now.
    void Check();
    static void CheckAll();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(bool visible);

    bool visible_ = false;
    CallbackList<> onVisible_, onInvisible_;
};

}  // namespace Engine
