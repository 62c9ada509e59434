#pragma once
// The game's window for `charadix`: SDL's window (resizable, hi-DPI aware,
// fullscreen on request and with F11), its render device drawing the
// scene every frame, the sound card fed by an audio output on its own
// scene object, and the desktop's devices that only a window brings: the
// tilt from the keyboard, the mouse or a gamepad (the "motion" setting),
// the microphone through SDL's capture and the off-screen render targets
// of the window's renderer. Closing it puts back what it installed.

#include <chrono>
#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/system/setting_lookup.h"
#include "engine/media/image_io.h"
#include "engine/ui/draw_list.h"

namespace Engine {
class AppWindow;
class AudioDevice;
class InputInjector;
struct WindowSettings;
}  // namespace Engine

namespace Charadix::App {

class GameWindow {
  public:
    // The default size, in points: the 16:9 the game's screens are laid out for.
    static constexpr int kWidth = 1280, kHeight = 720;

    // Null when no window can be opened; *why says so in plain words. It
    // reads and makes nothing in the data folder.
    static std::unique_ptr<GameWindow> Open(bool fullscreen, std::string* why);
    // For test harnesses only: the same window, frames and input path on
    // SDL's offscreen video driver, so a whole session can be played with
    // injected input where there is no display. Players never get it:
    // without a display Open refuses.
    static std::unique_ptr<GameWindow> OpenOffscreen(std::string* why);
    // The render targets, the microphone, the tilt the settings choose and
    // the sound card.
    void InstallDevices(const Engine::SettingLookup& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The audio output's object: made once the scene is up (it is a scene
    // object like any other, and the scene's teardown takes it).
    void StartSound();
    // One frame: the window's events, the engine's frame on the real clock,
    // then the scene drawn and shown. False once the window was closed or
    // the game asked to quit.
    bool Frame();
    // The window was closed (the application's quit already sent).
    bool closed() const;
    // What the sound card is, for the start-up's line.
    const std::string& soundDescription() const { return sound_; }
    const std::string& motionDescription() const { return motion_; }
    std::string description() const;

    // What a test harness plays with: events into SDL's queue as a
    // player's, and the frame last shown.
    Engine::InputInjector injector() const;
    Engine::PixelImage Pixels() const;

  private:
    GameWindow() = default;
    static std::unique_ptr<GameWindow> OpenWith(const Engine::WindowSettings& settings,
                                                std::string* why);

    std::unique_ptr<Engine::AppWindow> window_;
    std::shared_ptr<Engine::AudioDevice> audio_;
    Engine::Ref<Engine::SceneObject> audioObject_;
    Engine::DrawList list_;
    std::string sound_, motion_;
    std::chrono::steady_clock::time_point next_{};
};

// Whether a display is there to open a window on: DISPLAY or
// WAYLAND_DISPLAY set, and SDL not told to draw off screen.
bool HasDisplay();

}  // namespace Charadix::App
