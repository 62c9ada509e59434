/*
 * Copies the built content into a temporary folder, serves it over loopback, runs the content road
 * against that server and keeps the resulting model for the rest of the process. Load does this
 * once, inside the first Get. Use runs on every Get and points the process-wide data path,
 * settings, HTTP client and network status back at what Load stored in server_ and client_. Frame
 * and its two loops pump the client and the engine together, so answers keep arriving while a test
 * waits.
 */
#include "tests/game/menu/support/bundled_content.h"

#include <chrono>
#include <filesystem>

#include "app/content/embedded_content.h"
#include "app/identity.h"
#include "app/road/content_road.h"
#include "engine/net/http/web_requests.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/player_prefs.h"
#include "engine/system/time.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"
#include "tests/support/temp_dir.h"

namespace MenuTests {

namespace fs = std::filesystem;

// Members are destroyed in reverse order, so root, declared first, outlives the server that reads
// from its site folder.
struct BundledContent::Server {
    TestSupport::TempDir root;
    Charadix::SampleContent::EmbeddedContentServer server;
    Charadix::ContentSettings settings;
    fs::path site() const { return root.path() / "site"; }
    fs::path data() const { return root.path() / "data"; }
};

BundledContent& BundledContent::Get() {
    // The private constructor rules out make_unique; a lambda inside a member function may still
    // call new.
    static std::unique_ptr<BundledContent> content = [] {
        std::unique_ptr<BundledContent> c(new BundledContent());
        c->Load();
        return c;
    }();
    content->Use();
    return *content;
}

void BundledContent::Use() {
    if (!server_) return;
    Engine::Application::SetPersistentDataPath(server_->data().string());
    Charadix::ContentSettings::SetCurrent(server_->settings);
    Engine::WebRequests::SetClient(client_);
    Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Connected);
}

void BundledContent::Load() {
    // The game's own version: decks that ask for a newer one are left out.
    Charadix::SetProductIdentity();
    server_ = std::make_shared<Server>();
    fs::copy(Charadix::SampleContent::BuiltContentFolder(), server_->site(), fs::copy_options::recursive);
    fs::create_directories(server_->data());
    Engine::Application::SetPersistentDataPath(server_->data().string());
    Engine::PlayerPrefs::Reopen();
    if (!server_->server.Start(server_->site().string())) return;
    // The base URL is read after Start has succeeded, and the settings must carry it before the
    // road runs.
    server_->settings =
        Charadix::SampleContent::PointedAt(Charadix::ContentSettings{}, server_->server.baseUrl());
    Charadix::ContentSettings::SetCurrent(server_->settings);
    Engine::HttpSettings http;
    http.allowLoopbackHttp = true;
    client_ = std::make_shared<Engine::CurlHttpClient>(http);
    Engine::WebRequests::SetClient(client_);
    localData = std::make_unique<Charadix::CharadixLocalData>(std::make_shared<Tavrix::PreferencesDataStore>());
    components.Register(localData.get());
    Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
    {
        // During the run the registry holds just the local data; gameData and the dispatcher join
        // it after the road is destroyed at the end of this block.
        Charadix::ContentRoad road(gameData, &dispatcher, client_, &components);
        const auto outcome = road.Run(
            [this] {
                client_->WaitForActivity(5);
                Engine::FrameDriver::Step(0.05f);
            },
            60.0);
        deckList = outcome.deckList;
        ready = outcome.finished && outcome.decksLoaded && deckList;
    }
    Engine::WebRequests::SetClient(client_);
    components.Register(&gameData);
    components.Register(&dispatcher);
}

void BundledContent::Frame(float seconds) {
    // client_ is null when the server did not start; the frame then steps the engine alone.
    if (client_) client_->WaitForActivity(2);
    Engine::FrameDriver::Step(seconds);
}

void BundledContent::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

bool BundledContent::FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        // The deadline is checked between frames, so a condition that already holds costs no frame
        // and one slow frame can overrun the minute.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Frame();
    }
    return true;
}

}  // namespace MenuTests
