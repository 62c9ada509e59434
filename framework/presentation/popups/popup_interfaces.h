#pragma once
// What the popup manager needs of the objects around it: a depth-ordered
// panel, the mover of popup containers and the fader of the shadow.

#include <cstdint>

#include "engine/core/delegate.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

enum class PopupState : std::int32_t {
    New = 0,
    Queued = 1,
    Showing = 2,
    Showed = 3,
    Hideing = 4,
    Closed = 5
};
// A lower value is shown first.
enum class PopupPriority : std::int32_t { Critical = 0, High = 1, Normal = 2 };

const char* PopupStateName(PopupState state) noexcept;

// A panel drawn in depth order; popups add the popups layer's depth to theirs.
class IPanel {
  public:
    virtual ~IPanel() = default;
    virtual int depth() const = 0;
    virtual void setDepth(int depth) = 0;
    virtual bool GenerateNormals() const = 0;
    virtual void setGenerateNormals(bool on) = 0;
};

class IPopupTweenProvider {
  public:
    using OnComplete = Engine::Delegate<void()>;
    virtual ~IPopupTweenProvider() = default;
    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
    // Makes the (inactive) container visible, animates it in and calls
    // onComplete once at the end.
    virtual void MoveIn(Engine::SceneObject* container, OnComplete onComplete) = 0;
    virtual void MoveOut(Engine::SceneObject* container, OnComplete onComplete) = 0;
    // Stops a running move; its onComplete is never called.
    virtual void Cancel(Engine::SceneObject* container) = 0;
};

class IPopupShadowTweenProvider {
  public:
    using OnComplete = Engine::Delegate<void()>;
    virtual ~IPopupShadowTweenProvider() = default;
    virtual void Initialize(Engine::SceneObject* shadow) = 0;
    virtual void Cleanup() = 0;
    virtual void Show(OnComplete onComplete) = 0;
    virtual void Hide(OnComplete onComplete) = 0;
    virtual void HideInstantly() = 0;
};

}  // namespace Tavrix
