#pragma once
// The scene's shared run-time state, for the two files that drive it:
// scene.cpp (ownership, roots, activation, the hook lists) and
// frame_driver.cpp (the frame's phases). Not for use elsewhere.

#include <exception>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine::SceneDetail {

struct RuntimeState {
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Transform*> roots;
    std::vector<std::unique_ptr<Object>> assets;
    std::vector<std::unique_ptr<Object>> graveyard;

    // The started, enabled behaviours per hook. A removed entry becomes the
    // hole (a behaviour whose hooks do nothing) until the end of the frame,
    // so the running loop never tests an entry.
    std::vector<Behaviour*> update, late, fixed;
    Behaviour* hole = nullptr;
    bool listsDirty = false;
    // While a list runs it must not reallocate: additions wait here, with
    // index -2 - k, and join the list when its phase ends.
    const std::vector<Behaviour*>* running = nullptr;
    std::vector<Behaviour*> joining;
    std::vector<Ref<Behaviour>> pendingStart, startBatch;
    std::vector<Ref<Object>> pendingDestroy, destroyBatch;

    FramePhase phase = FramePhase::Idle;
    CallbackList<> polls;
};

// Never destroyed: at exit, objects would otherwise be torn down after the
// statics they release their slots into.
RuntimeState& R();

// Runs f, logging what it throws against the context object.
template <class F>
void Guarded(Object* context, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogCurrentException(context);
    }
}

}  // namespace Engine::SceneDetail
