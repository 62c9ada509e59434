#pragma once
// Starts an application flow from a scene: the one the application opens
// first, or any scene opened on its own (a developer's shortcut into the
// middle of the flow). When created it makes the registry if the provider
// has none, fills it with the basic services, records the application
// type, finds or builds the flow of that type and hands it to the
// registry's state-machine ticker. Before its first frame it initialises
// the registry's initializable services, then, only when its scene is the
// active one, enters the flow at `stateName` (after the initializer on its
// own object, when there is one, has finished).
//
// What the application's start-up provides (its basic services, where the
// application type is recorded, the game's own one-scene flow) comes in
// through `StarterServices`; the sample's own stand in when none is set.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/common/components_provider.h"
#include "game/flow/sample/multi_scene_application_flow.h"
#include "game/flow/sample/sample_names.h"

namespace Charadix::Sample {

class SampleApplication;

struct StarterServices {
    // Registers each basic service the registry has no service of yet
    // (the "app" dispatcher, a data store, the state-machine ticker, the
    // sound manager, ...). The host keeps what is made.
    std::function<void(Tavrix::GameComponents&, SampleApplication&)> initializeBasicComponents;
    // Records which flow this run is.
    std::function<void(Tavrix::GameComponents&, ApplicationType)> setApplicationType;
    // The registered one-scene flow, or a new one registered; null when
    // this program has none.
    std::function<Tavrix::StateMachine*(Tavrix::GameComponents&, SampleApplication&)>
        singleSceneFlow;
};

// The sample's own services: an "app" dispatcher, an in-memory data store,
// a ticker on the host, the sound manager with the sample's sounds and the
// action manager, the last two kept across scene loads; no one-scene flow.
std::shared_ptr<StarterServices> SampleStarterServices();

// The application's lasting part, on an object kept across scene loads:
// the registry (handed to the provider), what the start-up made for it,
// and the flows it built. Its end takes the registry back from the provider.
class SampleApplication : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> provider;
    ApplicationType applicationType = ApplicationType::MULTI_SCENE;

    Tavrix::GameComponents& registry() { return *registry_.value(); }
    template <class T>
    T* Keep(std::shared_ptr<T> service) {
        T* raw = service.get();
        kept_.value().push_back(std::move(service));
        return raw;
    }
    MultiSceneApplicationFlow* MakeMultiSceneFlow();

    // A new object "SampleApplication", kept, handing its registry to the provider.
    static SampleApplication* Create(ComponentsProvider* provider);

  protected:
    void OnDestroy() override;

  private:
    // A copy of the host is a new, empty one.
    Engine::NotCloned<std::shared_ptr<Tavrix::GameComponents>> registry_{
        std::make_shared<Tavrix::GameComponents>()};
    Engine::NotCloned<std::vector<std::shared_ptr<void>>> kept_;
    Engine::NotCloned<std::vector<Tavrix::StateMachine*>> flows_;
};

class SceneStateMachineStarter : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentProvider;
    ApplicationType applicationType = ApplicationType::MULTI_SCENE;
    // The state entered; set by the scene.
    std::string stateName;
    Tavrix::StateMachine* applicationFlow = nullptr;
    // The sample's own when not set.
    std::shared_ptr<StarterServices> services;

  protected:
    // ArgumentNullException naming "componentProvider" without a provider.
    void Awake() override;
    void Start() override;

  private:
    void EnterFlow();
};

}  // namespace Charadix::Sample
