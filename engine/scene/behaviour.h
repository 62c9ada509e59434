#pragma once
// Behaviours: components with an enabled flag, the life-cycle and per-frame
// hooks, and routines.
//
// Life cycle, as the frame driver runs it:
// - Awake when the component exists on an object that is active in the
//   hierarchy (at once from AddComponent or Instantiate, else at the
//   object's first activation), enabled or not;
// - OnEnable whenever it becomes enabled on an active object, OnDisable
//   whenever that ends (disabled, object deactivated, destroyed);
// - Start once, at the start of the first frame in which it is enabled;
// - Update / LateUpdate / FixedUpdate each frame while enabled and started;
// - OnDestroy when destroyed, if it was awoken.
// The default Update, LateUpdate and FixedUpdate take the class off that
// hook's per-frame list, so only overriding classes cost anything per frame.
// Hence an override must never call Behaviour::Update (or LateUpdate,
// FixedUpdate) of this base.

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Engine {

class Behaviour : public Component {
  public:
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const noexcept { return live_; }

    // Starts a routine on this host and runs its first step now. An
    // inactive host logs an error and returns an empty handle.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

  protected:
    Behaviour() = default;
    // A clone copies the enabled flag and nothing of the life-cycle state.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) { return *this; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}

    void DestroyNow() override;

  private:
    friend class SceneRuntime;
    friend class RoutineRunner;
    friend class SceneObject;
    friend class RoutineRunnerAccess;

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    int updateIndex_ = -1, lateIndex_ = -1, fixedIndex_ = -1;
    int routineCount_ = 0;
};

}  // namespace Engine
