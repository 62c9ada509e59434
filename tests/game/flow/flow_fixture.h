#pragma once
// The game's scene as the application builds it, over a data folder of the
// test's own, a clean platform (the offline implementation with the
// development profile), a device with plenty of memory whose default locale
// is French, and the manual clock. Every state the flow enters is written
// into `trail`.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/device_info.h"
#include "engine/system/application.h"
#include "engine/system/player_prefs.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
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
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        ResetDevice();
        Engine::PlayerPrefs::Reopen();
    }

    // Builds the scene and follows the flow's states.
    void Start(const Charadix::GameSceneOptions& options = {}) {
        scene = Charadix::GameScene::Build(options);
        ASSERT_TRUE(scene.bootstrap);
        Flow()->onStateChanged.Add([this] { trail.push_back(Flow()->CurrentStateName()); });
    }
    // The application goes to the background (which writes the
    // preferences) and ends; a later Start is the next launch over the same
    // data folder, reading the preferences from the disk.
    void EndLaunch() {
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
    // Frames until the flow is in that state, at most `frames` of 0.1 s.
    bool RunUntil(const std::string& state, int frames = 100) {
        for (int i = 0; i < frames && Current() != state; ++i) Frame(0.1f);
        return Current() == state;
    }

    TestSupport::TempDir data;
    Charadix::GameScene scene;
    std::vector<std::string> trail;
};

using Trail = std::vector<std::string>;

}  // namespace FlowTests
