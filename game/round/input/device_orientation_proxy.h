#pragma once
// The device's pose as the round reads it: upright against the forehead
// (LandscapeLeft), tipped face up (pass) or face down (correct). The raw
// pose of every frame comes from the gyroscope's attitude through
// Engine::AttitudePose, or, while the device has no gyroscope or its
// gyroscope has delivered no attitude yet, from the system's own
// orientation as it is. A raw pose becomes the filtered `orientation` only
// once it has been held for more than `orientationChangeDelay` seconds,
// summed over the frames after the one that made it the candidate; frames
// that read the current pose again pause the candidate's time without
// resetting it, so a short wobble back upright does not throw away a tip
// that was nearly long enough.
//
// A scene component that lives with the scene and runs every frame, also
// outside rounds; the scene registers it in the registry, where the round's
// sub-states and the menu read `orientation`. Motion comes from
// Engine::Motion (scripted in tests, keyboard, mouse or gamepad on the
// desktop). Main thread only; the per-frame reading allocates nothing.

#include "engine/core/delegate.h"
#include "engine/math/vector.h"
#include "engine/motion/device_orientation.h"
#include "engine/scene/behaviour.h"

namespace Charadix {

// Unknown 0, Portrait 1, PortraitUpsideDown 2, LandscapeLeft 3 (upright),
// LandscapeRight 4, FaceUp 5 (pass), FaceDown 6 (correct).
using DevicePose = Engine::DeviceOrientation;

class DeviceOrientationProxy : public Engine::Behaviour {
  public:
    static constexpr float kDefaultOrientationChangeDelay = 0.2f;

    // The attitude that means "no attitude yet" (compared by Euler angles).
    Engine::Quaternion defaultGyroRotation{0, 0, 0, 0};
    // Run with the new filtered pose whenever it changes.
    Engine::Delegate<void(DevicePose)> onOrientationChange;
    float orientationChangeDelay = kDefaultOrientationChangeDelay;
    // Forward heights at or beyond these read face up and face down.
    float gameplayPassValueThreshold = -0.8f;
    float gameplayCorrectValueThreshold = 0.8f;

    // The filtered pose.
    DevicePose orientation() const noexcept { return orientation_; }
    // The pose waiting to become the filtered one, and how long it has been
    // held so far.
    DevicePose pendingOrientation() const noexcept { return pendingOrientation_; }
    float timePassed() const noexcept { return timePassed_; }

    // Feeds one frame's raw pose, counting this frame's time.
    void TryUpdateOrientation(DevicePose raw);

  protected:
    // The filtered and pending poses start as the system's orientation.
    void Awake() override;
    // Logs whether the device has a gyroscope and switches it on.
    void Start() override;
    void Update() override;

  private:
    DevicePose RawPose() const;

    DevicePose orientation_ = DevicePose::Unknown;
    DevicePose pendingOrientation_ = DevicePose::Unknown;
    float timePassed_ = 0.0f;
    bool gyroTaken_ = false;
};

}  // namespace Charadix
