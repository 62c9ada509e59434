// The start-up's screens as the game's scene shows them, rendered headless
// and kept as reference images (tests/game/flow/render/reference/): the
// splash, the first-launch notice (in a tall and in a wide window) and the
// loader with its progress ring.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sdl/render_device.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/system/screen.h"
#include "game/content/events/game_events.h"
#include "game/ui/look/sprites.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/ui/render/sheet_support.h"

namespace FlowTests {
namespace {

using namespace Charadix;

class StartupScreens : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Look::ShapeTextures::Clear();
        Engine::ShapingTextMetrics::Install();
    }
    void TearDown() override {
        FlowFixture::TearDown();
        device.reset();
        Engine::TextMetrics::ResetForTests();
        Engine::Screen::ResetForTests();
    }
    void Window(int width, int height) {
        Engine::Screen::SetResolution(width, height);
        device = Engine::RenderDevice::CreateHeadless(width, height);
        ASSERT_TRUE(device);
    }
    Engine::PixelImage Render() {
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        return device->ReadPixels();
    }
    ::testing::AssertionResult Matches(const Engine::PixelImage& frame, const std::string& name) {
        return LookSheet::MatchesReferenceIn("tests/game/flow/render/reference", frame, name);
    }
    // The splash has played and the notice shows.
    void ToTheNotice() {
        Start();
        ASSERT_TRUE(RunUntil("firstLaunch"));
        Frames(6, 0.1f);  // the splash's object is gone by the end of its frame
    }

    std::unique_ptr<Engine::RenderDevice> device;
};

TEST_F(StartupScreens, Splash) {
    Window(720, 1280);
    Start();
    Frame();
    EXPECT_EQ(Current(), "start");
    EXPECT_TRUE(Matches(Render(), "startup-splash"));
}

TEST_F(StartupScreens, FirstLaunchNotice) {
    Window(720, 1280);
    ToTheNotice();
    EXPECT_FALSE(scene.splash) << "the splash removed itself";
    EXPECT_TRUE(Matches(Render(), "startup-first-launch"));
}

TEST_F(StartupScreens, FirstLaunchNoticeInAWideWindow) {
    // Wide, at one pixel a unit (the headless renderer leaves seams between
    // the slices of a sliced shape at fractional scales).
    Window(1920, 1280);
    ToTheNotice();
    EXPECT_TRUE(Matches(Render(), "startup-first-launch-wide"));
}

TEST_F(StartupScreens, LoaderWithItsProgressRing) {
    Window(720, 1280);
    Start();
    Frame();
    // The loading view as the loading state shows it, part way.
    scene.viewManager->LoadView(StateViewList::INIT_LOADER);
    scene.loader->DisableFirstLaunch();
    Dispatch(LoadingEvent::LOADING_STARTED);
    LoadingEvent progress(LoadingEvent::LOADING_PROGRESS, 0.62f);
    Dispatcher().Dispatch(progress);
    Engine::Object::DestroyImmediate(scene.splash->sceneObject());
    Frame();
    EXPECT_TRUE(Matches(Render(), "startup-loader"));
}

}  // namespace
}  // namespace FlowTests
