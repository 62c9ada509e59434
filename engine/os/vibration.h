#pragma once
// The device's vibration. The desktop rumbles the gamepads that can
// (engine/sdl takes the requests each frame); without one it does nothing.

namespace Engine {

class Vibration {
  public:
    Vibration() = delete;

    // One short vibration.
    static void Vibrate();
    // Requests not taken yet; the window's pump takes them.
    static int TakeRequests();
    // Every request made since the start (or the last reset).
    static int requestCount();
    static void ResetForTests();
};

}  // namespace Engine
