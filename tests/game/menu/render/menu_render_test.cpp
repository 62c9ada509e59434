// The main menu over the sample content, rendered headless through the SDL
// device and kept as reference images in tests/game/menu/render/reference/
// (CHARADIX_UPDATE_REFERENCES=1 writes them anew; a frame that differs is
// written to the build's render-actual folder).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/render_device.h"
#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "framework/services/time/time_utils.h"
#include "game/content/events/game_events.h"
#include "tests/game/menu/support/bundled_menu.h"
#include "tests/game/ui/render/sheet_support.h"

namespace {

using namespace Charadix;

class MenuRender : public MenuTests::BundledMenu {
  protected:
    void SetUp() override {
        BundledMenu::SetUp();
        Engine::Input::ResetForTests();
        // Two decks played lately: "Recently played" shows them.
        const double now = Tavrix::TimeUtils::GetTimestampInMiliSeconds();
        content->localData->SetLastActionTime("net.charadix.Deck.Travel", now - 3600e3);
        content->localData->SetLastActionTime("net.charadix.Deck.Animals", now - 2 * 86400e3);
    }
    void TearDown() override {
        device.reset();
        Engine::Input::ResetForTests();
        BundledMenu::TearDown();
    }
    // The menu built and ready, its pictures in and its rows at rest.
    void Show(int width, int height) {
        Build(width, height);
        device = Engine::RenderDevice::CreateHeadless(width, height);
        ASSERT_TRUE(device);
        ready_ = content->FramesUntil([this] { return IsReady(); });
        ASSERT_TRUE(ready_) << "the menu never became ready";
        content->Frames(90);
    }
    bool IsReady() const {
        for (const auto& ref : menu.layout->sections)
            if (!ref->isLoaded) return false;
        return true;
    }
    Engine::PixelImage Render() {
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::DrawList list;
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        return device->ReadPixels();
    }
    static ::testing::AssertionResult Matches(const Engine::PixelImage& frame, const std::string& name) {
        return LookSheet::MatchesReferenceIn("tests/game/menu/render/reference", frame, name);
    }

    std::unique_ptr<Engine::RenderDevice> device;
    bool ready_ = false;
};

TEST_F(MenuRender, TheMenuAt1280x720) {
    Show(1280, 720);
    EXPECT_TRUE(Matches(Render(), "menu-1280x720"));
}

TEST_F(MenuRender, TheMenuAt1920x1080) {
    Show(1920, 1080);
    EXPECT_TRUE(Matches(Render(), "menu-1920x1080"));
}

// Keys in use: the focus ring on a box of the first category's row, the
// menu scrolled to show it between the themed sections around it.
TEST_F(MenuRender, TheMenuWithTheKeyboardsFocus) {
    Show(1280, 720);
    for (Engine::KeyCode key : {Engine::KeyCode::DownArrow, Engine::KeyCode::DownArrow,
                                Engine::KeyCode::DownArrow, Engine::KeyCode::RightArrow}) {
        Engine::Input::TapKey(key);
        content->Frame();
    }
    content->Frames(60);
    EXPECT_TRUE(Matches(Render(), "menu-1280x720-focus"));
}

}  // namespace
