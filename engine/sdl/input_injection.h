#pragma once
// A player's input put into SDL's own event queue (SDL_PushEvent): the
// window's pump reads it with the events of the real keyboard, mouse and
// gamepads and translates it the same way, so what is injected here is
// what a player did. Test harnesses drive a window with it (an offscreen
// one: WindowSettings::offscreenWindow); nothing of the game is called.
//
// Positions are in the window's points from its top left, as SDL reports
// a pointer. Each call queues events; they take effect at the next pump.
// A press and its release queued for the same pump make a key that went
// down and up within one frame: hold over frames what must be held.

#include <cstdint>
#include <string_view>

#include "engine/system/input.h"

namespace Engine {

class AppWindow;

// The SDL key that the window's pump reads as `key`; 0 for none.
int SdlKeyFor(KeyCode key);

class InputInjector {
  public:
    // Events carry the window's id, as SDL's own do.
    explicit InputInjector(const AppWindow& window);

    // False when SDL's queue refused the event (full, or events not started).
    bool KeyDown(KeyCode key);
    bool KeyUp(KeyCode key);
    // Committed text, as an input method or the keyboard types it (split
    // where SDL's event holds no more, never inside a character).
    bool TypeText(std::string_view utf8);

    bool MouseMove(float x, float y);
    // button: 0 left, 1 right, 2 middle; the pointer moves there first.
    bool MouseDown(float x, float y, int button = 0);
    bool MouseUp(float x, float y, int button = 0);
    // Notches: positive y away from the player, positive x to the right.
    bool Wheel(int x, int y);

    enum class PadButton { A, B, DPadUp, DPadDown, DPadLeft, DPadRight, LeftShoulder, RightShoulder };
    // As from the pad SDL knows by that instance id (none open: an unknown pad).
    bool PadDown(PadButton button, std::int32_t pad = 0);
    bool PadUp(PadButton button, std::int32_t pad = 0);

    // What closing the window sends.
    bool CloseWindow();

  private:
    bool Key(KeyCode key, bool down);
    bool Button(float x, float y, int button, bool down);
    bool Pad(PadButton button, std::int32_t pad, bool down);

    std::uint32_t windowId_ = 0;
};

}  // namespace Engine
