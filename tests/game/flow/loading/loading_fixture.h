#pragma once
// The loading state as the game runs it, against the real loopback content
// server over a copy of a content tree (the sample content the build
// generated, or one a test generates), with the real HTTP client on short
// time-outs. A Launch is one start of the game: its registry with every
// service the state takes (local data, game data, dispatcher, popup manager
// and factory with the game's templates, the crash-report starter, the
// analytics handler, the network monitor) and a state machine of "loading"
// and "login". What a player keeps between starts (the data folder, the
// stored keys) stays in the fixture. Frames run on the manual clock;
// between frames the test waits on the client's sockets, bounded in wall time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/content/embedded_content.h"
#include "app/content/sample_content.h"
#include "engine/localization/localization.h"
#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/http_request.h"
#include "engine/net/http/web_requests.h"
#include "engine/net/server/content_server.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/player_prefs.h"
#include "engine/system/process.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/telemetry/attribution.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_metrics.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/engagement_manager.h"
#include "game/content/config/config_item.h"
#include "game/content/config/config_records.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/locale/available_locales.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"
#include "game/flow/loading/loading_state.h"
#include "game/flow/views/view_manager.h"
#include "game/ui/popups/game_popups.h"
#include "game/ui/popups/link_settings.h"
#include "platform/analytics/analytics_handler.h"
#include "platform/analytics/service_initializers.h"
#include "tests/game/ui/popups/instant_popup_mover.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace LoadingTests {

namespace fs = std::filesystem;

using PopupTests::InstantMover;

// What one start dispatched.
struct Heard {
    std::vector<float> progress;
    std::vector<float> complete;
    std::vector<std::string> sellInfo;
    int started = 0;
    int decksLoaded = 0;
};

// One start of the game, entered with Start().
class Launch {
  public:
    explicit Launch(const std::shared_ptr<Tavrix::IDataStore>& store) {
        localData = std::make_unique<Charadix::CharadixLocalData>(store);
        components.Register(localData.get());
        components.Register(&gameData);
        components.Register(&dispatcher);
        engagement = std::make_unique<Charadix::EngagementManager>(components);
        components.Register(engagement.get());

        auto* canvasObject = Keep(Engine::SceneObject::Create("Canvas"));
        auto* canvasRect = canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        auto* layer = Keep(Engine::SceneObject::Create("Popups Layer"));
        auto* layerRect = layer->AddComponent<Engine::RectTransform>();
        layerRect->SetParent(canvasRect, false);
        layerRect->setAnchorMin({0, 0});
        layerRect->setAnchorMax({1, 1});
        auto* host = Keep(Engine::SceneObject::Create("Services"));
        popups = host->AddComponent<Tavrix::PopupManager>();
        popups->popupsLayer = layer;
        popups->popupTweenProvider = std::make_shared<InstantMover>();
        factory = host->AddComponent<Tavrix::PopupFactory>();
        popups->Initialize();
        factory->Initialize(popups);
        Charadix::GamePopups::Register(*factory, host->transform());
        components.Register(popups);
        components.Register(factory);
        components.Register(host->AddComponent<Charadix::CrashReportingInitializer>());
        components.Register(host->AddComponent<Charadix::AnalyticsHandler>());
        // The view the loading shows, and one it does not.
        auto* views = Keep(Engine::SceneObject::Create("Views"));
        views->AddComponent<Engine::RectTransform>()->SetParent(canvasRect, false);
        for (const char* name :
             {Charadix::StateViewList::INIT_LOADER, Charadix::StateViewList::MAIN_MENU}) {
            auto* view = Engine::SceneObject::Create(name);
            view->AddComponent<Engine::RectTransform>()->SetParent(views->transform(), false);
        }
        viewManager = views->AddComponent<Charadix::SimpleViewManager>();
        viewManager->views = {views->transform()->GetChild(0)->sceneObject(),
                              views->transform()->GetChild(1)->sceneObject()};
        components.Register(viewManager);
        monitor = host->AddComponent<Charadix::NetworkMonitor>();
        monitor->eventDispatcher = &dispatcher;
        components.Register(monitor);

        loading =
            &machine.MakeState<Charadix::LoadingState>(Charadix::LoadingState::NAME, components);
        login = &machine.MakeState<Tavrix::State>("login");
        loading->onLoadingComplete = &loading->MakeTransition(login);

        Listen(Charadix::LoadingEvent::LOADING_PROGRESS, [this](Tavrix::Event& e) {
            heard.progress.push_back(static_cast<Charadix::LoadingEvent&>(e).progress);
        });
        Listen(Charadix::LoadingEvent::LOADING_COMPLETE, [this](Tavrix::Event& e) {
            heard.complete.push_back(static_cast<Charadix::LoadingEvent&>(e).progress);
        });
        Listen(Charadix::LoadingEvent::LOADING_STARTED,
               [this](Tavrix::Event&) { ++heard.started; });
        Listen(Charadix::InitEvent::DECKS_LOADED, [this](Tavrix::Event&) { ++heard.decksLoaded; });
        Listen(Charadix::UIEvent::SELL_INFO_STATUS_CHANGED, [this](Tavrix::Event& e) {
            heard.sellInfo.push_back(static_cast<Charadix::UIEvent&>(e).param);
        });
    }
    ~Launch() {
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            Engine::Object::DestroyImmediate(it->get());
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    void Start() { machine.Enter(Charadix::LoadingState::NAME); }
    bool AtLogin() const { return machine.CurrentStateName() == "login"; }
    Tavrix::Popup* Current() const { return popups->CurrentPopup(); }
    std::string CurrentName() const { return Current() ? Current()->identifier() : std::string(); }

    Tavrix::GameComponents components;
    Tavrix::EventDispatcher dispatcher;
    Charadix::GameData gameData;
    std::unique_ptr<Charadix::CharadixLocalData> localData;
    std::unique_ptr<Charadix::EngagementManager> engagement;
    Tavrix::PopupManager* popups = nullptr;
    Tavrix::PopupFactory* factory = nullptr;
    Charadix::NetworkMonitor* monitor = nullptr;
    Charadix::SimpleViewManager* viewManager = nullptr;
    Heard heard;
    // Last, so the states go first.
    Tavrix::StateMachine machine;
    Charadix::LoadingState* loading = nullptr;
    Tavrix::State* login = nullptr;

  private:
    Engine::SceneObject* Keep(Engine::SceneObject* object) {
        objects_.emplace_back(object);
        return object;
    }
    void Listen(const char* name, std::function<void(Tavrix::Event&)> f) {
        dispatcher.Register(name, Tavrix::EventListener(std::move(f)), 0);
    }
    std::vector<Engine::Ref<Engine::SceneObject>> objects_;
};

class LoadingFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Time::setMaximumDeltaTime(100.f);
        Engine::Screen::SetResolution(1280, 720);
        previousData_ = Engine::Application::PersistentDataPath();
        previousIdentity_ = Engine::Application::Identity();
        Engine::Application::SetPersistentDataPath(data().string());
        Engine::PlayerPrefs::Reopen();
        store = std::make_shared<Tavrix::PreferencesDataStore>();
        launcher = std::make_shared<Engine::RecordingLauncher>();
        Engine::Process::SetLauncher(launcher);
        attribution = std::make_shared<Engine::Telemetry::RecordingAttributionService>();
        Engine::Telemetry::Attribution::SetService(attribution);
        SetAppVersion("2.9.5");
        Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
    }
    void TearDown() override {
        Settle();
        launches_.clear();
        // The client first: its kept-alive connections closed, the server
        // stops without waiting them out.
        Engine::WebRequests::SetClient(nullptr);
        client.reset();
        server_.reset();
        Engine::HttpDecoders::SetTextureDecoder(nullptr);
        Engine::HttpDecoders::SetAudioClipDecoder(nullptr);
        Charadix::ConfigItem::localData = nullptr;
        Charadix::EndDate::data = nullptr;
        Charadix::AvailableLocales::SetInstance(nullptr);
        Engine::Localization::LocalizationSettings::ResetForTests();
        Charadix::ContentSettings::Reset();
        Charadix::LinkSettings::Reset();
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
        Engine::Telemetry::Attribution::SetService(nullptr);
        Engine::Process::SetLauncher(nullptr);
        Engine::Application::ClearQuitRequest();
        Engine::Application::SetRunInBackground(false);
        Engine::Application::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
        Engine::Application::SetProductIdentity(previousIdentity_);
        Engine::PlayerPrefs::Reopen();
        Engine::Application::SetPersistentDataPath(previousData_);
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        Engine::Screen::ResetForTests();
        Engine::TextMetrics::ResetForTests();
        SceneFixture::TearDown();
    }

    fs::path site() const { return root_.path() / "site"; }
    fs::path data() const { return root_.path() / "data"; }

    static void SetAppVersion(const std::string& version) {
        Engine::ProductIdentity identity = Engine::Application::Identity();
        identity.version = version;
        Engine::Application::SetProductIdentity(identity);
    }

    // Serves a copy of a tree (the build's sample content by default).
    void Serve(const fs::path& tree = Charadix::SampleContent::BuiltContentFolder()) {
        fs::copy(tree, site(), fs::copy_options::recursive);
        server_ = std::make_unique<Engine::ContentServer>(site().string());
        server_->SetBaseUrlPlaceholder(std::string(Charadix::SampleContent::kBaseUrlPlaceholder));
        ASSERT_TRUE(server_->Start());
        Charadix::ContentSettings::SetCurrent(Charadix::SampleContent::PointedAt(
            Charadix::ContentSettings{}, server_->baseUrl() + "/"));
        Engine::HttpSettings quick;
        quick.allowLoopbackHttp = true;
        quick.connectTimeoutMilliseconds = 500;
        quick.totalTimeoutMilliseconds = 800;
        client = std::make_shared<Engine::CurlHttpClient>(quick);
        Engine::WebRequests::SetClient(client);
    }
    Engine::ContentServer& server() { return *server_; }
    // No server at all (every request refused), then the same one back.
    void StopServer() {
        port_ = server_->port();
        server_->Stop();
    }
    void RestartServer() { ASSERT_TRUE(server_->Start(port_)); }

    // Rewrites the served version document, its date moved on so that the
    // cached copy is asked for again.
    void ServeVersions(const std::string& minimum, int privacyPolicy, int contentVersion = 1) {
        const fs::path file = site() / std::string(Charadix::SampleContent::kVersionPath);
        const auto before = fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type{};
        std::ofstream(file, std::ios::trunc)
            << "{\"version\": \"" << minimum << "\", \"privacyPolicy\": " << privacyPolicy
            << ", \"contentVersion\": " << contentVersion << "}";
        fs::last_write_time(file, before + std::chrono::seconds(10));
    }

    // A new start over the same data folder and stored keys.
    Launch& NewLaunch() {
        launches_.clear();
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
        launches_.push_back(std::make_unique<Launch>(store));
        return *launches_.back();
    }

    // Frames of dt until done() holds, the game time or the wall time runs
    // out; true when done() held.
    bool RunUntil(const std::function<bool()>& done, float gameSeconds = 120, float dt = 0.05f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (float t = 0; t < gameSeconds && std::chrono::steady_clock::now() < until; t += dt) {
            if (done()) return true;
            client->WaitForActivity(5);
            Frame(dt);
        }
        return done();
    }
    void RunFor(float gameSeconds, float dt = 0.05f) {
        for (float t = 0; t < gameSeconds; t += dt) {
            client->WaitForActivity(5);
            Frame(dt);
        }
    }
    // Lets what is still under way end before the test does: downloads and
    // their retries, start delays and the lazy queue hold themselves alive
    // until they report.
    void Settle() {
        if (!client) return;
        const auto quiet = [&] {
            for (const auto& l : launches_)
                if (l->loading->lazyLoadCommands().isProcessing()) return false;
            return client->inFlight() == 0;
        };
        for (int round = 0; round < 3; ++round) {
            RunUntil(quiet, 60);
            RunFor(5);
        }
    }

    // The addresses the browser was asked to open.
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        for (const auto& argv : launcher->started())
            if (argv.size() == 2 && argv[0] == "xdg-open") urls.push_back(argv[1]);
        return urls;
    }

    std::shared_ptr<Tavrix::PreferencesDataStore> store;
    std::shared_ptr<Engine::RecordingLauncher> launcher;
    std::shared_ptr<Engine::Telemetry::RecordingAttributionService> attribution;
    std::shared_ptr<Engine::CurlHttpClient> client;

  private:
    TestSupport::TempDir root_;
    std::unique_ptr<Engine::ContentServer> server_;
    int port_ = 0;
    std::vector<std::unique_ptr<Launch>> launches_;
    std::string previousData_;
    Engine::ProductIdentity previousIdentity_;
};

}  // namespace LoadingTests
