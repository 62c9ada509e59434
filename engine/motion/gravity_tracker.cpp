#include "engine/motion/gravity_tracker.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kGravity = 9.80665f;
}

void GravityTracker::Update(Vector3 acceleration, Vector3 angularVelocity, float dt) {
    const float g = acceleration.magnitude();
    const bool steady = g > 0.5f * kGravity && g < 1.5f * kGravity;
    if (!hasEstimate_) {
        if (!steady) return;
        up_ = acceleration / g;
        hasEstimate_ = true;
        return;
    }
    if (dt > 0.0f) {
        // A direction fixed in the world turns the other way round in the
        // axes of a device turning at this rate.
        up_ = up_ - Vector3::Cross(angularVelocity, up_) * dt;
        if (steady) {
            const float pull = timeConstant > 0.0f ? dt / (timeConstant + dt) : 1.0f;
            up_ = Vector3::LerpUnclamped(up_, acceleration / g, pull);
        }
    }
    const float m = up_.magnitude();
    if (m > 1e-6f) up_ = up_ / m;
}

}  // namespace Engine
