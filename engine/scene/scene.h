#pragma once
// The scene and the frame driver.
//
// One frame, in this fixed order:
//   1. advance time (Time), 2. Start for components enabled since the last
//   start phase, 3. the fixed steps due (FixedUpdate), 4. Update,
//   5. routines waiting for the next frame, seconds, conditions, custom
//   waits and other routines, 6. LateUpdate, 7. end-of-frame routines,
//   8. deferred destroys; then this frame's input flags are cleared.
// Engine services polled once per frame (the HTTP client) run between
// Update and the routine phase, so a routine waiting on what they deliver
// resumes in the same frame.
// An exception thrown by a hook is logged and the frame goes on.

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Scene {
  public:
    Scene() = delete;

    // The root objects in creation order (kept-across-loads ones included).
    static const std::vector<Transform*>& roots();
    static std::vector<SceneObject*> GetRootObjects();
    // Scene objects alive now, deferred-destroyed ones until the end of the frame.
    static std::size_t objectCount();

    // The first component of exactly class T on an object active in the
    // hierarchy, depth-first over the roots; null when none.
    template <class T>
    static T* FindObjectOfType() {
        for (Transform* root : roots())
            if (T* found = FindExact<T>(root)) return found;
        return nullptr;
    }

    // Destroys every root object that is not kept across scene loads.
    static void LoadEmptyScene();

    // Destroys everything (objects, data assets, routines) at once, frees
    // the memory, and resets Time and Input, for a test's clean start.
    static void ResetForTests();

  private:
    template <class T>
    static T* FindExact(Transform* t) {
        SceneObject* o = t->sceneObject();
        if (!o->activeInHierarchy()) return nullptr;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c);
        }
        for (Transform* child : t->children())
            if (T* found = FindExact<T>(child)) return found;
        return nullptr;
    }
};

enum class FramePhase {
    Idle,
    Start,
    FixedUpdate,
    Update,
    Routines,
    LateUpdate,
    EndOfFrame,
    Destroy
};

class FrameDriver {
  public:
    FrameDriver() = delete;

    // Runs one frame lasting the real time since the previous frame began.
    static void Step();
    // Runs one frame lasting exactly this many real seconds (a manual
    // clock moves on by as much).
    static void Step(float unscaledDeltaSeconds);
    static void Steps(int frames, float unscaledDeltaSeconds);

    static FramePhase phase();

    // A per-frame poll of an engine service; it stays until removed (the
    // service removes its own on destruction) and outlives test resets.
    static void AddFramePoll(const Delegate<void()>& poll);
    static void RemoveFramePoll(const Delegate<void()>& poll);

    // Runs after the behaviours' FixedUpdate in every fixed step: the
    // physics simulation hooks in here. Null runs nothing.
    static void SetPhysicsStep(void (*step)());

    // Relayed to every awoken behaviour on an active object, in scene order.
    // Engine services that follow the focus (permissions granted while the
    // player was away) hear it first, through ApplicationFocusChanged.
    static void SendApplicationFocus(bool hasFocus);
    static CallbackList<bool>& ApplicationFocusChanged();
    static void SendApplicationPause(bool isPaused);
    static void SendApplicationQuit();

  private:
    static void Run(const float* forcedDelta);
};

}  // namespace Engine
