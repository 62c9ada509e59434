/*
 * Turns a requested size into a usable one, where one bad side discards both: 1920 x 0 gives 640 x
 * 320.
 */
#include "engine/video/video_size.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace Engine {

VideoSize VideoSize::FromRequested(int width, int height) {
    if (width > 0 && height > 0) return VideoSize{width, height};
    Debug::LogWarning("Video size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is not usable; recording at " + std::to_string(kDefaultWidth) + " x " +
                      std::to_string(kDefaultHeight) + ".");
    return VideoSize{};
}

VideoSize VideoSize::FromRequested(Vector2 requested) {
    auto side = [](float v) -> int {
        if (!(v >= 1.0f)) return 0;  // also NaN
        // Also catches infinity; converting a float beyond int's range is undefined.
        if (v > 1e6f) return 0;
        // 2.5 gives 2 and 3.5 gives 4.
        return static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
    };
    return FromRequested(side(requested.x), side(requested.y));
}

VideoSize VideoSize::Even() const {
    // 641 gives 640; 1, 0 and negative values give 2.
    auto even = [](int v) { return v < 2 ? 2 : v - v % 2; };
    return VideoSize{even(width), even(height)};
}

}  // namespace Engine
