#pragma once
// Rotations and angles of the engine's 2D and 3D vectors.

#include "engine/math/vector.h"

namespace Tavrix {

struct Vector2Extensions {
    // π/180 in single precision.
    static constexpr float DegToRad = 0.01745329238474369f;

    // Counter-clockwise rotation.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);
    static Engine::Vector2 RotateRadians(Engine::Vector2 v, float radians);
    // Clockwise angle from +y in radians, 0 <= angle < 2π; exact on the axes,
    // 0 for a vector too short to have a direction.
    static float FullAngleFromYAxis(Engine::Vector2 vec);
};

struct Vector3Extensions {
    // The negated clockwise angle from up in degrees, above -360 up to 0:
    // up 0, right -90, down -180, left -270.
    static float Angle2(Engine::Vector3 vec);
    static Engine::Vector3 Translate(Engine::Vector3 vec1, Engine::Vector3 vec2) {
        return vec1 + vec2;
    }
};

}  // namespace Tavrix
