/*
 * Moves from one scene to the next, with a loading scene in between when one is named. OnEnter
 * leads to LoadNextScene, after a short delay if a loading scene was opened, and a loader
 * component then reports back through OnLoadProgress and OnLoadCompleted. From there OnUpdate
 * takes over, driven by flags: it starts the initializer, waits for it and for the minimum time,
 * then performs onComplete. A load that is not additive skips all of that and finishes by a
 * delayed call.
 */
#include "game/flow/sample/load_next_scene_state.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/errors.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/action_manager.h"

namespace Charadix::Sample {

using Engine::SceneManager;

namespace {

// The first initializer on an object active in the open scenes, in root order.
SceneInitializer* FindSceneInitializer() {
    for (Engine::Transform* root : Engine::Scene::roots()) {
        Engine::SceneObject* o = root->sceneObject();
        // A root marked for destruction can still be listed, and its initializer must not be
        // picked.
        if (o->destroyPending()) continue;
        if (auto* found = o->GetComponentInChildren<SceneInitializer>()) return found;
    }
    return nullptr;
}

}  // namespace

LoadNextSceneState::LoadNextSceneState(Tavrix::StateMachine* machine, std::string stateName,
                                       std::string loadingScene, std::string loadedScene,
                                       bool additive, float loadWeight, float initWeight,
                                       Tavrix::GameComponents* components)
    : Tavrix::State(machine, std::move(stateName)),
      loadingSceneName(std::move(loadingScene)),
      loadedSceneName(std::move(loadedScene)),
      loadAdditevly(additive),
      gameComponents(components) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    const float total = loadWeight + initWeight;
    // Splits the first 0.95 of the bar by weight: weights 3 and 1 give 0.7125 and 0.2375. When the
    // weights add up to 0 the load takes the whole 0.95, which avoids dividing by zero.
    sceneLoadingProgressFactor = total > 0 ? loadWeight / total * 0.95f : 0.95f;
    initProgressFactor = total > 0 ? initWeight / total * 0.95f : 0;
}

void LoadNextSceneState::OnEnter() {
    Tavrix::State::OnEnter();
    if (loadingSceneName.empty()) {
        LoadNextScene();
        return;
    }
    SceneManager::LoadScene(loadingSceneName, Engine::LoadSceneMode::Single);
    // The state may have been left during the delay, so the callback checks IsActive before it
    // loads anything.
    Tavrix::Delayed::Call(kNextSceneDelay, Tavrix::Call::Delegate::Bound(this, [this] {
                              if (IsActive()) LoadNextScene();
                          }));
}

void LoadNextSceneState::FindLoadingScreen() {
    loadingScreen = gameComponents->TryGet<LoadingProgressScreen>();
}

void LoadNextSceneState::LoadNextScene() {
    // Looked up only now, after the delay, so that a screen belonging to the loading scene has had
    // time to reach the registry. Without one, Show does nothing.
    FindLoadingScreen();
    // On this path loadingComplete stays false, so OnUpdate keeps returning early and no
    // initializer, progress or minimum time applies.
    if (!loadAdditevly) {
        SceneManager::LoadScene(loadedSceneName, Engine::LoadSceneMode::Single);
        Tavrix::Delayed::Call(kNextSceneDelay, Tavrix::Call::Delegate::Bound(this, [this] {
                                  if (IsActive() && onComplete) onComplete->Perform();
                              }));
        return;
    }
    Engine::SceneObject* object = Engine::SceneObject::Create("Loading Object");
    loadingObject = object;
    auto* loader = object->AddComponent<AsyncSceneLoadingComponent>();
    loader->onLoadingProgress = {this, &LoadNextSceneState::OnLoadProgress};
    loader->onLoadingComplete = {this, &LoadNextSceneState::OnLoadCompleted};
    loader->Load(loadedSceneName);
    // The minimum time runs from here, so the delay before the load is not part of it.
    loadTimeStart = Engine::Time::time();
    loadingComplete = false;
    initializationComplete = false;
    initializationStarted = false;
    audioListenersFixed = false;
}

void LoadNextSceneState::OnLoadProgress(float progress) {
    Show(sceneLoadingProgressFactor * progress);
}

void LoadNextSceneState::OnLoadCompleted() {
    loadingComplete = true;
    OnLoadProgress(1);
    initializationStarted = false;
}

void LoadNextSceneState::OnInitProgress(float progress) {
    Show(sceneLoadingProgressFactor + initProgressFactor * progress);
}

void LoadNextSceneState::OnUpdate() {
    Tavrix::State::OnUpdate();
    if (!loadingComplete) return;
    if (!initializationStarted) {
        // Set before the initializer starts, so later updates do not start it again. If it
        // finishes within StartInitialization, this same update carries on past the check below.
        initializationStarted = true;
        if (SceneInitializer* initializer = FindSceneInitializer()) {
            initializer->onProgress = {this, &LoadNextSceneState::OnInitProgress};
            initializer->onFinish =
                Engine::Delegate<void()>::Bound(this, [this] { initializationComplete = true; });
            initializer->StartInitialization();
        } else {
            Show(sceneLoadingProgressFactor + initProgressFactor);
            initializationComplete = true;
        }
    }
    if (!initializationComplete) return;
    // The time spent loading and initialising counts as waiting. With a minimum of 2 seconds, 1
    // second shows 0.975, while a load that took 3 shows 1 and ends in this update.
    const float waited = Engine::Time::time() - loadTimeStart;
    // The wait's share never shows past a whole.
    Show(std::min(0.95f + 0.05f * waited / minLoadingTime, 1.0f));
    if (!audioListenersFixed) {
        audioListenersFixed = true;
        UseLoadingSceneListeners(true);
    }
    if (waited > minLoadingTime) {
        // Clearing the flag makes later updates return early, so onComplete is performed once per
        // load. The listeners are switched before the unload, while the active scene is still the
        // one they are compared with.
        loadingComplete = false;
        UseLoadingSceneListeners(false);
        if (!loadingSceneName.empty()) SceneManager::UnloadScene(loadingSceneName);
        if (onComplete) onComplete->Perform();
    }
}

void LoadNextSceneState::Show(float progress) {
    if (loadingScreen) loadingScreen->SetProgress(progress);
}

void LoadNextSceneState::UseLoadingSceneListeners(bool useLoadingScene) {
    const Engine::SceneHandle active = SceneManager::GetActiveScene();
    for (Engine::Transform* root : Engine::Scene::roots()) {
        for (Engine::AudioListener* listener :
             root->sceneObject()->GetComponentsInChildren<Engine::AudioListener>()) {
            // With true the active scene's listeners are on and the others off; with false it is
            // the reverse.
            const bool inActive = SceneManager::SceneOf(listener->sceneObject()) == active;
            listener->setEnabled(inActive == useLoadingScene);
        }
    }
}

}  // namespace Charadix::Sample
