/*
 * Runs the splash from its start event to its removal as a chain of callbacks. Awake subscribes to
 * the start event and to the tween's completion; the event starts a coroutine that holds and then
 * starts the tween, and the tween's end announces completion and destroys the object. OnDestroy
 * undoes both subscriptions.
 */
#include "game/menu/controller/ui_splash_screen.h"

#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

void UISplashScreen::Awake() {
    if (gameComponents && gameComponents->components())
        eventDispatcher_ = gameComponents->components()->TryGet<Tavrix::EventDispatcher>();
    if (Tavrix::EventDispatcher* d = eventDispatcher_.value())
        d->Register(SplashScreenEvent::SPLASH_SCREEN_STARTED,
                    Tavrix::EventListener(this, &UISplashScreen::OnSplashStarted), 0);
    if (Tavrix::TweenImageColor* tween = tweenColor.get())
        tween->onComplete.Add(Engine::Delegate<void()>(this, &UISplashScreen::OnTweenComplete));
}

void UISplashScreen::OnDestroy() {
    // Removal names the same object and method as the Add in Awake, which is how the matching
    // entry is found.
    if (Tavrix::TweenImageColor* tween = tweenColor.get())
        tween->onComplete.Remove(Engine::Delegate<void()>(this, &UISplashScreen::OnTweenComplete));
    if (Tavrix::EventDispatcher* d = eventDispatcher_.value())
        d->Unregister(SplashScreenEvent::SPLASH_SCREEN_STARTED,
                      Tavrix::EventListener(this, &UISplashScreen::OnSplashStarted));
    eventDispatcher_ = nullptr;
}

void UISplashScreen::OnSplashStarted(Tavrix::Event&) { StartCoroutine(FadeAfterHold()); }

Engine::Routine UISplashScreen::FadeAfterHold() {
    // The wait suspends only this coroutine, so the event's dispatch returns without being held
    // up.
    co_await Engine::WaitForSeconds(kHoldSeconds);
    if (Tavrix::TweenImageColor* tween = tweenColor.get()) tween->StartIn(false);
}

void UISplashScreen::OnTweenComplete() {
    if (Tavrix::EventDispatcher* d = eventDispatcher_.value())
        Tavrix::EventDispatcherExtensions::Dispatch(*d, SplashScreenEvent::SPLASH_SCREEN_COMPLETE);
    // Destroyed after the completion event is dispatched, while the dispatcher pointer is still
    // set.
    Engine::Object::Destroy(sceneObject());
}

}  // namespace Charadix
