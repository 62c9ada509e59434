// The platform SDK's test screen and the developer tools' panel, rendered
// headless as their programs show them and kept as reference images.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "engine/ui/selectable.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/common/components_provider.h"
#include "game/flow/devtools/debug_tools_panel.h"
#include "game/flow/devtools/panel_showcase.h"
#include "game/ui/look/look.h"
#include "game/ui/testscreens/sdk_tester_screen.h"
#include "platform/devtools/debug_tools.h"
#include "platform/sdk/platform_event_json.h"
#include "platform/sdk/vantor_event_sender.h"
#include "tests/app/devscreens/render_support.h"
#include "tests/platform/platform_fixture.h"
#include "tests/platform/testscreens/scripted_sdk.h"

namespace DevScreensTests {
namespace {

using Engine::SceneObject;

// Joins the platform fixture to a scripted SDK and a headless screen. A test opens its window
// first, puts its answers into the script before pressing the button that asks for them, and runs
// a frame before taking the picture.
class SdkTesterScreens : public PlatformTests::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        script = TestScreenTests::UseScriptedSdk();
        // With a manual clock, time does not follow the machine's speed, so timed movement looks
        // the same in each run's pictures.
        Engine::Time::UseManualClock();
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        Charadix::DebugTools::ResetForTests();
    }
    // The tools over a plain screen of the game's night, on a registry
    // with the "app" dispatcher.
    Charadix::DebugToolsPanel InstallOverNight() {
        Charadix::DebugTools::SetShown(true);
        // The registry is given the address of a fixture member and the provider the address of
        // the registry, so both members must last as long as the scene that uses them.
        registry.RegisterAs<Tavrix::IEventDispatcher>(&dispatcher);
        auto* provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
        provider->setComponents(&registry);
        SceneObject* backdrop = SceneObject::Create("Backdrop");
        auto* rect = backdrop->AddComponent<Engine::RectTransform>();
        backdrop->AddComponent<Engine::Canvas>();
        Charadix::Look::Stretch(rect);
        // The night image fills the backdrop, giving the panel's pictures a plain, fixed
        // background.
        Engine::Image* night = Charadix::Look::Node(rect, "Night", Engine::Vector2(0, 0))
                                   ->sceneObject()
                                   ->AddComponent<Engine::Image>();
        Charadix::Look::Stretch(night->rectTransform());
        night->setColor(Charadix::Look::Palette::night);
        return Charadix::InstallDebugTools(provider);
    }
    static void Press(const std::string& name) {
        // The button must already be in the scene under this name, since both lookups are
        // dereferenced unchecked. Tests therefore run a frame after building a screen or opening a
        // panel, before they press.
        SceneObject::Find(name)->GetComponent<Engine::Button>()->Press();
    }
    std::shared_ptr<TestScreenTests::Script> script;
    ScreenDevice screen;
    // Outlive the scene, whose components hold on to them until torn down.
    Tavrix::EventDispatcher dispatcher{"app"};
    // Declared after the dispatcher and so destroyed before it, which means the registry never
    // holds a pointer to a dispatcher that is gone.
    Tavrix::GameComponents registry;
};

TEST_F(SdkTesterScreens, TheTesterWithAnAnswerAndAnEvent) {
    screen.Window(1920, 1280);
    script->currentPlayer = Vantor::PlayerIdentity("PLAYER7Q2W9E4R6T1Y3U8I5O0Z", std::string("quizmaster"));
    Charadix::BuildSdkTesterScreen();
    Frame();
    Press("getCurrentPlayer");
    VantorSdk::VantorSdkState state;
    VantorSdk::VantorProfile profile;
    // A long profile id shows shortened, with its whole length.
    profile.gamerProfileId = "4F2C9A7E1B6D3F8A0C5E2B7D9A1F4C6E8B3D5A7F9C1E2B4D6F8A0C3E5B7D9F1A2";
    profile.loggingId = "dev-logging-1";
    profile.locale = {"en", "US", ""};
    state.currentProfile = profile;
    // The event goes through the sender as JSON text and is not set on the screen directly, so the
    // picture also depends on the state being written and read back.
    Vantor::VantorEventSenderImpl::AddVantorEvent(Vantor::PlatformEventJson::WriteEvent(
        {Vantor::Event::ON_USER_STATE_CHANGE, Vantor::PlatformEventJson::WriteState(state)}));
    Vantor::VantorEventSenderImpl::DispatchEventsToGameApp();
    Frame();
    EXPECT_TRUE(screen.Matches("sdk-tester"));
}

TEST_F(SdkTesterScreens, TheLeaderboardsPanelWithAPageOfThree) {
    screen.Window(1920, 1280);
    Vantor::LeaderboardEntryPage page;
    page.startCursor = "c-0101";
    page.endCursor = "c-0103";
    const char* handles[] = {"quizmaster", "", "wordsmith"};
    for (int i = 0; i < 3; ++i) {
        Vantor::LeaderboardEntry e;
        e.rank = e.position = i + 1;
        // Gives 4200, 3850 and 3500, falling as the rank rises from 1 to 3.
        e.score = 4200 - 350 * i;
        std::optional<std::string> handle;
        // An empty handle becomes no handle at all, so the second row shows a player who has none.
        if (*handles[i]) handle = handles[i];
        e.playerIdentity = Vantor::PlayerIdentity("PLAYER00000000000000000000" + std::to_string(i), handle);
        page.leaderboardEntries.push_back(e);
    }
    script->page.page = page;
    Charadix::BuildSdkTesterScreen();
    Frame();
    Press("showLeaderboard");
    Frame();
    // This button belongs to the leaderboards panel, so showLeaderboard has to be pressed and a
    // frame run first.
    Press("GetTopEntries");
    Frame();
    EXPECT_TRUE(screen.Matches("sdk-tester-leaderboards"));
}

TEST_F(SdkTesterScreens, TheDeveloperToolsPanelOpen) {
    screen.Window(720, 1280);
    Charadix::DebugToolsPanel panel = InstallOverNight();
    ASSERT_TRUE(panel.root);
    Frame();
    panel.toggle->Press();
    Frame();
    EXPECT_TRUE(screen.Matches("debug-tools"));
}

TEST_F(SdkTesterScreens, TheToolsMenuPanelsPageAndEachPanelItShowsOverTheGame) {
    screen.Window(720, 1280);
    Charadix::DebugToolsPanel panel = InstallOverNight();
    ASSERT_TRUE(panel.root);
    Frame();
    panel.toggle->Press();
    panel.morePanels->Press();
    Frame();
    EXPECT_TRUE(screen.Matches("debug-tools-menu-panels"));
    // Pairs each name in the dropdown with the reference picture for its panel.
    const std::pair<const char*, const char*> shots[] = {
        {Charadix::PanelDebugDropdown::ArchiveDrawer, "debug-tools-archive-drawer"},
        {Charadix::PanelDebugDropdown::Drawer, "debug-tools-drawer"},
        {Charadix::PanelDebugDropdown::EventTile, "debug-tools-event-tile"},
        {Charadix::PanelDebugDropdown::AdsInformationPanel, "debug-tools-ads-choices"},
        {Charadix::PanelDebugDropdown::TopBarUnsafeAreaFitter, "debug-tools-top-bar"},
    };
    const auto names = Charadix::PanelDebugDropdown::PanelNames();
    for (const auto& [name, picture] : shots) {
        // The position is looked up by name, so reordering the dropdown does not break the test.
        // The distance from the start is the option's number: the third name gives 2.
        const auto at = std::find(names.begin(), names.end(), std::string(name));
        ASSERT_NE(at, names.end()) << name;
        panel.panelList->dropdown->setValue(static_cast<int>(at - names.begin()));
        panel.panelList->showButton->Press();
        // Sixty steps of a thirtieth of a second let two seconds pass, so the picture is not taken
        // in the first moments after the panel is shown.
        Frames(60, 1.0f / 30);
        EXPECT_TRUE(screen.Matches(picture)) << name;
        panel.panelList->OnClickHide();
        Frames(60, 1.0f / 30);
        // The next round uses the tools panel's dropdown again, so each round ends by pressing its
        // toggle once the shown panel has been hidden.
        panel.toggle->Press();
        Frame();
    }
}

TEST_F(SdkTesterScreens, APopupOpenedFromTheToolsListInFrontAndThePanelBackWithItsHideButton) {
    screen.Window(1200, 800);
    Charadix::DebugTools::SetShown(true);
    Charadix::BuildSdkTesterScreen();
    registry.RegisterAs<Tavrix::IEventDispatcher>(&dispatcher);
    // The popups go into the same registry that the provider hands to the tools panel, and are in
    // place before that panel is installed.
    Charadix::InstallDebugPopups(registry);
    auto* provider = Engine::ScriptableObject::CreateInstance<Charadix::ComponentsProvider>();
    provider->setComponents(&registry);
    Charadix::DebugToolsPanel panel = Charadix::InstallDebugTools(provider);
    ASSERT_TRUE(panel.root);
    Frame();
    panel.toggle->Press();
    Frame();
    panel.popupList->showButton->Press();
    // Forty steps of 0.05 make two seconds for the popup to open before it is checked and
    // pictured.
    Frames(40, 0.05f);
    ASSERT_TRUE(panel.popupList->currentPopup);
    EXPECT_TRUE(screen.Matches("debug-tools-popup"));
    panel.toggle->Press();
    Frame();
    // With a popup open, the tools panel brought back must offer the button that hides it.
    EXPECT_TRUE(panel.popupList->hideButton->sceneObject()->activeSelf());
    EXPECT_TRUE(screen.Matches("debug-tools-popup-panel"));
}

}  // namespace
}  // namespace DevScreensTests
