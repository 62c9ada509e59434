#pragma once
// The frame driver's baseline, compiled apart from the benchmark.

#include <vector>

#include "engine/scene/scene.h"

// Outside any namespace of the benchmark's own, so that the compiler cannot
// know every override and turn the plain loop's virtual calls into direct
// ones; the plain loop must pay for real virtual dispatch, as the driver does.
class Spinner : public Engine::Behaviour {
  public:
    void Update() override { angle_ += 0.5f; }
    float angle() const { return angle_; }

  private:
    float angle_ = 0;
};

namespace SceneBaselines {

// One plain frame: the same virtual calls, nothing else.
[[gnu::noinline]] void PlainFrame(const std::vector<Spinner*>& spinners);

}  // namespace SceneBaselines
