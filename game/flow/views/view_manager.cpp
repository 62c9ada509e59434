/*
 * Shows one named view at a time by switching scene objects on and off. Initialize hides
 * everything once, then LoadView finds a view by name, swaps it with the current one and returns a
 * request already settled.
 */
#include "game/flow/views/view_manager.h"

namespace Charadix {

void SimpleViewManager::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    if (Engine::SceneObject* shownFirst = loader.get()) shownFirst->SetActive(false);
    for (const auto& view : views)
        if (Engine::SceneObject* live = view.get()) live->SetActive(false);
}

std::shared_ptr<Tavrix::AsyncRequest> SimpleViewManager::LoadView(std::string_view name) {
    // Runs the one-time hiding now if Awake has not; otherwise a later Awake would hide the view
    // shown here.
    Initialize();
    auto request = std::make_shared<Tavrix::AsyncRequest>();
    Engine::SceneObject* found = nullptr;
    for (const auto& view : views) {
        Engine::SceneObject* live = view.get();
        if (live && live->name() == name) {
            found = live;
            break;
        }
    }
    if (!found) {
        request->NotifyFailed("Invalid view name: '" + std::string(name) + "'.");
        return request;
    }
    Engine::SceneObject* previous = currentView();
    // Loading the view already shown leaves it active, without an off-and-on.
    if (previous && previous != found) previous->SetActive(false);
    found->SetActive(true);
    currentView_ = Engine::Ref<Engine::SceneObject>(found);
    request->NotifySucceed();
    return request;
}

void SimpleViewManager::RemapReferences(const Engine::CloneMap& map) {
    loader = map.Remap(loader);
    for (auto& view : views) view = map.Remap(view);
}

}  // namespace Charadix
