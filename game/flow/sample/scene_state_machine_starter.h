#pragma once
// Starts an application flow from a scene: the one the application opens
// first, or any scene opened on its own (a developer's shortcut into the
// middle of the flow). When created it makes the registry if the provider
// has none, fills it with the basic services (BasicComponentsInitializer,
// then the sample's sound manager), records the application type, finds or
// builds the flow of that type and hands it to the state-machine ticker.
// Before its first frame it initialises the registry's initializable
// services, then, only when its scene is the active one, enters the flow at
// `stateName` (after the initializer on its own object, when there is
// one, has finished).

#include <memory>
#include <string>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/common/components_provider.h"
#include "game/flow/sample/multi_scene_application_flow.h"
#include "game/flow/startup/basic_components_initializer.h"
#include "game/flow/startup/session_data.h"

namespace Charadix::Sample {

// The application's lasting part, on an object kept across scene loads:
// the registry (handed to the provider), the services the start-up made for
// it and the flows built for it. Its end takes the registry back from the
// provider.
class SampleApplication : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> provider;

    Tavrix::GameComponents& registry() { return *registry_.value(); }
    StartupServices& services() { return services_.value(); }
    // Builds a flow of that class over a registry (the host's own, or the
    // one the application made), kept here and registered there.
    template <class Flow>
    Flow* MakeFlow(Tavrix::GameComponents& over) {
        auto flow = std::make_unique<Flow>(&over);
        Flow* made = flow.get();
        flows_.value().push_back({std::move(flow), &over});
        over.Register(made);
        return made;
    }

    // A new object "SampleApplication", kept, handing its registry to the provider.
    static SampleApplication* Create(ComponentsProvider* provider);

  protected:
    void OnDestroy() override;

  private:
    // Declared in the order they must outlive one another: the flows go
    // first, the registry next, the services it maps last. A copy of the
    // host is a new, empty one.
    Engine::NotCloned<StartupServices> services_;
    Engine::NotCloned<std::shared_ptr<Tavrix::GameComponents>> registry_{
        std::make_shared<Tavrix::GameComponents>()};
    struct Flow {
        std::unique_ptr<Tavrix::StateMachine> machine;
        Tavrix::GameComponents* registry = nullptr;
    };
    Engine::NotCloned<std::vector<Flow>> flows_;
};

class SceneStateMachineStarter : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentProvider;
    ApplicationType applicationType = ApplicationType::MULTI_SCENE;
    // The state entered; set by the scene.
    std::string stateName;
    Tavrix::StateMachine* applicationFlow = nullptr;

  protected:
    // ArgumentNullException naming "componentProvider" without a provider.
    void Awake() override;
    void Start() override;

  private:
    void EnterFlow();
};

}  // namespace Charadix::Sample
