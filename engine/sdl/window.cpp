/*
 * Turns SDL's events into the engine's input and runs the window's frame loop. Run pumps events,
 * steps the frame driver, then draws and presents, in that order. PumpEvents opens a touch frame,
 * feeds events to PlatformEvents one at a time and publishes the gathered touches at the end,
 * while keys, mouse and text go to Input as they arrive. UpdateViewport hands over the sizes that
 * turn SDL's window points, y down, into pixels, y up. Open gives either a real window or a
 * headless device without one, so window_ may be null and is checked before use.
 */
#include "engine/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/os/photo_picker.h"
#include "engine/sdl/input_injection.h"
#include "engine/os/vibration.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"

namespace Engine {

namespace {

// SDL's keys the engine knows besides letters and digits; the first of a
// key's lines is the one an injected press sends.
struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};
constexpr KeyPair kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape},  // the device's back key
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_MENU, KeyCode::Menu},
    {SDLK_APPLICATION, KeyCode::Menu},
};

// Letters and digits are mapped by their distance from the first one, which needs both enums to
// number them without gaps: SDLK_d is 3 past SDLK_a and becomes KeyCode::A + 3. Keys found neither
// there nor in the table give None, which Handle drops.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    for (const KeyPair& pair : kKeys)
        if (pair.sdl == key) return pair.key;
    return KeyCode::None;
}

}  // namespace

// Not a strict inverse of ToKeyCode, because two SDL keys may share one KeyCode: SDLK_AC_BACK
// becomes Escape, but Escape comes back as SDLK_ESCAPE. A key missing from the table gives
// SDLK_UNKNOWN.
int SdlKeyFor(KeyCode key) {
    if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + (int(key) - int(KeyCode::A));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return SDLK_0 + (int(key) - int(KeyCode::Alpha0));
    for (const KeyPair& pair : kKeys)
        if (pair.key == key) return pair.sdl;
    return SDLK_UNKNOWN;
}

namespace {

// SDL counts left, middle, right, while these indices run left, right, middle, so subtracting one
// would swap the last two. Side buttons give -1.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The touch ids SDL never gives a finger, for the touches the mouse makes.
constexpr std::int64_t kMouseTouch = -1001;
constexpr std::int64_t kMirroredTouch = -1002;

bool IsMouseTouch(std::int64_t sdlFinger) {
    return sdlFinger == kMouseTouch || sdlFinger == kMirroredTouch;
}

// The text on the button SDL calls B, as its maker prints it.
std::string BackButtonLabel(SDL_GameController* controller) {
    // A null controller counts as an unknown type, so an id SDL no longer knows still gets a
    // label.
    switch (controller ? SDL_GameControllerGetType(controller) : SDL_CONTROLLER_TYPE_UNKNOWN) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return "Circle";
        default:
            return "B";
    }
}

}  // namespace

PlatformEvents::PlatformEvents() = default;

PlatformEvents::~PlatformEvents() {
    // OpenGamepad keeps one open handle per pad, so one close each gives back what was taken.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// Sizes are kept at 1 or more because PointToPixels divides by the size in points.
void PlatformEvents::SetViewport(int wPoints, int hPoints, int wPixels, int hPixels) {
    widthPoints_ = std::max(wPoints, 1);
    heightPoints_ = std::max(hPoints, 1);
    widthPixels_ = std::max(wPixels, 1);
    heightPixels_ = std::max(hPixels, 1);
}

// Scales window points to pixels and turns y upward. In a window of 800 by 600 points and 1600 by
// 1200 pixels, the point (100, 50) becomes (200, 1200 - 50 * 2) = (200, 1100).
Vector2 PlatformEvents::PointToPixels(float x, float y) const {
    float sx = float(widthPixels_) / float(widthPoints_),
          sy = float(heightPixels_) / float(heightPoints_);
    return Vector2{x * sx, float(heightPixels_) - y * sy};
}

void PlatformEvents::BeginFrame() {
    // Asked before the erase: when the last touch is removed below, the list still counts as
    // changed and EndEvents publishes an empty one. Asked afterwards, Input would keep the ended
    // touch.
    touchesChanged_ = !touches_.empty();
    std::erase_if(touches_, [](const TrackedTouch& t) {
        return t.phase == int(TouchPhase::Ended) || t.phase == int(TouchPhase::Canceled);
    });
    // A finger that is held but sends no event this frame must read as stationary with no
    // movement; events that follow overwrite this.
    for (TrackedTouch& t : touches_) {
        t.phase = int(TouchPhase::Stationary);
        t.delta = Vector2::zero();
    }
}

void PlatformEvents::EndEvents() {
    // With no touch left over from the last frame and no touch event in this one, Input already
    // has the right list.
    if (!touchesChanged_) return;
    std::vector<Touch> list;
    for (const TrackedTouch& t : touches_) {
        Touch touch;
        touch.fingerId = t.fingerId;
        touch.position = t.position;
        touch.deltaPosition = t.delta;
        touch.phase = TouchPhase(t.phase);
        list.push_back(touch);
    }
    Input::SetTouches(std::move(list));
    touchesChanged_ = false;
}

void PlatformEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // SDL can deliver more than one quit event; the flag lets only the first send the
            // message.
            if (!quit_) {
                quit_ = true;
                FrameDriver::SendApplicationQuit();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The assignment is worked out before the call, so paused_ already holds the new value
            // while the message is handled. The check keeps it to one message per change, since
            // backgrounding, minimising and hiding may follow each other.
            if (!paused_) FrameDriver::SendApplicationPause(paused_ = true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) FrameDriver::SendApplicationPause(paused_ = false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focused_) FrameDriver::SendApplicationFocus(focused_ = true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (focused_) FrameDriver::SendApplicationFocus(focused_ = false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!paused_) FrameDriver::SendApplicationPause(paused_ = true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (paused_) FrameDriver::SendApplicationPause(paused_ = false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                Input::SetMousePosition(PointToPixels(float(e.motion.x), float(e.motion.y)));
                EmulateTouches(e);
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its steps negated; multiplying by -1 undoes that, so a
            // reported y of 1 counts as -1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::ScrollMouse({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            Input::SetLastInputDevice(InputDevice::Keyboard);
            break;
        }
        case SDL_DROPFILE:
            if (e.drop.file) {
                // SDL leaves the path's memory to whoever takes the event. The offer comes first,
                // since the pointer is dead after SDL_free.
                PhotoPicker::OfferDroppedFile(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            GamepadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as touches; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The position is set before the press, so the click counts where it happened, and
            // EmulateTouches further down reads it back from Input rather than from the event.
            Input::SetMousePosition(PointToPixels(float(e.button.x), float(e.button.y)));
            Input::SetLastInputDevice(InputDevice::Keyboard);
            int button = MouseButtonIndex(e.button.button);
            // Side buttons still update the position and the last device, but press nothing.
            if (button < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PressMouseButton(button);
            else
                Input::ReleaseMouseButton(button);
            if (button == 0) EmulateTouches(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives fingers as fractions of the window with y down, so no point scaling is
            // needed. With 1000 by 600 pixels, (0.25, 0.25) becomes (250, 0.75 * 600) = (250,
            // 450).
            Vector2 p{e.tfinger.x * float(widthPixels_),
                      (1.0f - e.tfinger.y) * float(heightPixels_)};
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TrackedTouch& t) {
                return t.sdlFinger == e.tfinger.fingerId;
            });
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already tracked is ignored, so it keeps its number
                // and phase.
                if (it != touches_.end()) break;
                // A real finger ends what the mouse was pretending.
                std::erase_if(touches_,
                              [](const TrackedTouch& t) { return IsMouseTouch(t.sdlFinger); });
                // Finger ids are the lowest ones free, as touch screens number them.
                int id = 0;
                // With fingers 0 and 2 down, the new one gets 1. An ended touch stays in the list
                // until the next BeginFrame and holds its number until then.
                while (std::any_of(touches_.begin(), touches_.end(),
                                   [&](const TrackedTouch& t) { return t.fingerId == id; }))
                    ++id;
                touches_.push_back(TrackedTouch{e.tfinger.fingerId, id, p, Vector2::zero(),
                                                int(TouchPhase::Began)});
            } else if (it != touches_.end()) {
                // Several motions can arrive within one frame, so the delta adds up: x going from
                // 10 to 15 to 25 gives 5 + 10 = 15.
                it->delta = it->delta + (p - it->position);
                it->position = p;
                // An end replaces a Began from the same frame, but a move does not: a touch that
                // starts and slides at once must still be seen to begin.
                if (e.type == SDL_FINGERUP)
                    it->phase = int(TouchPhase::Ended);
                else if (it->phase != int(TouchPhase::Began))
                    it->phase = int(TouchPhase::Moved);
            }
            touchesChanged_ = true;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                ctrlHeld_ = e.type == SDL_KEYDOWN;
            Input::SetLastInputDevice(InputDevice::Keyboard);
            KeyCode key = ToKeyCode(e.key.keysym.sym);
            // Repeats are dropped so that a held key stays one press until its release. The
            // characters it repeats still arrive as text events.
            if (key == KeyCode::None || e.key.repeat) break;
            if (e.type == SDL_KEYDOWN)
                Input::PressKey(key);
            else
                Input::ReleaseKey(key);
            break;
        }
        case SDL_TEXTINPUT:
            // Committed text (typed, or an input method's composition ended).
            text_ += e.text.text;
            // The same text goes two ways: gathered in text_ until TakeTextInput collects it, and
            // straight to Input.
            Input::TypeText(e.text.text);
            // The composition has now become committed text; left in place, the same characters
            // would count as both.
            Input::SetCompositionString({});
            break;
        case SDL_TEXTEDITING:
            // An input method's text while it is being composed.
            Input::SetCompositionString(e.edit.text);
            break;
        // The field "which" changes meaning here: it is a device index when a pad is added and an
        // instance id when one is removed.
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(e.cdevice.which);
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            for (GamepadState& pad : gamepads_) {
                if (pad.instanceId != e.csensor.which) continue;
                Vector3 v{e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]};
                if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
                    pad.acceleration = v;
                    // Counts every report, so a new reading can be told from an old one even when
                    // the values are equal.
                    ++pad.accelerometerReadings;
                }
                if (e.csensor.sensor == SDL_SENSOR_GYRO) pad.angularVelocity = v;
            }
            break;
        default:
            break;
    }
}

// Gives a pad's buttons the keys that the keyboard path sends, so code reading keys need not know
// about pads.
void PlatformEvents::GamepadButton(std::int32_t instanceId, int button, bool down) {
    KeyCode key = KeyCode::None;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_B:
            key = KeyCode::Escape;  // the device's back key
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = KeyCode::UpArrow;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = KeyCode::DownArrow;
            break;
        // What moves through a menu: along a row, open, a page at a time.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = KeyCode::LeftArrow;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = KeyCode::RightArrow;
            break;
        case SDL_CONTROLLER_BUTTON_A:
            key = KeyCode::Return;
            break;
        // Erases what has the focus (a word of a player's deck).
        case SDL_CONTROLLER_BUTTON_X:
            key = KeyCode::Delete;
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            key = KeyCode::PageUp;
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            key = KeyCode::PageDown;
            break;
        default:
            break;
    }
    // This comes before the None check on purpose: a button without a key, and a release, still
    // show that a gamepad is in use.
    Input::SetLastInputDevice(InputDevice::Gamepad);
    // Asked at each button event because pads of different makes may be connected; the label
    // follows the one used last.
    Input::SetGamepadBackKeyLabel(BackButtonLabel(SDL_GameControllerFromInstanceID(instanceId)));
    if (key == KeyCode::None) return;
    if (down)
        Input::PressKey(key);
    else
        Input::ReleaseKey(key);
}

// Lets the left mouse button act as a finger: press begins a touch, motion drags it, release ends
// it. With ctrl held at the press, a second touch starts at the mirrored point across the centre,
// which allows a pinch with one mouse. A press does nothing while multi-touch is off or a real
// finger is tracked.
void PlatformEvents::EmulateTouches(const SDL_Event& e) {
    auto mouse = std::find_if(touches_.begin(), touches_.end(),
                              [](const TrackedTouch& t) { return t.sdlFinger == kMouseTouch; });
    const bool real = std::any_of(touches_.begin(), touches_.end(),
                                  [](const TrackedTouch& t) { return !IsMouseTouch(t.sdlFinger); });
    const Vector2 p = Input::mousePosition().operator Vector2();
    // Twice the centre minus the mouse gives the mirrored point. In a viewport of 800 by 600, the
    // mouse at (100, 200) puts the second touch at (700, 400).
    const Vector2 centre{float(widthPixels_) * 0.5f, float(heightPixels_) * 0.5f};
    auto move = [](TrackedTouch& t, Vector2 to, int phase) {
        t.delta = t.delta + (to - t.position);
        t.position = to;
        if (phase == int(TouchPhase::Ended) || t.phase != int(TouchPhase::Began)) t.phase = phase;
    };
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (!Input::multiTouchEnabled() || real || mouse != touches_.end()) return;
        // Called again for the second touch, after the first is in the list, so the two get
        // different numbers, such as 0 and 1.
        auto freeId = [&] {
            int id = 0;
            while (std::any_of(touches_.begin(), touches_.end(),
                               [&](const TrackedTouch& t) { return t.fingerId == id; }))
                ++id;
            return id;
        };
        touches_.push_back(TrackedTouch{kMouseTouch, freeId(), p, Vector2::zero(),
                                        int(TouchPhase::Began)});
        if (ctrlHeld_)
            touches_.push_back(TrackedTouch{kMirroredTouch, freeId(), centre * 2.0f - p,
                                            Vector2::zero(), int(TouchPhase::Began)});
        touchesChanged_ = true;
        return;
    }
    // Motion with no button held, or after a real finger has replaced the mouse's touches, ends
    // here and changes nothing.
    if (mouse == touches_.end()) return;
    const int phase = e.type == SDL_MOUSEBUTTONUP ? int(TouchPhase::Ended) : int(TouchPhase::Moved);
    for (TrackedTouch& t : touches_) {
        if (t.sdlFinger == kMouseTouch) move(t, p, phase);
        if (t.sdlFinger == kMirroredTouch) move(t, centre * 2.0f - p, phase);
    }
    touchesChanged_ = true;
}

// Returns how many pads accepted the rumble. Pads that cannot rumble make SDL report an error and
// are not counted, so 0 means nothing shook.
int PlatformEvents::Rumble(int milliseconds) {
    int rumbled = 0;
    for (SDL_GameController* c : controllers_)
        if (SDL_GameControllerRumble(c, 0xC000, 0xC000, Uint32(milliseconds)) == 0) ++rumbled;
    return rumbled;
}

// The swap hands over the gathered text and leaves text_ empty, so each piece is returned once.
std::string PlatformEvents::TakeTextInput() {
    std::string out;
    out.swap(text_);
    return out;
}

void PlatformEvents::OpenGamepad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // Device indices shift as pads come and go, while the instance id stays the same for as long
    // as the pad is connected, so pads are looked up by it.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (std::any_of(gamepads_.begin(), gamepads_.end(),
                    [&](const GamepadState& p) { return p.instanceId == id; })) {
        SDL_GameControllerClose(
            controller);  // already open: SDL counts opens, so give this one back
        return;
    }
    GamepadState pad;
    pad.instanceId = id;
    const char* name = SDL_GameControllerName(controller);
    pad.name = name ? name : "";
    // The round reads the tilt from these, where the pad has them.
    if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL))
        pad.hasAccelerometer =
            SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
    // As with the accelerometer, the flag says that the sensor was switched on, not merely that
    // the pad has one. SDL sends no updates for a sensor that is not enabled.
    if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_GYRO))
        pad.hasGyroscope =
            SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_GYRO, SDL_TRUE) == 0;
    // The two lists run in parallel: entry i of one describes entry i of the other. Add and remove
    // in both together, or CloseGamepad closes the wrong pad.
    gamepads_.push_back(pad);
    controllers_.push_back(controller);
}

void PlatformEvents::CloseGamepad(std::int32_t instanceId) {
    for (std::size_t i = 0; i < gamepads_.size(); ++i) {
        if (gamepads_[i].instanceId != instanceId) continue;
        SDL_GameControllerClose(controllers_[i]);
        gamepads_.erase(gamepads_.begin() + std::ptrdiff_t(i));
        controllers_.erase(controllers_.begin() + std::ptrdiff_t(i));
        return;
    }
}

std::unique_ptr<AppWindow> AppWindow::Open(const WindowSettings& settings, std::string* why) {
    auto fail = [why](std::string reason) -> std::unique_ptr<AppWindow> {
        Debug::LogError(reason);
        if (why) *why = std::move(reason);
        return nullptr;
    };
    // Whatever is made from here on belongs to w, so each failing return releases it through the
    // destructor.
    std::unique_ptr<AppWindow> w(new AppWindow());
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // A request for an offscreen window wins over both the headless setting and the driver named
    // in the environment.
    bool headless =
        !settings.offscreenWindow &&
        (settings.headless ||
         (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)));
    if (headless) {
        w->device_ = RenderDevice::CreateHeadless(settings.width, settings.height);
        if (!w->device_) return fail("The software renderer could not be made.");
        // A headless window can stand for one on a hi-DPI display: fewer points than pixels.
        float ratio = settings.headlessPixelsPerPoint >= 1 ? settings.headlessPixelsPerPoint : 1;
        // A width of 1600 at 2 pixels per point gives 800 points. A ratio below 1 counts as 1, and
        // neither side drops below one point.
        w->headlessPoints_[0] = std::max(1, int(std::lround(float(settings.width) / ratio)));
        w->headlessPoints_[1] = std::max(1, int(std::lround(float(settings.height) / ratio)));
        // Starting video would bring the event queue along; here video is not started, so the
        // queue is started alone unless it already runs.
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) SDL_InitSubSystem(SDL_INIT_EVENTS);
        w->fullscreen_ = settings.fullscreen;
        w->UpdateViewport();
        return w;
    }
    if (settings.offscreenWindow) {
        // SDL picks its video driver when video starts, so the hint below cannot change one that
        // is already running.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            const char* current = SDL_GetCurrentVideoDriver();
            if (!current || SDL_strcmp(current, "offscreen") != 0)
                return fail("An offscreen window was asked for while video runs on another driver.");
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // If gamepads or sensors keep the first call from succeeding, video is tried alone: a window
    // without pads is better than none. Only when both calls fail does Open give up.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0 &&
        SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("Video could not be started: ") + SDL_GetError());
    }
    // With no display answering, SDL falls back to drawing off screen: a
    // window nobody would see is no window, unless that is what was asked.
    if (const char* chosen = SDL_GetCurrentVideoDriver();
        !settings.offscreenWindow && chosen &&
        (SDL_strcmp(chosen, "offscreen") == 0 || SDL_strcmp(chosen, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
        return fail(std::string("No display answered (SDL fell back to drawing off screen with "
                                "its ") +
                    chosen + " driver).");
    }
    SDL_GameControllerEventState(SDL_ENABLE);
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    Uint32 flags = SDL_WINDOW_SHOWN | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (settings.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    const std::string title = settings.title.empty() ? Application::ProductName() : settings.title;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) return fail(std::string("Window could not be made: ") + SDL_GetError());
    // Off screen there is no display to wait for, nor a GPU to ask.
    w->device_ = settings.offscreenWindow
                     ? RenderDevice::CreateForWindow(w->window_, false, /*software=*/true)
                     : RenderDevice::CreateForWindow(w->window_, settings.vsync);
    if (!w->device_) return fail(std::string("The window's renderer could not be made: ") + SDL_GetError());
    // This must follow the making of the device, because SetFullscreen ends in UpdateViewport,
    // which reads the device's size.
    if (settings.fullscreen) w->SetFullscreen(true);
    w->UpdateViewport();
    return w;
}

std::uint32_t AppWindow::windowId() const {
    // SDL's window ids start at 1, so 0 can stand for no window.
    return window_ ? SDL_GetWindowID(window_) : 0;
}

AppWindow::~AppWindow() {
    // SDL ties a renderer to its window, so the device goes while the window still stands.
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

// Pixels come from the device, points from the window or, without one, from the sizes Open worked
// out. Needs device_ to be set.
void AppWindow::UpdateViewport() {
    int wp = device_->width(), hp = device_->height(), wpx = wp, hpx = hp;
    if (window_)
        SDL_GetWindowSize(window_, &wp, &hp);
    else
        wp = headlessPoints_[0], hp = headlessPoints_[1];
    events_.SetViewport(wp, hp, wpx, hpx);
    // The UI lays out on the drawable's pixels; the canvas scaler reads the ratio.
    if (Screen::width() != wpx || Screen::height() != hpx) Screen::SetResolution(wpx, hpx);
    // Taken from the heights: 1200 pixels over 600 points gives 2. A height of 0 gives 1, since
    // FollowTextInput divides by this ratio.
    Screen::setPixelsPerPoint(hp > 0 ? float(hpx) / float(hp) : 1.0f);
}

// Keeps SDL's text input in step with what Input asks for, calling SDL only on a change, and moves
// the input method's window along with the caret.
void AppWindow::FollowTextInput() {
    bool wanted = Input::imeActive();
    if (wanted != textInputOn_) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInputOn_ = wanted;
    }
    if (!wanted) return;
    // Where the input method shows its window: by the caret, in window points from the top.
    Vector2 at = Input::compositionCursorPos();
    float ratio = Screen::pixelsPerPoint();
    // The caret is in pixels from the bottom. With a screen 1200 high and a ratio of 2, a caret at
    // (300, 700) gives x = 150 and y = (1200 - 700) / 2 = 250.
    SDL_Rect r{int(at.x / ratio), int((float(Screen::height()) - at.y) / ratio), 1, 1};
    // Runs each frame while text is wanted, so SDL is told only when the caret has moved by at
    // least a whole point.
    if (r.x != textInputRect_[0] || r.y != textInputRect_[1]) {
        SDL_SetTextInputRect(&r);
        textInputRect_[0] = r.x, textInputRect_[1] = r.y;
    }
}

// BeginFrame has to come before the first event and EndEvents after the last, so that one frame's
// touches are published as one list. Returns false once either SDL or the application has asked to
// quit.
bool AppWindow::PumpEvents() {
    events_.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The new size is taken over at once, so pointer events later in the same queue are
        // converted with it.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdateViewport();
        // F11 is the window's own: the game never sees it.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
            // A held F11 repeats its key-down; without this check the window would flip back and
            // forth.
            if (!e.key.repeat) SetFullscreen(!fullscreen_);
            continue;
        }
        if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F11) continue;
        events_.Handle(e);
    }
    events_.EndEvents();
    ApplyRequests();
    FollowTextInput();
    return !events_.quitRequested() && !Application::QuitRequested();
}

void AppWindow::ApplyRequests() {
    // The request is taken first and the window checked second, so a headless run uses up the
    // request instead of leaving it pending.
    if (Application::TakeMoveToBackRequest() && window_) SDL_MinimizeWindow(window_);
    const bool holdScreenSaver = Application::sleepTimeout() == SleepTimeout::NeverSleep;
    // SDL is called only when the setting changes, not every frame.
    if (holdScreenSaver != screenSaverHeld_) {
        screenSaverHeld_ = holdScreenSaver;
        if (holdScreenSaver)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    // Several requests within one frame make a single rumble of 250 milliseconds.
    if (Vibration::TakeRequests() > 0) events_.Rumble(250);
    DeviceInfo::ApplySimulatedNotch();
}

// A maxFrames of 0 runs until quit. While paused in the background, the loop waits up to 100 ms
// per frame; passing null leaves the event that ends the wait in the queue, where the next
// PumpEvents finds it.
void AppWindow::Run(const DrawFrame& draw, Color clear, int maxFrames) {
    for (int frame = 0; maxFrames == 0 || frame < maxFrames; ++frame) {
        // A quit leaves before the step, so no further frame is simulated or drawn.
        if (!PumpEvents()) break;
        FrameDriver::Step();
        // Canvases asked to be drawn into textures are, before the frame that may show them.
        device_->ServeCaptures();
        device_->BeginFrame(clear);
        if (draw) draw(*device_);
        device_->Present();
        // A minimised window shows nothing: wait for events instead of
        // spinning, unless the application asked to keep running.
        if (events_.paused() && window_ && !Application::runInBackground())
            SDL_WaitEventTimeout(nullptr, 100);
    }
}

// The flag changes only when SDL agreed, so after a failure the next F11 tries the same change
// again. Without a window just the flag is kept.
void AppWindow::SetFullscreen(bool on) {
    if (window_ &&
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("The window could not ") +
                          (on ? "fill the screen: " : "leave the full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    // The drawable's size may have changed with the mode; reading it now saves waiting for the
    // size event.
    if (window_) UpdateViewport();
}

void AppWindow::StartTextInput() {
    SDL_StartTextInput();
}
void AppWindow::StopTextInput() {
    SDL_StopTextInput();
}

}  // namespace Engine
