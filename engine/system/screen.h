#pragma once
// The screen the UI lays out on: its size in pixels, its density and the
// safe area (the part no notch or rounded corner covers). The platform
// layer sets them from the window; tests set them directly.

#include <cstdint>

#include "engine/math/rect.h"

namespace Engine {

class Screen {
  public:
    Screen() = delete;

    static int width();
    static int height();
    static float dpi();
    // In screen pixels, origin at the lower left; the whole screen unless set.
    static Rect safeArea();
    // Screen pixels per point of the window the screen shows in: 2 on a
    // display at 200%, where the drawable has twice the window's size. 1
    // unless set; at least 0.1.
    static float pixelsPerPoint();
    static void setPixelsPerPoint(float ratio);

    // A new size also resets the safe area to the whole screen. Sizes below 1 become 1.
    static void SetResolution(int width, int height);
    static void setDpi(float dpi);
    static void setSafeArea(Rect area);

    // Moves on with every change above: whoever derives work from the
    // screen (the UI's layout) compares it with the one it last saw.
    static std::uint64_t generation();

    // Back to the default: a portrait phone screen, 720 x 1280 at 320 dpi.
    static void ResetForTests();
};

}  // namespace Engine
