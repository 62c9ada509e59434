#pragma once
// The engine's window and frame loop on SDL2, and the translation of SDL's
// events into the engine: mouse and touch into Input, keys (Escape is the
// back key) and typed text, gamepads with their motion sensors, and quit,
// focus and minimise/restore into the application's quit, focus and pause.
//
// Headless (SDL's offscreen video driver, or Headless in the settings) the
// window is never shown and drawing goes to the software renderer, so tests
// and CI need no display.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/sdl/render_device.h"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

struct GamepadState {
    std::int32_t instanceId = -1;
    std::string name;
    bool hasAccelerometer = false;
    bool hasGyroscope = false;
    // Accelerometer readings received so far (a pad may report them
    // without saying it has the sensor).
    int accelerometerReadings = 0;
    // Metres per second squared, including gravity, in SDL's sensor axes.
    Vector3 acceleration;
    // Radians per second.
    Vector3 angularVelocity;
};

// Turns SDL events into engine input and application messages. It works on
// events alone, so it runs (and is tested) without a window.
//
// Besides the plain translation: the wheel into Input's scroll; a gamepad's
// B into the back key (Escape), its D-pad into the arrow keys (so a pad
// without motion sensors tips the device too with up and down), A into
// Return and the shoulder buttons into Page Up and Page Down, for the menus; the last
// device used and the pad's name for its back button into Input; files
// dropped onto the window into the photo picker. While multi-touch is on
// (Input::setMultiTouchEnabled) the left mouse button is also a touch, and
// with Ctrl held a second touch mirrors it through the window's centre, so
// pinching and turning can be done with a mouse.
class PlatformEvents {
  public:
    PlatformEvents();
    ~PlatformEvents();
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;

    // The window's size in points and its output in pixels: SDL reports
    // pointers in points from the top left, the engine wants pixels from
    // the bottom left.
    void SetViewport(int widthPoints, int heightPoints, int widthPixels, int heightPixels);

    // Called once per frame before the events: what Input did with last
    // frame's touches (ended ones gone, the rest stationary) is mirrored here.
    void BeginFrame();
    void Handle(const SDL_Event& event);
    // Hands this frame's touches to Input, when there are or were any.
    void EndEvents();

    bool quitRequested() const { return quit_; }
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }
    // Text typed since the last call (UTF-8); input fields read it.
    std::string TakeTextInput();
    const std::vector<GamepadState>& gamepads() const { return gamepads_; }
    // Rumbles every pad that can, for that long; the number that did.
    int Rumble(int milliseconds);

  private:
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(std::int32_t instanceId);
    void GamepadButton(std::int32_t instanceId, int button, bool down);
    void EmulateTouches(const SDL_Event& e);
    Vector2 PointToPixels(float x, float y) const;

    int widthPoints_ = 1, heightPoints_ = 1, widthPixels_ = 1, heightPixels_ = 1;
    struct TrackedTouch {
        std::int64_t sdlFinger;
        int fingerId;
        Vector2 position, delta;
        int phase;
    };
    std::vector<TrackedTouch> touches_;
    bool touchesChanged_ = false;
    std::string text_;
    std::vector<GamepadState> gamepads_;
    std::vector<_SDL_GameController*> controllers_;
    bool quit_ = false, paused_ = false, focused_ = true;
    bool ctrlHeld_ = false;
};

struct WindowSettings {
    std::string title;  // empty: the product name
    int width = 720, height = 1280;
    bool resizable = true;
    bool vsync = true;
    bool highDpi = true;
    // Fills the screen it opens on (the desktop's resolution, no mode
    // change); F11 switches between that and the window either way.
    bool fullscreen = false;
    // No window on screen: a software renderer of width x height pixels.
    bool headless = false;
    // Headless: the pixels per point of the display it stands for (2 for
    // one at 200%); pointer positions arrive in points, as SDL gives them.
    float headlessPixelsPerPoint = 1;
    // A real window of SDL's offscreen video driver, drawn by the software
    // renderer: the window, its events and its frames are those of a window
    // on a display, but nobody sees it. For test harnesses that play through
    // the window with injected input (engine/sdl/input_injection.h); it
    // wins over `headless` and over SDL_VIDEODRIVER.
    bool offscreenWindow = false;
};

class AppWindow {
  public:
    // Starts SDL's video, game-controller and sensor parts and makes the
    // window; null (with the reason logged, and in *why when given) when
    // that fails.
    static std::unique_ptr<AppWindow> Open(const WindowSettings& settings,
                                           std::string* why = nullptr);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    RenderDevice& device() { return *device_; }
    PlatformEvents& events() { return events_; }
    bool headless() const { return window_ == nullptr; }
    // SDL's id of the window (what its events carry); 0 headless.
    std::uint32_t windowId() const;

    // Reads every pending event into the engine; false once quit was asked
    // (by the window or through Application::Quit).
    bool PumpEvents();

    // The frame loop: events, one engine frame on the real clock, then the
    // draw callback between clearing and presenting. Returns when quit is
    // asked or after maxFrames frames (0 = no limit).
    using DrawFrame = std::function<void(RenderDevice&)>;
    void Run(const DrawFrame& draw, Color clear = Color(0, 0, 0, 1), int maxFrames = 0);

    // Fullscreen on the desktop's resolution, or back to the window it was.
    // Headless there is no screen to fill: only the choice is kept.
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // Text input (and an input method) runs while a text field asks for it
    // (Input::imeActive); these force it on or off.
    void StartTextInput();
    void StopTextInput();

  private:
    AppWindow() = default;
    // The window's points and the drawable's pixels into the event
    // translation and the Screen (size and pixels per point).
    void UpdateViewport();
    void FollowTextInput();

    // What the headless model asked of the window since the last pump:
    // minimising, the screen saver, gamepad rumble, a simulated notch.
    void ApplyRequests();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    PlatformEvents events_;
    bool screenSaverHeld_ = false;
    bool fullscreen_ = false;
    int headlessPoints_[2] = {1, 1};
    bool textInputOn_ = false;
    int textInputRect_[2] = {-1, -1};
};

}  // namespace Engine
