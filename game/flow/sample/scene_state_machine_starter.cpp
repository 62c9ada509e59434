#include "game/flow/sample/scene_state_machine_starter.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/storage/plain_data_stores.h"
#include "framework/sound/sound_manager.h"
#include "game/common/state_machine_ticking.h"
#include "game/flow/sample/sample_sounds.h"
#include "game/flow/sample/scene_loading.h"

namespace Charadix::Sample {

namespace {

// Updates the registered machines once per frame, in registration order;
// a machine registered or unregistered during the pass joins or leaves
// after it.
class SampleStateMachineTicker : public Engine::Behaviour, public IStateMachineTicker {
  public:
    void Register(Tavrix::StateMachine* machine) override {
        if (!machine) return;
        if (inPass_) {
            pending_.emplace_back(machine, true);
            return;
        }
        if (std::find(machines_.begin(), machines_.end(), machine) == machines_.end())
            machines_.push_back(machine);
    }
    void Unregister(Tavrix::StateMachine* machine) override {
        if (inPass_) {
            pending_.emplace_back(machine, false);
            return;
        }
        machines_.erase(std::remove(machines_.begin(), machines_.end(), machine), machines_.end());
    }

  protected:
    void Update() override {
        inPass_ = true;
        struct PassEnd {
            SampleStateMachineTicker* self;
            ~PassEnd() {
                self->inPass_ = false;
                auto pending = std::move(self->pending_);
                self->pending_.clear();
                for (auto& [machine, add] : pending)
                    add ? self->Register(machine) : self->Unregister(machine);
            }
        } end{this};
        for (std::size_t i = 0; i < machines_.size(); ++i) machines_[i]->Update();
    }

  private:
    std::vector<Tavrix::StateMachine*> machines_;
    std::vector<std::pair<Tavrix::StateMachine*, bool>> pending_;
    bool inPass_ = false;
};

void InitializeSampleServices(Tavrix::GameComponents& registry, SampleApplication& host) {
    if (!registry.IsTypeRegistered<Tavrix::IEventDispatcher>())
        registry.Register(host.Keep(std::make_shared<Tavrix::EventDispatcher>("app")));
    if (!registry.IsTypeRegistered<Tavrix::IDataStore>())
        registry.Register(host.Keep(std::make_shared<Tavrix::RAMDataStore>()));
    if (!registry.IsTypeRegistered<IStateMachineTicker>())
        registry.Register(host.sceneObject()->AddComponent<SampleStateMachineTicker>());
    if (!registry.IsTypeRegistered<Tavrix::SFX::SoundManager>()) {
        Tavrix::SFX::SoundManager* sound = Tavrix::SFX::SoundManager::instance();
        if (sound) {
            if (!sound->soundList)
                sound->soundList = MakeSampleSoundList();
            else
                sound->soundList->MergeSoundList(*MakeSampleSoundList(), false);
            Engine::Object::DontDestroyOnLoad(sound);
            registry.Register(sound);
        }
    }
    // Delayed calls must outlive the scenes that ask for them.
    if (Tavrix::ActionManager* actions = Tavrix::ActionManager::instance())
        Engine::Object::DontDestroyOnLoad(actions);
    if (!host.sceneObject()->GetComponent<Engine::EventSystem>())
        host.sceneObject()->AddComponent<Engine::EventSystem>();
}

}  // namespace

std::shared_ptr<StarterServices> SampleStarterServices() {
    auto services = std::make_shared<StarterServices>();
    services->initializeBasicComponents = InitializeSampleServices;
    services->setApplicationType = [](Tavrix::GameComponents& registry, ApplicationType type) {
        if (auto* host = registry.TryGet<SampleApplication>()) host->applicationType = type;
    };
    services->singleSceneFlow = [](Tavrix::GameComponents&,
                                   SampleApplication&) -> Tavrix::StateMachine* { return nullptr; };
    return services;
}

SampleApplication* SampleApplication::Create(ComponentsProvider* provider) {
    Engine::SceneObject* object = Engine::SceneObject::Create("SampleApplication");
    Engine::Object::DontDestroyOnLoad(object);
    auto* host = object->AddComponent<SampleApplication>();
    host->provider = provider;
    if (provider) provider->setComponents(&host->registry());
    host->registry().Register(host);
    return host;
}

MultiSceneApplicationFlow* SampleApplication::MakeMultiSceneFlow() {
    auto flow = std::make_shared<MultiSceneApplicationFlow>(&registry());
    flows_.value().push_back(flow.get());
    return Keep(std::move(flow));
}

void SampleApplication::OnDestroy() {
    // The flows leave their states (and drop their listeners) while the
    // services they reach still live; then the services go, newest first.
    for (Tavrix::StateMachine* flow : flows_.value())
        if (flow->IsActive()) flow->Exit();
    flows_.value().clear();
    if (provider && registry_.value() && provider->components() == registry_.value().get())
        provider->setComponents(nullptr);
    auto& kept = kept_.value();
    while (!kept.empty()) kept.pop_back();
}

void SceneStateMachineStarter::Awake() {
    if (!componentProvider) throw Engine::ArgumentNullException("componentProvider");
    if (!services) services = SampleStarterServices();
    SampleApplication* host = nullptr;
    if (!componentProvider->components()) host = SampleApplication::Create(componentProvider.get());
    Tavrix::GameComponents& registry = *componentProvider->components();
    if (!host) host = registry.TryGet<SampleApplication>();
    if (!host) {
        // A registry the application made itself: the lasting parts go on
        // a host of their own, the registry staying the application's.
        host = SampleApplication::Create(nullptr);
    }
    services->initializeBasicComponents(registry, *host);
    services->setApplicationType(registry, applicationType);
    if (applicationType == ApplicationType::MULTI_SCENE) {
        applicationFlow = registry.TryGet<MultiSceneApplicationFlow>();
        if (!applicationFlow) {
            MultiSceneApplicationFlow* made = host->MakeMultiSceneFlow();
            registry.Register(made);
            applicationFlow = made;
        }
    } else {
        applicationFlow = services->singleSceneFlow(registry, *host);
    }
    if (!applicationFlow) {
        Engine::Debug::LogError("This program has no flow of the application type asked for.", this);
        return;
    }
    if (auto* ticker = registry.TryGet<IStateMachineTicker>())
        ticker->Register(applicationFlow);
    else
        Engine::Debug::LogError("No state-machine ticker is registered: the flow will not run.",
                                this);
}

void SceneStateMachineStarter::Start() {
    Tavrix::GameComponents* registry = componentProvider ? componentProvider->components() : nullptr;
    if (!registry || !applicationFlow) return;
    std::vector<Tavrix::IInitializable*> initializables;
    registry->GetAll(initializables);
    for (Tavrix::IInitializable* service : initializables) service->Initialize();
    if (Engine::SceneManager::SceneOf(sceneObject()) != Engine::SceneManager::GetActiveScene())
        return;
    if (auto* initializer = GetComponent<SceneInitializer>()) {
        initializer->onFinish = {this, &SceneStateMachineStarter::EnterFlow};
        initializer->StartInitialization();
        return;
    }
    EnterFlow();
}

void SceneStateMachineStarter::EnterFlow() {
    if (applicationFlow) applicationFlow->Enter(stateName);
}

}  // namespace Charadix::Sample
