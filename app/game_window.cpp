/*
 * Opens the window the game is played in, ties the engine's devices to it and runs the frames.
 * Both ways of opening end in one helper, which hands back a window object only when the engine's
 * window opened. The devices are installed on that open window, since the render targets and the
 * tilt are built from its device and its events. Sound comes in two steps: the card is opened with
 * the other devices, and the scene object that feeds it is made later. The destructor undoes all
 * of this in an order that leaves nothing installed pointing into a window that is gone.
 */
#include "app/game_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/capture/microphone.h"
#include "engine/core/log.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/motion/keyboard_motion.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_settings.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/sdl/audio_device.h"
#include "engine/sdl/desktop_motion.h"
#include "engine/sdl/input_injection.h"
#include "engine/sdl/microphone_device.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/window.h"
#include "engine/system/application.h"
#include "engine/system/screen.h"
#include "engine/text/text_shaper.h"

namespace Charadix::App {

// A variable that is set but empty counts as unset, so DISPLAY="" alone gives false. The driver is
// looked at first: with SDL_VIDEODRIVER=dummy the answer is false even when DISPLAY is :0.
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

namespace {

Engine::WindowSettings GameWindowSettings(bool fullscreen) {
    Engine::WindowSettings settings;
    settings.title = "Charadix";
    settings.width = GameWindow::kWidth;
    settings.height = GameWindow::kHeight;
    settings.resizable = true;
    settings.highDpi = true;
    settings.fullscreen = fullscreen;
    return settings;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(bool fullscreen, std::string* why) {
    if (!HasDisplay()) {
        if (why)
            *why = "no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are "
                   "unset, or SDL_VIDEODRIVER is offscreen or dummy)";
        return nullptr;
    }
    return OpenWith(GameWindowSettings(fullscreen), why);
}

// Skips the display check that Open makes, as the offscreen driver needs none.
std::unique_ptr<GameWindow> GameWindow::OpenOffscreen(std::string* why) {
    Engine::WindowSettings settings = GameWindowSettings(false);
    settings.offscreenWindow = true;
    return OpenWith(settings, why);
}

std::unique_ptr<GameWindow> GameWindow::OpenWith(const Engine::WindowSettings& settings,
                                                 std::string* why) {
    // The constructor is private, so std::make_unique can't reach it. From here the destructor
    // also runs when opening fails, so it has to cope with a null window and no audio.
    std::unique_ptr<GameWindow> game(new GameWindow());
    // Kept apart from *why, which may be null, so the reason can be trimmed before it goes into
    // the message.
    std::string reason;
    game->window_ = Engine::AppWindow::Open(settings, &reason);
    if (!game->window_) {
        while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
        if (why) *why = "the game's window could not be opened: " + reason;
        return nullptr;
    }
    return game;
}

void GameWindow::InstallDevices(const Engine::SettingLookup& settings) {
    GameWindow* game = this;
    // Text drawn with the game's fonts, shaped (right to left too).
    Engine::ShapingTextMetrics::Install();
    Engine::RenderTexture::SetBackendFactory(
        Engine::SdlRenderTarget::FactoryFor(game->window_->device()));
    auto microphone = std::make_shared<Engine::SdlMicrophone>();
    // Without a usable microphone the backend is left as it was.
    if (microphone->available()) Engine::Microphone::SetBackend(microphone);

    const Engine::MotionSettings motion = Engine::MotionSettings::From(settings);
    Engine::Motion::SetSource(Engine::MakeDesktopMotion(game->window_->events(), motion));
    switch (motion.mode) {
        case Engine::MotionSettings::Mode::Scripted:
            game->motion_ = "the motion-script setting";
            break;
        case Engine::MotionSettings::Mode::Keyboard:
            game->motion_ = "keyboard and mouse";
            break;
        case Engine::MotionSettings::Mode::Gamepad:
            game->motion_ = "a gamepad's motion sensors";
            break;
        case Engine::MotionSettings::Mode::Auto:
            game->motion_ = "keyboard and mouse, or a gamepad held upright";
            break;
    }

    std::string audioError;
    // A card that can't be opened doesn't stop the game: audio_ stays null, the text says why, and
    // StartSound then does nothing.
    game->audio_ = Engine::AudioDevice::Open({}, &audioError);
    game->sound_ = game->audio_ ? "the sound card at " +
                                      std::to_string(game->audio_->format().sampleRate) + " Hz"
                                : "no sound (" + audioError + ")";
    if (!game->audio_) Engine::Debug::LogWarning("No sound: " + audioError);
}

GameWindow::~GameWindow() {
    // The audio output goes first, while the sink it was given is still held here.
    if (audioObject_) Engine::SceneObject::DestroyImmediate(audioObject_.get());
    // The source in place was made from the window's events, so it is replaced before the window
    // goes; the render texture factory, made from its device, is cleared for the same reason.
    Engine::Motion::SetSource(std::make_shared<Engine::KeyboardMotion>());
    Engine::Microphone::SetBackend(nullptr);
    Engine::RenderTexture::SetBackendFactory(nullptr);
    audio_.reset();
    window_.reset();
}

void GameWindow::StartSound() {
    // A second call changes nothing while the first call's object is there.
    if (!audio_ || audioObject_) return;
    Engine::SceneObject* object = Engine::SceneObject::Create("AudioOutput");
    object->AddComponent<Engine::AudioOutput>()->setSink(audio_);
    audioObject_ = object;
}

bool GameWindow::Frame() {
    // Once the window is closed, no further engine step or drawing is done.
    if (!window_->PumpEvents()) return false;
    Engine::FrameDriver::Step();
    // Canvases asked to be drawn into textures are, before the frame that may show them.
    Engine::RenderDevice& device = window_->device();
    device.ServeCaptures();
    device.BeginFrame(Engine::SceneRenderer::ClearColor());
    Engine::SceneRenderer::BuildDrawList(list_);
    device.Draw(list_);
    device.Present();
    // Held to the game's frame rate where the display's refresh does not
    // hold it already.
    if (const int fps = Engine::Application::targetFrameRate(); fps > 0) {
        const auto now = std::chrono::steady_clock::now();
        // The next frame is due one period after the last was due, 16666 microseconds at 60 fps. A
        // late frame moves the due time up to now, so lost time isn't made up with a burst of
        // short frames. The first frame doesn't wait, as next_ starts at the clock's epoch.
        next_ = std::max(next_ + std::chrono::microseconds(1000000 / fps), now);
        if (next_ > now) std::this_thread::sleep_until(next_);
    }
    // Asked after drawing, so the frame in which the game quits is still shown.
    return !Engine::Application::QuitRequested();
}

bool GameWindow::closed() const {
    // Tells a closed window from a quit by the game, as Frame returns false for both.
    return window_->events().quitRequested();
}

std::string GameWindow::description() const {
    // The scale is cut to four characters: 1.5 is written 1.500000 and shown as 1.50.
    return std::to_string(Engine::Screen::width()) + "x" + std::to_string(Engine::Screen::height()) +
           " pixels at " + std::to_string(Engine::Screen::pixelsPerPoint()).substr(0, 4) +
           " a point" + (window_->fullscreen() ? ", fullscreen" : "") + " (F11 switches)";
}

Engine::InputInjector GameWindow::injector() const {
    return Engine::InputInjector(*window_);
}

Engine::PixelImage GameWindow::Pixels() const {
    return window_->device().ReadPixels();
}

}  // namespace Charadix::App
