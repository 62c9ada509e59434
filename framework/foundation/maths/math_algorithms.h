#pragma once
// Grid walks and distances.

#include <climits>
#include <functional>

#include "engine/math/vector.h"

namespace Tavrix {

struct MathAlgorithms {
    // Receives a cell; setting stop ends the walk.
    using Action2D = std::function<void(int x, int y, bool& stop)>;

    // Square rings around the center, from minRadius up to maxRadius: the center
    // itself first when minRadius <= 0, then each ring as four full sides
    // (bottom left to right, right side up, top right to left, left side down),
    // so corners come twice. A missing action raises NullReferenceException.
    static void Maze(int centerX, int centerY, const Action2D& action) {
        Maze(centerX, centerY, 0, INT_MAX, action);
    }
    static void Maze(int centerX, int centerY, int minRadius, int maxRadius,
                     const Action2D& action);

    // Distance from p to the segment a-b.
    static float SegmentDistance(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 p);
};

}  // namespace Tavrix
