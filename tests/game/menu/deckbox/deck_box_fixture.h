#pragma once
// A deck box's world for the tests: the registry the scene gives (the
// "app" dispatcher, the local data over a store in memory, a sound manager
// whose list has a short clip for every sound of the boxes and the hub),
// the platform SDK replaced by one that writes a journal, English, French
// and Arabic locales with English selected, a 720 x 1280 screen with one
// canvas holding a deck row and the hub's layer, and the prefabs
// registered. Boxes are made from the prefab as the sections make them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/components_provider.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/sound/sound_id.h"
#include "game/menu/deckbox/cover_editor.h"
#include "game/menu/deckbox/deck_details_animation_manager.h"
#include "game/menu/deckbox/deck_row_scroll.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/platform/fake_sdk.h"
#include "tests/platform/platform_fixture.h"

namespace DeckBoxTests {

using Charadix::UIDeckIcon;
using State = Charadix::UIDeckIcon::State;

// The row a box scrolls in; the menu freezes it while it is off screen.
class FakeRow : public Engine::Behaviour, public Charadix::IDeckRowScroll {
  public:
    bool frozen = false;
    bool isFreezed() const override { return frozen; }
};

// The cover editor's panel as the hub sees it: every call noted.
class FakeCoverEditor : public Engine::Behaviour, public Charadix::ICoverEditor {
  public:
    std::vector<std::string> calls;
    UIDeckIcon* box = nullptr;
    void Init(UIDeckIcon* deckIcon) override {
        box = deckIcon;
        calls.push_back("Init");
    }
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
    Engine::CallbackList<>& onDoneClicked() override { return done; }
    Engine::CallbackList<>& onCameraRightsDeclined() override { return camera; }
    Engine::CallbackList<>& onStorageRightsDeclined() override { return storage; }
    Engine::CallbackList<> done, camera, storage;
};

// Every dispatch of the names it listens to, in the order they began, with
// the box a deck event carried.
class EventLog {
  public:
    struct Entry {
        std::string name;
        UIDeckIcon* box = nullptr;
    };
    void Listen(Tavrix::EventDispatcher& dispatcher, const std::vector<std::string>& names);
    void Stop();
    int Count(const std::string& name) const;
    std::vector<std::string> Names() const;
    void Clear() { entries.clear(); }
    std::vector<Entry> entries;

  private:
    void Note(Tavrix::Event& event);
    Tavrix::EventDispatcher* dispatcher_ = nullptr;
    std::vector<std::string> names_;
};

class DeckBoxFixture : public PlatformTests::PlatformFixture {
  public:
    void SetUp() override;
    void TearDown() override;
    // The menu's canvas: an overlay canvas of the screen's pixels here; the
    // pictures use a camera that sees the boxes in perspective.
    virtual Engine::RectTransform* BuildCanvas();

    // A deck with English, French and Arabic data, each with cards and
    // three sample words, a cover picture and its overlay, and a back.
    Charadix::DeckDataPtr Deck(const std::string& shortId = "Animals");
    // A player's deck with the words given (none: an empty deck).
    Charadix::CustomDeckDataPtr CustomDeck(std::vector<std::string> words,
                                           const std::string& shortId = "BuildYourOwn.1");
    // A slot in the row and a box in it, bound to the deck.
    UIDeckIcon* Box(const Charadix::DeckDataPtr& deck, bool featured = false);
    // Frames of 1/60 s for that long.
    void Run(float seconds);
    // Long enough for any motion of the box to end.
    void Settle() { Run(2.0f); }
    // The box opened and at rest in DETAILS.
    void Open(UIDeckIcon* box);
    void Tap(UIDeckIcon* box);
    void Dispatch(const char* name);
    void DispatchDeck(const char* name, UIDeckIcon* box);
    // Sounds since the last Forget: which ids started.
    bool Played(Charadix::SoundID id) const;
    void ForgetSounds();
    Engine::Vector2 SlotScreenPosition(UIDeckIcon* box) const;
    Engine::Vector2 BoxScreenPosition(UIDeckIcon* box) const;

    // Deck folders live here while the test runs.
    DeckFolders::DataFolder folder;
    std::shared_ptr<PlatformTests::FakeSdkSettings> sdk;
    std::shared_ptr<Tavrix::RAMDataStore> store;
    std::unique_ptr<Charadix::CharadixLocalData> localData;
    Tavrix::EventDispatcher dispatcher{"app"};
    Tavrix::GameComponents components;
    Charadix::ComponentsProvider* provider = nullptr;
    Engine::SceneObject* soundObject = nullptr;
    Engine::RectTransform* canvasRect = nullptr;
    Engine::RectTransform* rowRect = nullptr;
    FakeRow* row = nullptr;
    Charadix::DeckDetailsAnimationManager* hub = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Localization::LocalePtr en, fr, ar;
    EventLog events;
    int slotCount = 0;
    // Where the row's slots go, and their size.
    float slotStart = -200, slotStep = 260;
    Engine::Vector2 slotSize{240, 320};
};

}  // namespace DeckBoxTests
