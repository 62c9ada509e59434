// A player's input injected into SDL's queue reaches the engine through the
// window's own pump, on a real window of SDL's offscreen driver: the keys
// as the engine names them, the pointer from points to pixels, typed text
// longer than one SDL event holds, and the window's close.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <string>

#include "engine/sdl/input_injection.h"
#include "engine/sdl/window.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// The GL driver SDL's offscreen window loads keeps strings of its own and
// is unloaded before the leak check runs, so its frames can be neither
// named nor suppressed there: what the window's opening and closing
// allocate is left out of the leak check.
#if defined(__SANITIZE_ADDRESS__)
using LeaksOfTheDriverIgnored = __lsan::ScopedDisabler;
#else
struct LeaksOfTheDriverIgnored {};
#endif

class InputInjection : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WindowSettings settings;
        settings.offscreenWindow = true;
        settings.width = 320;
        settings.height = 200;
        {
            [[maybe_unused]] LeaksOfTheDriverIgnored ignored;
            window = AppWindow::Open(settings);
        }
        ASSERT_TRUE(window);
        // Whatever the window's opening queued goes first.
        Pump();
    }
    void TearDown() override {
        {
            [[maybe_unused]] LeaksOfTheDriverIgnored ignored;
            window.reset();
        }
        SceneFixture::TearDown();
    }
    bool Pump() {
        const bool open = window->PumpEvents();
        Frame();
        return open;
    }

    std::unique_ptr<AppWindow> window;
};

TEST_F(InputInjection, TheWindowIsARealOneOffScreen) {
    EXPECT_FALSE(window->headless());
    EXPECT_NE(window->windowId(), 0u);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
}

TEST_F(InputInjection, KeysArriveAsTheEngineNamesThem) {
    const KeyCode keys[] = {KeyCode::A,         KeyCode::Z,        KeyCode::S,        KeyCode::Alpha0,
                            KeyCode::Alpha9,    KeyCode::Escape,   KeyCode::Return,   KeyCode::KeypadEnter,
                            KeyCode::Space,     KeyCode::Backspace, KeyCode::Delete,  KeyCode::Tab,
                            KeyCode::Home,      KeyCode::End,      KeyCode::PageUp,   KeyCode::PageDown,
                            KeyCode::UpArrow,   KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                            KeyCode::LeftShift, KeyCode::RightShift, KeyCode::LeftControl, KeyCode::LeftAlt, KeyCode::RightAlt, KeyCode::Menu};
    InputInjector hands(*window);
    for (KeyCode key : keys) {
        SCOPED_TRACE(int(key));
        ASSERT_TRUE(hands.KeyDown(key));
        Pump();
        EXPECT_TRUE(Input::GetKey(key));
        ASSERT_TRUE(hands.KeyUp(key));
        Pump();
        EXPECT_FALSE(Input::GetKey(key));
    }
    // A key SDL has no name for is refused, not sent as another.
    EXPECT_FALSE(hands.KeyDown(KeyCode::None));
}

TEST_F(InputInjection, APressAndItsReleaseInOneFrameStillCountAsAPress) {
    InputInjector hands(*window);
    hands.KeyDown(KeyCode::Return);
    hands.KeyUp(KeyCode::Return);
    window->PumpEvents();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputInjection, AClickLandsWhereItWasAimedInPixelsFromTheBottom) {
    InputInjector hands(*window);
    ASSERT_TRUE(hands.MouseDown(30, 50));
    window->PumpEvents();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 30);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 200 - 50);
    Frame();
    ASSERT_TRUE(hands.MouseUp(30, 50));
    window->PumpEvents();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(hands.MouseDown(1, 1, 7));  // no such button
}

TEST_F(InputInjection, LongTextArrivesWholeAndUncut) {
    // Longer than one SDL text event, with characters of two and four bytes.
    const std::string text = "مرحبا بكم في الحفلة 🎉 and a few English words";
    ASSERT_GT(text.size(), 32u);
    InputInjector hands(*window);
    ASSERT_TRUE(hands.TypeText(text));
    window->PumpEvents();
    EXPECT_EQ(window->events().TakeTextInput(), text);
    // A character cut short at the end is refused.
    EXPECT_FALSE(hands.TypeText(std::string("\xD8", 1)));
}

TEST_F(InputInjection, ClosingTheWindowEndsItsPump) {
    InputInjector hands(*window);
    ASSERT_TRUE(hands.CloseWindow());
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->events().quitRequested());
}

}  // namespace
