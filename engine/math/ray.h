#pragma once
// A half-line: an origin and a unit direction.

#include "engine/math/vector.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
