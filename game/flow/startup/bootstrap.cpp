/*
 * Takes the application from an opened scene to a running flow and back down again. Awake builds
 * the registry, chooses the flow by application type and applies the memory settings; Start
 * initialises the services and enters the flow, so the first state finds both in place. While it
 * runs, losing focus, pausing and quitting save the data and flush the log, and a low-memory
 * signal becomes an application event. OnDestroy leaves the flow while the registry and services
 * still exist, then withdraws the shared pointers.
 */
#include "game/flow/startup/bootstrap.h"

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/telemetry/analytics.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/io/log_to_file.h"
#include "framework/services/storage/data_store.h"
#include "game/common/deck_box_statics.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/game_statics.h"
#include "game/flow/startup/state_machine_ticker.h"
#include "game/flow/states/single_scene_application_flow.h"
#include "game/flow/views/view_manager.h"

namespace Charadix {

namespace {

// A static inside a function is built on first use, so a factory can be set even during static
// initialisation in another source file. It is returned by reference because the setter assigns
// into it, and it is empty until then.
Bootstrap::FlowFactory& MultiSceneFlowFactory() {
    static Bootstrap::FlowFactory factory;
    return factory;
}

// Both memory limits are strict: a device of exactly the limit is above it.
constexpr int kLowMemoryBelowMB = 2500;
constexpr int kClearMemoryBelowMB = 3500;

}  // namespace

// 2499 MB turns all three settings on; 2500 MB leaves only clearMemoryOnGameplay on; 3500 MB turns
// everything off.
MemorySettings MemorySettings::ForSystemMemory(int megabytes) {
    MemorySettings settings;
    settings.lowMemoryMode = settings.doNotCacheTextures = megabytes < kLowMemoryBelowMB;
    settings.clearMemoryOnGameplay = megabytes < kClearMemoryBelowMB;
    return settings;
}

// Has to be called before Awake of a MULTI_SCENE bootstrap, which otherwise throws; a later call
// replaces the earlier factory.
void Bootstrap::SetMultiSceneFlowFactory(FlowFactory factory) {
    MultiSceneFlowFactory() = std::move(factory);
}

void Bootstrap::Awake() {
    if (!componentsProvider) throw Engine::NullReferenceException("componentsProvider");
    Engine::Input::setMultiTouchEnabled(false);
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Engine::Object::DontDestroyOnLoad(sceneObject());

    gameComponents_ = std::make_unique<Tavrix::GameComponents>();
    Tavrix::GameComponents& registry = *gameComponents_.get();
    componentsProvider->setComponents(&registry);
    BasicComponentsInitializer::Initialize(registry, services_);

    // Cached for the saving and dispatching handlers below. They stay null if Awake throws before
    // this point, which is why those handlers check them.
    logger_ = &registry.Get<Tavrix::LogToFile>();
    dataStore_ = &registry.Get<Tavrix::IDataStore>();
    eventDispatcher_ = &registry.Get<Tavrix::EventDispatcher>();
    registry.Get<SessionData>().applicationType = applicationType;

    if (applicationType == ApplicationType::MULTI_SCENE) {
        if (!MultiSceneFlowFactory())
            throw Engine::NotSupportedException("No flow is built for MULTI_SCENE.");
        applicationFlow_ = MultiSceneFlowFactory()(registry);
    } else {
        // The scene's popup and view parts are optional and give way to a type already registered.
        // They go in before the flow is built, so the flow can find them in the registry from its
        // constructor on.
        if (Tavrix::PopupManager* manager = popupManager.get();
            manager && !registry.IsTypeRegistered<Tavrix::PopupManager>())
            registry.RegisterAs<Tavrix::PopupManager>(manager);
        if (Tavrix::PopupFactory* factory = popupFactory.get();
            factory && !registry.IsTypeRegistered<Tavrix::PopupFactory>())
            registry.RegisterAs<Tavrix::PopupFactory>(factory);
        if (SimpleViewManager* views = viewManager.get();
            views && !registry.IsTypeRegistered<IViewManager>())
            registry.RegisterAs<IViewManager>(views);
        applicationFlow_ = std::make_unique<SingleSceneApplicationFlow>(&registry);
    }

    // The static settings are in place before the flow is entered in Start, so its first state
    // already sees them.
    ApplyDeviceSettings();

    registry.Register(applicationFlow_.get());
    if (Tavrix::BuiltinFontLookup* fonts = fontLookup.get()) registry.Register(fonts);
    // Assigned even when no lookup is set, so an instance left by someone else does not stay in
    // use.
    Tavrix::BuiltinFontLookup::instance = fontLookup;

    if (auto* ticker = registry.TryGet<StateMachineTicker>()) ticker->Register(applicationFlow_.get());

    Engine::Telemetry::Analytics::Service().Start(BOOT_ANALYTICS_USER);
}

void Bootstrap::ApplyDeviceSettings() {
    Engine::Application::lowMemory().Add(Engine::Delegate<void()>(this, &Bootstrap::OnLowMemory));
    // Tells OnDestroy that there is a handler to remove; if Awake threw earlier, there is none.
    listeningLowMemory_ = true;
    const int systemMemory = Engine::DeviceInfo::systemMemorySize();
    Engine::Debug::Log("System Memory :: " + std::to_string(systemMemory));
    Engine::Debug::Log("Graphic Memory :: " + std::to_string(Engine::DeviceInfo::graphicsMemorySize()));
    const MemorySettings settings = MemorySettings::ForSystemMemory(systemMemory);
    GameStatics::lowMemoryMode = settings.lowMemoryMode;
    DeckBoxStatics::doNotCacheTextures = settings.doNotCacheTextures;
    GameStatics::clearMemoryOnGameplay = settings.clearMemoryOnGameplay;
}

void Bootstrap::OnLowMemory() {
    Engine::Debug::LogError("Low Memory Detected. This is just a warning");
    // The event goes out before the unloading, so assets that listeners release in response can be
    // freed by the same pass.
    if (eventDispatcher_)
        Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_,
                                                    ApplicationEvent::LOW_MEMORY_DETECTED);
    // Lets go of the assets nothing uses, then hands the freed memory back.
    Engine::Application::UnloadUnusedAssets();
}

void Bootstrap::Start() {
    std::vector<Tavrix::IInitializable*> initializables;
    gameComponents_.get()->GetAll(initializables);
    // Each collected service is initialised before the flow is entered, so no state meets one that
    // is half set up. Services registered during this loop are not in the list.
    for (Tavrix::IInitializable* initializable : initializables) initializable->Initialize();
    applicationFlow_.get()->Enter();
}

// The log is flushed last, so messages written while the data store synchronises are flushed as
// well. Either part may be absent after an incomplete Awake.
void Bootstrap::SaveAndFlush() {
    if (dataStore_) dataStore_->Synchronize();
    if (logger_) logger_->Flush();
}

void Bootstrap::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    // Saving comes before the event, so a listener that throws cannot prevent it.
    SaveAndFlush();
    if (eventDispatcher_)
        Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_,
                                                    ApplicationEvent::APPLICATION_FOCUS_LOST);
}

void Bootstrap::OnApplicationPause(bool isPaused) {
    if (isPaused) SaveAndFlush();
}

void Bootstrap::OnApplicationQuit() { SaveAndFlush(); }

void Bootstrap::OnDestroy() {
    if (listeningLowMemory_) {
        Engine::Application::lowMemory().Remove(Engine::Delegate<void()>(this, &Bootstrap::OnLowMemory));
        listeningLowMemory_ = false;
    }
    Tavrix::StateMachine* flow = applicationFlow_.get();
    if (flow) {
        // The ticker may already be gone at this point, so it is checked. Unregistering comes
        // before Exit so that the flow is not ticked while it is being left.
        if (StateMachineTicker* ticker = StateMachineTicker::tryInstance().get())
            ticker->Unregister(flow);
        // Its states let go of their listeners while the dispatcher still lives.
        try {
            // An exception from a state's exit is logged here instead of escaping, so the provider
            // and the font lookup below are still cleared.
            flow->Exit();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("The application flow did not end cleanly: ") +
                                    e.what());
        }
    }
    // The registry dies with this object, so a provider still pointing at it would be left with a
    // dangling pointer. A provider that meanwhile holds another registry keeps it.
    if (componentsProvider && componentsProvider->components() == gameComponents_.get())
        componentsProvider->setComponents(nullptr);
    // The same ownership rule: a lookup installed by someone else since Awake stays in place.
    if (Tavrix::BuiltinFontLookup::instance == fontLookup) Tavrix::BuiltinFontLookup::instance = nullptr;
}

}  // namespace Charadix
