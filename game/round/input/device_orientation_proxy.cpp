/*
 * Each frame reads one raw pose, from the gyroscope if it can and from the system otherwise, and
 * passes it through a hold timer before the rest of the game sees it.
 */
#include "game/round/input/device_orientation_proxy.h"

#include "engine/core/log.h"
#include "engine/motion/attitude_pose.h"
#include "engine/motion/motion.h"
#include "engine/system/time.h"

namespace Charadix {

void DeviceOrientationProxy::Awake() {
    orientation_ = pendingOrientation_ = Engine::Motion::deviceOrientation();
}

void DeviceOrientationProxy::Start() {
    const bool supported = Engine::Motion::gyroSupported();
    Engine::Debug::Log(std::string("System supports gyroscope: ") +
                       (supported ? "True" : "False"));
    Engine::Motion::SetGyroEnabled(true);
    gyroTaken_ = true;
}

void DeviceOrientationProxy::Update() {
    TryUpdateOrientation(RawPose());
}

DevicePose DeviceOrientationProxy::RawPose() const {
    // Until Start has switched the gyroscope on, the system's orientation is used.
    if (gyroTaken_ && Engine::Motion::gyroSupported()) {
        const Engine::Quaternion attitude = Engine::Motion::attitude();
        if (!Engine::AttitudePose::IsMissing(attitude, defaultGyroRotation))
            return Engine::AttitudePose::Of(attitude, gameplayPassValueThreshold,
                                            gameplayCorrectValueThreshold);
    }
    return Engine::Motion::deviceOrientation();
}

// With the default delay of 0.2 and frames of 0.06 s, a new pose is accepted on the fourth frame
// after the one that first showed it (0.24 s). Acceptance leaves timePassed_ as it is: both poses
// are then equal, so the next different one becomes a new candidate and zeroes it.
void DeviceOrientationProxy::TryUpdateOrientation(DevicePose raw) {
    if (raw == orientation_) return;
    if (raw != pendingOrientation_) {
        pendingOrientation_ = raw;
        timePassed_ = 0.0f;
        return;
    }
    timePassed_ += Engine::Time::deltaTime();
    if (timePassed_ > orientationChangeDelay) {
        orientation_ = pendingOrientation_;
        if (onOrientationChange) onOrientationChange(orientation_);
    }
}

}  // namespace Charadix
