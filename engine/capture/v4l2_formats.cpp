/*
 * Makes the webcam backend's choices without touching a device. DeviceNumber filters node names,
 * NearestSize puts the wanted size through OnSteps for each usable offer and keeps the closest,
 * and RgbToRgbaBottomUp converts a frame. Nothing is kept between calls.
 */
#include "engine/capture/v4l2_formats.h"

#include <algorithm>
#include <cstdlib>

namespace Engine::V4l2Formats {

std::optional<int> DeviceNumber(std::string_view name) {
    constexpr std::string_view prefix = "video";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return {};
    int number = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return {};
        // Checked before the multiplication, so a long run of digits is refused before int can
        // overflow.
        if (number > 100000) return {};
        number = number * 10 + (c - '0');
    }
    return number;
}

namespace {

// The value of a range on its steps nearest `want`.
int OnSteps(int want, int lo, int hi, int step) {
    if (step <= 0) step = 1;
    const int clamped = std::clamp(want, lo, hi);
    // Adding half a step rounds to the nearest one: 650 in 160..1280 by 16 gives (490 + 8) / 16 =
    // 31 steps, so 656.
    const long steps = (static_cast<long>(clamped - lo) + step / 2) / step;
    // Rounding can pass the end: 125 in 100..125 by 10 gives 130, cut back to 120, the last value
    // on a step.
    return static_cast<int>(std::min<long>(lo + steps * step, hi - (hi - lo) % step));
}

}  // namespace

std::optional<Size> NearestSize(const std::vector<OfferedSizes>& offered, Size wanted) {
    std::optional<Size> best;
    long bestDistance = 0;
    for (const OfferedSizes& o : offered) {
        if (o.minWidth <= 0 || o.minHeight <= 0 || o.maxWidth < o.minWidth ||
            o.maxHeight < o.minHeight)
            continue;
        const Size s{OnSteps(wanted.width, o.minWidth, o.maxWidth, o.stepWidth),
                     OnSteps(wanted.height, o.minHeight, o.maxHeight, o.stepHeight)};
        const long distance = std::labs(static_cast<long>(s.width) - wanted.width) +
                              std::labs(static_cast<long>(s.height) - wanted.height);
        const bool larger = best && static_cast<long>(s.width) * s.height >
                                        static_cast<long>(best->width) * best->height;
        if (!best || distance < bestDistance || (distance == bestDistance && larger)) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

void RgbToRgbaBottomUp(const std::uint8_t* rgb, int width, int height, int stride,
                       std::uint8_t* rgba) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rgb + static_cast<std::ptrdiff_t>(y) * stride;
        // Input rows may be padded up to stride, while output rows are packed and filled from the
        // last one upwards.
        std::uint8_t* out = rgba + static_cast<std::ptrdiff_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    }
}

}  // namespace Engine::V4l2Formats
