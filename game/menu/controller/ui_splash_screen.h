#pragma once
// The colour fade of the start-up splash: on "SPLASH_SCREEN_STARTED" it
// waits a second, runs its colour tween in, then says
// "SPLASH_SCREEN_COMPLETE" and removes its own object.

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

class UISplashScreen : public Engine::Behaviour {
  public:
    UISplashScreen() = default;
    UISplashScreen(const UISplashScreen& o)
        : Engine::Behaviour(o), tweenColor(o.tweenColor), gameComponents(o.gameComponents) {}
    UISplashScreen& operator=(const UISplashScreen& o) {
        tweenColor = o.tweenColor;
        gameComponents = o.gameComponents;
        return *this;
    }

    Engine::Ref<Tavrix::TweenImageColor> tweenColor;
    Engine::Ref<ComponentsProvider> gameComponents;
    static constexpr float kHoldSeconds = 1.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override { tweenColor = map.Remap(tweenColor); }

  private:
    void OnSplashStarted(Tavrix::Event& event);
    void OnTweenComplete();
    Engine::Routine FadeAfterHold();

    Engine::NotCloned<Tavrix::EventDispatcher*> eventDispatcher_ = nullptr;
};

}  // namespace Charadix
