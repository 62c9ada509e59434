/*
 * Keeps the table of open scenes and takes each one from building through activation to closing.
 * Both kinds of load open an entry, run the builder and its steps with new roots directed to that
 * entry, and end in the same activation; an asynchronous load does so from a queue, one piece per
 * poll. Membership is a handle stored on root objects, so a scene's roots are found by comparing
 * handles over the root list. All of it works on one shared state object without locks.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_runtime.h"
#include "engine/system/time.h"

namespace Engine {

namespace {

// Handle 0 is no scene, 1 the kept objects and 2 the initial scene, so loads count up from 3. The
// kept handle has a name and roots but no entry in the open table, so IsValid is false for it.
constexpr int kKeptHandle = 1;
constexpr int kInitialHandle = 2;
// The share of an asynchronous load that building takes; the rest is the
// activation.
constexpr float kBuiltProgress = 0.9f;
// A flow that loads scenes in a loop closes many; the oldest names go.
constexpr std::size_t kClosedNamesKept = 256;

struct OpenScene {
    int handle = 0;
    std::string name;
    bool activated = false;
};

struct PendingLoad {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;
    // The frame it was asked in: its work starts in the next one.
    int askedInFrame = 0;
    bool started = false;
    SceneBuild build;
    std::size_t stepsRun = 0;
};

struct ManagerState {
    std::map<std::string, SceneManager::Builder> builders;
    // In the order opened, and never empty: UnloadScene refuses to remove the last entry, so it
    // can read front() when it needs a new active scene.
    std::vector<OpenScene> open{{kInitialHandle, SceneManager::kInitialSceneName, true}};
    int active = kInitialHandle;
    int nextHandle = kInitialHandle + 1;
    // New roots go here while a scene is being built.
    int building = 0;
    std::deque<std::shared_ptr<PendingLoad>> queue;
    // The names of closed scenes, which their handles still answer.
    std::map<int, std::string> closed;
    bool polling = false;
    CallbackList<SceneHandle, LoadSceneMode> loaded;
    CallbackList<SceneHandle> unloaded;
    CallbackList<SceneHandle, SceneHandle> activeChanged;
};

// Never destroyed, like the scene's own state.
ManagerState& M() {
    static auto* state = new ManagerState();
    return *state;
}

// The pointer goes into the vector, so opening or closing a scene can make it stale; look the
// scene up again after either.
OpenScene* FindOpen(int handle) {
    for (auto& s : M().open)
        if (s.handle == handle) return &s;
    return nullptr;
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

const std::string& KeptName() {
    static const std::string name = SceneManager::kKeptSceneName;
    return name;
}

void SetActive(int handle) {
    auto& m = M();
    if (m.active == handle) return;
    SceneHandle before(m.active);
    // Stored before the event is raised, so a subscriber asking for the active scene gets the new
    // one.
    m.active = handle;
    m.activeChanged.Raise(before, SceneHandle(handle));
}

// Runs one piece of a scene's building with its new roots going there.
template <class F>
void BuildIn(int handle, const std::string& name, F&& work) {
    auto& m = M();
    // A builder may itself load a scene; restoring the outer handle lets the rest of the outer
    // build go on in its own scene. Exceptions end in this function, so the handle is restored
    // after a failed piece too.
    int outer = m.building;
    m.building = handle;
    try {
        work();
    } catch (...) {
        Debug::LogError("Building the scene '" + name + "' failed.");
        Debug::LogCurrentException();
    }
    m.building = outer;
}

// Closes every open scene but the one kept: their roots die at the end of
// the frame.
void CloseAllBut(int keep) {
    auto& m = M();
    // The handles are noted first, since UnloadScene erases from the vector being walked.
    std::vector<int> closing;
    for (const auto& s : m.open)
        if (s.handle != keep) closing.push_back(s.handle);
    for (int h : closing) SceneManager::UnloadScene(SceneHandle(h));
}

// The activated flag must be set before the roots are refreshed: a root created by a waking hook
// reads it to decide whether it starts active. Subscribers hear of the load last, with the roots
// awake and the active scene settled.
void Activate(int handle, LoadSceneMode mode) {
    OpenScene* scene = FindOpen(handle);
    if (!scene) return;
    if (mode == LoadSceneMode::Single) CloseAllBut(handle);
    // Closing scenes erases entries and shifts those behind them, so the earlier pointer may no
    // longer point at this scene.
    scene = FindOpen(handle);
    scene->activated = true;
    // Wakes what the builder made, in root order; roots added by those
    // hooks are awake already.
    std::vector<Ref<SceneObject>> roots;
    // Held by Ref because waking one root can run hooks that destroy a later one, which is then
    // skipped.
    for (SceneObject* root : SceneHandle(handle).GetRootObjects()) roots.emplace_back(root);
    for (const auto& root : roots)
        if (SceneObject* o = root.get()) SceneRuntime::RefreshActive(*o);
    auto& m = M();
    // An additive load takes over as active scene only if the recorded one is no longer open.
    if (mode == LoadSceneMode::Single || !FindOpen(m.active)) SetActive(handle);
    m.loaded.Raise(SceneHandle(handle), mode);
}

SceneManager::Builder& BuilderFor(const std::string& sceneName) {
    auto it = M().builders.find(sceneName);
    if (it == M().builders.end())
        throw ArgumentException("The scene '" + sceneName + "' is not registered.", "sceneName");
    return it->second;
}

int Open(const std::string& name) {
    auto& m = M();
    int handle = m.nextHandle++;
    m.open.push_back(OpenScene{handle, name, false});
    return handle;
}

}  // namespace

// Runtime hooks.

void SceneRuntime::JoinScene(SceneObject& root, int handle) {
    if (root.dontDestroyOnLoad()) return;
    auto& m = M();
    // A zero or closed handle falls back to the scene being built, then to the active one. This is
    // how objects made inside a builder land in the scene under construction.
    if (handle == 0 || !FindOpen(handle))
        handle = m.building && FindOpen(m.building) ? m.building : m.active;
    root.sceneHandle_ = handle;
}

// A child's scene is read from its root, so reparenting a subtree moves it to the new root's scene
// with no handle to update.
int SceneRuntime::SceneHandleOf(const SceneObject& o) {
    const SceneObject* root = o.transform()->root()->sceneObject();
    return root->dontDestroyOnLoad() ? kKeptHandle : root->sceneHandle_;
}

bool SceneRuntime::SceneActivated(const SceneObject& root) {
    if (root.dontDestroyOnLoad()) return true;
    const OpenScene* scene = FindOpen(root.sceneHandle_);
    // A root whose scene is no longer open counts as activated, so only an entry still being built
    // holds its objects inactive.
    return !scene || scene->activated;
}

// Handles.

bool SceneHandle::IsValid() const {
    return FindOpen(handle_) != nullptr;
}

bool SceneHandle::isLoaded() const {
    const OpenScene* s = FindOpen(handle_);
    return s && s->activated;
}

const std::string& SceneHandle::name() const {
    if (handle_ == kKeptHandle) return KeptName();
    if (const OpenScene* s = FindOpen(handle_)) return s->name;
    auto it = M().closed.find(handle_);
    return it == M().closed.end() ? EmptyName() : it->second;
}

std::vector<SceneObject*> SceneHandle::GetRootObjects() const {
    std::vector<SceneObject*> out;
    // A closed scene yields nothing, even while its old roots still wait for their deferred
    // destruction.
    if (handle_ != kKeptHandle && !FindOpen(handle_)) return out;
    for (Transform* t : Scene::roots()) {
        SceneObject* o = t->sceneObject();
        if (!o->destroyPending() && SceneRuntime::SceneHandleOf(*o) == handle_) out.push_back(o);
    }
    return out;
}

int SceneHandle::rootCount() const {
    return static_cast<int>(GetRootObjects().size());
}

void SceneBuild::Then(std::function<void()> step) {
    if (step) steps_.push_back(std::move(step));
}

// Registrations.

void SceneManager::RegisterScene(const std::string& sceneName, Builder builder) {
    if (sceneName.empty()) throw ArgumentNullException("sceneName");
    if (!builder) throw ArgumentNullException("builder");
    // emplace leaves an existing entry alone, so a rejected duplicate does not replace the first
    // builder.
    if (!M().builders.emplace(sceneName, std::move(builder)).second)
        throw ArgumentException("A scene named '" + sceneName + "' is registered already.",
                                "sceneName");
}

bool SceneManager::UnregisterScene(const std::string& sceneName) {
    return M().builders.erase(sceneName) > 0;
}

bool SceneManager::IsRegistered(const std::string& sceneName) {
    return M().builders.count(sceneName) > 0;
}

// Loading.

SceneHandle SceneManager::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    // A copy, so the builder can unregister its own name while it runs.
    Builder builder = BuilderFor(sceneName);
    int handle = Open(sceneName);
    SceneBuild build;
    build.name_ = sceneName;
    BuildIn(handle, sceneName, [&] { builder(build); });
    for (std::size_t i = 0; i < build.steps_.size(); ++i)
        BuildIn(handle, sceneName, [&] { build.steps_[i](); });
    Activate(handle, mode);
    return SceneHandle(handle);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& sceneName,
                                                             LoadSceneMode mode) {
    // Called only for its exception: an unknown name fails in the caller, before anything is
    // queued.
    BuilderFor(sceneName);
    auto& m = M();
    auto load = std::make_shared<PendingLoad>();
    load->name = sceneName;
    load->mode = mode;
    load->operation = std::make_shared<AsyncOperation>();
    load->askedInFrame = Time::frameCount();
    load->build.name_ = sceneName;
    m.queue.push_back(load);
    // The poll is added once for the whole process and stays when the queue runs dry.
    if (!m.polling) {
        m.polling = true;
        FrameDriver::AddFramePoll(Delegate<void()>(&SceneManager::Poll));
    }
    return load->operation;
}

// One piece of work of the first load in the queue.
void SceneManager::Poll() {
    auto& m = M();
    if (m.queue.empty()) return;
    std::shared_ptr<PendingLoad> load = m.queue.front();
    // A load asked for in this frame waits for the next one, even if the request came before this
    // poll ran.
    if (load->askedInFrame == Time::frameCount()) return;
    AsyncOperation& op = *load->operation;
    // The extra one stands for the builder. With two steps added by the builder, progress reads
    // 0.3 after the builder (0.9 / 3), 0.6 after the first step and 0.9 after the second; the
    // fourth poll activates.
    const std::size_t total = load->build.steps_.size() + 1;
    if (!load->started) {
        load->started = true;
        int handle = Open(load->name);
        op.scene_ = SceneHandle(handle);
        auto builder = m.builders.find(load->name);
        if (builder != m.builders.end()) {
            // Copied for the same reason as in LoadScene. If the name is gone by now, the scene
            // stays open but empty and the load still runs on to its activation.
            Builder copy = builder->second;
            BuildIn(handle, load->name, [&] { copy(load->build); });
        } else {
            Debug::LogError("The scene '" + load->name + "' was unregistered while it loaded.");
        }
        op.progress_ = kBuiltProgress / float(load->build.steps_.size() + 1);
        return;
    }
    if (load->stepsRun + 1 < total) {
        std::size_t i = load->stepsRun++;
        BuildIn(op.scene_.handle(), load->name, [&] { load->build.steps_[i](); });
        op.progress_ = kBuiltProgress * float(load->stepsRun + 1) / float(total);
        return;
    }
    op.progress_ = kBuiltProgress;
    // The load keeps its place at the head of the queue while it waits, so the loads behind it
    // wait as well.
    if (!op.allowSceneActivation) return;
    m.queue.pop_front();
    // The scene can have been unloaded while it was being built. Activation is then skipped, but
    // the operation still completes, so code waiting on it is released.
    if (op.scene_.IsValid()) Activate(op.scene_.handle(), load->mode);
    op.progress_ = 1;
    op.done_ = true;
    op.completed_.Raise(op);
}

bool SceneManager::UnloadScene(SceneHandle scene) {
    auto& m = M();
    auto it = std::find_if(m.open.begin(), m.open.end(),
                           [&](const OpenScene& s) { return s.handle == scene.handle(); });
    if (it == m.open.end()) return false;
    // The last scene stays, unless another one is being built to replace it.
    bool another = m.open.size() > 1;
    if (!another) return false;
    // Collected before the entry is erased, because GetRootObjects returns nothing for a scene
    // that is not open.
    std::vector<SceneObject*> roots = scene.GetRootObjects();
    m.closed[it->handle] = it->name;
    // The map is ordered by handle and handles only grow, so begin() is the scene opened earliest
    // among those remembered.
    if (m.closed.size() > kClosedNamesKept) m.closed.erase(m.closed.begin());
    m.open.erase(it);
    for (SceneObject* root : roots) Object::Destroy(root);
    if (m.active == scene.handle()) {
        // Prefers the first activated scene and falls back to one still being built. In a single
        // load of scene 4 over open scenes 2 (active) and 3, closing 2 makes 3 active, then
        // closing 3 makes 4 active, so activeSceneChanged is raised twice.
        int next = 0;
        for (const auto& s : m.open)
            if (s.activated) {
                next = s.handle;
                break;
            }
        SetActive(next ? next : m.open.front().handle);
    }
    // Raised when the entry is gone and the active scene is settled: IsValid is already false for
    // this handle, while its name comes from the closed names.
    m.unloaded.Raise(scene);
    return true;
}

bool SceneManager::UnloadScene(const std::string& sceneName) {
    return UnloadScene(GetSceneByName(sceneName));
}

// Queries.

SceneHandle SceneManager::GetActiveScene() {
    return SceneHandle(M().active);
}

bool SceneManager::SetActiveScene(SceneHandle scene) {
    // Turns down a scene still being built, and the kept scene, which is not in the open table.
    if (!scene.isLoaded()) return false;
    SetActive(scene.handle());
    return true;
}

int SceneManager::sceneCount() {
    return static_cast<int>(M().open.size());
}

SceneHandle SceneManager::GetSceneAt(int index) {
    const auto& open = M().open;
    if (index < 0 || index >= static_cast<int>(open.size())) return {};
    return SceneHandle(open[static_cast<std::size_t>(index)].handle);
}

// Names need not be unique, as the same scene can be loaded additively twice; the one opened first
// wins.
SceneHandle SceneManager::GetSceneByName(const std::string& sceneName) {
    for (const auto& s : M().open)
        if (s.name == sceneName) return SceneHandle(s.handle);
    return {};
}

SceneHandle SceneManager::SceneOf(const SceneObject* object) {
    if (!IsAlive(object)) return {};
    return SceneHandle(SceneRuntime::SceneHandleOf(*object));
}

CallbackList<SceneHandle, LoadSceneMode>& SceneManager::sceneLoaded() {
    return M().loaded;
}
CallbackList<SceneHandle>& SceneManager::sceneUnloaded() {
    return M().unloaded;
}
CallbackList<SceneHandle, SceneHandle>& SceneManager::activeSceneChanged() {
    return M().activeChanged;
}

// The polling flag is left alone on purpose: the frame poll outlives a reset, and clearing the
// flag would add a second one at the next asynchronous load. Handles start again at 3, so a handle
// kept from before the reset may name a different scene.
void SceneManager::ResetForTests() {
    auto& m = M();
    m.open = {OpenScene{kInitialHandle, kInitialSceneName, true}};
    m.active = kInitialHandle;
    m.nextHandle = kInitialHandle + 1;
    m.building = 0;
    m.queue.clear();
    m.closed.clear();
    m.loaded.Clear();
    m.unloaded.Clear();
    m.activeChanged.Clear();
}

}  // namespace Engine
