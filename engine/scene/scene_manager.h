#pragma once
// Named scenes. A scene is built by code: a builder function registered
// under the scene's name makes its root objects (there is no scene file).
// Every root object belongs to one open scene; its children belong to the
// scene of their root. A process starts with one open scene, "Main", where
// objects go while nothing else is loading; objects kept across scene loads
// belong to no open scene (SceneOf gives the "DontDestroyOnLoad" scene).
//
//   SceneManager::RegisterScene("Menu", [](SceneBuild& build) {
//       MakeMenuCanvas();                     // the first frame of the load
//       build.Then([] { MakeDeckRows(); });   // each step a frame of its own
//   });
//   auto load = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
//
// Loading at once (LoadScene) builds the scene whole in the call. Loading
// asynchronously spreads it over frames, one piece of work per frame, in
// the frame phase of the engine's polls (after Update): the builder, each of
// its steps, then the activation. Until activated, the scene's objects are
// inactive in the hierarchy, so nothing of it wakes or updates (progress
// stops at 0.9 while `allowSceneActivation` is false); activation wakes its
// objects in root order, and the load is done. Asynchronous loads run one
// after the other, in the order asked.
//
// Single mode replaces the open scenes: their root objects are destroyed
// (at the end of the frame, so a caller inside one of them finishes its
// call) and the new scene becomes the active one. Additive mode adds the
// scene beside them; the active scene stays, unless there was none. New
// root objects made outside a load go to the active scene.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"

namespace Engine {

class SceneObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// One scene, by handle; a default-made one is no scene.
class SceneHandle {
  public:
    SceneHandle() = default;
    explicit SceneHandle(int handle) : handle_(handle) {}

    int handle() const noexcept { return handle_; }
    // A scene this process opened and has not closed.
    bool IsValid() const;
    // Open, built whole and activated.
    bool isLoaded() const;
    // "" for no scene.
    const std::string& name() const;
    // Its root objects in root order (none while it is not open).
    std::vector<SceneObject*> GetRootObjects() const;
    int rootCount() const;

    friend bool operator==(const SceneHandle&, const SceneHandle&) = default;

  private:
    int handle_ = 0;
};

// An asynchronous load under way.
class AsyncOperation {
  public:
    // 0 to 0.9 while the scene is built, 0.9 while it waits for its
    // activation, 1 once done.
    float progress() const noexcept { return progress_; }
    bool isDone() const noexcept { return done_; }
    // The scene being loaded; no scene until its first frame.
    SceneHandle scene() const noexcept { return scene_; }
    // While false, a built scene waits at 0.9.
    bool allowSceneActivation = true;
    // Raised once, when done.
    CallbackList<AsyncOperation&>& completed() noexcept { return completed_; }

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    SceneHandle scene_;
    CallbackList<AsyncOperation&> completed_;
};

// What a builder is handed: the scene's name and more steps of work.
class SceneBuild {
  public:
    const std::string& sceneName() const noexcept { return name_; }
    // Run after the builder and the steps added before it: in a frame of
    // its own when loading asynchronously, at once otherwise.
    void Then(std::function<void()> step);

  private:
    friend class SceneManager;
    std::string name_;
    std::vector<std::function<void()>> steps_;
};

class SceneManager {
  public:
    SceneManager() = delete;

    using Builder = std::function<void(SceneBuild&)>;

    static constexpr const char* kInitialSceneName = "Main";
    static constexpr const char* kKeptSceneName = "DontDestroyOnLoad";

    // An empty name or a missing builder raises ArgumentNullException
    // naming "sceneName" or "builder"; a name already registered raises
    // ArgumentException naming "sceneName".
    static void RegisterScene(const std::string& sceneName, Builder builder);
    // False when nothing was registered under the name.
    static bool UnregisterScene(const std::string& sceneName);
    static bool IsRegistered(const std::string& sceneName);

    // A name nobody registered raises ArgumentException naming "sceneName".
    // A builder or step that throws is logged; what it made stays.
    static SceneHandle LoadScene(const std::string& sceneName,
                                 LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    // Closes an open scene and destroys its root objects at the end of the
    // frame; the first scene left open becomes the active one when the
    // active one went. False for no open scene, and for the last open one.
    static bool UnloadScene(SceneHandle scene);
    static bool UnloadScene(const std::string& sceneName);

    static SceneHandle GetActiveScene();
    // False for a scene that is not loaded.
    static bool SetActiveScene(SceneHandle scene);
    // The open scenes, a loading one included, in the order opened.
    static int sceneCount();
    // No scene for an index out of range.
    static SceneHandle GetSceneAt(int index);
    // The first open scene of that name; no scene when none.
    static SceneHandle GetSceneByName(const std::string& sceneName);
    // The scene of an object's root; the kept scene for an object kept
    // across loads; no scene for none.
    static SceneHandle SceneOf(const SceneObject* object);

    static CallbackList<SceneHandle, LoadSceneMode>& sceneLoaded();
    static CallbackList<SceneHandle>& sceneUnloaded();
    // The previous and the new active scene.
    static CallbackList<SceneHandle, SceneHandle>& activeSceneChanged();

    // Only the initial scene open and active, no load pending, no
    // subscribers; registrations stay (a program makes them once).
    static void ResetForTests();

  private:
    static void Poll();
};

}  // namespace Engine
