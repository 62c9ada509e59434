#pragma once
// The notice that a UI rect came into or left the area its canvas shows.
// Checked on every canvas update; a rect that disappears (disabled,
// deactivated) while shown reports that it became invisible.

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
    bool isVisible() const noexcept { return visible_; }
    CallbackList<>& onBecameVisible() noexcept { return onVisible_; }
    CallbackList<>& onBecameInvisible() noexcept { return onInvisible_; }

    // Compares the rect with its root canvas's visible area now.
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
