// SDL events into engine input and application messages, without a window;
// image files in and out.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/image_io.h"
#include "engine/sdl/window.h"
#include "engine/system/input.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

using namespace Engine;

namespace {
class PlatformEventsTest : public TestSupport::SceneFixture {};
}  // namespace

TEST_F(PlatformEventsTest, PointersKeysAndTouchesReachInput) {
    PlatformEvents events;
    // The first pair is the size in points, the second in pixels. The mouse at (10, 20) points
    // becomes (20, 40) pixels from the top, and 400 - 40 = 360 from the bottom.
    events.SetViewport(100, 200, 200, 400);  // a hi-DPI window: two pixels per point
    events.BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    events.Handle(e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    // The Back key is expected to arrive as Escape, so code that listens for Escape also answers
    // to Back.
    e.key.keysym.sym = SDLK_AC_BACK;
    events.Handle(e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not in points: 0.25 of 400 pixels is
    // 100 from the top, hence 300 from the bottom.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    events.Handle(e);
    events.EndEvents();

    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 20);
    EXPECT_EQ(Input::mousePosition().y, 360);  // from the bottom, in pixels
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's finger id, 77 here, is not passed on; the engine numbers the touch from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position.y, 300);
    Frame();

    // Next frame: the finger moves and lifts.
    events.BeginFrame();
    // The event still holds finger 77 and y 0.25 from the press, so the lift is matched to the
    // same touch. Only x changes: (0.6 - 0.5) * 200 pixels gives a delta of 20, compared with a
    // small tolerance because 0.6 has no exact float.
    e.type = SDL_FINGERUP;
    e.tfinger.x = 0.6f;
    events.Handle(e);
    events.EndEvents();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 20, 1e-3);
    Frame();
    // An ended touch is reported for one frame; a further frame without events must leave none.
    events.BeginFrame();
    events.EndEvents();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PlatformEventsTest, WindowEventsBecomeQuitFocusAndPause) {
    PlatformEvents events;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events.Handle(e);
    EXPECT_FALSE(events.focused());
    // The event is reused with only its window code changed; losing focus and being minimised are
    // tracked as separate states.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    events.Handle(e);
    EXPECT_TRUE(events.paused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    events.Handle(e);
    EXPECT_FALSE(events.paused());
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "hé");
    events.Handle(e);
    EXPECT_EQ(events.TakeTextInput(), "hé");
    // Taking the text also empties it, so a second reader in the same frame gets nothing.
    EXPECT_EQ(events.TakeTextInput(), "");
    e = SDL_Event{};
    e.type = SDL_QUIT;
    events.Handle(e);
    EXPECT_TRUE(events.quitRequested());
}

TEST(ImageFilesTest, PngRoundTripAndDamagedData) {
    TestSupport::TempDir dir;
    PixelImage image;
    image.width = 3;
    image.height = 2;
    // Rows run from the top. The alphas differ on purpose: the blue pixel with alpha 0 must come
    // back still blue, which it would not if colours were multiplied by alpha on the way.
    image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                    {1, 2, 3, 4},     {5, 6, 7, 8},     {9, 10, 11, 12}};
    std::string path = dir.str() + "/x.png";
    ASSERT_TRUE(ImageFiles::WritePng(path, image));
    auto back = ImageFiles::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, image.pixels);
    // As a texture the top row becomes the last one.
    auto texture = ImageFiles::ToTexture(*back);
    // The red pixel at the top left, row 0 of 2, is found at y = 1, since texture rows count from
    // the bottom. FromTexture must turn the rows back, or the next check fails.
    EXPECT_EQ(Color32(texture->GetPixel(0, 1)), Color32(255, 0, 0, 255));
    EXPECT_EQ(ImageFiles::FromTexture(*texture).pixels, image.pixels);

    // Capturing starts after the round trip, so the two warnings counted below come from the two
    // failed reads alone.
    TestSupport::LogCapture log;
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(ImageFiles::Decode(junk));
    EXPECT_FALSE(ImageFiles::Load(dir.str() + "/missing.png"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

namespace {

TEST_F(PlatformEventsTest, TheWheelAndTheEditingKeysReachInput) {
    PlatformEvents events;
    events.BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    events.Handle(e);
    // The same event is sent again, so both wheel movements fall in one frame and must add up: y
    // is 2 - 1 = 1 and x is 0 - 1 = -1, the flipped direction negating both axes.
    e.wheel.y = 1;
    e.wheel.x = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: turned back
    events.Handle(e);
    struct Key {
        SDL_Keycode sdl;
        KeyCode engine;
    };
    const Key keys[] = {{SDLK_HOME, KeyCode::Home},
                        {SDLK_END, KeyCode::End},
                        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
                        {SDLK_RSHIFT, KeyCode::RightShift},
                        {SDLK_PAGEDOWN, KeyCode::PageDown}};
    for (Key k : keys) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k.sdl;
        events.Handle(key);
    }
    events.EndEvents();
    // Two notches away, then one flipped back towards the user and to the left.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(-1, 1));
    for (Key k : keys) EXPECT_TRUE(Input::GetKeyDown(k.engine)) << static_cast<int>(k.engine);
    Frame();
    // The scroll is a per-frame amount: without this reset one notch would go on scrolling in
    // later frames.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

}  // namespace
