// F11 and the fullscreen choice on the headless window: F11 switches it
// each time it goes down (a held key's repeats do not); other keys do not.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/window.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

class WindowFullscreen : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Open(false);
    }
    // Called again by a test that wants other settings: the new window is made first, then the
    // assignment releases the one SetUp opened.
    void Open(bool fullscreen) {
        WindowSettings settings;
        settings.headless = true;
        settings.width = 320;
        settings.height = 180;
        settings.fullscreen = fullscreen;
        window = AppWindow::Open(settings);
        ASSERT_TRUE(window);
        // Whatever opening the window queued is dropped, so the first Pump of a test handles just
        // the events that test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Only queues the event; the window learns of it at the next Pump.
    static void Key(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }
    void Pump() { ASSERT_TRUE(window->PumpEvents()); }

    std::unique_ptr<AppWindow> window;
};

TEST_F(WindowFullscreen, F11SwitchesOnEachPressAndStaysWithTheWindow) {
    EXPECT_FALSE(window->fullscreen());
    struct Case {
        const char* what;
        bool down, repeat, fullscreenAfter;
    } cases[] = {
        {"pressed", true, false, true},
        {"held: a repeat", true, true, true},
        {"released", false, false, true},
        {"pressed again", true, false, false},
        {"released again", false, false, false},
    };
    // The rows share one window and build on each other, so their order matters: the first press
    // turns fullscreen on, the repeat and the release leave it on, and the second press turns it
    // off.
    for (const Case& c : cases) {
        Key(SDLK_F11, c.down, c.repeat);
        Pump();
        EXPECT_EQ(window->fullscreen(), c.fullscreenAfter) << c.what;
    }
    // The table above ends with fullscreen off, so a switch caused by one of these keys would show
    // as true here.
    for (SDL_Keycode other : {SDLK_f, SDLK_F10, SDLK_F12, SDLK_ESCAPE}) {
        Key(other, true);
        Key(other, false);
        Pump();
        EXPECT_FALSE(window->fullscreen()) << SDL_GetKeyName(other);
    }
}

TEST_F(WindowFullscreen, TheSettingAndTheCallChooseIt) {
    Open(true);
    EXPECT_TRUE(window->fullscreen());
    window->SetFullscreen(false);
    EXPECT_FALSE(window->fullscreen());
    window->SetFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
}

}  // namespace
