/*
 * Keeps the loading view in step with the loading and then slides it away. Awake finds the event
 * dispatcher through the registry and subscribes the three loading handlers; they reset and fill
 * the ring until the complete event unsubscribes them. The first-launch calls and HideAnimated
 * come from outside. HideAnimated hands over to the tween, whose completion returns to
 * OnHideComplete, where the view is hidden and the caller told.
 */
#include "game/flow/views/ui_init_loader.h"

#include "engine/core/errors.h"
#include "framework/foundation/scene/transform_extension.h"
#include "framework/presentation/screen/screen_position_util.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

namespace {

// The loading circle sits this far above its parent's pivot.
constexpr float kLoadingCircleY = 100;

}  // namespace

// The picture and the circle's place need no registry, so they are set first. If the registry is
// missing, the throw comes before listening_ is set and StopListening then has nothing to undo.
void UIInitLoader::Awake() {
    if (Engine::Image* splash = splashImage.get()) splash->setSprite(defaultSplash.get());
    if (Engine::SceneObject* circle = loadingCircle.get())
        Tavrix::TransformExtension::SetLocalPositionY(circle->transform(), kLoadingCircleY);
    if (!gameComponents || !gameComponents->components())
        throw Engine::NullReferenceException("gameComponents");
    Tavrix::EventDispatcher& dispatcher = gameComponents->components()->Get<Tavrix::EventDispatcher>();
    eventDispatcher_ = &dispatcher;
    using Tavrix::EventListener;
    Tavrix::EventDispatcherExtensions::Register(
        dispatcher, LoadingEvent::LOADING_PROGRESS, EventListener(this, &UIInitLoader::OnLoadingProgress));
    Tavrix::EventDispatcherExtensions::Register(
        dispatcher, LoadingEvent::LOADING_STARTED, EventListener(this, &UIInitLoader::OnLoadingStarted));
    Tavrix::EventDispatcherExtensions::Register(
        dispatcher, LoadingEvent::LOADING_COMPLETE, EventListener(this, &UIInitLoader::OnLoadingComplete));
    listening_ = true;
}

// Reached from both the complete event and OnDestroy, so the flag turns the second call into a
// no-op. The listeners are rebuilt from the same object and methods that Awake registered.
void UIInitLoader::StopListening() {
    if (!listening_) return;
    // Cleared before the registry check, so listening() answers false even when there is nothing
    // left to unregister from.
    listening_ = false;
    // The registry goes with the start-up; what it held is gone by then.
    if (!gameComponents || !gameComponents->components()) return;
    Tavrix::EventDispatcher* dispatcher = eventDispatcher_;
    using Tavrix::EventListener;
    dispatcher->Unregister(LoadingEvent::LOADING_PROGRESS,
                           EventListener(this, &UIInitLoader::OnLoadingProgress));
    dispatcher->Unregister(LoadingEvent::LOADING_STARTED,
                           EventListener(this, &UIInitLoader::OnLoadingStarted));
    dispatcher->Unregister(LoadingEvent::LOADING_COMPLETE,
                           EventListener(this, &UIInitLoader::OnLoadingComplete));
}

void UIInitLoader::OnDestroy() { StopListening(); }

void UIInitLoader::OnLoadingStarted(Tavrix::Event&) {
    if (Engine::SceneObject* circle = loadingCircle.get()) circle->SetActive(true);
    if (RadialFillImage* fill = loadingCircleFill.get()) fill->setFillAmount(0);
}

void UIInitLoader::OnLoadingProgress(Tavrix::Event& event) {
    // Handlers receive the base event type; an event of another type under this name leaves the
    // ring as it was.
    auto* loading = dynamic_cast<LoadingEvent*>(&event);
    if (!loading) return;
    if (RadialFillImage* fill = loadingCircleFill.get()) fill->setFillAmount(loading->progress);
}

void UIInitLoader::OnLoadingComplete(Tavrix::Event&) { StopListening(); }

void UIInitLoader::SetForFirstLaunch() {
    for (const auto& element : firstLaunchElements)
        if (Engine::SceneObject* live = element.get()) live->SetActive(true);
    if (Engine::SceneObject* circle = loadingCircle.get()) circle->SetActive(false);
}

// Leaves the loading circle hidden; the next LOADING_STARTED shows it again, as long as this
// component still listens.
void UIInitLoader::DisableFirstLaunch() {
    for (const auto& element : firstLaunchElements)
        if (Engine::SceneObject* live = element.get()) live->SetActive(false);
}

// The end height is worked out at each call from the current layout, so it suits the window's
// present size. Just y is replaced: with the x of 0 given by BuildInitLoaderView at both ends, the
// slide is straight up.
void UIInitLoader::HideAnimated() {
    Tavrix::TweenAnchoredPosition* tween = hideTween.get();
    if (!tween) throw Engine::NullReferenceException("hideTween");
    // Added before StartIn, so the handler is in place however soon the tween ends.
    tween->onComplete.Add(Engine::Delegate<void()>(this, &UIInitLoader::OnHideComplete));
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(tween->transform());
    auto* parent = rect && rect->parent()
                       ? Engine::ComponentCast<Engine::RectTransform>(rect->parent())
                       : nullptr;
    // Without a rect or a parent rect the tween still starts, towards the end position it already
    // had.
    if (rect && parent)
        tween->endPosition.y = Tavrix::ScreenPositionUtil::GetOffScreenPosition(rect, parent, true);
    tween->StartIn(false);
}

void UIInitLoader::OnHideComplete() {
    // Once per slide: a later HideAnimated adds it again.
    if (Tavrix::TweenAnchoredPosition* tween = hideTween.get()) {
        tween->onComplete.Remove(Engine::Delegate<void()>(this, &UIInitLoader::OnHideComplete));
        // BuildInitLoaderView puts the tween on the view's root, so this hides the whole view.
        tween->sceneObject()->SetActive(false);
    }
    if (onHideAnimationComplete) onHideAnimationComplete();
    if (Engine::SceneObject* panel = debugPanel.get()) panel->SetActive(false);
}

// Destroys the scene object this component sits on, not just the component.
void UIInitLoader::DestroyLoader() { Engine::Object::Destroy(sceneObject()); }

// The registry and the default sprite are not passed through the map; the references remapped here
// are to scene objects and their components.
void UIInitLoader::RemapReferences(const Engine::CloneMap& map) {
    loadingCircle = map.Remap(loadingCircle);
    loadingCircleFill = map.Remap(loadingCircleFill);
    hideTween = map.Remap(hideTween);
    for (auto& element : firstLaunchElements) element = map.Remap(element);
    splashImage = map.Remap(splashImage);
    debugPanel = map.Remap(debugPanel);
}

}  // namespace Charadix
