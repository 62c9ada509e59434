#pragma once
// The shared, persistent scene object on which framework services put their
// per-frame components (the scheduler, the application hooks). It is found
// or created on first need under a fixed name, survives scene loads and is
// not saved with the scene. Whoever destroys it gets a fresh one on the
// next access.
//
// Making the object records the main thread (ThreadUtils) and gives the
// object its scheduler, whose tick drains the main-thread queue first, so
// work handed over from other threads runs from the first frame on without
// any set-up call. A scheduler that later replaces a destroyed one on the
// shared object drains the queue in its place.

#include "engine/scene/scene.h"

namespace Tavrix {

class SharedSceneObject final : public Engine::Behaviour {
  public:
    static constexpr const char* INSTANCE_NAME = "Tavrix.SharedSceneObject";

    // The shared object; null while the application quits and none is held.
    static Engine::SceneObject* Instance();

    // A quit that was called off: Instance() creates again.
    void OnApplicationQuitInterrupt();

  private:
    // Only a scene places this component on the shared object: then its end
    // outside quitting is reported, as nobody should destroy that object.
    void OnDestroy() override;
    void OnApplicationQuit() override;

    friend class Scheduler;
    static inline Engine::Ref<Engine::SceneObject> instance_;
    static inline bool appQuits_ = false;
};

}  // namespace Tavrix
