#pragma once
// The sample's scenes, built by code in the game's look and registered by
// name: a boot scene whose starter enters "start", the loading scene, the
// main menu, the level selector and the gameplay. Every scene but the
// loading one carries a starter for its own state, so a developer can open
// it on its own; reached through the flow, its starter only joins the flow
// already running. Each scene has its audio listener.

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/common/components_provider.h"
#include "game/flow/sample/sample_screens.h"

namespace Charadix::Sample {

// The provider every sample scene hands its components: one asset for the
// process, made on first need (and again once a test reset destroyed it).
ComponentsProvider* SampleProvider();

// Registers the five scene builders under SampleScenes' names; the
// names registered already are left alone.
void RegisterSampleScenes();

// Beside the gameplay scene's popup manager and factory: their slide, the
// result popup's template, and both in the registry while they live.
class SamplePopups : public SelfRegistered {
  public:
    Engine::Ref<Tavrix::PopupManager> popupManager;
    Engine::Ref<Tavrix::PopupFactory> popupFactory;
    // Kept inactive.
    Engine::Ref<Engine::SceneObject> resultPopupTemplate;
    float moveInDuration = 0.35f;
    float moveOutDuration = 0.25f;

  protected:
    void Awake() override;
    void RegisterSelf(Tavrix::GameComponents& registry) override;
    void UnregisterSelf(Tavrix::GameComponents& registry) override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Charadix::Sample
