#pragma once
// How the device is held, as the system names it. The values are the
// platform's own numbering, which stored and logged values keep.

#include <string_view>

namespace Engine {

enum class DeviceOrientation : int {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,  // turned a quarter to the left: the device's right side points down
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// "Unknown", "Portrait", ... ; "Unknown" for a value outside the list.
std::string_view ToString(DeviceOrientation orientation);

}  // namespace Engine
