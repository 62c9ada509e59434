// The flow's developer tools: the two round-bound buttons (pressable only
// during a round; the card order logged card by card), the orientation
// text, the popup list and the panel that holds them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/motion.h"
#include "engine/motion/scripted_motion.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "engine/system/process.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/common/popup_list.h"
#include "game/ui/popups/game_popups.h"
#include "game/ui/popups/link_settings.h"
#include "game/ui/popups/ok_popup.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/flow/devtools/debug_tools_panel.h"
#include "game/flow/devtools/debug_widgets.h"
#include "game/flow/devtools/round_debug_buttons.h"
#include "game/round/cards/gameplay_password_provider.h"
#include "platform/devtools/debug_tools.h"
#include "tests/game/flow/registry_fixture.h"
#include "framework/presentation/popups/popup_tween_providers.h"
#include "tests/support/log_capture.h"

namespace Charadix {
namespace {

using Engine::LogType;
using Engine::SceneObject;

constexpr const char* kDeckId = "net.charadix.Deck.Animals";

// Builds a new deck on each call, so two decks share the id but not the object. The text is filed
// under "en", the language StartRound asks for.
std::shared_ptr<DeckData> Deck() {
    auto config = std::make_shared<DeckConfig>();
    config->deckId = kDeckId;
    auto deck = std::make_shared<DeckData>(config);
    auto localized = std::make_shared<LocalizedDeckData>();
    localized->cards = {CardTextData("c0", "Lion"), CardTextData("c1", "Tiger"), CardTextData("c2", "Bear")};
    deck->localizedDeckData["en"] = localized;
    return deck;
}

class DevToolsTest : public FlowTests::RegistryFixture {
  protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        store = std::make_shared<Tavrix::RAMDataStore>();
        localData = std::make_shared<CharadixLocalData>(store);
        // The registry is handed a bare pointer; the fixture's shared pointer is what keeps the
        // data alive.
        registry.Register(localData.get());
    }
    void TearDown() override {
        RegistryFixture::TearDown();
        // The shown state of the tools and the motion source belong to the process, so they are
        // put back here for whichever test comes next.
        DebugTools::ResetForTests();
        Engine::Motion::ResetForTests();
    }
    // A button with the debug component, woken with its provider set.
    template <class T>
    T* RoundButton() {
        SceneObject* o = SceneObject::Create("Round Button");
        // Inactive until the provider is set, so the component wakes with both its button and its
        // provider in place.
        o->SetActive(false);
        o->AddComponent<Engine::Button>();
        T* button = o->AddComponent<T>();
        button->componentProvider = provider;
        o->SetActive(true);
        return button;
    }
    void StartRound() {
        provider_ = std::make_unique<GameplayPasswordProvider>(Deck(), "en", localData.get());
        // Registered before the countdown is raised, so that a listener looking for the round's
        // cards during the event can find them.
        registry.Register(provider_.get());
        // Carries a deck of its own, not the provider's object, so tests compare deck ids and not
        // pointers.
        GameplayEvent start(GameplayEvent::START_COUNTDOWN, Deck());
        dispatcher.Dispatch(start);
    }
    void EndRound(const char* how) {
        GameplayEvent end(how, 0.0f);
        dispatcher.Dispatch(end);
        // Comes after the event, so listeners still find the cards while the round ends. It must
        // also come before another StartRound, which destroys this provider by replacing it and
        // would leave the registry with a dead pointer.
        registry.Unregister(provider_.get());
    }
    static bool Pressable(Engine::Component* c) {
        return c->GetComponent<Engine::Button>()->interactable();
    }

    std::shared_ptr<Tavrix::RAMDataStore> store;
    std::shared_ptr<CharadixLocalData> localData;
    std::unique_ptr<GameplayPasswordProvider> provider_;
};

TEST_F(DevToolsTest, RoundButtonsArePressableFromTheCountdownToTheEndOfTheRound) {
    // A round can end by time or early, and either event must switch the buttons off again.
    for (const char* end : {GameplayEvent::GAMEPLAY_TIME_END, GameplayEvent::END_GAMEPLAY_EARLY}) {
        auto* reset = RoundButton<ResetDeckCardIndexDebugButton>();
        auto* sort = RoundButton<ShowDeckSortDebugButton>();
        EXPECT_FALSE(Pressable(reset));
        EXPECT_FALSE(Pressable(sort));
        StartRound();
        EXPECT_TRUE(Pressable(reset));
        EXPECT_TRUE(Pressable(sort));
        // The deck is the one carried by the countdown event.
        EXPECT_EQ(reset->deckData->deckId(), kDeckId);
        EndRound(end);
        EXPECT_FALSE(Pressable(reset)) << end;
        EXPECT_FALSE(Pressable(sort)) << end;
        // Removed at once, so the second pass begins with a new pair and no listeners left from
        // the first.
        Engine::Object::DestroyImmediate(reset->sceneObject());
        Engine::Object::DestroyImmediate(sort->sceneObject());
    }
    // Destroyed buttons listen no more: a countdown now reaches no one.
    GameplayEvent start(GameplayEvent::START_COUNTDOWN, Deck());
    // No expectation follows: the point is that the event passes without touching the destroyed
    // components.
    dispatcher.Dispatch(start);
}

TEST_F(DevToolsTest, TheCardOrderIsLoggedOneLinePerCardBetweenSeparators) {
    // The lines contain dates as text, so the zone is fixed to keep them from depending on the
    // machine.
    Engine::SetLocalTimeZone("UTC");
    auto* sort = RoundButton<ShowDeckSortDebugButton>();
    auto* reset = RoundButton<ResetDeckCardIndexDebugButton>();
    // Comes after the buttons are made, since the countdown event is what makes them pressable.
    StartRound();
    // Gives one card a time at which it was seen, so the lines cover both a seen card and cards
    // without such a time.
    localData->SetLastCardSeenDateTime(kDeckId, provider_->passwords()[1].id());
    TestSupport::LogCapture log;
    sort->GetComponent<Engine::Button>()->Press();
    std::vector<std::string> lines;
    // Keeps only the lines of the card order, in the order they were logged, so that other
    // messages do not upset the count.
    for (const auto& m : log.Messages())
        if (m.message.rfind("[Card_Sort]", 0) == 0) lines.push_back(m.message);
    // One line for each card, plus an opening and a closing one: three cards give five. Fatal,
    // because the lines are indexed below.
    ASSERT_EQ(lines.size(), provider_->passwords().size() + 2);
    // The opening is a single message with a line break in it, so it counts once.
    EXPECT_EQ(lines.front(), "[Card_Sort] ///////////////////////////\nCurrent Deck Sort: " +
                                 std::string(kDeckId));
    EXPECT_EQ(lines.back(), "[Card_Sort] ///////////////////////////");
    for (std::size_t i = 0; i < provider_->passwords().size(); ++i) {
        const CardTextData& card = provider_->passwords()[i];
        const std::string seen = localData->GetLastCardSeenDateTime(kDeckId, card.id()).ToString();
        EXPECT_EQ(lines[i + 1], "[Card_Sort] " + card.id() + " | " + card.text() + " | " + seen) << i;
    }
    // Emptied so that the message looked for next can only come from the reset button.
    log.Clear();
    reset->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(log.Contains(LogType::Log, std::string("Current Deck Index Reset: ") + kDeckId));
    Engine::SetLocalTimeZone("");
}

TEST_F(DevToolsTest, TheOrientationTextFollowsTheSystemsOrientation) {
    auto motion = std::make_shared<Engine::ScriptedMotion>();
    // Two poses in a row, one for each Frame below, so the text has to change and not merely be
    // set once.
    motion->Pose(Engine::DeviceOrientation::FaceUp, 1).Pose(Engine::DeviceOrientation::FaceDown, 1);
    // The source is process-wide; the fixture's TearDown takes it away again.
    Engine::Motion::SetSource(motion);
    SceneObject* o = SceneObject::Create("Gyro");
    auto* text = o->AddComponent<Engine::Text>();
    o->AddComponent<UIGyroPosition>()->textField = text;
    Frame();
    EXPECT_EQ(text->text(), "FaceUp");
    Frame();
    EXPECT_EQ(text->text(), "FaceDown");
}

// Popups arrive and leave at once.
class InstantMover : public Tavrix::BasePopupTweenProvider {
  public:
    // Reports the end inside the call itself, so no frames pass on a movement.
    void MoveIn2D(SceneObject*, Engine::RectTransform*, Engine::Vector2, OnComplete done) override {
        done();
    }
    void MoveOut2D(SceneObject* container, Engine::RectTransform*, Engine::Vector2,
                   OnComplete done) override {
        // Switched off before done is called, so whoever is told finds the popup already out of
        // sight.
        container->SetActive(false);
        done();
    }
    // Nothing to stop: both moves are over by the time they return.
    void Cancel2D(SceneObject*, Engine::RectTransform*) override {}
};

// Builds a working popup manager and factory, with the debug list beside them, on top of the round
// fixture.
class PopupListTest : public DevToolsTest {
  protected:
    void SetUp() override {
        DevToolsTest::SetUp();
        // Keeps the command lines it is asked to start, so the test of the store page can read
        // them back.
        launcher = std::make_shared<Engine::RecordingLauncher>();
        Engine::Process::SetLauncher(launcher);
        SceneObject* host = SceneObject::Create("Popups");
        SceneObject* layer = SceneObject::Create("Layer");
        layer->AddComponent<Engine::RectTransform>();
        manager = host->AddComponent<Tavrix::PopupManager>();
        manager->popupsLayer = layer;
        // Set before the manager is initialised, so the instant mover is the one in use from the
        // first popup.
        manager->popupTweenProvider = std::make_shared<InstantMover>();
        auto* factory = host->AddComponent<Tavrix::PopupFactory>();
        // The manager goes first, because the factory is initialised with it. The popups are
        // registered with the factory after that.
        manager->Initialize();
        factory->Initialize(manager);
        GamePopups::Register(*factory, SceneObject::Create("Templates")->transform());
        registry.Register(manager);
        registry.Register(factory);

        SceneObject* row = SceneObject::Create("Popup List");
        row->SetActive(false);
        SceneObject* field = SceneObject::Create("Dropdown");
        // The list is not given its dropdown through a field as it is its two buttons; the
        // dropdown is simply a child of the list's row.
        field->transform()->SetParent(row->transform());
        dropdown = field->AddComponent<Engine::Dropdown>();
        list = row->AddComponent<PopupDebugDropdown>();
        list->componentsProvider = provider;
        show = SceneObject::Create("Show");
        hide = SceneObject::Create("Hide");
        list->showButton = show->AddComponent<Engine::Button>();
        list->hideButton = hide->AddComponent<Engine::Button>();
        // Waking comes last, once the provider, both buttons and the child dropdown are in place.
        row->SetActive(true);
        Frame();
    }
    void TearDown() override {
        // The launcher is process-wide as well, so it is taken out before the base fixture is torn
        // down.
        Engine::Process::SetLauncher(nullptr);
        DevToolsTest::TearDown();
    }
    // Chooses by name and sets the matching index on the dropdown, as a user's choice would. A
    // name that is not listed fails the test but returns only from this helper, not from the test
    // that called it.
    void Choose(const char* name) {
        const auto& names = list->selectionList;
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        dropdown->setValue(static_cast<int>(at - names.begin()));
    }
    std::shared_ptr<Engine::RecordingLauncher> launcher;
    Tavrix::PopupManager* manager = nullptr;
    Engine::Dropdown* dropdown = nullptr;
    PopupDebugDropdown* list = nullptr;
    SceneObject* show = nullptr;
    SceneObject* hide = nullptr;
};

TEST_F(PopupListTest, EveryPopupOfTheListCanBeOpenedAndClosed) {
    // Both sizes are settled with fatal checks first, so the loop cannot index past the end of the
    // options.
    ASSERT_EQ(list->selectionList, std::vector<std::string>(PopupList::All.begin(), PopupList::All.end()));
    ASSERT_EQ(dropdown->options().size(), PopupList::All.size());
    for (std::size_t i = 0; i < PopupList::All.size(); ++i)
        EXPECT_EQ(dropdown->options()[i].text, PopupList::All[i]);
    EXPECT_FALSE(hide->activeSelf()) << "nothing open yet";
    list->OnClickHide();  // nothing to close

    Choose(PopupList::NoInternetPopup);
    // The selection is the popup's place in PopupList::All, counted from 0.
    EXPECT_EQ(list->currentSelection, 2);
    show->GetComponent<Engine::Button>()->Press();
    Frame();
    ASSERT_TRUE(list->currentPopup);
    EXPECT_EQ(list->currentPopup->identifier(), PopupList::NoInternetPopup);
    // The list must hold the very popup the manager shows, not another with the same identifier.
    EXPECT_EQ(manager->CurrentPopup(), list->currentPopup.get());
    EXPECT_TRUE(hide->activeSelf());
    hide->GetComponent<Engine::Button>()->Press();
    // Closing is given a few frames to finish before the list must have let go of the popup and
    // hidden its button again.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(list->currentPopup);
    EXPECT_FALSE(hide->activeSelf());
}

TEST_F(PopupListTest, TheForcedUpdateOpenedFromTheListOpensTheStorePage) {
    Choose(PopupList::ForceUpdatePopup);
    show->GetComponent<Engine::Button>()->Press();
    Frame();
    auto* popup = dynamic_cast<OKPopup*>(list->currentPopup.get());
    ASSERT_NE(popup, nullptr);
    // Delegates compare equal when they have the same target, so this proves which action is
    // attached without running it.
    EXPECT_TRUE(popup->onChosen == Engine::Delegate<void()>(&PopupActions::ForceUpdate));
    popup->OnOK();
    std::vector<std::string> urls;
    // Only commands of the form "xdg-open address" count, the way a Linux desktop is asked to open
    // a page.
    for (const auto& argv : launcher->started())
        if (argv.size() == 2 && argv[0] == "xdg-open") urls.push_back(argv[1]);
    // The whole list is compared, so the page must be opened once, not twice.
    EXPECT_EQ(urls, std::vector<std::string>{LinkSettings::Current().EffectiveStorePageUrl()});
}

TEST_F(DevToolsTest, ThePanelIsThereOnlyWhenTheToolsAreShown) {
    // The hidden case comes first, while no panel exists yet; afterwards its absence could not be
    // told by name.
    DebugTools::SetShown(false);
    EXPECT_FALSE(InstallDebugTools(provider).root);
    Frame();
    EXPECT_EQ(SceneObject::Find("Debug Tools"), nullptr);

    DebugTools::SetShown(true);
    DebugToolsPanel panel = InstallDebugTools(provider);
    // Fatal, as the panel's members are used from here on.
    ASSERT_TRUE(panel.root);
    Frame();
    EXPECT_FALSE(panel.panel->sceneObject()->activeSelf()) << "closed at first";
    panel.toggle->Press();
    EXPECT_TRUE(panel.panel->sceneObject()->activeSelf());
    for (const char* name : {"Check User Auth", "Show Vantor UI", "Hide Vantor UI", "Crash Report Test",
                             "Permissions Test", "Reset Deck Card Index", "Show Deck Sort", "Orientation",
                             "Test Build", "Popup List"})
        EXPECT_NE(SceneObject::Find(name), nullptr) << name;
    EXPECT_TRUE(SceneObject::Find("Test Build")->activeSelf());
    // The panel is open but no round is running, so a round-bound button is there without being
    // pressable.
    EXPECT_FALSE(SceneObject::Find("Reset Deck Card Index")->GetComponent<Engine::Button>()->interactable());
    panel.toggle->Press();
    EXPECT_FALSE(panel.panel->sceneObject()->activeSelf());
    // Showing a popup from the list puts the panel away, so the popup is seen.
    panel.toggle->Press();
    // Only the closing of the panel is checked here; PopupListTest covers the popups themselves.
    panel.popupList->showButton->Press();
    EXPECT_FALSE(panel.panel->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace Charadix
