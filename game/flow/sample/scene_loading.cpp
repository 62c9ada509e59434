/*
 * Loads a scene additively in a coroutine and shows progress on a separate screen. Load waits a
 * short delay, then the routine polls the operation frame by frame and calls the delegates until
 * loadingComplete is set. Nothing here links the two classes: the reported share has to be passed
 * to SetProgress by whoever subscribes.
 */
#include "game/flow/sample/scene_loading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_manager.h"
#include "framework/presentation/actions/action_manager.h"

namespace Charadix::Sample {

namespace {

// The name is taken by value so that the coroutine owns it after StartLoading has returned.
Engine::Routine LoadingRoutine(AsyncSceneLoadingComponent* self, std::string sceneName) {
    std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    while (!self->loadingComplete) {
        co_await Engine::WaitForEndOfFrame();
        // Progress is scaled so that 0.9, where the scene counts as built, would be 1: 0.45
        // reports 0.5, while 0.81 and above stay at the 0.9 cap.
        const float share = std::min(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f), 0.9f);
        if (self->onLoadingProgress) self->onLoadingProgress(share);
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        if (load->isDone()) {
            if (self->onLoadingComplete) self->onLoadingComplete();
            // Set after the callback, so onLoadingComplete still sees false; it also ends the
            // loop.
            self->loadingComplete = true;
        }
    }
}

}  // namespace

void AsyncSceneLoadingComponent::Load(const std::string& sceneName) {
    // Without this reset a second Load would find the flag still true and its routine would skip
    // the loop.
    loadingComplete = false;
    Tavrix::Delayed::Call(
        kStartDelay,
        Tavrix::Call::Delegate::Bound(this, [this, sceneName] { StartLoading(sceneName); }),
        sceneObject());
}

void AsyncSceneLoadingComponent::StartLoading(std::string sceneName) {
    StartCoroutine(LoadingRoutine(this, std::move(sceneName)));
}

void LoadingProgressScreen::Awake() {
    if (!componentProvider) throw Engine::ArgumentNullException("componentProvider");
    if (Tavrix::GameComponents* registry = componentProvider->components()) {
        registry->Register(this);
        // Remembers that a registry was there, so OnDestroy does not unregister a screen that was
        // never registered.
        registered_ = true;
    }
    SetProgress(0);
}

void LoadingProgressScreen::OnDestroy() {
    if (!registered_ || !componentProvider) return;
    if (Tavrix::GameComponents* registry = componentProvider->components())
        registry->Unregister(this);
    registered_ = false;
}

// The percent is rounded down, so 0.456 reads 45%. The value is kept even when neither text nor
// slider is set.
void LoadingProgressScreen::SetProgress(float progress) {
    progress_ = progress;
    if (loadingText)
        loadingText->setText("LOADING..." +
                             std::to_string(static_cast<int>(std::floor(progress * 100))) + "%");
    if (loadingSlider) loadingSlider->SetValue(progress);
}

}  // namespace Charadix::Sample
