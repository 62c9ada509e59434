#pragma once
// A real loopback content server over a temporary folder, the real HTTP
// client as the process's client (short time-outs), an action manager for
// the retry delays, a persistent data folder of the test's own with fresh
// preferences, and content settings pointing at the server. Frames run on
// the manual clock; between frames the test waits on the client's sockets
// (never on a timer), bounded in wall time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http/curl_http_client.h"
#include "engine/net/http/web_requests.h"
#include "engine/net/server/content_server.h"
#include "engine/system/application.h"
#include "engine/system/player_prefs.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/remote/network_monitor.h"
#include "game/content/settings/content_settings.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace RemoteTests {

namespace fs = std::filesystem;

class RemoteFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::Time::setMaximumDeltaTime(100.f);
        previousData_ = Engine::Application::PersistentDataPath();
        Engine::Application::SetPersistentDataPath((data_.path() / "data").string());
        Engine::PlayerPrefs::Reopen();
        ASSERT_TRUE(server_.Start());
        client_ = std::make_shared<Engine::CurlHttpClient>(Settings());
        Engine::WebRequests::SetClient(client_);
        Charadix::ContentSettings settings;
        settings.baseUrl = server_.baseUrl() + "/";
        Charadix::ContentSettings::SetCurrent(settings);
        holder_ = Engine::SceneObject::Create("Actions");
        holder_->AddComponent<Tavrix::ActionManager>();
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Connected);
    }
    void TearDown() override {
        Engine::WebRequests::SetClient(nullptr);
        client_.reset();
        server_.Stop();
        Charadix::ContentSettings::Reset();
        Charadix::NetworkMonitor::SetStatusForTests(Charadix::ConnectionStatus::Unset);
        Engine::PlayerPrefs::Reopen();
        Engine::Application::SetPersistentDataPath(previousData_);
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        SceneFixture::TearDown();
    }

    // Short limits, so stalled and over-long answers end quickly: as the
    // game's, a stall ends a transfer (a slow machine, a sanitizer's, only
    // makes an answer slower, which no try may be lost to).
    static Engine::HttpSettings Settings() {
        Engine::HttpSettings s;
        s.allowLoopbackHttp = true;
        // A loopback connect that waits at all waits for a second try of
        // its handshake: a slow server (a sanitizer's) costs that much.
        s.connectTimeoutMilliseconds = 5000;
        s.stallTimeoutMilliseconds = 2000;
        s.totalTimeoutMilliseconds = 0;
        s.maxBodyBytes = 64 * 1024;
        return s;
    }

    // A file the server serves, its parent folders made.
    void Serve(const std::string& relative, const std::string& content) {
        const fs::path p = site_.path() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << content;
    }
    // Moves a served file's time, so its "Last-Modified" changes.
    void Touch(const std::string& relative, int secondsLater) {
        const fs::path p = site_.path() / relative;
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(secondsLater));
    }
    std::string Url(const std::string& relative) const {
        return server_.baseUrl() + "/" + relative;
    }

    // Frames of dt until done() holds or the frame or wall bound passes;
    // true when done() held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000, float dt = 0.05f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < until; ++i) {
            if (done()) return true;
            client_->WaitForActivity(5);
            Frame(dt);
        }
        return done();
    }
    // Frames for a stretch of game time.
    void RunFor(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds; t += dt) {
            client_->WaitForActivity(5);
            Frame(dt);
        }
    }

    TestSupport::TempDir site_;
    TestSupport::TempDir data_;
    Engine::ContentServer server_{site_.str()};
    std::shared_ptr<Engine::CurlHttpClient> client_;
    Engine::SceneObject* holder_ = nullptr;
    std::string previousData_;
};

// Counts the events of one name on a dispatcher.
class EventCounter {
  public:
    EventCounter(Tavrix::EventDispatcher& dispatcher, std::string name)
        : dispatcher_(dispatcher), name_(std::move(name)) {
        dispatcher_.Register(name_, Listener(), 0);
    }
    ~EventCounter() { dispatcher_.Unregister(name_, Listener()); }
    int count = 0;

  private:
    Tavrix::EventListener Listener() {
        return Tavrix::EventListener::Keyed(this, 1, [this](Tavrix::Event&) { ++count; });
    }
    Tavrix::EventDispatcher& dispatcher_;
    std::string name_;
};

}  // namespace RemoteTests
