#pragma once
// The loading and splash view's component: the splash picture, the
// progress ring that follows the loading's "LOADING_STARTED",
// "LOADING_PROGRESS" and "LOADING_COMPLETE", the first-launch notice shown
// in its place on a first launch, and the slide away above the screen when
// the menu takes over. Found through the registry.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/common/components_provider.h"
#include "game/flow/views/radial_fill_image.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class UIInitLoader : public Engine::Behaviour {
  public:
    // Scene-set.
    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<Engine::SceneObject> loadingCircle;
    Engine::Ref<RadialFillImage> loadingCircleFill;
    Engine::Ref<Tavrix::TweenAnchoredPosition> hideTween;
    std::vector<Engine::Ref<Engine::SceneObject>> firstLaunchElements;
    Engine::Ref<Engine::Image> splashImage;
    Engine::Ref<Engine::Sprite> defaultSplash;
    Engine::Ref<Engine::SceneObject> debugPanel;

    // Set by code: runs when the slide away has ended.
    Engine::Delegate<void()> onHideAnimationComplete;

    // The first-launch notice shown, the ring hidden.
    void SetForFirstLaunch();
    void DisableFirstLaunch();
    // Slides the view off above its parent; at the end its object is
    // hidden, onHideAnimationComplete runs, and the debug panel is hidden.
    void HideAnimated();
    void DestroyLoader();

    bool listening() const noexcept { return listening_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnLoadingStarted(Tavrix::Event& event);
    void OnLoadingProgress(Tavrix::Event& event);
    void OnLoadingComplete(Tavrix::Event& event);
    void OnHideComplete();
    void StopListening();

    Engine::NotCloned<Tavrix::EventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> listening_ = false;
};

}  // namespace Charadix
