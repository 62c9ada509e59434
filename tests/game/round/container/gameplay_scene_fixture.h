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
#include "game/round/photoprint/name_screen.h"
#include "game/round/permissions/permission_screen.h"
#include "tests/game/round/screens/round_screen_fixture.h"

namespace Charadix::RoundScreenTests {

// The card screens' and the container's texts, as the game's tables give them.
inline void InstallSceneStrings(const std::string& selected) {
    using Engine::Localization::LocalizationSettings;
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> tables[] = {
        {"en",
         {{PermissionStrings::TITLE, "Film your round?"},
          {PermissionStrings::MESSAGE,
           "Charadix films the players while they give clues, so you can watch the round again "
           "and share it. It needs the camera, the microphone and your storage."},
          {PermissionStrings::ALLOW, "Allow recording"},
          {PermissionStrings::ALLOW_KEY, "to allow"},
          {NameScreenStrings::TITLE, "Sign your photo print"},
          {NameScreenStrings::MESSAGE, "Your name goes on the video of the round."},
          {NameScreenStrings::EDIT_KEY, "to change the name"},
          {BACK_TO_MENU_KEY, "Back to the menu"}}},
        {"ar",
         {{PermissionStrings::TITLE, "هل نصوّر جولتكم؟"},
          {PermissionStrings::MESSAGE,
           "يصوّر شارادكس اللاعبين وهم يقدّمون التلميحات، لتشاهدوا الجولة مجددًا وتشاركوها. "
           "يحتاج إلى الكاميرا والميكروفون ومساحة التخزين."},
          {PermissionStrings::ALLOW, "السماح بالتسجيل"},
          {PermissionStrings::ALLOW_KEY, "للسماح"},
          {NameScreenStrings::TITLE, "وقّع صورتك المطبوعة"},
          {NameScreenStrings::MESSAGE, "يظهر اسمك على فيديو الجولة."},
          {NameScreenStrings::EDIT_KEY, "لتغيير الاسم"},
          {BACK_TO_MENU_KEY, "العودة إلى القائمة"}}},
    };
    for (const auto& [code, entries] : tables) {
        Engine::Localization::LocalePtr locale = LocalizationSettings::GetLocale(code);
        if (!locale) locale = std::make_shared<Engine::Localization::Locale>(code);
        Engine::Localization::StringTable& table =
            LocalizationSettings::AddTable(LanguageUtil::STRING_TABLE, locale);
        for (const auto& [key, value] : entries) table.AddEntry(key, value);
    }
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
