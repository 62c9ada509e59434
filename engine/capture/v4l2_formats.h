#pragma once
// The webcam backend's decisions, apart from the device: which device
// nodes to look at, which of the sizes a camera offers comes nearest the
// one asked for, and RGB rows to the engine's RGBA rows.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine::V4l2Formats {

// A size a camera offers: one size (min == max), or a range in steps.
struct OfferedSizes {
    int minWidth = 0, maxWidth = 0, stepWidth = 1;
    int minHeight = 0, maxHeight = 0, stepHeight = 1;
    static OfferedSizes Discrete(int width, int height) {
        return {width, width, 1, height, height, 1};
    }
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The number of a capture device node's name ("video2" gives 2); none for
// any other name.
std::optional<int> DeviceNumber(std::string_view fileName);

// The offered size nearest the one wanted: the smallest sum of the width's
// and the height's distance, a larger size winning a tie. A range offers
// the wanted size clamped into it, on its steps. None when nothing usable
// (positive) is offered.
std::optional<Size> NearestSize(const std::vector<OfferedSizes>& offered, Size wanted);

// RGB24 rows, top first with `stride` bytes each, to RGBA rows bottom up
// (width x height x 4 bytes in rgba), opaque.
void RgbToRgbaBottomUp(const std::uint8_t* rgb, int width, int height, int stride,
                       std::uint8_t* rgba);

}  // namespace Engine::V4l2Formats
