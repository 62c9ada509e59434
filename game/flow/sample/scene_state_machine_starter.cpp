/*
 * Splits start-up between a starter that belongs to its scene and a SampleApplication host that
 * survives scene loads and owns the flows. Awake looks up the host, the services and the flow
 * before making them, so a starter in a later scene reuses what an earlier one built. Start then
 * initialises the services and, in the active scene, enters the flow, directly or through the
 * scene's initializer. When the host ends, the flows are left and destroyed before the registry
 * and services they use.
 */
#include "game/flow/sample/scene_state_machine_starter.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/flow/startup/state_machine_ticker.h"
#include "game/flow/states/single_scene_application_flow.h"
#include "game/flow/sample/sample_sounds.h"
#include "game/flow/sample/scene_loading.h"

namespace Charadix::Sample {

namespace {

// What the sample adds to the basic services: the sound manager with the
// sample's sounds, and the action manager and an event system kept across
// scene loads (delayed calls and clicks outlive the scenes that start them).
void AddSampleServices(Tavrix::GameComponents& registry, SampleApplication& host) {
    // Skipped once a sound manager is registered, so later starters do not merge the sample's
    // sounds again. A sound list already set on the manager is extended, not replaced.
    if (!registry.TryGet<Tavrix::SFX::SoundManager>()) {
        if (Tavrix::SFX::SoundManager* sound = Tavrix::SFX::SoundManager::instance()) {
            if (!sound->soundList)
                sound->soundList = MakeSampleSoundList();
            else
                sound->soundList->MergeSoundList(*MakeSampleSoundList(), false);
            Engine::Object::DontDestroyOnLoad(sound);
            registry.Register(sound);
        }
    }
    if (Tavrix::ActionManager* actions = Tavrix::ActionManager::instance())
        Engine::Object::DontDestroyOnLoad(actions);
    if (!host.sceneObject()->GetComponent<Engine::EventSystem>())
        host.sceneObject()->AddComponent<Engine::EventSystem>();
}

}  // namespace

// With a null provider the new host does not offer its own registry to anyone; Awake then
// registers the host in the application's registry, where the next starter finds it.
SampleApplication* SampleApplication::Create(ComponentsProvider* provider) {
    Engine::SceneObject* object = Engine::SceneObject::Create("SampleApplication");
    Engine::Object::DontDestroyOnLoad(object);
    auto* host = object->AddComponent<SampleApplication>();
    host->provider = provider;
    if (provider) provider->setComponents(&host->registry());
    host->registry().Register(host);
    return host;
}

void SampleApplication::OnDestroy() {
    // The flows leave their states (and drop their listeners) while the
    // services they reach still live.
    for (auto& flow : flows_.value()) {
        // The ticker lets go of the machine first, so it is not ticked while or after it exits.
        // The registry is the one the flow was built over, which need not be the host's own.
        if (auto* ticker = flow.registry->TryGet<StateMachineTicker>())
            ticker->Unregister(flow.machine.get());
        if (flow.machine->IsActive()) flow.machine->Exit();
    }
    flows_.value().clear();
    // Cleared only if the provider still points at this host's registry; one set by someone else
    // in the meantime is left alone.
    if (provider && registry_.value() && provider->components() == registry_.value().get())
        provider->setComponents(nullptr);
}

void SceneStateMachineStarter::Awake() {
    if (!componentProvider) throw Engine::ArgumentNullException("componentProvider");
    SampleApplication* host = nullptr;
    // Create hands the new registry to the provider, which is what makes the dereference on the
    // next line valid.
    if (!componentProvider->components()) host = SampleApplication::Create(componentProvider.get());
    Tavrix::GameComponents& registry = *componentProvider->components();
    // A registry the application made itself keeps the lasting parts on a
    // host of the sample's own.
    if (!host) host = registry.TryGet<SampleApplication>();
    if (!host) {
        host = SampleApplication::Create(nullptr);
        registry.Register(host);
    }
    // The services are kept by the host, not by this starter, so they outlast the scene that
    // caused them to be made.
    BasicComponentsInitializer::Initialize(registry, host->services());
    AddSampleServices(registry, *host);
    if (auto* session = registry.TryGet<SessionData>()) session->applicationType = applicationType;
    if (applicationType == ApplicationType::MULTI_SCENE) {
        // A flow found in the registry is reused together with its current state; only the first
        // starter of a type builds one.
        applicationFlow = registry.TryGet<MultiSceneApplicationFlow>();
        if (!applicationFlow) applicationFlow = host->MakeFlow<MultiSceneApplicationFlow>(registry);
    } else {
        applicationFlow = registry.TryGet<SingleSceneApplicationFlow>();
        if (!applicationFlow) applicationFlow = host->MakeFlow<SingleSceneApplicationFlow>(registry);
    }
    if (auto* ticker = registry.TryGet<StateMachineTicker>()) ticker->Register(applicationFlow);
}

void SceneStateMachineStarter::Start() {
    Tavrix::GameComponents* registry = componentProvider ? componentProvider->components() : nullptr;
    if (!registry || !applicationFlow) return;
    std::vector<Tavrix::IInitializable*> initializables;
    // The list is complete before the first Initialize call, so a service registered during the
    // loop is not initialised by this pass.
    registry->GetAll(initializables);
    for (Tavrix::IInitializable* service : initializables) service->Initialize();
    // A scene loaded beside the active one may carry a starter too. The flow is then already in
    // use, and entering it here would force it to this starter's stateName.
    if (Engine::SceneManager::SceneOf(sceneObject()) != Engine::SceneManager::GetActiveScene())
        return;
    if (auto* initializer = GetComponent<SceneInitializer>()) {
        // Set before the work starts, because an initializer may call Finish from within
        // StartInitialization; a handler set later would miss that and the flow would not be
        // entered.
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
