#pragma once
// The round's scene as the game builds it (the container with the round
// screen, the permission and name screens, the back key's prompt) and the
// menu's overlay, under the round screen's landscape canvas with its
// services, the game's local data in memory, and a log of the events that
// went out with the values the tests read (the focus flag, the overlay's
// modifier). The permissions are reset to granted, the back key's hook and
// the input are clean for every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/os/permissions.h"
#include "engine/system/input.h"
#include "framework/services/registry/application_utils.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/round/container/gameplay_scene.h"
#include "game/round/container/round_texts.h"
#include "game/round/photoprint/name_screen.h"
#include "game/round/permissions/permission_screen.h"
#include "tests/game/round/screens/round_screen_fixture.h"

namespace Charadix::RoundScreenTests {

// The round scene's texts as the game adds them, that language selected.
inline void InstallSceneStrings(const std::string& selected) {
    RoundTexts::Add();
    InstallStrings(selected);
}

// An event as it went out.
struct Sent {
    std::string name;
    bool abortOnFocus = false;
    float modifier = -1;  // of "SET_OVERLAY_ALPHA_MODIFIER"
    float at = 0;         // the clock when it went
};

class GameplaySceneFixture : public RoundScreenFixture {
  protected:
    void SetUp() override {
        RoundScreenFixture::SetUp();
        Engine::Permissions::ResetForTests();
        Engine::Input::ResetForTests();
        Tavrix::ApplicationUtils::ResetForTests();
        InstallSceneStrings("en");
        local = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::RAMDataStore>());
        registry.Register(local.get());
    }
    void TearDown() override {
        Tavrix::ApplicationUtils::ResetForTests();
        RoundScreenFixture::TearDown();
        Engine::Permissions::ResetForTests();
        Engine::Input::ResetForTests();
        local.reset();
    }

    // The scene, its container switched on and reset as a round begins;
    // without the explanatory clip unless a path is given.
    void BuildScene(std::string clipPath = {}) {
        GameplaySceneOptions options;
        options.tutorialClipPath = std::move(clipPath);
        scene = BuildGameplayScene(canvasRect, provider, options);
        container = scene.container;
        container->SetContainerActive(true);
        container->Reset();
        Frame();
    }

    // Every event of these names, with what the tests read of it.
    void Log(std::initializer_list<const char*> names) {
        for (const char* n : names)
            dispatcher.Register(n, Tavrix::EventListener::Keyed(this, 2, [this](Tavrix::Event& e) {
                                    Sent s{e.name()};
                                    if (auto* g = dynamic_cast<GameplayEvent*>(&e)) s.abortOnFocus = g->abortOnFocus;
                                    if (auto* m = dynamic_cast<MainMenuOverlayEvent*>(&e))
                                        s.modifier = m->alphaModifier();
                                    s.at = Engine::Time::time();
                                    sent.push_back(s);
                                }),
                                1000);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Sent& s : sent) n += s.name == name;
        return n;
    }
    const Sent* Last(const std::string& name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // The back key pressed and released as a keyboard would, a frame each.
    static void PressBackKey() {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        Frame();
        Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
        Frame();
    }

    std::unique_ptr<CharadixLocalData> local;
    GameplayScene scene;
    UIGameplay* container = nullptr;
    std::vector<Sent> sent;
};

}  // namespace Charadix::RoundScreenTests
