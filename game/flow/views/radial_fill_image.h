#pragma once
// An image shown only in part: the share `fillAmount` (0 to 1) of a full
// turn, clockwise from twelve o'clock, as a progress ring shows how far the
// loading has come. The sprite keeps its own antialiased edges; only the
// cut where the fill ends is straight.

#include "engine/ui/graphic.h"

namespace Charadix {

class RadialFillImage : public Engine::Image {
  public:
    float fillAmount() const noexcept { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

    void OnPopulateMesh(Engine::VertexHelper& vh) const override;

  private:
    float fillAmount_ = 1;
};

}  // namespace Charadix
