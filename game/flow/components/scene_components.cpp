/*
 * Ties scene objects to the shared registry and its event dispatcher as they wake. The registerer
 * adds listed components to the registry and later removes just the ones it added. The click
 * component takes its dispatcher from the provider's registry once, in Awake, so the dispatcher
 * has to be registered by then. The popup set-up works within its own scene object, handing over
 * tweens before it initialises anything.
 */
#include "game/flow/components/scene_components.h"

#include <memory>

#include "engine/core/errors.h"
#include "framework/foundation/scene/transform_extension.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/presentation/popups/popup_tween_providers.h"
#include "framework/services/events/event_dispatcher.h"

namespace Charadix {

void GameComponentRegisterer::Awake() {
    if (!componentProvider) throw Engine::ArgumentNullException("componentProvider");
    Tavrix::GameComponents* registry = componentProvider->components();
    if (!registry) throw Engine::NullReferenceException("The components provider holds no registry.");
    for (const Engine::Ref<Engine::Component>& component : components) {
        Engine::Component* live = component.get();
        if (!live) continue;
        const Engine::Type& type = Engine::TypeOf(*live);
        // This also settles duplicates in the list: of two components with the same run-time type,
        // the first is registered and the second skipped.
        if (registry->IsTypeRegistered(type)) continue;
        registry->Register(live, {&type});
        // Recorded only after registering, so OnDestroy leaves alone a type that someone else had
        // put in.
        assignedComponents_.push_back(component);
    }
}

void GameComponentRegisterer::OnDestroy() {
    // At teardown the provider or its registry may already be gone, and then there is nothing to
    // take out.
    if (!componentProvider || !componentProvider->components()) return;
    for (const Engine::Ref<Engine::Component>& component : assignedComponents_)
        if (Engine::Component* live = component.get()) componentProvider->Unregister(live);
    assignedComponents_.clear();
}

void GameComponentRegisterer::RemapReferences(const Engine::CloneMap& map) {
    for (auto& component : components) component = map.Remap(component);
}

void DispatchEventOnClick::Awake() {
    if (!componentsProvider) throw Engine::NullReferenceException("componentsProvider");
    if (eventName.empty()) throw Engine::NullReferenceException("eventName");
    button_ = Engine::Ref<Engine::Button>(
        Tavrix::TransformExtension::GetRequiredComponent<Engine::Button>(sceneObject()));
    Tavrix::GameComponents* registry = componentsProvider->components();
    if (!registry) throw Engine::NullReferenceException("The components provider holds no registry.");
    eventDispatcher_ = &registry->Get<Tavrix::IEventDispatcher>();
}

void DispatchEventOnClick::OnEnable() {
    // The flag keeps a repeated enable from adding a second listener, which would raise the event
    // twice per click.
    if (listening_ || !button()) return;
    button()->onClick().AddListener(Engine::Delegate<void()>(this, &DispatchEventOnClick::OnClick));
    listening_ = true;
}

void DispatchEventOnClick::OnDisable() {
    if (!listening_) return;
    // Cleared before the button is looked up, so the state is right even when the button was
    // destroyed first.
    listening_ = false;
    if (Engine::Button* b = button())
        b->onClick().RemoveListener(Engine::Delegate<void()>(this, &DispatchEventOnClick::OnClick));
}

void DispatchEventOnClick::RemapReferences(const Engine::CloneMap& map) {
    componentsProvider = map.Remap(componentsProvider);
}

void DispatchEventOnClick::OnClick() {
    if (eventDispatcher_.value())
        Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_.value(), eventName);
}

void PopupManagerSetup::Awake() {
    // Both lookups come before any change, so a missing component throws while the manager is
    // still untouched.
    auto* manager = Tavrix::TransformExtension::GetRequiredComponent<Tavrix::PopupManager>(sceneObject());
    auto* factory = Tavrix::TransformExtension::GetRequiredComponent<Tavrix::PopupFactory>(sceneObject());
    manager->popupShadowTweenProvider = std::make_shared<Tavrix::LinearPopupShadowTweenProvider>(
        popupShadowFadeInDuration, popupShadowFadeOutDuration);
    manager->popupTweenProvider = std::make_shared<Tavrix::CurveBasedTweenPopupProvider>(
        popupMoveInCurve, popupMoveOutCurve, popupMoveInDuration, popupMoveOutDuration);
    // The manager has both tween providers by now, and the factory receives it only once it is
    // initialised.
    manager->Initialize();
    factory->Initialize(manager);
}

}  // namespace Charadix
