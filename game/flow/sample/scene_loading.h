#pragma once
// The pieces a scene-loading state works with: the component that loads a
// scene additively over frames and reports its progress, the loading
// screen that shows that progress, and the base of a scene's own
// initialisation, which a loaded scene may carry.

#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/common/components_provider.h"
#include "game/flow/sample/sample_screens.h"

namespace Charadix::Sample {

// Loads a scene beside the open ones: its routine starts 0.1 s after Load,
// then once per frame (at the end of the frame) it reports the load's
// progress, at most 0.9, lets the scene activate once it is built, and
// reports completion when the scene is loaded.
class AsyncSceneLoadingComponent : public Engine::Behaviour {
  public:
    static constexpr float kStartDelay = 0.1f;

    Engine::Delegate<void(float)> onLoadingProgress;
    Engine::Delegate<void()> onLoadingComplete;
    bool loadingComplete = false;

    // An unregistered name raises ArgumentException naming "sceneName"
    // when the routine starts (it is logged then).
    void Load(const std::string& sceneName);

  private:
    void StartLoading(std::string sceneName);
};

// The loading screen: "LOADING..." with the whole percent, and a bar.
// Registered in the registry under its own type while it lives.
class LoadingProgressScreen : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentProvider;
    Engine::Ref<Engine::Text> loadingText;      // optional
    Engine::Ref<SampleProgressBar> loadingSlider;  // optional

    void SetProgress(float progress);
    // The last value shown.
    float progress() const noexcept { return progress_; }

  protected:
    // ArgumentNullException naming "componentProvider" without a provider.
    void Awake() override;
    void OnDestroy() override;

  private:
    float progress_ = 0;
    bool registered_ = false;
};

// A loaded scene's own start-up work, which the scene-loading state (or a
// starter on the same object) runs before the scene counts as ready.
class SceneInitializer : public Engine::Behaviour {
  public:
    Engine::Delegate<void(float)> onProgress;
    Engine::Delegate<void()> onFinish;

    virtual void StartInitialization() = 0;
    void Finish() {
        if (onFinish) onFinish();
    }
};

}  // namespace Charadix::Sample
