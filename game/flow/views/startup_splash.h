#pragma once
// The splash over the loading view at start-up: when the start state
// announces "SPLASH_SCREEN_STARTED" it holds for a second, fades out, says
// "SPLASH_SCREEN_COMPLETE" and removes itself. The menus' own splash fade
// may take its place once they have one.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/common/components_provider.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class StartupSplash : public Engine::Behaviour {
  public:
    // Scene-set: the registry, and the fade (its IN part hides the splash).
    Engine::Ref<ComponentsProvider> gameComponents;
    Engine::Ref<Tavrix::TweenCanvasGroupAlpha> fade;
    float holdSeconds = 1.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnSplashStarted(Tavrix::Event& event);
    void OnFadeComplete();
    Engine::Routine FadeAfterHold();

    Engine::NotCloned<Tavrix::EventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> listening_ = false;
};

}  // namespace Charadix
