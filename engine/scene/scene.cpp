/*
 * Owns the scene's objects and assets, and takes behaviours through waking, enabling, starting and
 * disabling. A change of active state enters at RefreshActive, which first marks the affected
 * subtree and then calls AwakeAndEnable or Disable on its behaviours. A newly enabled behaviour is
 * queued for RunStart and joins the per-frame lists only after its Start; Disable takes it off
 * them again. Hooks may destroy, disable or add things while a walk is under way, so state flags
 * are set before a hook runs and checked again after it. Shared state lives in the one
 * RuntimeState that R returns.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_runtime.h"
#include "engine/scene/scene_state.h"
#include "engine/system/input.h"
#include "engine/system/time.h"

namespace Engine {

using SceneDetail::Guarded;
using SceneDetail::R;
using SceneDetail::RuntimeState;

namespace {

// Fills list places whose behaviour has left. Its hooks do nothing, so a vacated entry can still
// be called like any other.
class Hole final : public Behaviour {
  protected:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

// The index records where the behaviour stands: -1 is nowhere, 0 and up a place in the list, -2
// and down a place in joining. With three already joining, the new one gets -2 - 3 = -5, and
// RemoveFrom turns that back into -2 + 5 = 3. While the list is being run, newcomers go to joining
// so that it does not grow under the walk.
void AddTo(std::vector<Behaviour*>& list, int& index, Behaviour* b, ComponentTypeInfo::Hook hook) {
    if (index != -1 || hook == ComponentTypeInfo::Hook::Empty) return;
    auto& r = R();
    if (r.running == &list) {
        index = -2 - static_cast<int>(r.joining.size());
        r.joining.push_back(b);
        return;
    }
    index = static_cast<int>(list.size());
    list.push_back(b);
}

// Overwrites instead of erasing, since erasing would shift the later entries and make their stored
// indices wrong.
void RemoveFrom(std::vector<Behaviour*>& list, int& index) {
    if (index == -1) return;
    auto& r = R();
    if (index <= -2) {
        r.joining[static_cast<std::size_t>(-2 - index)] = r.hole;
    } else {
        list[static_cast<std::size_t>(index)] = r.hole;
        r.listsDirty = true;
    }
    index = -1;
}

}  // namespace

namespace SceneDetail {

// Never destroyed: at exit, objects would otherwise be torn down after the
// statics they release their slots into.
RuntimeState& R() {
    static auto* state = [] {
        auto* s = new RuntimeState();
        s->hole = new Hole();
        return s;
    }();
    return *state;
}

}  // namespace SceneDetail

// Ownership.

SceneObject* SceneRuntime::Adopt(std::unique_ptr<SceneObject> object) {
    auto& r = R();
    object->sceneIndex_ = r.objects.size();
    r.objects.push_back(std::move(object));
    return r.objects.back().get();
}

// Fills the gap with the last object, so the cost does not grow with the scene but the order of
// objects is not kept. Releasing index 1 of 4 moves the object at 3 to 1 and updates its
// sceneIndex_. An object that is not in the list yields null.
std::unique_ptr<SceneObject> SceneRuntime::Release(SceneObject& object) {
    auto& list = R().objects;
    std::size_t i = object.sceneIndex_;
    if (i >= list.size() || list[i].get() != &object) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(list[i]);
    // The last object must skip this: its entry was just emptied, and there would be nothing left
    // to write an index to.
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->sceneIndex_ = i;
    }
    list.pop_back();
    return out;
}

void SceneRuntime::Bury(std::unique_ptr<Object> object) {
    if (object) R().graveyard.push_back(std::move(object));
}

void SceneRuntime::FlushGraveyard() {
    auto& g = R().graveyard;
    // Destructors may bury more (members owning objects); loop until quiet.
    while (!g.empty()) {
        // Taken out before clearing, so that a destructor calling Bury adds to the graveyard and
        // not to the vector being cleared.
        std::vector<std::unique_ptr<Object>> batch;
        batch.swap(g);
        batch.clear();
    }
}

Object* SceneRuntime::AdoptAsset(std::unique_ptr<Object> asset) {
    R().assets.push_back(std::move(asset));
    return R().assets.back().get();
}

std::unique_ptr<Object> SceneRuntime::ReleaseAsset(Object& asset) {
    auto& list = R().assets;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &asset) {
            std::unique_ptr<Object> out = std::move(*it);
            list.erase(it);
            return out;
        }
    }
    return nullptr;
}

// Roots.

void SceneRuntime::AddRoot(Transform* t) {
    R().roots.push_back(t);
}

void SceneRuntime::RemoveRoot(Transform* t) {
    auto& roots = R().roots;
    auto it = std::find(roots.begin(), roots.end(), t);
    if (it != roots.end()) roots.erase(it);
}

void SceneRuntime::ReplaceRoot(Transform* from, Transform* to) {
    for (auto& t : R().roots)
        if (t == from) t = to;
}

int SceneRuntime::RootIndex(const Transform* t) {
    const auto& roots = R().roots;
    auto it = std::find(roots.begin(), roots.end(), t);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

// The index counts places after the root has been taken out. With roots A, B, C, moving A to 2
// gives B, C, A, and so does 9, which is clamped to 2. A transform that is not a root is ignored.
void SceneRuntime::MoveRoot(Transform* t, int index) {
    auto& roots = R().roots;
    auto it = std::find(roots.begin(), roots.end(), t);
    if (it == roots.end()) return;
    roots.erase(it);
    int clamped = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + clamped, t);
}

// Life cycle.

void SceneRuntime::AwakeAndEnable(Behaviour& b) {
    Ref<Behaviour> self(&b);
    if (!b.awoken_) {
        b.awoken_ = true;
        Guarded(&b, [&] { b.Awake(); });
        if (!self || !b.sceneObject()->activeInHierarchy()) return;
    }
    if (!b.enabled_ || b.live_) return;
    b.live_ = true;
    Guarded(&b, [&] { b.OnEnable(); });
    // OnEnable may have destroyed or disabled the behaviour; it must not be listed or queued then.
    if (!self || !b.live_) return;
    if (b.started_) {
        AddToLists(b);
    } else if (!b.startQueued_) {
        // Stays set while the entry waits, so disabling and enabling again before Start does not
        // queue a second one.
        b.startQueued_ = true;
        R().pendingStart.emplace_back(&b);
    }
}

void SceneRuntime::Disable(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    // Leaving the lists and stopping routines come before OnDisable, so a routine the hook tries
    // to start is judged on its own and not swept away here.
    RemoveFromLists(b);
    RoutineRunner::StopAll(&b);
    Guarded(&b, [&] { b.OnDisable(); });
}

namespace {

// Stops at an object whose state stays the same, since nothing below it can change either; a child
// switched off by its own flag shields its subtree. Parents are listed before their children.
void CollectChanged(SceneObject* o, bool parentActive, std::vector<SceneObject*>& out) {
    bool now = o->activeSelf() && parentActive;
    if (now == o->activeInHierarchy()) return;
    SceneRuntime::SetActiveInHierarchy(*o, now);
    out.push_back(o);
    for (Transform* child : o->transform()->children())
        CollectChanged(child->sceneObject(), now, out);
}

}  // namespace

void SceneRuntime::RefreshActive(SceneObject& o) {
    SceneChanges::NoteAt(o.transform(), true);
    Transform* parent = o.transform()->parent();
    bool parentActive =
        parent ? parent->sceneObject()->activeInHierarchy() : SceneActivated(o);
    std::vector<SceneObject*> changed;
    CollectChanged(&o, parentActive, changed);
    if (changed.empty()) return;
    // Flags for the whole subtree are already set, so hooks see the final state. The refs let the
    // walk skip objects that an earlier hook destroyed.
    std::vector<Ref<SceneObject>> refs(changed.begin(), changed.end());
    for (const auto& r : refs) {
        SceneObject* x = r.get();
        if (!x) continue;
        // Walk by index: hooks may add components to the object.
        for (std::size_t i = 0; i < x->componentCount() && r; ++i) {
            auto* b = dynamic_cast<Behaviour*>(x->GetComponentAt(i));
            if (!b) continue;
            // Reads the state now and not the one collected, because an earlier hook may have
            // switched the object again.
            if (x->activeInHierarchy())
                AwakeAndEnable(*b);
            else
                Disable(*b);
        }
    }
}

void SceneRuntime::Activate(SceneObject& root) {
    RefreshActive(root);
}
void SceneRuntime::Deactivate(SceneObject& root) {
    RefreshActive(root);
}

// Only marks and queues the object; nothing is destroyed in this call.
void SceneRuntime::QueueDestroy(Object& o) {
    o.MarkDestroyPending();
    R().pendingDestroy.emplace_back(&o);
}

void SceneRuntime::AddToLists(Behaviour& b) {
    auto& r = R();
    const ComponentTypeInfo& info = b.typeInfo();
    AddTo(r.update, b.updateIndex_, &b, info.update);
    AddTo(r.late, b.lateIndex_, &b, info.lateUpdate);
    AddTo(r.fixed, b.fixedIndex_, &b, info.fixedUpdate);
}

// Writes to the record of the type, so behaviours of that type are no longer added to this list.
// Of those already listed, only this one is removed.
void SceneRuntime::DropEmptyHook(Behaviour& b, int which) {
    if (!b.typeInfo_) return;
    // The record is a mutable static; only its hook states are written.
    auto& info = const_cast<ComponentTypeInfo&>(*b.typeInfo_);
    auto& r = R();
    switch (which) {
        case 0:
            info.update = ComponentTypeInfo::Hook::Empty;
            RemoveFrom(r.update, b.updateIndex_);
            break;
        case 1:
            info.lateUpdate = ComponentTypeInfo::Hook::Empty;
            RemoveFrom(r.late, b.lateIndex_);
            break;
        default:
            info.fixedUpdate = ComponentTypeInfo::Hook::Empty;
            RemoveFrom(r.fixed, b.fixedIndex_);
            break;
    }
}

void SceneRuntime::RemoveFromLists(Behaviour& b) {
    auto& r = R();
    RemoveFrom(r.update, b.updateIndex_);
    RemoveFrom(r.late, b.lateIndex_);
    RemoveFrom(r.fixed, b.fixedIndex_);
}

// Scene.

const std::vector<Transform*>& Scene::roots() {
    return R().roots;
}

std::vector<SceneObject*> Scene::GetRootObjects() {
    std::vector<SceneObject*> out;
    out.reserve(R().roots.size());
    for (Transform* t : R().roots) out.push_back(t->sceneObject());
    return out;
}

std::size_t Scene::objectCount() {
    return R().objects.size();
}

void Scene::LoadEmptyScene() {
    // Gathered first, because destroying objects changes the root list.
    std::vector<Ref<SceneObject>> doomed;
    for (Transform* t : R().roots)
        if (!t->sceneObject()->dontDestroyOnLoad()) doomed.emplace_back(t->sceneObject());
    for (const auto& r : doomed) Object::DestroyImmediate(r.get());
}

void Scene::ResetForTests() {
    auto& r = R();
    while (!r.roots.empty()) Object::DestroyImmediate(r.roots.back()->sceneObject());
    while (!r.assets.empty()) Object::DestroyImmediate(r.assets.back().get());
    // Anything left (objects never rooted) goes without hooks.
    for (auto& o : r.objects) SceneRuntime::Bury(std::move(o));
    r.objects.clear();
    RoutineRunner::ResetForTests();
    r.update.clear();
    r.late.clear();
    r.fixed.clear();
    r.listsDirty = false;
    r.running = nullptr;
    r.joining.clear();
    r.pendingStart.clear();
    r.pendingDestroy.clear();
    r.phase = FramePhase::Idle;
    // Runs the destructors of what was buried above, once the lists no longer point at any of it.
    SceneRuntime::FlushGraveyard();
    SceneManager::ResetForTests();
    Time::ResetForTests();
    Input::ResetForTests();
}

void SceneRuntime::RunStart(Behaviour& b) {
    b.startQueued_ = false;
    // A behaviour disabled while queued is passed over. Its queue flag is already cleared, so the
    // next enabling queues it again.
    if (!b.live_ || b.started_) return;
    b.started_ = true;
    Ref<Behaviour> self(&b);
    Guarded(&b, [&] { b.Start(); });
    // If Start disabled and enabled the behaviour again, it is already listed, and AddTo leaves it
    // alone because its index is no longer -1.
    if (self && b.live_) AddToLists(b);
}

}  // namespace Engine
