#pragma once
// What an attitude means for a device held against the forehead, screen
// towards the other players: the arithmetic the tilt filter reads, and the
// attitudes the desktop's motion sources make.
//
// The pose of an attitude A: turn it a quarter about the right axis
// (q = R * A, R = 90 degrees about (1, 0, 0), applied after A), rotate the
// forward, right and up axes by q and keep the heights (y) f, r and u:
// f <= pass threshold reads FaceUp, else f >= correct threshold FaceDown,
// else -0.5 < u < 0.5 with r < 0 LandscapeLeft (upright), else Unknown.

#include "engine/math/vector.h"
#include "engine/motion/device_orientation.h"

namespace Engine {

class AttitudePose {
  public:
    AttitudePose() = delete;

    static constexpr float kPassThreshold = -0.8f;
    static constexpr float kCorrectThreshold = 0.8f;

    // The heights of the turned forward, right and up axes (f, r, u).
    static Vector3 Heights(Quaternion attitude);
    static DeviceOrientation Of(Quaternion attitude, float passThreshold = kPassThreshold,
                                float correctThreshold = kCorrectThreshold);

    // The gyroscope has delivered no attitude yet: the attitude's Euler
    // angles (degrees, each in [0, 360)) lie within a squared distance of
    // 1e-10 of the reference's. With the all-zero reference that is an
    // attitude whose Euler angles are all zero, the identity.
    static bool IsMissing(Quaternion attitude, Quaternion reference = Quaternion(0, 0, 0, 0));

    // The attitude of a device that finds "up" (away from the earth) along
    // this direction of its own axes (right x, up y, forward z, as above);
    // any length but zero. What the device's heading is stays unknown, so
    // the attitude faces a fixed heading, kHeadingDegrees about the up axis.
    static Quaternion FromUp(Vector3 upInDevice);
    static constexpr float kHeadingDegrees = 90.0f;

    // A device held upright (LandscapeLeft) and tipped about its long axis
    // by this many degrees, clamped to [-90, 90]: positive tips it forward,
    // screen towards the floor (FaceDown at 90), negative back, screen
    // towards the ceiling (FaceUp at -90).
    static Quaternion Tilted(float degrees);

    // An attitude that reads as the pose (the device squarely in it);
    // identity for Unknown.
    static Quaternion For(DeviceOrientation pose);
};

}  // namespace Engine
