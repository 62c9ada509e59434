// The "mainMenu" state between a flow of its own and the menu controller:
// the first showing with its promotion check, promotion retries while the
// menu is busy, and a played deck's hand-over to the round, with the
// starts that are given up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "framework/services/storage/plain_data_stores.h"
#include "framework/sound/sound_list.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/common/gameplay_state_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/flow/menu/main_menu_state.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "engine/scene/scriptable_object.h"
#include "tests/game/content/deckfiles/deck_folder_maker.h"
#include "tests/platform/platform_fixture.h"

namespace {

using namespace Charadix;
using State = UIDeckIcon::State;
using Strings = std::vector<std::string>;

// Runs a real MainMenuState inside a small flow of its own and checks it by the events it sends
// and the state the flow ends in. SetUp builds the services, the registry the state reads them
// from, an inactive-then-activated menu controller and a canvas for deck boxes. Tests steer the
// state by dispatching events or performing transitions, and read the answers from `heard`, the
// current state name and the object cached for the round. Most tests begin with EnterShown, which
// leaves the menu up and `heard` empty; those about the first showing enter the flow themselves.
class MainMenuStateTest : public PlatformTests::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Engine::SceneObject::Create("Actions")->AddComponent<Tavrix::ActionManager>();
        english = std::make_shared<Engine::Localization::Locale>("en");
        Engine::Localization::LocalizationSettings::AddLocale(english);
        Engine::Localization::LocalizationSettings::SetSelectedLocale(english);
        // The store lives in memory and is new for each test, so the first-launch flag and play
        // times of one test never reach another.
        localData = std::make_unique<CharadixLocalData>(std::make_shared<Tavrix::RAMDataStore>());
        sound = Engine::SceneObject::Create("Sound")->AddComponent<Tavrix::SFX::SoundManager>();
        sound->soundList = std::make_shared<Tavrix::SFX::SoundList>();
        sound->soundList->Init();
        registry.Register(&dispatcher);
        registry.Register(&gameData);
        registry.Register(localData.get());
        registry.Register(sound);
        provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
        provider->setComponents(&registry);
        // The controller without a layout: the test says when the menu is ready.
        Engine::SceneObject* menuObject = Engine::SceneObject::Create("Main menu");
        // The object stays inactive until componentsProvider is set, so whatever activation starts
        // finds the provider in place.
        menuObject->SetActive(false);
        manager = menuObject->AddComponent<UIMainMenuManager>();
        manager->componentsProvider = provider;
        menuObject->SetActive(true);
        registry.Register(manager);

        canvas = Engine::SceneObject::Create("Canvas")->AddComponent<Engine::RectTransform>();
        canvas->sceneObject()->AddComponent<Engine::Canvas>();
        DeckBoxPrefab::RegisterPrefabs(provider);
        DeckBoxPrefab::BuildDeckDetailsLayer(canvas, provider, nullptr);

        // These are the events the tests compare by name and order. Any name added here must also
        // be added to the matching list in TearDown, and it will then show up in the exact `heard`
        // comparisons.
        for (const char* name : {UIEvent::CHECK_PROMO_POPUP, UIEvent::SHOW_MAINMENU,
                                 MainMenuOverlayEvent::HIDE_OVERLAY, DeckEvent::RETURN_DECK})
            dispatcher.Register(name, Tavrix::EventListener(this, &MainMenuStateTest::Heard), 1000);

        flow = std::make_unique<Tavrix::StateMachine>();
        menu = &flow->MakeState<MainMenuState>(&registry);
        // "gameplay" and "applicationExit" are plain states, so reaching them runs none of the
        // round or the exit. A test sees only that the flow moved and what the menu left behind
        // for the next state.
        auto& gameplay = flow->MakeState<Tavrix::State>("gameplay");
        auto& exit = flow->MakeState<Tavrix::State>("applicationExit");
        menu->onGoToGameplay = &menu->MakeTransition(&gameplay);
        menu->onApplicationExit = &menu->MakeTransition(&exit);
        // The way back lets a test enter "mainMenu" a second time through a transition, as after a
        // round, instead of by calling Enter again.
        back = &gameplay.MakeTransition(menu);
    }
    void TearDown() override {
        for (const char* name : {UIEvent::CHECK_PROMO_POPUP, UIEvent::SHOW_MAINMENU,
                                 MainMenuOverlayEvent::HIDE_OVERLAY, DeckEvent::RETURN_DECK})
            dispatcher.Unregister(name, Tavrix::EventListener(this, &MainMenuStateTest::Heard));
        // The flow goes while the registry, the dispatcher and the scene still exist, because its
        // menu state was built on the registry's address.
        flow.reset();
        PlatformFixture::TearDown();
        Engine::Resources::ResetForTests();
        Engine::Localization::LocalizationSettings::ResetForTests();
    }

    // Names are kept in the order this listener is reached, which need not be the order of
    // sending. An event sent from inside another event's handler can be recorded first: in the
    // given-up starts SHOW_MAINMENU stands before the HIDE_OVERLAY that it answers.
    void Heard(Tavrix::Event& e) { heard.push_back(e.name()); }
    void Send(const char* name) {
        Tavrix::Event e(name);
        dispatcher.Dispatch(e);
    }
    // The flow in "mainMenu" with the menu shown.
    void EnterShown(bool firstLaunch = false) {
        // The flag must be set before the state is entered, since it decides whether the promotion
        // check goes out with the first showing or is postponed.
        localData->SetFirstLaunch(firstLaunch);
        flow->Enter("mainMenu");
        Send(UIEvent::MAINMENU_READY);
        // Drops the events of the showing itself, so that a test's expectations hold only what it
        // causes afterwards.
        heard.clear();
    }
    // A deck in the catalogue with cards in English, or with data for
    // English but no cards, or with data in French only.
    enum class Cards { Loaded, OnDiskMissing, NoEnglish };
    // The id gets a fixed prefix, so "A" becomes "net.charadix.Deck.A". Only Loaded adds a card;
    // OnDiskMissing has an "en" entry with an empty card list, and NoEnglish has its single entry
    // under "fr-FR". With overlayFile set, a small picture is written to the deck's folder before
    // the deck joins the catalogue.
    DeckDataPtr Deck(const std::string& shortId, Cards cards, bool overlayFile = false) {
        auto record = std::make_shared<DeckConfig>();
        record->deckId = "net.charadix.Deck." + shortId;
        auto deck = std::make_shared<DeckData>(record);
        deck->parentConfig = record;
        auto data = std::make_shared<LocalizedDeckData>();
        data->language = cards == Cards::NoEnglish ? "fr-FR" : "en";
        data->title = shortId;
        if (cards == Cards::Loaded) data->cards.emplace_back("1", "a card");
        deck->localizedDeckData[data->language] = data;
        if (overlayFile)
            DeckFolders::Write(folder.Deck(record->deckId) / "Additions" / "gameoverlay@2x~ipad.png",
                               DeckFolders::Png(4, 4));
        return gameData.AddData(deck);
    }
    // Builds a box as the menu holds it: a container under the canvas, the icon inside it, then
    // the icon assigned to the container. Init comes first, so the box already has its deck when
    // it is assigned. The scene owns the result; the caller must not delete it.
    UIDeckIcon* Box(const DeckDataPtr& deck) {
        Engine::SceneObject* slot = Engine::Resources::Instantiate(DeckBoxPrefab::DeckContainerPath, canvas);
        Engine::SceneObject* object = Engine::Resources::Instantiate(DeckBoxPrefab::DeckIconPath, slot->transform());
        auto* box = object->GetComponent<UIDeckIcon>();
        box->Init(deck, deck->parentConfig, english, nullptr, nullptr);
        slot->GetComponent<UIDeckContainer>()->AssignDeck(box, true);
        return box;
    }
    // The start is asked for by event, not by a call on the menu state. Dispatch runs the
    // listeners before it returns, so a test can check the outcome on the next line.
    void Play(UIDeckIcon* box) {
        DeckEvent play(DeckEvent::PLAY_DECK, Engine::Ref<UIDeckIcon>(box));
        dispatcher.Dispatch(play);
    }
    std::string Current() const { return flow->CurrentStateName(); }

    DeckFolders::DataFolder folder;
    Tavrix::EventDispatcher dispatcher{"app"};
    // Holds plain addresses of the services, most of them members of this fixture, so they must
    // stay where they are for as long as the flow may ask for them.
    Tavrix::GameComponents registry;
    GameData gameData;
    std::unique_ptr<CharadixLocalData> localData;
    Tavrix::SFX::SoundManager* sound = nullptr;
    ComponentsProvider* provider = nullptr;
    UIMainMenuManager* manager = nullptr;
    Engine::RectTransform* canvas = nullptr;
    Engine::Localization::LocalePtr english;
    std::unique_ptr<Tavrix::StateMachine> flow;
    MainMenuState* menu = nullptr;
    Tavrix::Transition* back = nullptr;
    Strings heard;
};

// --- The first showing and promotions ------------------------------------------------

TEST_F(MainMenuStateTest, ALaterLaunchChecksForPromotionsAsTheMenuComesUp) {
    localData->SetFirstLaunch(false);
    flow->Enter("mainMenu");
    EXPECT_TRUE(manager->initialized());
    // Entering sets up the controller but sends none of the watched events; both wait for
    // MAINMENU_READY.
    EXPECT_TRUE(heard.empty());
    Send(UIEvent::MAINMENU_READY);
    EXPECT_EQ(heard, (Strings{UIEvent::CHECK_PROMO_POPUP, UIEvent::SHOW_MAINMENU}));
    EXPECT_FALSE(menu->postponePromoCheck);
    // A second "MAINMENU_READY" is no longer heard.
    Send(UIEvent::MAINMENU_READY);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MainMenuStateTest, AFirstLaunchEndsItsFlagAndChecksOnceTheMenuIsShownAndFree) {
    localData->SetFirstLaunch(true);
    flow->Enter("mainMenu");
    // A deck is open when the menu comes up.
    manager->setIsDeckOpen(true);
    Send(UIEvent::MAINMENU_READY);
    EXPECT_FALSE(localData->IsFirstLaunch());
    EXPECT_EQ(heard, (Strings{UIEvent::SHOW_MAINMENU}));
    EXPECT_TRUE(menu->postponePromoCheck);
    // The test does not reset the open-deck flag itself: the deselection event is enough to let
    // the postponed check out.
    Send(DeckEvent::DECK_DESELECTED);
    EXPECT_EQ(heard, (Strings{UIEvent::SHOW_MAINMENU, UIEvent::CHECK_PROMO_POPUP}));
    // Once only.
    Send(UIEvent::MAINMENU_SHOWN);
    EXPECT_EQ(heard.size(), 2u);
    // A later entry checks at once.
    menu->onGoToGameplay->Perform();
    heard.clear();
    // No MAINMENU_READY is sent this time, so the check must come from entering the state alone.
    back->Perform();
    EXPECT_EQ(heard, (Strings{UIEvent::CHECK_PROMO_POPUP}));
}

TEST_F(MainMenuStateTest, PromotionsWaitEveryTwoSecondsUntilTheMenuIsFree) {
    EnterShown();
    manager->setIsDeckOpen(true);
    Send(UIEvent::PROMO_ASSETS_READY);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(menu->promoRetryPending());
    // At 60 frames a second this passes the first retry at 2 s, which finds the deck still open
    // and must wait another two seconds.
    Frames(150);  // 2.5 s, still busy
    EXPECT_TRUE(heard.empty());
    manager->setIsDeckOpen(false);
    heard.clear();
    // Brings the total to 270 frames, or 4.5 s, just past the second retry.
    Frames(120);  // the retry at 4 s
    EXPECT_EQ(heard, (Strings{UIEvent::CHECK_PROMO_POPUP}));
    EXPECT_FALSE(menu->promoRetryPending());
    // Leaving the state cancels a retry under way.
    manager->setIsDeckOpen(true);
    Send(UIEvent::PROMO_ASSETS_READY);
    Send(UIEvent::QUIT_APPLICATION);
    EXPECT_EQ(Current(), "applicationExit");
    EXPECT_FALSE(menu->promoRetryPending());
    manager->setIsDeckOpen(false);
    heard.clear();
    // Five seconds with the menu free is more than two retry periods, so a retry that outlived the
    // state would be heard.
    Frames(300);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MainMenuStateTest, ComingBackFromARoundPutsBackTheMenusSounds) {
    EnterShown();
    const auto own = sound->soundList;
    Box(Deck("A", Cards::Loaded));
    // A different list object gives the return something to undo. The check below compares
    // pointers, so a list with equal contents would not pass.
    sound->soundList = std::make_shared<Tavrix::SFX::SoundList>();
    menu->onGoToGameplay->Perform();
    back->Perform();
    // Checked first because two null pointers would also compare equal.
    ASSERT_TRUE(manager->originalSoundList());
    EXPECT_EQ(sound->soundList, manager->originalSoundList());
    (void)own;
}

// --- A deck's start -----------------------------------------------------------------------

TEST_F(MainMenuStateTest, APlayedDeckGoesToTheRoundOnceItsBoxHasTurned) {
    EnterShown();
    auto deck = Deck("A", Cards::Loaded);
    UIDeckIcon* box = Box(deck);
    Play(box);
    EXPECT_EQ(Current(), "gameplay");
    // The menu leaves the round's data in the flow under this key, and the next state takes it out
    // from there.
    const auto data = flow->PopObject<GameplayStateData>(GameplayStateData::kCacheKey);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->deckId, deck->deckId());
    EXPECT_TRUE(data->allowRecording);
    EXPECT_GT(localData->GetDeckLastPlayTime(deck->deckId()), 0);
    EXPECT_EQ(menu->commandQueue().commandCount(), 0);
}

TEST_F(MainMenuStateTest, TheRoundWaitsForABoxStillTurning) {
    EnterShown();
    auto deck = Deck("A", Cards::Loaded);
    UIDeckIcon* box = Box(deck);
    // Opened by a tap: the deck event hub zooms it out and turns it.
    Engine::PointerEventData tap;
    box->OnPointerClick(tap);
    Frames(120);
    // An assertion, since the rest means nothing unless the box really lies open and has a turn to
    // make.
    ASSERT_EQ(box->currentState(), State::DETAILS);
    Play(box);
    // Its sounds and cards are in at once; its turn back to the cover takes frames.
    EXPECT_EQ(menu->commandQueue().commandCount(), 0);
    EXPECT_NE(box->currentState(), State::IN_GAMEPLAY_MODE);
    EXPECT_EQ(Current(), "mainMenu");
    // The limit of 300 frames makes a box that never finishes turning fail the checks below
    // instead of hanging the test.
    for (int i = 0; i < 300 && Current() == "mainMenu"; ++i) Frame();
    EXPECT_EQ(box->currentState(), State::IN_GAMEPLAY_MODE);
    EXPECT_EQ(Current(), "gameplay");
}

TEST_F(MainMenuStateTest, AStartWhoseCardsCannotBeHadIsGivenUp) {
    const struct {
        const char* name;
        Cards cards;
    } cases[] = {{"cards file missing", Cards::OnDiskMissing}, {"no English data", Cards::NoEnglish}};
    // Entered once for both cases, so the second also shows that the first left the menu able to
    // take another start.
    EnterShown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The enum value keeps the ids apart: OnDiskMissing is 1 and gives "BrokenB", NoEnglish is
        // 2 and gives "BrokenC".
        UIDeckIcon* box = Box(Deck(std::string("Broken") + char('A' + int(c.cards)), c.cards));
        // Set directly, without the tap and the frames that would otherwise open the box.
        box->setCurrentState(State::DETAILS);
        Play(box);
        // The menu answers the lifted overlay by showing itself again.
        EXPECT_EQ(heard, (Strings{UIEvent::SHOW_MAINMENU, MainMenuOverlayEvent::HIDE_OVERLAY, DeckEvent::RETURN_DECK}));
        EXPECT_EQ(Current(), "mainMenu");
        EXPECT_EQ(menu->commandQueue().commandCount(), 0);
        EXPECT_FALSE(menu->commandQueue().isProcessing());
    }
}

TEST_F(MainMenuStateTest, AGivenUpStartLeavesNothingForTheNextDeck) {
    EnterShown();
    // The first deck's start is given up after its overlay was queued.
    auto first = Deck("First", Cards::NoEnglish, true);
    Play(Box(first));
    EXPECT_EQ(Current(), "mainMenu");
    // The next deck's start runs its own commands only.
    auto next = Deck("Next", Cards::Loaded);
    Play(Box(next));
    EXPECT_EQ(Current(), "gameplay");
    // The first deck has an overlay file on disk, so a load command left in the queue would have
    // run with the second start and filled this in.
    EXPECT_FALSE(first->gameOverlay);
    EXPECT_EQ(flow->PopObject<GameplayStateData>(GameplayStateData::kCacheKey)->deckId, next->deckId());
}

TEST_F(MainMenuStateTest, AnOverlayOnDiskIsLoadedForTheRound) {
    EnterShown();
    auto deck = Deck("A", Cards::Loaded, true);
    Play(Box(deck));
    EXPECT_EQ(Current(), "gameplay");
    // The picture is already there when the flow reaches "gameplay", with no frames run in
    // between.
    EXPECT_TRUE(deck->gameOverlay);
}

TEST_F(MainMenuStateTest, QuittingLeavesForTheExit) {
    EnterShown();
    Send(UIEvent::QUIT_APPLICATION);
    EXPECT_EQ(Current(), "applicationExit");
}

}  // namespace
