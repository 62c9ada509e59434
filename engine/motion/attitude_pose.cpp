#include "engine/motion/attitude_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

namespace {

// The quarter turn about the right axis that the pose reading applies after
// the attitude.
Quaternion QuarterTurn() {
    return Quaternion::AngleAxis(90.0f, Vector3::right());
}

}  // namespace

Vector3 AttitudePose::Heights(Quaternion attitude) {
    const Quaternion q = QuarterTurn() * attitude;
    return {(q * Vector3::forward()).y, (q * Vector3::right()).y, (q * Vector3::up()).y};
}

DeviceOrientation AttitudePose::Of(Quaternion attitude, float passThreshold,
                                   float correctThreshold) {
    const Vector3 h = Heights(attitude);
    const float f = h.x, r = h.y, u = h.z;
    if (f <= passThreshold) return DeviceOrientation::FaceUp;
    if (f >= correctThreshold) return DeviceOrientation::FaceDown;
    if (-0.5f < u && u < 0.5f && r < 0.0f) return DeviceOrientation::LandscapeLeft;
    return DeviceOrientation::Unknown;
}

bool AttitudePose::IsMissing(Quaternion attitude, Quaternion reference) {
    const Vector3 a = attitude.eulerAngles(), b = reference.eulerAngles();
    const Vector3 d = a - b;
    return Vector3::Dot(d, d) < 1e-10f;
}

Quaternion AttitudePose::FromUp(Vector3 upInDevice) {
    // q (the turned attitude) carries the device's own up direction onto the
    // world's up, so each axis's height is its share of that direction. A
    // heading (a turn about the world's up, which changes no height) keeps a
    // device lying face up from making the identity, which reads as a
    // gyroscope without an attitude yet.
    const Quaternion heading = Quaternion::AngleAxis(kHeadingDegrees, Vector3::up());
    const Quaternion q = heading * Quaternion::FromToRotation(upInDevice, Vector3::up());
    return Quaternion::Normalize(Quaternion::Inverse(QuarterTurn()) * q);
}

Quaternion AttitudePose::Tilted(float degrees) {
    const float rad = std::clamp(degrees, -90.0f, 90.0f) * Mathf::Deg2Rad;
    // Upright the right side points down; tipped forward the back points up.
    return FromUp(Vector3(-std::cos(rad), 0.0f, std::sin(rad)));
}

Quaternion AttitudePose::For(DeviceOrientation pose) {
    switch (pose) {
        case DeviceOrientation::Portrait:
            return FromUp(Vector3::up());
        case DeviceOrientation::PortraitUpsideDown:
            return FromUp(Vector3::down());
        case DeviceOrientation::LandscapeLeft:
            return Tilted(0.0f);
        case DeviceOrientation::LandscapeRight:
            return FromUp(Vector3::right());
        case DeviceOrientation::FaceUp:
            return Tilted(-90.0f);
        case DeviceOrientation::FaceDown:
            return Tilted(90.0f);
        default:
            return Quaternion::identity();
    }
}

}  // namespace Engine
