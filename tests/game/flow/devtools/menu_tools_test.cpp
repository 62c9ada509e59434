// The tools' second page: each menu panel that no game screen holds is
// shown over the game and taken away again, the event tile's taps stay off
// the game's dispatcher, and the sample campaign message reaches the menu's
// popup queue through the engagement service and is shown (over the
// loopback image server), the second one too, after the queue stopped
// hearing the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/flow/devtools/debug_tools_panel.h"
#include "game/flow/devtools/panel_showcase.h"
#include "game/menu/panels/beckon_popup_manager.h"
#include "game/menu/panels/menu_panels.h"
#include "game/menu/panels/top_bar_unsafe_area_fitter.h"
#include "game/menu/panels/ui_ads_information_panel.h"
#include "game/menu/panels/ui_drawer.h"
#include "game/menu/panels/ui_event_icon.h"
#include "platform/devtools/debug_tools.h"
#include "tests/game/ui/panel_fixture.h"
#include "tests/game/ui/popups/promotion_fixture.h"
#include "tests/support/log_capture.h"

namespace PromotionTests {
namespace {

using Charadix::CampaignMessageDebugButton;
using Charadix::PanelDebugDropdown;
using Charadix::UIDrawer;
using Engine::SceneObject;

// Leaves every test on the tools' second page, over a game whose data, popup manager and popup
// factory are registered as components. The manager and factory come from the base fixture; the
// game data and the tools are this class's own.
class MenuTools : public PromotionFixture {
  protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        Charadix::DebugTools::SetShown(true);
        auto config = std::make_shared<Charadix::DeckConfig>();
        // The id ends in .Animals, the same ending the sample message's first button carries in
        // its scroll-to-deck action.
        config->deckId = "net.charadix.Deck.Animals";
        gameData.AddData(std::make_shared<Charadix::DeckData>(config));
        components.Register(&gameData);
        components.Register(manager);
        components.Register(factory);
        tools = Charadix::BuildDebugToolsPanel(canvasRect, provider);
        Frame();
        tools.morePanels->Press();
    }
    // The order matters: frames run while the components are still registered, then those are
    // unregistered, and the base goes last because it holds the manager and the factory.
    void TearDown() override {
        // Image downloads end before the fixture goes.
        RunFor(5.f, 0.25f);
        components.Unregister(&gameData);
        components.Unregister(manager);
        components.Unregister(factory);
        Charadix::DebugTools::ResetForTests();
        PromotionFixture::TearDown();
    }
    // The second page up again (what it shows puts it aside).
    void OpenPage() {
        // The toggle works both ways, so it is pressed only when the page is down; a press with
        // the page up would put it away.
        if (!tools.panelsPage->sceneObject()->activeSelf()) tools.toggle->Press();
        ASSERT_TRUE(tools.panelsPage->sceneObject()->activeSelf());
    }
    // Picks the panel by name and presses the show button. A failed ASSERT in here ends only this
    // helper, so a caller that needs the panel checks the list's current object itself.
    void ShowPanel(const std::string& name) {
        OpenPage();
        const auto& names = tools.panelList->selectionList;
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        // The dropdown takes an index, so the name's place in the list is passed: the third name
        // gives 2.
        tools.panelList->dropdown->setValue(static_cast<int>(at - names.begin()));
        tools.panelList->showButton->Press();
    }
    SceneObject* HideButton() const { return tools.panelList->hideButton->sceneObject(); }
    void SendMessage() {
        // An earlier message may have put the page aside, so it is brought up before the button is
        // pressed.
        OpenPage();
        tools.campaign->GetComponent<Engine::Button>()->Press();
    }
    // Null when no popup is up, and also when the one that is up is no promotion.
    Charadix::PromotionPopup* ShownPromotion() const {
        return dynamic_cast<Charadix::PromotionPopup*>(manager->CurrentPopup());
    }

    Charadix::GameData gameData;
    Charadix::DebugToolsPanel tools;
};

TEST_F(MenuTools, EachPanelIsShownOverTheGameAndTakenAwayAgain) {
    ASSERT_TRUE(tools.panelsPage->sceneObject()->activeSelf());
    EXPECT_FALSE(tools.panel->sceneObject()->activeSelf()) << "one page at a time";
    EXPECT_EQ(tools.panelList->dropdown->options().size(), PanelDebugDropdown::PanelNames().size());
    struct Case {
        const char* name;
        bool drawer;
        std::function<bool(SceneObject*)> built;
    };
    const std::vector<Case> cases{
        {PanelDebugDropdown::ArchiveDrawer, true,
         [](SceneObject* o) { return o->GetComponent<Charadix::UIArchiveDrawer>() != nullptr; }},
        {PanelDebugDropdown::Drawer, true,
         [](SceneObject* o) {
             // Looking for a UIDrawer may also find the archive drawer, so the cast rules that one
             // out.
             auto* d = o->GetComponent<UIDrawer>();
             return d && !dynamic_cast<Charadix::UIArchiveDrawer*>(d);
         }},
        {PanelDebugDropdown::EventTile, false,
         [](SceneObject* o) { return o->GetComponentInChildren<Charadix::UIEventIcon>() != nullptr; }},
        {PanelDebugDropdown::AdsInformationPanel, false,
         [](SceneObject* o) {
             return o->activeSelf() && o->GetComponent<Charadix::UIAdsInformationPanel>() != nullptr;
         }},
        {PanelDebugDropdown::TopBarUnsafeAreaFitter, false,
         [](SceneObject* o) {
             auto* fitter = o->GetComponentInChildren<Charadix::TopBarUnsafeAreaFitter>();
             // A whole-screen safe area gets a notch's strip: the bar reaches over it.
             return fitter && fitter->applied() == 1 && fitter->rectTransform->anchorMax().y > 1.01f;
         }},
    };
    for (const Case& c : cases) {
        // The round before ended with the page toggled away; going by way of the first page starts
        // each round alike, and ShowPanel opens the page if it is still down.
        tools.backToTools->Press();
        tools.morePanels->Press();
        ShowPanel(c.name);
        EXPECT_FALSE(tools.panelsPage->sceneObject()->activeSelf()) << c.name << ": the page steps aside";
        SceneObject* shown = tools.panelList->current.get();
        ASSERT_NE(shown, nullptr) << c.name;
        // The panel hangs under the stage and not under the page, so it stays up while the page is
        // hidden.
        EXPECT_EQ(shown->transform()->parent(), tools.stage->transform()) << c.name;
        // 1.5 seconds at 60 frames a second is 90 frames, time enough for a drawer to finish
        // rising.
        RunFor(1.5f, 1.0f / 60);
        EXPECT_TRUE(c.built(shown)) << c.name;
        EXPECT_TRUE(HideButton()->activeSelf()) << c.name;
        if (c.drawer) {
            auto* drawer = shown->GetComponent<UIDrawer>();
            EXPECT_EQ(drawer->currentState(), UIDrawer::State::Shown) << c.name;
            EXPECT_NEAR(Engine::ComponentCast<Engine::RectTransform>(drawer->transform())->anchoredPosition().y, 0,
                        0.5f)
                << c.name << ": risen to rest";
        }
        tools.toggle->Press();
        EXPECT_TRUE(tools.panelsPage->sceneObject()->activeSelf()) << c.name << ": the toggle brings the page back";
        tools.panelList->hideButton->Press();
        tools.toggle->Press();  // the page away: what it showed goes all the same
        if (c.drawer) {
            // One frame after the hide button the drawer must still exist. The other panels are
            // not checked here, only after the longer run below.
            Frame();
            EXPECT_TRUE(tools.panelList->current) << c.name << ": a drawer sinks before it goes";
        }
        RunFor(1.5f, 1.0f / 60);
        EXPECT_FALSE(tools.panelList->current) << c.name;
        EXPECT_FALSE(HideButton()->activeSelf()) << c.name;
    }
}

TEST_F(MenuTools, ShowingAnotherPanelTakesTheFirstAwayAtOnce) {
    ShowPanel(PanelDebugDropdown::AdsInformationPanel);
    // A Ref and not a bare pointer, since it can be asked about the object after that is gone.
    Engine::Ref<SceneObject> first = tools.panelList->current;
    ShowPanel(PanelDebugDropdown::EventTile);
    // No frame runs between the second show and this check, so the first panel must go within the
    // button press itself.
    EXPECT_FALSE(first);
    ASSERT_TRUE(tools.panelList->current);
    EXPECT_EQ(tools.stage->transform()->childCount(), 1);
}

TEST_F(MenuTools, ATapOnTheShownEventTileIsLoggedAndLeavesTheGameAlone) {
    PanelTests::EventLog game;
    // Listens on the game's own dispatcher; an empty log after the tap means the tile's events
    // went elsewhere.
    game.Listen(dispatcher, {Charadix::SpecialEventEvent::TAPPED, Charadix::DeckEvent::DECK_SELECTED,
                             Charadix::DeepLinkActionEvent::EXECUTE_ACTION});
    ShowPanel(PanelDebugDropdown::EventTile);
    Frame();
    auto* tile = tools.panelList->current->GetComponentInChildren<Charadix::UIEventIcon>();
    ASSERT_NE(tile, nullptr);
    // Starts after the panel is up, so what it holds comes from the tap.
    TestSupport::LogCapture log;
    Engine::PointerEventData data;
    tile->OnPointerClick(data);
    EXPECT_TRUE(game.entries.empty());
    // These two lines prove the tile did raise its events; without them a tile that ignored the
    // tap would pass the check above.
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Panels Debug] The event tile raised SPECIAL_EVENT_TAPPED"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Panels Debug] The event tile raised DECK_SELECTED"));
    EXPECT_TRUE(tile->moveContainer->sceneObject()->activeSelf()) << "the tile did its own part";
    game.Stop();
}

TEST_F(MenuTools, TheSampleCampaignMessageIsQueuedThroughTheServiceAndShown) {
    {
        TestSupport::LogCapture log;
        SendMessage();
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No campaign popup queue"));
        EXPECT_EQ(engagement->listener(), nullptr) << "nothing attached without a queue";
    }
    // From here on there is a queue for the message to go to; the same button press now attaches a
    // listener that holds this very queue.
    Charadix::BeckonPopupManager* queue = Charadix::MenuPanels::BuildCampaignPopupQueue(nullptr, provider);
    // The images are served before the message is sent, so the popup's downloads find them.
    ServeImages(CampaignMessageDebugButton::kSampleName);
    PanelTests::EventLog events;
    events.Listen(dispatcher, {Charadix::UIEvent::PROMO_ASSETS_READY, Charadix::UIEvent::BECKON_POPUP_SHOWN});

    SendMessage();
    EXPECT_FALSE(tools.panelsPage->sceneObject()->activeSelf()) << "the page steps aside for the popup";
    auto* listener = dynamic_cast<Charadix::InAppMessageListener*>(engagement->listener().get());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->beckonPopupManager(), queue);
    ASSERT_EQ(queue->popupQueue().size(), 1u);
    Charadix::PromotionPopup* popup = queue->popupQueue().front().get();
    const auto& buttons = popup->message()->PortraitFormat()->buttons;
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].actionText, "charadix://action/scroll-to-deck/.Animals");
    EXPECT_EQ(buttons[2].actionType, Engine::Telemetry::EngagementActionType::Dismiss);
    EXPECT_TRUE(queue->ValidatePopup(popup));
    ASSERT_TRUE(RunUntil([popup] { return popup->isReady; }));
    EXPECT_TRUE(popup->IsReady()) << "its images came";
    EXPECT_EQ(events.Count(Charadix::UIEvent::PROMO_ASSETS_READY), 1);
    EXPECT_EQ(manager->CurrentPopup(), nullptr) << "it waits for the menu";
    // Being ready is not enough: the popup stays in the queue until this event asks for it, and
    // once it is shown the queue stops listening.
    dispatcher.Dispatch(std::make_shared<Charadix::UIEvent>(Charadix::UIEvent::CHECK_PROMO_POPUP));
    ASSERT_NE(ShownPromotion(), nullptr);
    EXPECT_EQ(ShownPromotion()->popupName, CampaignMessageDebugButton::kSampleName);
    EXPECT_FALSE(queue->listening());
    const auto reports = engagement->Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().kind, Engine::Telemetry::RecordingEngagementService::Report::Kind::Shown);

    // Closed, a second message: the queue hears the menu no more, so the
    // tool asks it once the popup is ready and none is up.
    ShownPromotion()->OnCancel();
    Settle();
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    SendMessage();
    // One entry and not two: the first popup left the queue when it was shown.
    ASSERT_EQ(queue->popupQueue().size(), 1u);
    // No CHECK_PROMO_POPUP is dispatched this time, so the popup can only come up through the
    // tool's own request.
    EXPECT_TRUE(RunUntil([this] { return ShownPromotion() != nullptr; }));
    // The log has been listening since before the first message, so it counts one showing for each
    // of the two.
    EXPECT_EQ(events.Count(Charadix::UIEvent::BECKON_POPUP_SHOWN), 2);
    EXPECT_TRUE(queue->popupQueue().empty());
    ShownPromotion()->OnCancel();
    Settle();
    events.Stop();
}

}  // namespace
}  // namespace PromotionTests
