// The framework template's sample flow as charadix-sample-flow shows it,
// rendered headless in a phone-shaped window and kept as reference images:
// the loading screen part way, the main menu, the level selector, a level,
// and the result popup after a win and after a loss.

#include <gtest/gtest.h>

#include <string>

#include "game/flow/sample/sample_names.h"
#include "game/flow/sample/scene_loading.h"
#include "tests/app/devscreens/render_support.h"
#include "tests/game/flow/sample/sample_flow_fixture.h"

namespace DevScreensTests {
namespace {

using Charadix::Sample::BaseEvents;

class SampleFlowScreens : public SampleFlowTests::SampleFlowFixture {
  protected:
    void SetUp() override {
        SampleFlowFixture::SetUp();
        screen.Window(720, 1280);
    }
    void ToTheMenu() {
        Boot();
        ASSERT_TRUE(RunUntil("mainMenu"));
    }
    ScreenDevice screen;
};

TEST_F(SampleFlowScreens, LoadingAndTheMainMenu) {
    Boot();
    ASSERT_TRUE(RunUntil("initmainmenu", 3));
    // Part way through the menu's load.
    auto* loading = Registry()->TryGet<Charadix::Sample::LoadingProgressScreen>();
    for (int i = 0; i < 20 && loading && loading->progress() < 0.3f; ++i) Frame(kFrame);
    ASSERT_TRUE(loading);
    EXPECT_LT(loading->progress(), 0.9f);
    EXPECT_TRUE(screen.Matches("sample-loading"));
    ASSERT_TRUE(RunUntil("mainMenu"));
    Frames(2, kFrame);
    EXPECT_TRUE(screen.Matches("sample-main-menu"));
}

TEST_F(SampleFlowScreens, TheLevelSelectorAndALevel) {
    ToTheMenu();
    ASSERT_TRUE(Press("Play Button"));
    ASSERT_TRUE(RunUntil("levelSelector"));
    Frames(2, kFrame);
    EXPECT_TRUE(screen.Matches("sample-level-selector"));
    ASSERT_TRUE(Press("Level 7"));
    ASSERT_TRUE(RunUntil("gameplay"));
    Frames(2, kFrame);
    EXPECT_TRUE(screen.Matches("sample-gameplay"));
}

TEST_F(SampleFlowScreens, TheResultPopupAfterAWinAndAfterALoss) {
    ToTheMenu();
    Dispatch(BaseEvents::GoToLevelSelector);
    ASSERT_TRUE(RunUntil("levelSelector"));
    ASSERT_TRUE(Press("Level 2"));
    ASSERT_TRUE(RunUntil("gameplay"));
    ASSERT_TRUE(Press("Win Button"));
    Frames(10, kFrame);
    EXPECT_TRUE(screen.Matches("sample-result-won"));
    ASSERT_TRUE(Press("Finish Button"));
    ASSERT_TRUE(RunUntil("levelSelector"));
    ASSERT_TRUE(Press("Level 3"));
    ASSERT_TRUE(RunUntil("gameplay"));
    ASSERT_TRUE(Press("Lose Button"));
    Frames(10, kFrame);
    EXPECT_TRUE(screen.Matches("sample-result-lost"));
}

}  // namespace
}  // namespace DevScreensTests
