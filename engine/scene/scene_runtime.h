#pragma once
// Internal: the state behind the scene and the frame driver. Only the
// engine's scene sources include this.

#include <memory>
#include <vector>

#include "engine/scene/scene.h"

namespace Engine {

class ScriptableObject;

class SceneRuntime {
  public:
    // Instance ids.
    static void RegisterObject(Object& o);

    // Ownership.
    static SceneObject* Adopt(std::unique_ptr<SceneObject> object);
    static void Bury(std::unique_ptr<Object> object);
    static std::unique_ptr<SceneObject> Release(SceneObject& object);
    static void FlushGraveyard();
    static Object* AdoptAsset(std::unique_ptr<Object> asset);
    static std::unique_ptr<Object> ReleaseAsset(Object& asset);

    // Roots.
    static void AddRoot(Transform* t);
    static void RemoveRoot(Transform* t);
    static void ReplaceRoot(Transform* from, Transform* to);
    static int RootIndex(const Transform* t);
    static void MoveRoot(Transform* t, int index);

    // Scenes (scene_manager.cpp). A new root joins the scene loading now,
    // else the active one; a root made of a child stays in its former
    // root's scene (its handle given).
    static void JoinScene(SceneObject& root, int handle = 0);
    static int SceneHandleOf(const SceneObject& o);
    // Whether the scene of a root is activated (a scene still loading
    // keeps its objects inactive in the hierarchy).
    static bool SceneActivated(const SceneObject& root);
    static int& SceneHandleField(SceneObject& o) { return o.sceneHandle_; }

    // Life cycle.
    static void AwakeAndEnable(Behaviour& b);
    static void Disable(Behaviour& b);
    // Brings the hooks of a subtree in line after its active state changed.
    static void Activate(SceneObject& root);
    static void Deactivate(SceneObject& root);
    static void RefreshActive(SceneObject& root);
    static void QueueDestroy(Object& o);

    // Per-frame lists.
    static void AddToLists(Behaviour& b);
    static void RemoveFromLists(Behaviour& b);
    // From the base's empty per-frame hooks (0 update, 1 late, 2 fixed).
    static void DropEmptyHook(Behaviour& b, int which);

    static void SetActiveInHierarchy(SceneObject& o, bool active) { o.activeInHierarchy_ = active; }
    static void RunStart(Behaviour& b);
    static bool Awoken(const Behaviour& b) { return b.awoken_; }
    static void CallUpdate(Behaviour& b) { b.Update(); }
    static void CallLateUpdate(Behaviour& b) { b.LateUpdate(); }
    static void CallFixedUpdate(Behaviour& b) { b.FixedUpdate(); }
    static void CallFocus(Behaviour& b, bool on) { b.OnApplicationFocus(on); }
    static void CallPause(Behaviour& b, bool on) { b.OnApplicationPause(on); }
    static void CallQuit(Behaviour& b) { b.OnApplicationQuit(); }
    static int Behaviour::*UpdateIndex() { return &Behaviour::updateIndex_; }
    static int Behaviour::*LateIndex() { return &Behaviour::lateIndex_; }
    static int Behaviour::*FixedIndex() { return &Behaviour::fixedIndex_; }

    static void Kill(Object& o) { o.MarkDestroyed(); }
    static void KeepAcrossLoads(SceneObject& o) { o.dontDestroyOnLoad_ = true; }
    static void MarkPending(Object& o) { o.MarkDestroyPending(); }
    static void CallDestroyNow(Object& o) { o.DestroyNow(); }
};

}  // namespace Engine
