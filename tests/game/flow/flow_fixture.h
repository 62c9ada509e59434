#pragma once
// The game's scene as the application builds it, over a data folder of the
// test's own, a clean platform (the offline implementation with the
// development profile), a device with plenty of memory whose default locale
// is French, and the manual clock. Every state the flow enters is written
// into `trail`. Serve() puts the build's sample content on the loopback
// content server, with the real HTTP client on short time-outs, for the
// loading state to load; frames then wait on the client's sockets between
// them, bounded in wall time.

#include <gtest/gtest.h>

#include <chrono>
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
#include "engine/telemetry/attribution.h"
#include "game/content/config/config_item.h"
#include "game/content/config/config_records.h"
#include "game/content/locale/available_locales.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"
#include "game/flow/loading/loading_state.h"
#include "game/ui/popups/link_settings.h"

#include "engine/device/device_info.h"
#include "engine/system/application.h"
#include "engine/system/player_prefs.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "engine/os/permissions.h"
#include "game/common/deck_box_statics.h"
#include "game/content/assets/asset_downloading_manager.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/game_statics.h"
#include "game/flow/startup/game_scene.h"
#include "game/flow/startup/state_machine_ticker.h"
#include "game/flow/states/single_scene_application_flow.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/temp_dir.h"

namespace FlowTests {

inline void ResetDevice() {
    Engine::Application::ResetForTests();
    Engine::DeviceInfo::ResetForTests();
    Engine::Permissions::ResetForTests();
    Charadix::GameStatics::lowMemoryMode = false;
    Charadix::GameStatics::clearMemoryOnGameplay = false;
    Charadix::DeckBoxStatics::doNotCacheTextures = false;
    Charadix::AssetDownloadingManager::ResetForTests();
}

class FlowFixture : public PlatformTests::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        ResetDevice();
        Engine::Application::SetPersistentDataPath(data.str());
        Engine::PlayerPrefs::Reopen();
        Engine::DeviceInfo::setDefaultLocaleCountry("FR");
        Engine::DeviceInfo::setSystemMemorySize(8000);
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
    }
    void TearDown() override {
        Settle();
        if (scene.bootstrap) scene.Teardown();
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
        Charadix::ContentSettings::Reset();
        Charadix::LinkSettings::Reset();
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
        Engine::Telemetry::Attribution::SetService(nullptr);
        PlatformFixture::TearDown();
        ResetDevice();
        Engine::PlayerPrefs::Reopen();
    }

    // The sample content the build generated, served as it stands, to an
    // application no older than its minimum version.
    void Serve() {
        Engine::ProductIdentity identity = Engine::Application::Identity();
        identity.version = "1.0.0";
        Engine::Application::SetProductIdentity(identity);
        server_ = std::make_unique<Engine::ContentServer>(
            Charadix::SampleContent::BuiltContentFolder());
        server_->SetBaseUrlPlaceholder(std::string(Charadix::SampleContent::kBaseUrlPlaceholder));
        ASSERT_TRUE(server_->Start());
        Charadix::ContentSettings::SetCurrent(Charadix::SampleContent::PointedAt(
            Charadix::ContentSettings{}, server_->baseUrl() + "/"));
        Engine::HttpSettings quick;
        quick.allowLoopbackHttp = true;
        quick.connectTimeoutMilliseconds = 500;
        quick.totalTimeoutMilliseconds = 2000;
        client = std::make_shared<Engine::CurlHttpClient>(quick);
        Engine::WebRequests::SetClient(client);
    }

    // Builds the scene and follows the flow's states.
    void Start(const Charadix::GameSceneOptions& options = {}) {
        // Each launch's network monitor gives its first answer afresh.
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
        scene = Charadix::GameScene::Build(options);
        ASSERT_TRUE(scene.bootstrap);
        Flow()->onStateChanged.Add([this] { trail.push_back(Flow()->CurrentStateName()); });
    }
    // The application goes to the background (which writes the
    // preferences) and ends; a later Start is the next launch over the same
    // data folder, reading the preferences from the disk.
    void EndLaunch() {
        Settle();
        Engine::FrameDriver::SendApplicationPause(true);
        scene.Teardown();
        Frame();
        Engine::PlayerPrefs::Reopen();
        trail.clear();
    }

    Charadix::SingleSceneApplicationFlow* Flow() const {
        return dynamic_cast<Charadix::SingleSceneApplicationFlow*>(
            scene.bootstrap->applicationFlow());
    }
    Tavrix::GameComponents& Registry() const { return *scene.bootstrap->gameComponents(); }
    Tavrix::EventDispatcher& Dispatcher() const { return *scene.bootstrap->eventDispatcher(); }
    Charadix::CharadixLocalData& LocalData() const {
        return Registry().Get<Charadix::CharadixLocalData>();
    }
    void Dispatch(const char* name) { Tavrix::EventDispatcherExtensions::Dispatch(Dispatcher(), name); }
    std::string Current() const { return Flow()->CurrentStateName(); }
    // The wall time a RunUntil may take: a sanitizer's build runs a filmed
    // round's rendering and encoding several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr int kWallSeconds = 240;
#else
    static constexpr int kWallSeconds = 60;
#endif
    // Frames of dt until done() holds, the game time or the wall time runs
    // out; true when done() held. With the content served, each frame
    // waits a little for the client's sockets.
    bool RunUntil(const std::function<bool()>& done, float gameSeconds = 10, float dt = 0.05f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kWallSeconds);
        for (float t = 0; t < gameSeconds && std::chrono::steady_clock::now() < until; t += dt) {
            if (done()) return true;
            if (client) client->WaitForActivity(2);
            Frame(dt);
        }
        return done();
    }
    // Frames until the flow is in that state.
    bool RunUntil(const std::string& state, float gameSeconds = 10) {
        return RunUntil([this, state] { return Current() == state; }, gameSeconds);
    }
    // Lets what the loading left under way end (downloads and their
    // retries, the lazy queue) before the launch does.
    void Settle() {
        if (!client || !scene.bootstrap) return;
        const auto quiet = [this] {
            Charadix::SingleSceneApplicationFlow* flow = Flow();
            if (flow && flow->loading && flow->loading->lazyLoadCommands().isProcessing())
                return false;
            return client->inFlight() == 0;
        };
        for (int round = 0; round < 3; ++round) {
            RunUntil(quiet, 60);
            RunUntil([] { return false; }, 1);
        }
    }

    TestSupport::TempDir data;
    Charadix::GameScene scene;
    std::vector<std::string> trail;
    std::shared_ptr<Engine::CurlHttpClient> client;

  private:
    std::unique_ptr<Engine::ContentServer> server_;
};

using Trail = std::vector<std::string>;

}  // namespace FlowTests
