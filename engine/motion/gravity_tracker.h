#pragma once
// Which way is up, from an accelerometer and a gyroscope in the same axes
// (a gamepad's, say). The accelerometer alone knows up at rest but shakes
// with every move; the gyroscope turns the last estimate smoothly but
// drifts. Each update turns the estimate by the gyroscope's rate and then
// pulls it towards the accelerometer's direction with the time constant
// below; readings far from one g (the device thrown about) only turn it.

#include "engine/math/vector.h"

namespace Engine {

class GravityTracker {
  public:
    // Seconds for the estimate to follow most of a change the gyroscope
    // did not see.
    float timeConstant = 0.15f;

    // acceleration: metres per second squared, what an accelerometer reads
    // (at rest it points away from the earth); angularVelocity: radians per
    // second, counter-clockwise about each axis (right-handed axes).
    void Update(Vector3 acceleration, Vector3 angularVelocity, float deltaSeconds);
    void Reset() {
        up_ = Vector3::zero();
        hasEstimate_ = false;
    }

    bool hasEstimate() const { return hasEstimate_; }
    // Unit vector pointing up, in the sensor's axes; (0, 0, 0) before the
    // first usable reading.
    Vector3 up() const { return up_; }

  private:
    Vector3 up_;
    bool hasEstimate_ = false;
};

}  // namespace Engine
