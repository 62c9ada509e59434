#pragma once
// A light's settings. Nothing here shades anything: the values are what
// effects and tools read and animate.

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Behaviour {
  public:
    LightType type() const noexcept { return type_; }
    void setType(LightType t) noexcept { type_ = t; }
    Color color() const noexcept { return color_; }
    void setColor(Color c) noexcept { color_ = c; }
    float intensity() const noexcept { return intensity_; }
    void setIntensity(float i) noexcept { intensity_ = i; }
    float range() const noexcept { return range_; }
    void setRange(float r) noexcept { range_ = r; }

  private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white();
    float intensity_ = 1;
    float range_ = 10;
};

}  // namespace Engine
