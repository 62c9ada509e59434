/*
 * Builds the surroundings a panel test runs in and drives them with frames and input. SetUp
 * registers pointers to the dispatcher, local data and sound manager in components, and provider
 * hands that registry on to panels. A test then acts through Click, BackKey or Run and reads the
 * results from the event log, Played or the recording services. Much of the state is static and
 * outlives a fixture, so it is reset both before and after a test, and registrations are undone
 * while their targets still exist.
 */
#pragma once
// A world for the game's panels and popups: a clean platform (fresh
// telemetry, no locales), the registry a scene gives (the "app" dispatcher,
// the local data over a store in memory, a sound manager whose list has a
// short clip for each sound given), English, French, Arabic and Hebrew
// locales with English selected, a 720 x 1280 screen with an overlay canvas
// of its pixels and an event system, and a log of the events the test names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/device/device_info.h"
#include "engine/localization/localization.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/telemetry/attribution.h"
#include "engine/telemetry/engagement.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/application_utils.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "framework/sound/played_sound.h"
#include "framework/sound/sfx_utils.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/sound/sound_id.h"
#include "tests/platform/platform_fixture.h"

namespace PanelTests {

// Every dispatch of the names it listens to, in the order they began, with
// a UIEvent's or a link event's text.
class EventLog {
  public:
    // The defaulted comparison covers both fields, so a test can compare the whole of entries with
    // an expected list.
    struct Entry {
        std::string name;
        std::string param;
        bool operator==(const Entry&) const = default;
    };
    // A second call replaces the names instead of adding to them, but entries gathered so far
    // stay. The dispatcher is kept by pointer and must outlive the listening, and the log must not
    // be moved meanwhile, because its own address is registered.
    void Listen(Tavrix::EventDispatcher& dispatcher, const std::vector<std::string>& names) {
        Stop();
        dispatcher_ = &dispatcher;
        names_ = names;
        for (const auto& name : names_)
            dispatcher.Register(name, Tavrix::EventListener(this, &EventLog::Note), -1000);
    }
    void Stop() {
        if (!dispatcher_) return;
        // The listener is built anew from the same object and method, so removal depends on the
        // two comparing equal. Clearing the pointer afterwards makes a repeated Stop do nothing,
        // and TearDown can call it even if the test never listened.
        for (const auto& name : names_) dispatcher_->Unregister(name, Tavrix::EventListener(this, &EventLog::Note));
        dispatcher_ = nullptr;
    }
    // Compares names only: after A with "x", B, and A with "y", Count("A") is 2 and Names() is A,
    // B, A.
    int Count(const std::string& name) const {
        return int(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; }));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.name);
        return out;
    }
    std::vector<Entry> entries;

  private:
    void Note(Tavrix::Event& event) {
        // Stays empty for events of other types, since a dynamic_cast of a pointer gives null on a
        // mismatch.
        std::string param;
        if (auto* ui = dynamic_cast<Charadix::UIEvent*>(&event)) param = ui->param;
        if (auto* link = dynamic_cast<Charadix::DeepLinkActionEvent*>(&event)) param = link->parameter;
        entries.push_back({event.name(), param});
    }
    Tavrix::EventDispatcher* dispatcher_ = nullptr;
    std::vector<std::string> names_;
};

class PanelFixture : public PlatformTests::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Engine::Screen::SetResolution(720, 1280);
        Engine::Input::ResetForTests();
        Tavrix::ApplicationUtils::ResetForTests();
        Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
        using Engine::Localization::Locale;
        using Engine::Localization::LocalizationSettings;
        en = std::make_shared<Locale>("en", "English");
        fr = std::make_shared<Locale>("fr-FR", "Français");
        ar = std::make_shared<Locale>("ar", "العربية");
        he = std::make_shared<Locale>("he", "עברית");
        // All four are added before one is selected, and they remain as members so a test can
        // switch language with SetSelectedLocale.
        for (const auto& l : {en, fr, ar, he}) LocalizationSettings::AddLocale(l);
        LocalizationSettings::SetSelectedLocale(en);

        store = std::make_shared<Tavrix::RAMDataStore>();
        // The store is also kept as a member, so a test can look beneath the local data at what
        // was written.
        localData = std::make_unique<Charadix::CharadixLocalData>(store);
        soundObject = Engine::SceneObject::Create("Sound");
        sound = soundObject->AddComponent<Tavrix::SFX::SoundManager>();
        sound->soundList = std::make_shared<Tavrix::SFX::SoundList>();
        using Charadix::SoundID;
        for (SoundID id : {SoundID::ButtonDown, SoundID::ButtonUp, SoundID::CreditsOpen, SoundID::CreditsClose,
                           SoundID::PremiumPopUp, SoundID::PremiumPopDown, SoundID::DeckSelect,
                           SoundID::DeckFlipReverse}) {
            auto entry = std::make_shared<Tavrix::SFX::SoundListEntry>();
            // Played turns an id into text with the same function, so the names recorded and the
            // names asked for agree.
            entry->id = Tavrix::SFX::SFXUtils::EnumToString(id);
            // 64 silent samples at 22050 a second last about 2.9 ms, less than one frame of 1/60
            // s.
            entry->sounds.push_back(
                Engine::AudioClip::FromSamples("tick", std::vector<float>(64, 0), 1, 22050));
            sound->soundList->sounds.push_back(entry);
        }
        // Runs after the last entry is added, so it sees the full list. A sound a test needs
        // beyond these has to be added to the loop above.
        sound->soundList->Init();
        // The registry is given plain pointers: the dispatcher and local data belong to this
        // fixture, the sound manager to its scene object. TearDown must therefore take all three
        // out again while they are alive.
        components.Register(&dispatcher);
        components.Register(localData.get());
        components.Register(sound);
        provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        provider->setComponents(&components);
        attribution = std::make_shared<Engine::Telemetry::RecordingAttributionService>();
        Engine::Telemetry::Attribution::SetService(attribution);
        engagement = std::make_shared<Engine::Telemetry::RecordingEngagementService>();
        Engine::Telemetry::Engagement::SetService(engagement);
        ForgetSounds();

        Engine::SceneObject* root = Engine::SceneObject::Create("Menu");
        canvasRect = root->AddComponent<Engine::RectTransform>();
        canvas = root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::GraphicRaycaster>();
        Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
        // Updates the canvas now instead of waiting for the first Frame, so a test can start
        // placing panels under canvasRect straight away.
        Engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        // The dispatcher holds the log's address, so the log lets go before anything else is taken
        // apart. The base class comes last, the reverse of SetUp.
        events.Stop();
        components.Unregister(&dispatcher);
        components.Unregister(localData.get());
        components.Unregister(sound);
        Engine::Input::ResetForTests();
        Tavrix::ApplicationUtils::ResetForTests();
        Engine::DeviceInfo::ResetForTests();
        Engine::Screen::ResetForTests();
        ForgetSounds();
        PlatformFixture::TearDown();
    }

    // Tells whether the sound has started since the last ForgetSounds, not how often or whether it
    // is still playing. Call ForgetSounds between two actions to tell their sounds apart.
    static bool Played(Charadix::SoundID id) {
        return Tavrix::SFX::PlayedSound::soundStartTimes.count(Tavrix::SFX::SFXUtils::EnumToString(id)) > 0;
    }
    static void ForgetSounds() {
        Tavrix::SFX::PlayedSound::soundStartTimes.clear();
        Tavrix::SFX::PlayedSound::soundCounter.clear();
    }
    // Frames of 1/60 s for that long.
    static void Run(float seconds) {
        // The small margin keeps rounding in the repeated sum from adding a frame: 0.5 s gives 30
        // frames, not 31. A part of a frame counts as a whole one, so 0.02 s runs two, and zero
        // runs none.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Frame();
    }
    // Where a rect's local point lies on the screen (the canvas is in pixels).
    static Engine::Vector2 ScreenPoint(const Engine::RectTransform* rect, Engine::Vector2 local = {}) {
        const Engine::Vector3 p = rect->TransformPoint(Engine::Vector3(local.x, local.y, 0));
        return Engine::Vector2(p.x, p.y);
    }
    // A real click through the canvas at a screen point.
    static void Click(Engine::Vector2 at) {
        // Moving, pressing and releasing each get a frame of their own, so the event system meets
        // them as separate changes and the click has been handled on return.
        Engine::Input::SetMousePosition(at);
        Frame();
        Engine::Input::PressMouseButton(0);
        Frame();
        Engine::Input::ReleaseMouseButton(0);
        Frame();
    }
    // The back key, pressed and let go.
    static void BackKey() {
        Engine::Input::TapKey(Engine::KeyCode::Escape);
        Frame();
        // The second frame lets the key come up, so another BackKey right after this one counts as
        // a new press.
        Frame();
    }

    std::shared_ptr<Tavrix::RAMDataStore> store;
    std::unique_ptr<Charadix::CharadixLocalData> localData;
    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents components;
    // The raw pointers here and below do not own what they point to; they are null until SetUp
    // fills them.
    Charadix::ComponentsProvider* provider = nullptr;
    Engine::SceneObject* soundObject = nullptr;
    Tavrix::SFX::SoundManager* sound = nullptr;
    std::shared_ptr<Engine::Telemetry::RecordingAttributionService> attribution;
    std::shared_ptr<Engine::Telemetry::RecordingEngagementService> engagement;
    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Localization::LocalePtr en, fr, ar, he;
    // Declared after the dispatcher and so destroyed before it. EventLog has no destructor that
    // unregisters, which is why TearDown has to call Stop.
    EventLog events;
};

}  // namespace PanelTests
