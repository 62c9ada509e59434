/*
 * Builds SDL events by hand and pushes them to SDL's queue. The public calls come down to one
 * builder each for keys, mouse buttons and pad buttons, and every event leaves through Push, whose
 * result tells the caller whether it was queued. Window events carry the id taken at construction;
 * pad events carry the pad's instance id instead. Calls that queue several events stop at the
 * first refusal and leave the earlier ones queued.
 */
#include "engine/sdl/input_injection.h"

#include <SDL.h>

#include <cstring>

#include "engine/sdl/window.h"

namespace Engine {

namespace {

bool Push(SDL_Event& event) {
    // Without the event subsystem there is no queue to push to.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    event.common.timestamp = SDL_GetTicks();
    // SDL returns 1 when queued, 0 when an event filter discarded the event and a negative value
    // on error; the last two both count as refusal.
    return SDL_PushEvent(&event) == 1;
}

// A UTF-8 sequence's length from its lead byte (a stray byte counts as one).
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the longest down, as each lower bound also admits the longer leads: 0xE2 fails
    // the first test and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

InputInjector::InputInjector(const AppWindow& window) : windowId_(window.windowId()) {}

bool InputInjector::Key(KeyCode key, bool down) {
    const int sym = SdlKeyFor(key);
    // A key without an SDL counterpart queues nothing.
    if (sym == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId_;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    // The scancode follows from the key under the current keyboard layout.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return Push(e);
}

bool InputInjector::KeyDown(KeyCode key) {
    return Key(key, true);
}

bool InputInjector::KeyUp(KeyCode key) {
    return Key(key, false);
}

bool InputInjector::TypeText(std::string_view utf8) {
    // One byte of SDL's fixed text field is kept for the terminating null.
    constexpr std::size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    while (!utf8.empty()) {
        std::size_t take = 0;
        while (take < utf8.size()) {
            const std::size_t next = SequenceLength(static_cast<unsigned char>(utf8[take]));
            // Stops before a character that would not fit whole. With 31 bytes of room, two-byte
            // characters fill 30 and the next one starts a new event.
            if (take + next > room || take + next > utf8.size()) break;
            take += next;
        }
        // Whole characters before the cut have already been queued by then.
        if (take == 0) return false;  // a sequence cut short at the end
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId_;
        std::memcpy(e.text.text, utf8.data(), take);
        if (!Push(e)) return false;
        utf8.remove_prefix(take);
    }
    return true;
}

bool InputInjector::MouseMove(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId_;
    e.motion.which = 0;
    // Fractions are cut towards zero: 12.9 becomes 12.
    e.motion.x = int(x);
    e.motion.y = int(y);
    return Push(e);
}

bool InputInjector::Button(float x, float y, int button, bool down) {
    // The numbering differs from SDL's, where middle is 2 and right is 3, so the button is mapped
    // rather than passed on. Other numbers queue nothing.
    Uint8 sdlButton = 0;
    switch (button) {
        case 0:
            sdlButton = SDL_BUTTON_LEFT;
            break;
        case 1:
            sdlButton = SDL_BUTTON_RIGHT;
            break;
        case 2:
            sdlButton = SDL_BUTTON_MIDDLE;
            break;
        default:
            return false;
    }
    // Only a press queues a motion first, so the pointer is at the spot when the button goes down.
    // A release just carries its own position.
    if (down && !MouseMove(x, y)) return false;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId_;
    e.button.which = 0;
    e.button.button = sdlButton;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each press counts as a single click, however quickly presses follow one another.
    e.button.clicks = 1;
    e.button.x = int(x);
    e.button.y = int(y);
    return Push(e);
}

bool InputInjector::MouseDown(float x, float y, int button) {
    return Button(x, y, button, true);
}

bool InputInjector::MouseUp(float x, float y, int button) {
    return Button(x, y, button, false);
}

bool InputInjector::Wheel(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId_;
    e.wheel.which = 0;
    e.wheel.x = x;
    e.wheel.y = y;
    // The precise fields repeat the whole notches, so a reader of either pair sees the same
    // amount.
    e.wheel.preciseX = float(x);
    e.wheel.preciseY = float(y);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Push(e);
}

bool InputInjector::Pad(PadButton button, std::int32_t pad, bool down) {
    // Every enumerator has its case below, so this start value only stands for a number outside
    // the enum.
    Uint8 sdlButton = SDL_CONTROLLER_BUTTON_A;
    switch (button) {
        case PadButton::A:
            sdlButton = SDL_CONTROLLER_BUTTON_A;
            break;
        case PadButton::B:
            sdlButton = SDL_CONTROLLER_BUTTON_B;
            break;
        case PadButton::DPadUp:
            sdlButton = SDL_CONTROLLER_BUTTON_DPAD_UP;
            break;
        case PadButton::DPadDown:
            sdlButton = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            break;
        case PadButton::DPadLeft:
            sdlButton = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            break;
        case PadButton::DPadRight:
            sdlButton = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
            break;
        case PadButton::LeftShoulder:
            sdlButton = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
            break;
        case PadButton::RightShoulder:
            sdlButton = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
            break;
    }
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = sdlButton;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return Push(e);
}

bool InputInjector::PadDown(PadButton button, std::int32_t pad) {
    return Pad(button, pad, true);
}

bool InputInjector::PadUp(PadButton button, std::int32_t pad) {
    return Pad(button, pad, false);
}

bool InputInjector::CloseWindow() {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = windowId_;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close request goes first and the quit after it; if the first is refused, no quit is
    // sent.
    if (!Push(close)) return false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return Push(quit);
}

}  // namespace Engine
