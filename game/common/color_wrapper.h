#pragma once
// A colour that knows whether it was ever set. An unset colour (never
// given, or read with `inited` false) is skipped where colours are merged.

#include "engine/math/vector.h"

namespace Charadix {

struct ColorWrapper {
    Engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    bool inited = false;

    ColorWrapper() = default;
    explicit ColorWrapper(const Engine::Color& value) : color(value), inited(true) {}

    bool operator==(const ColorWrapper&) const = default;
};

}  // namespace Charadix
