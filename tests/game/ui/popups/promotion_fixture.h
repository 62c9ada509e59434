/*
 * Builds the whole scene a promotion popup needs on top of the asset tests' server fixture: silent
 * sounds, a component registry, a canvas with a popup layer, and a manager and factory with the
 * game's templates. A test serves the images for a message name, creates a popup, gives it a
 * message with Init, waits with Loaded, and then shows it and lets it settle. The engagement
 * service, the input, the screen, the localization, the texture state and the record of played
 * sounds are static, so they are set or cleared around each test.
 */
#pragma once
// Promotion popups against the real loopback content server: the asset
// tests' server, client and data folder, a popup manager with the game's
// templates over a 720 x 1280 overlay canvas (other popups arrive at once;
// the promotion popup moves with its own provider), a registry with the
// "app" dispatcher and a sound manager, and a recording engagement service.
// Campaign messages and their images are made to order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/localization/localization.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/telemetry/engagement.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/sound/played_sound.h"
#include "framework/sound/sfx_utils.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/common/popup_list.h"
#include "game/content/sound/sound_id.h"
#include "game/ui/popups/game_popups.h"
#include "game/ui/popups/promotion_popup.h"
#include "tests/game/content/assets/asset_test_support.h"
#include "tests/game/ui/popups/instant_popup_mover.h"

namespace PromotionTests {

using Engine::Telemetry::EngagementActionType;
using Engine::Telemetry::EngagementButton;
using Engine::Telemetry::EngagementMessage;
using Engine::Telemetry::EngagementMessagePtr;
using Engine::Telemetry::EngagementOrientation;

// A portrait message with one button per action text ("" makes a dismiss button).
inline EngagementMessagePtr Message(const std::string& name, const std::vector<std::string>& actions,
                                    Engine::Telemetry::CampaignStatus status =
                                        Engine::Telemetry::CampaignStatus::Active) {
    // All names derive from the message name and the button's position. Message("pair1", {a, b,
    // c}) gives the campaign "campaign-pair1" and one format, "pair1-portrait", with "button0" to
    // "button2"; the tests compare reports with these names.
    auto m = std::make_shared<EngagementMessage>();
    m->name = name;
    m->campaign = {"campaign-" + name, status};
    Engine::Telemetry::EngagementFormat format{name + "-portrait", EngagementOrientation::Portrait, {}};
    int i = 0;
    for (const std::string& action : actions)
        format.buttons.push_back({"button" + std::to_string(i++),
                                  action.empty() ? EngagementActionType::Dismiss : EngagementActionType::Action,
                                  action});
    m->formats.push_back(std::move(format));
    return m;
}

class PromotionFixture : public AssetTest::AssetFixture {
  protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // Set before the canvas is created further down, so that it is laid out for this size from
        // the start.
        Engine::Screen::SetResolution(720, 1280);
        Engine::Input::ResetForTests();
        Engine::Localization::LocalizationSettings::ResetForTests();
        Tavrix::AdvancedTexture::ResetForTests();
        // The fixture keeps its own pointer to the recorder, so that tests can read the reports
        // after handing it to the static service slot.
        engagement = std::make_shared<Engine::Telemetry::RecordingEngagementService>();
        Engine::Telemetry::Engagement::SetService(engagement);

        soundObject = Engine::SceneObject::Create("Sound");
        auto* sound = soundObject->AddComponent<Tavrix::SFX::SoundManager>();
        sound->soundList = std::make_shared<Tavrix::SFX::SoundList>();
        for (Charadix::SoundID id : {Charadix::SoundID::PremiumPopUp, Charadix::SoundID::PremiumPopDown}) {
            auto entry = std::make_shared<Tavrix::SFX::SoundListEntry>();
            // The same conversion as in Played(), which looks the sound up under this text.
            entry->id = Tavrix::SFX::SFXUtils::EnumToString(id);
            // All samples are zero, so nothing is heard. The clip only has to exist for the
            // manager to start it and note the time.
            entry->sounds.push_back(Engine::AudioClip::FromSamples("tick", std::vector<float>(64, 0), 1, 22050));
            sound->soundList->sounds.push_back(entry);
        }
        sound->soundList->Init();
        components.Register(&dispatcher);
        components.Register(sound);
        provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        // The provider and the registry hold plain pointers to fixture members, so neither may be
        // used once the fixture is gone.
        provider->setComponents(&components);

        auto* root = Engine::SceneObject::Create("Canvas");
        canvasRect = root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::GraphicRaycaster>();
        Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
        auto* layer = Engine::SceneObject::Create("Popups Layer");
        auto* layerRect = layer->AddComponent<Engine::RectTransform>();
        layerRect->SetParent(canvasRect, false);
        // Anchors at opposite corners with zero offsets stretch the layer over the whole canvas,
        // whatever its size.
        layerRect->setAnchorMin({0, 0});
        layerRect->setAnchorMax({1, 1});
        layerRect->setOffsetMin({0, 0});
        layerRect->setOffsetMax({0, 0});
        auto* host = Engine::SceneObject::Create("Popups");
        manager = host->AddComponent<Tavrix::PopupManager>();
        manager->popupsLayer = layer;
        manager->popupTweenProvider = std::make_shared<PopupTests::InstantMover>();
        factory = host->AddComponent<Tavrix::PopupFactory>();
        // The factory is given the manager, and the templates are registered with the factory, so
        // these calls have to stay in this order. The component provider must be filled by then
        // too, as the templates receive it.
        manager->Initialize();
        factory->Initialize(manager);
        templates = Engine::SceneObject::Create("Popup Templates");
        Charadix::GamePopups::Register(*factory, templates->transform(), provider);
        // Whatever played during the set-up must not count as a sound of the popup under test.
        ForgetSounds();
    }
    void TearDown() override {
        components.Unregister(&dispatcher);
        // The pointer is still null if the set-up stopped before the sound object was made.
        if (soundObject) components.Unregister(soundObject->GetComponent<Tavrix::SFX::SoundManager>());
        Engine::Telemetry::Engagement::SetService(nullptr);
        Engine::Input::ResetForTests();
        Engine::Screen::ResetForTests();
        Tavrix::AdvancedTexture::ResetForTests();
        ForgetSounds();
        // The base goes last, in reverse of the set-up, after everything built on top of it has
        // let go.
        AssetFixture::TearDown();
    }

    // The three images of a message under the campaign folder (those named).
    void ServeImages(const std::string& folder, const std::vector<std::string>& files = {"bg.png", "ok.png",
                                                                                           "cancel.png"}) {
        // The background gets a size of its own, and the buttons share another. A file left out of
        // the list is not served, which is how a test makes one image fail. The folder goes into
        // the path as it stands, so it suits only names that need no escaping.
        for (const std::string& file : files)
            Serve("charadix-beckon-assets/appstore/android/" + folder + "/" + file,
                  AssetTest::Png(file == "bg.png" ? 56 : 26, file == "bg.png" ? 73 : 12, 200));
    }
    Charadix::PromotionPopup* Create() {
        auto* popup = dynamic_cast<Charadix::PromotionPopup*>(factory->Create(Charadix::PopupList::PromotionPopup));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Frames until every image load of the popup has ended.
    bool Loaded(Charadix::PromotionPopup* popup) {
        // The isReady field says only that loading has ended, and it turns true after a failed
        // image as well. Whether all the images came is what the popup's IsReady() method answers.
        return RunUntil([popup] { return popup->isReady; });
    }
    // Frames enough for the promotion popup's show or hide to end.
    void Settle(float seconds = 1.2f) { RunFor(seconds, 1.0f / 60); }

    // True if the sound has started at least once since the last ForgetSounds(); it tells neither
    // how often nor when.
    static bool Played(Charadix::SoundID id) {
        return Tavrix::SFX::PlayedSound::soundStartTimes.count(Tavrix::SFX::SFXUtils::EnumToString(id)) > 0;
    }
    static void ForgetSounds() {
        Tavrix::SFX::PlayedSound::soundStartTimes.clear();
        Tavrix::SFX::PlayedSound::soundCounter.clear();
    }

    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents components;
    // The plain pointers from here on refer to objects the engine holds, and they stay null until
    // the set-up fills them.
    Charadix::ComponentsProvider* provider = nullptr;
    Engine::SceneObject* soundObject = nullptr;
    std::shared_ptr<Engine::Telemetry::RecordingEngagementService> engagement;
    Engine::RectTransform* canvasRect = nullptr;
    Tavrix::PopupManager* manager = nullptr;
    Tavrix::PopupFactory* factory = nullptr;
    Engine::SceneObject* templates = nullptr;
};

}  // namespace PromotionTests
