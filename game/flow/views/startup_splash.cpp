/*
 * Plays the splash's part in the start-up: the started event begins a hold, the hold ends in a
 * fade, and the end of the fade announces completion and destroys the splash object. Awake
 * connects both ends of that chain and OnDestroy takes them apart.
 */
#include "game/flow/views/startup_splash.h"

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

void StartupSplash::Awake() {
    if (!gameComponents || !gameComponents->components())
        throw Engine::NullReferenceException("gameComponents");
    if (!fade) throw Engine::NullReferenceException("fade");
    eventDispatcher_ = &gameComponents->components()->Get<Tavrix::EventDispatcher>();
    Tavrix::EventDispatcherExtensions::Register(
        *eventDispatcher_.value(), SplashScreenEvent::SPLASH_SCREEN_STARTED,
        Tavrix::EventListener(this, &StartupSplash::OnSplashStarted));
    fade->onComplete.Add(Engine::Delegate<void()>(this, &StartupSplash::OnFadeComplete));
    // Set last, so OnDestroy undoes the registrations only if Awake got through all of them.
    listening_ = true;
}

void StartupSplash::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    // The delegate is built anew from the same object and method, which is what matches it to the
    // one added in Awake.
    if (Tavrix::TweenCanvasGroupAlpha* tween = fade.get())
        tween->onComplete.Remove(Engine::Delegate<void()>(this, &StartupSplash::OnFadeComplete));
    // The registry goes with the start-up; what it held is gone by then.
    if (gameComponents && gameComponents->components())
        eventDispatcher_.value()->Unregister(SplashScreenEvent::SPLASH_SCREEN_STARTED,
                                             Tavrix::EventListener(this, &StartupSplash::OnSplashStarted));
}

void StartupSplash::OnSplashStarted(Tavrix::Event&) { StartCoroutine(FadeAfterHold()); }

Engine::Routine StartupSplash::FadeAfterHold() {
    co_await Engine::WaitForSeconds(holdSeconds);
    // Read again after the wait, as the tween may have gone during the hold.
    if (Tavrix::TweenCanvasGroupAlpha* tween = fade.get()) tween->StartIn(false);
}

void StartupSplash::OnFadeComplete() {
    Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_.value(),
                                                SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
    // Comes after the dispatch, so the splash object still exists while the listeners handle the
    // completion.
    Engine::Object::Destroy(sceneObject());
}

// Points a cloned splash at the fade that the clone map gives for the original's.
void StartupSplash::RemapReferences(const Engine::CloneMap& map) { fade = map.Remap(fade); }

}  // namespace Charadix
