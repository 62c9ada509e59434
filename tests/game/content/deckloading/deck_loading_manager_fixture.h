/*
 * Sets up what a DeckDataLoadingManager works on in a test: components_ receives plain pointers to
 * the fixture's own stores and to a popup system in the scene, and Manager() builds the manager
 * from it at first use. A test lists decks with AddDeck, may put folders and recorded versions in
 * place, then calls RunToCompletion, which starts a load and runs until onComplete raises
 * completed_. Gets and Plays then tell what was requested and what ended up loaded. One test can
 * hold several cases, each begun with StartAfresh or StartWithFolder before Manager() is called
 * again.
 */
#pragma once
// The deck loading manager's test fixture: a data folder, a content server,
// the registry a manager takes its data from, and the popup that asks to
// retry when a first launch has no network; each test file that uses it
// names its own suite after it.

#include "game/content/deckloading/deck_data_loading_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <thread>

#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/player_prefs.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/yes_no_popup.h"
#include "game/content/deckfiles/deck_image.h"
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/remote/encryption.h"
#include "game/content/remote/game_statics.h"
#include "game/content/settings/content_settings.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/game/content/deckloading/decode_gate.h"
#include "tests/game/content/deckloading/deck_zip_support.h"
#include "tests/game/content/remote/remote_fixture.h"
#include "tests/support/log_capture.h"

namespace DeckLoadingTests {
namespace {

using Charadix::ConnectionStatus;
using Charadix::DeckConfig;
using Charadix::DeckDataLoadingManager;
using Charadix::NetworkMonitor;
using Callback = Tavrix::BaseCommand::Callback;

// Hands out its own list by reference, so a test that invokes chosen reaches the listeners added
// through IYesNoPopup, as a tap on a button would.
class NoInternetTestPopup : public Tavrix::Popup, public Charadix::IYesNoPopup {
  public:
    Engine::CallbackList<bool>& onChosen() override { return chosen; }
    Engine::CallbackList<bool> chosen;
};

// Popups arrive and leave at once.
class InstantMover : public Tavrix::IPopupTweenProvider {
  public:
    void Initialize() override {}
    void Cleanup() override {}
    // Calls onComplete before it returns, so a popup's arrival needs no frames to pass. The
    // container is made active first, since the callback may already look at it.
    void MoveIn(Engine::SceneObject* container, OnComplete onComplete) override {
        container->SetActive(true);
        onComplete();
    }
    void MoveOut(Engine::SceneObject*, OnComplete onComplete) override { onComplete(); }
    void Cancel(Engine::SceneObject*) override {}
};

// A deck folder the folder reader accepts: its cover and back, its
// property list and one language.
Files PlayableDeck(const std::string& title) {
    const std::vector<std::uint8_t> png = DeckFolders::Png(4, 4);
    return {{"Deck.plist", DeckFolders::Plist(DeckFolders::Key("CardCopyFontName", title))},
            {"Cover.png", std::string(png.begin(), png.end())},
            {"Back.png", std::string(png.begin(), png.end())}};
}

class DeckDataLoadingManagerTest : public RemoteTests::RemoteFixture {
  protected:
    void SetUp() override {
        RemoteFixture::SetUp();
        // Kept in a RAM store, so what one test saves there is gone with the fixture.
        localData_ =
            std::make_unique<Charadix::CharadixLocalData>(std::make_shared<Tavrix::RAMDataStore>());
        components_.Register(localData_.get());
        components_.Register(&deckList_);
        components_.Register(&gameData_);
        components_.Register(&dispatcher_);
        auto* popups = Engine::SceneObject::Create("Popups");
        popupManager_ = popups->AddComponent<Tavrix::PopupManager>();
        // The layer and the mover are in place before Initialize runs below, and the template is
        // registered before the factory is initialized with the manager.
        popupManager_->popupsLayer = Engine::SceneObject::Create("PopupsLayer");
        popupManager_->popupTweenProvider = std::make_shared<InstantMover>();
        factory_ = popups->AddComponent<Tavrix::PopupFactory>();
        auto* popupTemplate = Engine::SceneObject::Create("NoInternetTemplate");
        popupTemplate->AddComponent<NoInternetTestPopup>();
        popupTemplate->SetActive(false);
        factory_->Register("NoInternetPopup", popupTemplate);
        popupManager_->Initialize();
        factory_->Initialize(popupManager_);
        components_.Register(popupManager_);
        components_.Register(factory_);
        fs::create_directories(Data());
    }
    // The manager goes first: it was built on components_, and its delegates capture this fixture.
    // The quit request is state of the whole process, so it is cleared here or the next test would
    // start with it set.
    void TearDown() override {
        manager_.reset();
        components_.Cleanup();
        Engine::Application::ClearQuitRequest();
        RemoteFixture::TearDown();
    }
    fs::path Data() const { return data_.path() / "data"; }
    // A case of its own: no manager, no listed decks or stored versions, an
    // empty data folder.
    void StartAfresh() {
        // Dropping the manager makes the next Manager() call build a new one on the emptied data.
        // The lists are assigned in place, so the pointers registered in SetUp stay good.
        // progress_, completed_ and the decks already held by gameData_ carry over.
        manager_.reset();
        deckList_ = {};
        gameData_.contentList = {};
        fs::remove_all(Data());
        fs::create_directories(Data());
    }

    // The version the data folder's records give the deck.
    void StoreVersion(const std::string& id, int version) {
        gameData_.contentList.versionList.push_back(
            std::make_shared<Charadix::ContentVersionData>(id, version));
        gameData_.contentList.Init();
    }
    // A case of its own whose deck has a folder on disk, recorded at a version.
    void StartWithFolder(const std::string& id, const Files& files, int storedVersion) {
        StartAfresh();
        // StartAfresh empties only the content list, so a deck that an earlier case loaded under
        // this id has to be removed here, or Plays could answer from it.
        gameData_.RemoveDeck(id);
        WriteTree(Data() / id, files);
        StoreVersion(id, storedVersion);
    }

    // The address has the same path that Gets counts: for kFood it ends in
    // decks/net.charadix.Deck.Food.zip. With withUrl false the deck keeps its default address.
    std::shared_ptr<DeckConfig> AddDeck(const std::string& id, int version, bool withUrl = true) {
        auto deck = std::make_shared<DeckConfig>();
        deck->deckId = id;
        deck->contentVersion = version;
        if (withUrl) deck->downloadContentsUrl = Url("decks/" + id + ".zip");
        deckList_.AddDecks({deck});
        return deck;
    }
    // Built on demand, so a test can fill the lists and the data folder before the manager exists.
    // The two delegates share this as owner and are told apart by their keys, 1 and 2.
    DeckDataLoadingManager& Manager() {
        if (!manager_) {
            manager_ = std::make_unique<DeckDataLoadingManager>(components_);
            manager_->onLoadingProgress.Add(Engine::Delegate<void(float)>::Keyed(
                this, 1, [this](float f) { progress_.push_back(f); }));
            manager_->onComplete.Add(
                Engine::Delegate<void()>::Keyed(this, 2, [this] { ++completed_; }));
        }
        return *manager_;
    }
    // One run to its completion event.
    void RunToCompletion() {
        // completed_ counts over the whole test, so a run waits for one more than it found: after
        // one earlier run it is 1, and this one ends at 2. A failed ASSERT_TRUE leaves only this
        // helper; the calling test goes on.
        const int before = completed_;
        Manager().LoadDeckData();
        ASSERT_TRUE(RunUntil([&] { return completed_ > before; }));
    }
    // StartAfresh does not touch the server's count, so a later case on the same deck has to
    // compare with the number it started from.
    std::size_t Gets(const std::string& id) {
        return server_.RequestCount("/decks/" + id + ".zip", "GET");
    }
    bool Plays(const std::string& id) {
        auto deck = gameData_.GetDeckData(id);
        return deck && deck->isSuccessfullyLoaded;
    }

    Tavrix::GameComponents components_;
    std::unique_ptr<Charadix::CharadixLocalData> localData_;
    Charadix::DeckConfigList deckList_;
    Charadix::GameData gameData_;
    Tavrix::EventDispatcher dispatcher_;
    // Both components live on the "Popups" scene object, so the fixture keeps plain pointers and
    // does not delete them.
    Tavrix::PopupManager* popupManager_ = nullptr;
    Tavrix::PopupFactory* factory_ = nullptr;
    std::unique_ptr<DeckDataLoadingManager> manager_;
    std::vector<float> progress_;
    int completed_ = 0;
};

constexpr const char* kAnimals = "net.charadix.Deck.Animals";
constexpr const char* kFood = "net.charadix.Deck.Food";

}  // namespace
}  // namespace DeckLoadingTests
