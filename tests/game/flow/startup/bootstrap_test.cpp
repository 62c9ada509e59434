// The start-up: what it registers and in which order, the device's memory
// settings, the application's hooks and the flow's first entry.

#include "game/flow/startup/bootstrap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/scene/scene.h"
#include "engine/system/input.h"
#include "engine/telemetry/telemetry_record.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/io/log_to_file.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/engagement_manager.h"
#include "game/common/state_machine_ticking.h"
#include "game/content/deckfiles/custom_deck_data_manager.h"
#include "game/content/config/initial_decks_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/remote/remote_config_caching_manager.h"
#include "game/flow/deeplinks/deep_link_action_manager.h"
#include "game/flow/startup/basic_components_initializer.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/round/container/ui_gameplay.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/gameplay_recorder.h"
#include "game/round/input/device_orientation_proxy.h"
#include "engine/system/application.h"
#include "platform/analytics/analytics_handler.h"
#include "platform/devtools/debug_tools.h"
#include "platform/analytics/service_initializers.h"
#include "platform/handlers/vantor_app_event_handler.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/log_capture.h"

namespace FlowTests {
namespace {

using namespace Charadix;

// Gives the types in the order the registry lists its objects, so comparing two results compares
// the order of registration as well as the contents.
std::vector<const Engine::Type*> TypesOf(const Tavrix::GameComponents& registry) {
    std::vector<Engine::SystemObject*> all;
    registry.GetAll(all);
    std::vector<const Engine::Type*> types;
    for (Engine::SystemObject* o : all) types.push_back(&Engine::TypeOf(*o));
    return types;
}

template <class... T>
std::vector<const Engine::Type*> Types() {
    // A braced list is evaluated from left to right, so the vector keeps the order of the template
    // arguments.
    return {&Engine::TypeOf<T>()...};
}

// Puts one full name on each line, so a failed comparison shows which type is missing, extra or
// out of place instead of printing pointers.
std::string Names(const std::vector<const Engine::Type*>& types) {
    std::string out;
    for (const Engine::Type* t : types) out += t->FullName() + "\n";
    return out;
}

using StartUpTest = FlowFixture;

TEST_F(StartUpTest, RegistersTheBasicServicesInOrderThenTheScenesOwn) {
    Start();
    const auto expected =
        Types<SessionData, StateMachineTicker, Tavrix::AdvancedTextureUpdated, EngineLogger,
              Tavrix::ObscuredDataStore, CharadixLocalData, GameData, Tavrix::EventDispatcher,
              Tavrix::LogToFile, EngagementManager, CustomDeckDataManager,
              RemoteConfigCachingManager, DeepLinkActionManager, AssetDownloadingManager,
              // the scene's popup manager, popup factory and view manager
              Tavrix::PopupManager, Tavrix::PopupFactory, SimpleViewManager,
              // the flow and the font table
              SingleSceneApplicationFlow, Tavrix::BuiltinFontLookup,
              // the scene components code looks up, listed by the registerer
              UIInitLoader, NetworkMonitor, AnalyticsHandler, CrashReportingInitializer,
              VantorAppEventHandler>();
    // ... and what a round takes: the sound manager (named: its headers and
    // the popup factory's can't meet in one file), the device's pose, the
    // round's container, its video files, the menu's controller, and the
    // round's recorder.
    const std::string round = "Tavrix.SFX.SoundManager\n" +
                              Names(Types<DeviceOrientationProxy, UIGameplay, FileManager,
                                          UIMainMenuManager, GameplayRecorder>());
    // One comparison covers order, omissions and extras: a service registered twice, or moved
    // before another, changes the string.
    EXPECT_EQ(Names(TypesOf(Registry())), Names(expected) + round);
    // Registered "as" their interfaces.
    EXPECT_TRUE(dynamic_cast<EngineLogger*>(Registry().TryGet<Engine::ILogger>()));
    EXPECT_TRUE(dynamic_cast<Tavrix::ObscuredDataStore*>(Registry().TryGet<Tavrix::IDataStore>()));
    EXPECT_EQ(Registry().TryGet<IViewManager>(), scene.viewManager.get());
    // The manager got the dispatcher made in the same start-up call. When the scene brings its own
    // dispatcher, the manager has none, as a later test shows.
    EXPECT_EQ(Registry().Get<DeepLinkActionManager>().eventDispatcher(), &Dispatcher());
    EXPECT_EQ(Registry().Get<SessionData>().applicationType, ApplicationType::SINGLE_SCENE);
    // Asserted rather than expected, because the next line reads through this pointer.
    ASSERT_TRUE(Registry().Get<GameData>().initialDecksConfig);
    EXPECT_TRUE(Registry().Get<GameData>().initialDecksConfig->initialDecks) << "initialised";
    // The flow is the only machine in the ticker after start-up; others are added later by whoever
    // needs them updated.
    EXPECT_EQ(Registry().Get<StateMachineTicker>().machines(),
              std::vector<Tavrix::StateMachine*>{Flow()});
    EXPECT_EQ(Tavrix::BuiltinFontLookup::instance.get(), scene.bootstrap->fontLookup.get());
}

TEST_F(StartUpTest, TheDeveloperToolsComeOverTheGameOnlyWhenAskedFor) {
    struct Case {
        const char* what;
        bool asked;
    };
    for (const Case c : {Case{"not asked for", false}, Case{"asked for", true}}) {
        SCOPED_TRACE(c.what);
        // Whether the tools are shown is kept in static state, so it is reset before each launch
        // and once more after the last, and no case sees the result of another.
        Charadix::DebugTools::ResetForTests();
        Charadix::GameSceneOptions options;
        options.debug.debugTools = c.asked;
        Start(options);
        const bool shown = Charadix::DebugTools::Shown();
        EXPECT_EQ(shown, c.asked);
        // The scene's handle and the static flag must agree: the tools' object exists exactly when
        // they are reported as shown.
        EXPECT_EQ(static_cast<bool>(scene.debugTools), shown);
        if (shown) {
            EXPECT_TRUE(scene.debugTools->activeInHierarchy());
        }
        EndLaunch();
        EXPECT_FALSE(scene.debugTools) << "taken down with the scene";
    }
    Charadix::DebugTools::ResetForTests();
}

TEST_F(StartUpTest, ASecondInitializeRegistersNothing) {
    Tavrix::GameComponents registry;
    StartupServices kept;
    BasicComponentsInitializer::Initialize(registry, kept);
    const auto first = TypesOf(registry);
    // These are the fourteen types that head the full list in the first test, from SessionData to
    // AssetDownloadingManager. The rest of that list comes from the scene, which this test doesn't
    // build.
    EXPECT_EQ(first.size(), 14u);
    // The same registry and the same holder are passed again; the call must find each service
    // already there and neither add nor reorder anything.
    BasicComponentsInitializer::Initialize(registry, kept);
    EXPECT_EQ(Names(TypesOf(registry)), Names(first));
}

TEST_F(StartUpTest, ServicesTheSceneRegisteredFirstAreKept) {
    Tavrix::GameComponents registry;
    auto store = std::make_shared<Tavrix::RAMDataStore>();
    Tavrix::EventDispatcher own("scene's");
    // The registry is given a bare pointer, so the shared pointer above has to keep the store
    // alive for as long as the registry is used.
    registry.RegisterAs<Tavrix::IDataStore>(store.get());
    registry.RegisterAs<Tavrix::IEventDispatcher>(&own);
    StartupServices kept;
    BasicComponentsInitializer::Initialize(registry, kept);
    EXPECT_EQ(registry.TryGet<Tavrix::IDataStore>(), store.get());
    // The check goes by interface: since something already answers for IDataStore, the default
    // store is not made at all, rather than made and left unused.
    EXPECT_FALSE(registry.TryGet<Tavrix::ObscuredDataStore>());
    EXPECT_FALSE(registry.TryGet<CharadixLocalData>()) << "the local data comes only with the store";
    EXPECT_EQ(registry.TryGet<Tavrix::IEventDispatcher>(), &own);
    // The deep-link manager gets only a dispatcher made by the same call.
    ASSERT_TRUE(registry.TryGet<DeepLinkActionManager>());
    EXPECT_EQ(registry.TryGet<DeepLinkActionManager>()->eventDispatcher(), nullptr);
}

TEST_F(StartUpTest, SystemMemorySetsTheMemoryFlags) {
    struct Case {
        int megabytes;
        bool lowMemory, noTextureCache, clearOnGameplay;
    };
    // The pairs 2499/2500 and 3499/3500 pin the two limits. Below 2500 all three flags are set,
    // from 2500 up to 3499 only the clearing on gameplay remains, and from 3500 none is. Both
    // limits are exclusive, so 2500 itself is no longer low memory.
    for (const Case c : {Case{2000, true, true, true}, Case{2499, true, true, true},
                         Case{2500, false, false, true}, Case{3000, false, false, true},
                         Case{3499, false, false, true}, Case{3500, false, false, false},
                         Case{16000, false, false, false}}) {
        SCOPED_TRACE(c.megabytes);
        // Checks the pure mapping first; the launch below then checks that the same values reach
        // the static flags.
        EXPECT_EQ(MemorySettings::ForSystemMemory(c.megabytes),
                  (MemorySettings{c.lowMemory, c.noTextureCache, c.clearOnGameplay}));
        // The sizes have to be set before Start, which reads them, logs them and sets the flags
        // from them.
        Engine::DeviceInfo::setSystemMemorySize(c.megabytes);
        Engine::DeviceInfo::setGraphicsMemorySize(512);
        // Opened before Start, because the two memory lines are logged during the launch.
        TestSupport::LogCapture log;
        Start();
        EXPECT_EQ(GameStatics::lowMemoryMode, c.lowMemory);
        EXPECT_EQ(DeckBoxStatics::doNotCacheTextures, c.noTextureCache);
        EXPECT_EQ(GameStatics::clearMemoryOnGameplay, c.clearOnGameplay);
        EXPECT_TRUE(log.Contains(Engine::LogType::Log,
                                 "System Memory :: " + std::to_string(c.megabytes)));
        EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Graphic Memory :: 512"));
        // Ends this launch before the next size begins, as each case needs a start-up of its own.
        EndLaunch();
    }
}

TEST_F(StartUpTest, TheSystemsLowMemoryNoticeIsPassedOnAndMemoryLetGo) {
    Start();
    Frame();
    int told = 0, unloaded = 0;
    Tavrix::EventDispatcherExtensions::Register(Dispatcher(), ApplicationEvent::LOW_MEMORY_DETECTED,
                                                [&told](Tavrix::Event&) { ++told; });
    // Counts the requests to release unused assets; one notice must cause exactly one, next to the
    // event and the log entry.
    Engine::Application::unloadingUnusedAssets().Add([&unloaded] { ++unloaded; });
    TestSupport::LogCapture log;
    Engine::Application::NotifyLowMemory();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Low Memory Detected. This is just a warning"));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(unloaded, 1);
    // Gone with the start-up: the notice reaches no one.
    scene.Teardown();
    // The engine still sends the notice, but the start-up that turned it into an event is gone, so
    // the count stays at 1.
    Engine::Application::NotifyLowMemory();
    EXPECT_EQ(told, 1);
}

TEST_F(StartUpTest, LosingFocusSavesFlushesTheLogThenTells) {
    Start();
    Frame();
    auto& logger = Registry().Get<Tavrix::LogToFile>();
    struct Seen {
        bool saved = false;
        bool flushed = false;
    } seen;
    int told = 0;
    // The state is sampled inside the handler, because only there can the order be seen. After the
    // call returns, a save made after the event would look the same as one made before it.
    Tavrix::EventDispatcherExtensions::Register(
        Dispatcher(), ApplicationEvent::APPLICATION_FOCUS_LOST, [&](Tavrix::Event&) {
            ++told;
            seen.saved = !Engine::PlayerPrefs::Store().HasUnsavedChanges();
            // A flushed log's writer takes what is pending by itself; an
            // unflushed one keeps it (far below its own sync point).
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (logger.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            seen.flushed = logger.PendingCount() == 0;
        });
    LocalData().SetSellInfo(false);
    Engine::Debug::LogError("an error the log file keeps");
    // These two conditions give the later checks their meaning: with nothing unsaved and nothing
    // pending, the handler would report success even if focus loss did no work.
    ASSERT_TRUE(Engine::PlayerPrefs::Store().HasUnsavedChanges());
    ASSERT_GT(logger.PendingCount(), 0u);
    Engine::FrameDriver::SendApplicationFocus(false);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(seen.saved) << "the preferences were written before the event";
    EXPECT_TRUE(seen.flushed) << "the log was flushed before the event";
    // Regaining focus does nothing; pausing saves without telling.
    Engine::FrameDriver::SendApplicationFocus(true);
    // Makes the preferences unsaved again, so that the pause has something to write.
    LocalData().SetSellInfo(true);
    Engine::FrameDriver::SendApplicationPause(true);
    EXPECT_FALSE(Engine::PlayerPrefs::Store().HasUnsavedChanges());
    Engine::FrameDriver::SendApplicationPause(false);
    // Still 1 after regaining focus, pausing and resuming: only the loss of focus raises the
    // event.
    EXPECT_EQ(told, 1);
}

// Writes down where the flow stood when it was initialised.
class Initialised final : public Engine::SystemObject, public Tavrix::IInitializable {
  public:
    Initialised(std::string name, std::vector<std::string>* log, Tavrix::StateMachine* flow)
        : name_(std::move(name)), log_(log), flow_(flow) {}
    // Before the flow is entered its state name is empty, so an entry such as "first at ''" proves
    // that the initialisation came before the first state.
    void Initialize() override { log_->push_back(name_ + " at '" + flow_->CurrentStateName() + "'"); }

  private:
    std::string name_;
    std::vector<std::string>* log_;
    Tavrix::StateMachine* flow_;
};

TEST_F(StartUpTest, InitialisesTheRegisteredInitializablesThenEntersTheFlow) {
    Start();
    std::vector<std::string> log;
    // Both are registered after Start but before the first frame, and are still picked up, because
    // the initialisation runs in that frame and not during Start.
    Initialised first("first", &log, Flow()), second("second", &log, Flow());
    Registry().Register(&first);
    Registry().Register(&second);
    EXPECT_TRUE(trail.empty()) << "nothing before the first frame";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first at ''", "second at ''"}));
    // The flow has entered its first state in the same frame, after both objects were initialised.
    EXPECT_EQ(trail, Trail{"start"});
}

TEST_F(StartUpTest, SetsUpTheApplication) {
    // Switched on first, so that the check below shows Start turning it off and not merely a
    // default.
    Engine::Input::setMultiTouchEnabled(true);
    Start();
    EXPECT_FALSE(Engine::Input::multiTouchEnabled());
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(analytics->userPseudonym(), Engine::Telemetry::Pseudonym("BootupCheck"));
    Frame();
    // Only the start-up's object survives a new scene.
    Engine::Scene::LoadEmptyScene();
    Frame();
    // These handles turn false when their object is destroyed, so the pair shows the start-up's
    // object carried over and the view manager gone with the old scene.
    EXPECT_TRUE(scene.bootstrap);
    EXPECT_FALSE(scene.viewManager);
}

TEST_F(StartUpTest, TheRoundFindsTheTickerByItsInterface) {
    Start();
    auto* ticker = Registry().TryGet<IStateMachineTicker>();
    ASSERT_NE(ticker, nullptr);
    // Both lookups must end at one object: the interface is another way to the same ticker, not a
    // second one with its own list.
    EXPECT_EQ(dynamic_cast<StateMachineTicker*>(ticker), Registry().TryGet<StateMachineTicker>());
}

TEST_F(StartUpTest, TheTemplatesSampleFlowComesFromItsFactory) {
    auto* provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    Engine::SceneObject* start = Engine::SceneObject::Create("Bootstrap");
    // Inactive until the application type and provider are set, since activation runs the
    // start-up, which reads them.
    start->SetActive(false);
    auto* bootstrap = start->AddComponent<Bootstrap>();
    bootstrap->applicationType = ApplicationType::MULTI_SCENE;
    bootstrap->componentsProvider = provider;
    Tavrix::StateMachine* made = nullptr;
    // The factory is static and its lambda refers to a local variable, so it is set just before
    // activation and cleared straight after. Left in place, it would write through a dead
    // reference in a later launch.
    Bootstrap::SetMultiSceneFlowFactory([&made](Tavrix::GameComponents&) {
        auto machine = std::make_unique<Tavrix::StateMachine>();
        machine->MakeState<Tavrix::State>("sample");
        // The plain pointer is taken before ownership leaves with the return value; it stays valid
        // as long as the start-up keeps the machine.
        made = machine.get();
        return machine;
    });
    start->SetActive(true);
    Bootstrap::SetMultiSceneFlowFactory(nullptr);
    EXPECT_EQ(bootstrap->applicationFlow(), made);
    EXPECT_EQ(bootstrap->gameComponents()->Get<SessionData>().applicationType,
              ApplicationType::MULTI_SCENE);
    // This scene has no view manager of its own, and a multi-scene start-up doesn't register one.
    EXPECT_FALSE(bootstrap->gameComponents()->IsTypeRegistered<IViewManager>());
    Frame();
    EXPECT_EQ(made->CurrentStateName(), "sample");
}

}  // namespace
}  // namespace FlowTests
