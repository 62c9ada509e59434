#pragma once
// The scene's start-up component. When it is created (before any frame) it
// brings the application up:
//   1. multi-touch off, 60 frames a second, its object kept across scene
//      loads;
//   2. a new service registry, handed to the components provider;
//   3. the basic services (BasicComponentsInitializer);
//   4. the log file, data store and dispatcher looked up, the session's
//      application type stored;
//   5. the popup manager, popup factory and view manager registered (each
//      unless its type is known), then the application flow built;
//   6. the device's memory settings and the low-memory notice;
//   7. the flow and the built-in font table registered;
//   8. the flow handed to the state-machine ticker;
//   9. analytics started under a start-up user until a player signs in.
// Before its first frame it initialises every registered IInitializable,
// in registration order, and enters the flow. Losing focus, pausing and
// quitting write the stored preferences and flush the log file; losing
// focus also says "APPLICATION_FOCUS_LOST".
//
// Scene-set fields must be in place before the component wakes: the scene's
// builder adds it to an inactive object and activates it afterwards. The
// registry, the services and the flow live as long as this component, so
// its object is made before the scene's others (which are then gone first).

#include <functional>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "framework/presentation/widgets/version_text.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/common/components_provider.h"
#include "game/flow/startup/basic_components_initializer.h"
#include "game/flow/startup/session_data.h"

namespace Tavrix {
class EventDispatcher;
class IDataStore;
class LogToFile;
class PopupFactory;
class PopupManager;
}  // namespace Tavrix

namespace Charadix {

class SimpleViewManager;

// The memory flags a device of that many MB of system memory gets: below
// 2500 MB a low-memory mode (and deck boxes keep no textures), below 3500
// MB memory is cleared around rounds.
struct MemorySettings {
    bool lowMemoryMode = false;
    bool doNotCacheTextures = false;
    bool clearMemoryOnGameplay = false;
    static MemorySettings ForSystemMemory(int megabytes);
    bool operator==(const MemorySettings&) const = default;
};

class Bootstrap : public Engine::Behaviour {
  public:
    static constexpr int TARGET_FRAME_RATE = 60;
    // The analytics user until a player signs in.
    static constexpr const char* BOOT_ANALYTICS_USER = "BootupCheck";

    // Scene-set.
    ApplicationType applicationType = ApplicationType::SINGLE_SCENE;
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Tavrix::BuiltinFontLookup> fontLookup;
    Engine::Ref<Tavrix::PopupFactory> popupFactory;
    Engine::Ref<Tavrix::PopupManager> popupManager;
    Engine::Ref<SimpleViewManager> viewManager;

    // The template's sample flow, for MULTI_SCENE; none set raises
    // NotSupportedException at start-up.
    using FlowFactory = std::function<std::unique_ptr<Tavrix::StateMachine>(Tavrix::GameComponents&)>;
    static void SetMultiSceneFlowFactory(FlowFactory factory);

    Tavrix::StateMachine* applicationFlow() const noexcept { return applicationFlow_.get(); }
    Tavrix::GameComponents* gameComponents() const noexcept { return gameComponents_.get(); }
    Tavrix::LogToFile* logger() const noexcept { return logger_; }
    Tavrix::IDataStore* dataStore() const noexcept { return dataStore_; }
    Tavrix::EventDispatcher* eventDispatcher() const noexcept { return eventDispatcher_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

  private:
    void ApplyDeviceSettings();
    void OnLowMemory();
    void SaveAndFlush();

    // Declared in the order they must outlive one another: the flow goes
    // first, the registry next, the services it maps last.
    Engine::NotCloned<StartupServices> services_;
    Engine::NotCloned<std::unique_ptr<Tavrix::GameComponents>> gameComponents_;
    Engine::NotCloned<std::unique_ptr<Tavrix::StateMachine>> applicationFlow_;
    Tavrix::LogToFile* logger_ = nullptr;
    Tavrix::IDataStore* dataStore_ = nullptr;
    Tavrix::EventDispatcher* eventDispatcher_ = nullptr;
    Engine::NotCloned<bool> listeningLowMemory_ = false;
};

}  // namespace Charadix
