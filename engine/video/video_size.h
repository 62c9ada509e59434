#pragma once
// The pixel size of a recorded video. Sizes come from settings that may be
// missing (zero) or odd; encoders want positive, even sizes.

#include "engine/math/vector.h"

namespace Engine {

struct VideoSize {
    // Used when a requested size is zero or negative.
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 320;

    int width = kDefaultWidth;
    int height = kDefaultHeight;

    // Rounds each side to the nearest whole pixel (halves to even); a side
    // that is not positive afterwards (or not a number) gives the default
    // size whole, with a warning in the log.
    static VideoSize FromRequested(Vector2 requested);
    static VideoSize FromRequested(int width, int height);
    // Each side rounded down to an even number, at least 2.
    VideoSize Even() const;

    friend bool operator==(const VideoSize&, const VideoSize&) = default;
};

}  // namespace Engine
