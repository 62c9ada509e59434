#pragma once
// Cuts short the main loop's wait between frames, from any thread: work a
// worker thread finishes for the main thread is then handled by the very
// next frame instead of after the wait's time-out. The waits register how
// they are woken (the HTTP client's socket wait does, through libcurl's
// wake-up of its poll); a wake with none registered does nothing.
//
// Safe to call from any thread.

#include <cstdint>
#include <functional>

namespace Engine {

class FrameWake {
  public:
    FrameWake() = delete;

    using Token = std::uint64_t;
    // A way to end a wait; it must be safe to call from any thread, and
    // should leave the next wait to return at once when no wait runs.
    static Token Add(std::function<void()> wake);
    // Returns once no call of that wake is running: what it names may go.
    static void Remove(Token token);
    // Calls every registered wake.
    static void Wake();

    // Work handed to another thread whose end the main thread awaits (it
    // wakes the wait when done): a wait between frames with no request in
    // flight waits for it rather than returning at once, so frames run
    // straight on do not spin meanwhile. Main thread only: Expect when
    // handing it out, Arrived once its end was handled or it was dropped.
    static void Expect();
    static void Arrived();
    static int expected();
};

}  // namespace Engine
