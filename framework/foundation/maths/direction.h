#pragma once
// The eight grid directions, clockwise from up, and their conversions.

#include <cstdint>

#include "engine/math/vector.h"
#include "framework/foundation/maths/vector2i.h"

namespace Tavrix {

enum class Direction : std::int32_t {
    None = -1,
    Up = 0,
    UpRight = 1,
    Right = 2,
    DownRight = 3,
    Down = 4,
    DownLeft = 5,
    Left = 6,
    UpLeft = 7,
    ValidValuesCount = 8,
    IndexMin = 0,
    IndexMax = 7,
    IndexUndefined = -1,
};

struct DirectionExtensions {
    static bool IsValid(Direction value) {
        return IsValidDirection(static_cast<std::int32_t>(value));
    }
    static bool IsValidDirection(std::int32_t value) { return value >= 0 && value <= 7; }
    // The unit step; anything that is not one of the eight gives zero.
    static Vector2i ToVector2i(Direction value);
    // The unit step as floats; diagonals are not normalised.
    static Engine::Vector2 ToVector2(Direction value);
    // From the signs of x and y; (0, 0) gives None.
    static Direction ToDirection(Vector2i value) { return ToDirection(value.x, value.y); }
    static Direction ToDirection(Engine::Vector2 value) { return ToDirection(value.x, value.y); }
    static Direction ToDirection(std::int32_t x, std::int32_t y);
    static Direction ToDirection(float x, float y);
};

}  // namespace Tavrix
